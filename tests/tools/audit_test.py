#!/usr/bin/env python3
"""fitx audit run on the fixture forms in tests/tools/audit: the findings worked out by hand in
WORKING.md, every output format read back by a real parser (JSON against docs/audit.schema.json),
the exit statuses, and the examples' findings against the list that explains them.
Usage: audit_test.py FITX SOURCE_DIR"""
import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

FITX, SOURCE = sys.argv[1], sys.argv[2]
FIXTURES = os.path.join(SOURCE, "tests", "tools", "audit")


def audit(*args, env=None):
    return subprocess.run([FITX, "audit", *args], capture_output=True, text=True, cwd=SOURCE,
                          env=None if env is None else {**os.environ, **env})


def validate(value, schema, where="$"):
    """The part of JSON Schema that docs/audit.schema.json uses."""
    kinds = {"object": dict, "array": list, "string": str, "boolean": bool}
    t = schema.get("type")
    if t == "integer":
        assert isinstance(value, int) and not isinstance(value, bool), f"{where}: not an integer"
    elif t:
        assert isinstance(value, kinds[t]), f"{where}: not {t}"
    if "enum" in schema:
        assert value in schema["enum"], f"{where}: {value!r} not one of {schema['enum']}"
    if t == "object":
        for key in schema.get("required", []):
            assert key in value, f"{where}: no {key}"
        props = schema.get("properties", {})
        extra = schema.get("additionalProperties", True)
        for key, item in value.items():
            if key in props:
                validate(item, props[key], f"{where}.{key}")
            elif extra is False:
                raise AssertionError(f"{where}: unexpected {key}")
            elif isinstance(extra, dict):
                validate(item, extra, f"{where}.{key}")
    if t == "array":
        for i, item in enumerate(value):
            validate(item, schema.get("items", {}), f"{where}[{i}]")


class Findings(unittest.TestCase):
    def test_cut_label_as_worked_out(self):
        run = audit("--dpi", "120,144", "--size", "design", "--monitor-aware", "off",
                    "tests/tools/audit/CutLabel.dfm")
        self.assertEqual(run.returncode, 1, run.stderr)
        lines = [l for l in run.stdout.splitlines() if ": warning: " in l]
        self.assertEqual(lines, [
            "tests/tools/audit/CutLabel.dfm:10: warning: text-cut: CustomerLabel 'Customer name:' needs 96 px, "
            "has 79 px at 120 dpi, design, MonitorAware off [Tahoma 13 px]",
            "tests/tools/audit/CutLabel.dfm:10: warning: text-cut: CustomerLabel 'Customer name:' needs 118 px, "
            "has 79 px at 144 dpi, design, MonitorAware off [Tahoma 16 px]",
        ])

    # Each fixture at the moments where WORKING.md works its fault out: the finding lines, word
    # for word, and nothing else there.
    WORKED_OUT = [
        ("Overlap.dfm", ["--dpi", "120", "--size", "75%"], [
            "Overlap.dfm:10: warning: overlap: FirstEdit and SecondEdit overlap in 71,13 1x14 at 120 dpi, 75 %, "
            "MonitorAware off",
        ]),
        ("Outside.dfm", ["--dpi", "96", "--size", "150%"], [
            "Outside.dfm:15: warning: outside: OkButton reaches 1 px outside ButtonPanel at 96 dpi, 150 %, "
            "MonitorAware off",
            "Outside.dfm:15: warning: outside: OkButton reaches 1 px outside ButtonPanel at 96 dpi, 150 %, "
            "MonitorAware on",
        ]),
        ("TooSmall.dfm", ["--dpi", "96", "--size", "75%"], [
            "TooSmall.dfm:10: warning: too-small: NoteLabel font is 7 px, below 8 px at 96 dpi, 75 %, MonitorAware off",
            "TooSmall.dfm:10: warning: too-small: NoteLabel font is 7 px, below 8 px at 96 dpi, 75 %, MonitorAware on",
        ]),
        # Designed at 144 dpi by its component, whatever its PixelsPerInch says: its own cut label is
        # a design fault, reported as such and never blamed on the 144-dpi moment.
        ("Designed144.dfm", ["--dpi", "144", "--size", "design"], []),
        ("Designed144.dfm", ["--design", "--dpi", "144", "--size", "design", "--monitor-aware", "off"], [
            "Designed144.dfm:10: warning: design: text-cut: CustomerLabel 'Customer name:' needs 118 px, has 110 px "
            "at 144 dpi, design, MonitorAware off [Tahoma 16 px]",
        ]),
    ]

    def test_fixtures_as_worked_out(self):
        for form, args, expected in self.WORKED_OUT:
            with self.subTest(form=form, args=args):
                run = audit(*args, "tests/tools/audit/" + form)
                self.assertEqual(run.returncode, 1 if expected else 0, run.stdout + run.stderr)
                lines = [l for l in run.stdout.splitlines() if ": warning: " in l]
                self.assertEqual(lines, ["tests/tools/audit/" + line for line in expected])

    def test_each_fixture_fails_one_way_under_the_default_options(self):
        for form, kinds in (("Overlap.dfm", {"overlap"}), ("Outside.dfm", {"outside"}),
                            ("TooSmall.dfm", {"too-small"}), ("Clean.dfm", set())):
            with self.subTest(form=form):
                run = audit("--format", "json", "tests/tools/audit/" + form)
                self.assertEqual(run.returncode, 1 if kinds else 0, run.stderr)
                self.assertEqual({f["kind"] for f in json.loads(run.stdout)["findings"]}, kinds)

    def test_clean_form_has_no_design_fault_either(self):
        run = audit("--design", "tests/tools/audit/Clean.dfm")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertNotIn("warning", run.stdout)
        self.assertIn("0 findings", run.stdout)

    def test_a_name_beyond_ascii_finds_its_line(self):
        with open(os.path.join(FIXTURES, "CutLabel.dfm"), encoding="utf-8") as f:
            text = f.read().replace("CustomerLabel", "Kund\u00e9Label")
        with tempfile.TemporaryDirectory() as tmp:
            form = os.path.join(tmp, "Named.dfm")
            with open(form, "w", encoding="utf-8") as f:
                f.write(text)
            run = audit("--dpi", "144", "--size", "design", "--monitor-aware", "off", form)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn(form + ":10: warning: text-cut: Kund\u00e9Label ", run.stdout)

    def test_clean_form_and_status(self):
        run = audit("--size", "design,150%", "--monitor-aware", "off", "tests/tools/audit/Clean.dfm")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("0 findings", run.stdout)

    def test_fail_on_chooses_the_kinds_that_count(self):
        run = audit("--dpi", "144", "--size", "design", "--fail-on", "overlap", "tests/tools/audit/CutLabel.dfm")
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn("text-cut", run.stdout)

    def test_unreadable_forms(self):
        run = audit("tests/tools/audit/NoSuchForm.dfm")
        self.assertEqual(run.returncode, 2)
        self.assertIn("NoSuchForm.dfm: error:", run.stderr)
        run = audit("--dpi", "96", "--size", "design", "tests/tools/audit/NoSuchForm.dfm", "tests/tools/audit/Clean.dfm")
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_errors_name_the_users_own_file_and_line(self):
        # Each form is made from Clean.dfm (its PixelsPerInch on line 9, no TFitscaler, so the audit
        # runs a copy with one added near its end). A design density no screen can have is named
        # at the line that gives it; a fault the reader finds at the end of the file is placed in
        # the user's file, not in the copy.
        with open(os.path.join(FIXTURES, "Clean.dfm"), encoding="utf-8") as f:
            clean = f.read()
        component = "  PixelsPerInch = 96\n  object Scaler: TFitscaler\n    DesignDpiW = 5000\n  end\n"
        cases = [
            ("Dense", clean.replace("PixelsPerInch = 96", "PixelsPerInch = 1000"),
             ":9: the form is designed at 1000 dpi (PixelsPerInch), which no screen the audit runs on has "
             "(24 to 960 dpi)"),
            ("Sparse", clean.replace("PixelsPerInch = 96", "PixelsPerInch = 8"),
             ":9: the form is designed at 8 dpi (PixelsPerInch)"),
            ("Stored", clean.replace("  PixelsPerInch = 96\n", component),
             ":11: the form is designed at 5000 dpi (DesignDpiW)"),
            # The edit's "Tag =" has no value: the file reads "Tag = end" and ends with the form
            # unclosed at its end, line 25, two lines before the copy's.
            ("Unfinished", clean.replace("Height = 21\n", "Height = 21\n    Tag =\n"),
             ":25:1: 'end' expected: object 'CleanForm' begun at line 1 is not closed"),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for name, text, message in cases:
                with self.subTest(name):
                    form = os.path.join(tmp, name + ".dfm")
                    with open(form, "w", encoding="utf-8") as f:
                        f.write(text)
                    run = audit("--dpi", "96", "--size", "design", form, "tests/tools/audit/Clean.dfm")
                    self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                    self.assertIn(form + ": error: " + form + message, run.stderr)
                    self.assertNotIn("(audit)", run.stderr)
                    self.assertIn("1 forms audited", run.stdout)

    def test_copies_leave_the_temporary_folder_as_it_was(self):
        # The forms run as copies in folders of their own under TMPDIR; a user's folder there,
        # even of a name like theirs, stays, and nothing of the audit's is left.
        with tempfile.TemporaryDirectory() as tmp:
            theirs = os.path.join(tmp, "fitx-audit-123-0")
            os.mkdir(theirs)
            with open(os.path.join(theirs, "Clean.dfm"), "w") as f:
                f.write("the user's")
            run = audit("-j", "2", "--dpi", "96", "--size", "design", "tests/tools/audit/Clean.dfm",
                        "tests/tools/audit/CutLabel.dfm", env={"TMPDIR": tmp})
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertEqual(os.listdir(tmp), ["fitx-audit-123-0"])
            self.assertEqual(os.listdir(theirs), ["Clean.dfm"])
            with open(os.path.join(theirs, "Clean.dfm")) as f:
                self.assertEqual(f.read(), "the user's")

    def test_a_copy_that_cannot_be_written_is_the_forms_error(self):
        with tempfile.NamedTemporaryFile() as not_a_folder:
            run = audit("--dpi", "96", "--size", "design", "tests/tools/audit/Clean.dfm",
                        env={"TMPDIR": not_a_folder.name})
        self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
        self.assertIn("Clean.dfm: error: cannot write", run.stderr)
        self.assertIn("1 unreadable", run.stdout)

    def test_bad_options(self):
        for args in (["--dpi", "12"], ["--size", "huge"], ["--monitor-aware", "maybe"], ["--format", "xml"],
                     ["--fail-on", "typo"], []):
            self.assertEqual(audit(*args, *([] if not args else ["tests/tools/audit"])).returncode, 2, args)

    def test_native_needs_the_windows_build(self):
        run = audit("--native", "tests/tools/audit/Clean.dfm")
        self.assertEqual(run.returncode, 2)
        self.assertEqual(run.stderr, "fitx: --native needs the Windows build\n")
        self.assertEqual(run.stdout, "")

    def test_workers_give_the_same_report(self):
        one = audit("-j", "1", "--dpi", "96,144", "tests/tools/audit")
        many = audit("-j", "3", "--dpi", "96,144", "tests/tools/audit")
        self.assertEqual(one.stdout, many.stdout)
        self.assertEqual(one.returncode, many.returncode)
        self.assertEqual(many.stderr, "")  # no progress line when not on a terminal


class Examples(unittest.TestCase):
    def test_examples_find_what_their_list_expects(self):
        # Each line of the list is explained in its header; a finding that is new, or one that is
        # gone, fails here until the form is mended or the list is written again with a reason.
        with open(os.path.join(FIXTURES, "examples-expected.txt"), encoding="utf-8") as f:
            expected = [l for l in f.read().splitlines() if l and not l.startswith("#")]
        self.assertEqual(expected, sorted(expected))
        run = audit("examples/forms")
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stderr, "")
        found = sorted(l for l in run.stdout.splitlines() if ": warning: " in l)
        self.assertEqual(found, expected)


class Formats(unittest.TestCase):
    ARGS = ("--dpi", "120,144", "--size", "design,150%", "tests/tools/audit")

    def test_json_against_its_schema(self):
        run = audit("--format", "json", *self.ARGS)
        data = json.loads(run.stdout)
        with open(os.path.join(SOURCE, "docs", "audit.schema.json")) as f:
            validate(data, json.load(f))
        self.assertEqual(data["summary"]["findings"], len(data["findings"]))
        cut = [f for f in data["findings"] if f["kind"] == "text-cut" and f["dpi"] == 120 and f["size"] == "design"
               and not f["monitorAware"]]
        self.assertEqual(cut[0]["figures"], {"needed": 96, "available": 79})
        self.assertEqual(cut[0]["controls"], ["CustomerLabel"])

    def test_junit_parses_with_a_failure_per_finding(self):
        data = json.loads(audit("--format", "json", *self.ARGS).stdout)
        root = ET.fromstring(audit("--format", "junit", *self.ARGS).stdout)
        cases = root.findall("./testsuite/testcase")
        self.assertEqual(len(cases), len(data["forms"]))
        self.assertEqual(len(root.findall(".//failure")), len(data["findings"]))

    def test_sarif_results_on_the_form_lines(self):
        data = json.loads(audit("--format", "json", *self.ARGS).stdout)
        sarif = json.loads(audit("--format", "sarif", *self.ARGS).stdout)
        self.assertEqual(sarif["version"], "2.1.0")
        results = sarif["runs"][0]["results"]
        self.assertEqual(len(results), len(data["findings"]))
        rules = {r["id"] for r in sarif["runs"][0]["tool"]["driver"]["rules"]}
        for r in results:
            self.assertIn(r["ruleId"], rules)
            self.assertGreaterEqual(r["locations"][0]["physicalLocation"]["region"]["startLine"], 1)

    def test_html_report_owns_only_its_files(self):
        with tempfile.TemporaryDirectory() as out:
            mine = os.path.join(out, "notes.txt")
            with open(mine, "w") as f:
                f.write("mine")
            run = audit("--html", out, *self.ARGS)
            self.assertEqual(run.returncode, 1, run.stderr)
            names = set(os.listdir(out))
            self.assertIn("report.html", names)
            self.assertIn("notes.txt", names)
            svgs = [n for n in names if n.endswith(".svg")]
            self.assertTrue(svgs)
            for name in svgs:
                ET.parse(os.path.join(out, name))
            with open(os.path.join(out, "report.html")) as f:
                page = f.read()
            for name in svgs:
                self.assertIn(name, page)

    def test_html_pictures_cut_text_where_the_control_does(self):
        # 'Customer name:' needs 118 px at 144 dpi (WORKING.md) in a label 79 px wide: the picture
        # draws it 118 px wide and cuts it at the label's edges.
        with tempfile.TemporaryDirectory() as out:
            run = audit("--html", out, "--dpi", "144", "--size", "design", "--monitor-aware", "off",
                        "tests/tools/audit/CutLabel.dfm")
            self.assertEqual(run.returncode, 1, run.stderr)
            svgs = sorted(n for n in os.listdir(out) if n.endswith(".svg"))
            self.assertEqual(len(svgs), 1, svgs)
            ns = {"s": "http://www.w3.org/2000/svg"}
            root = ET.parse(os.path.join(out, svgs[0])).getroot()
            text = next(t for t in root.iterfind(".//s:text", ns) if t.text == "Customer name:")
            self.assertEqual(text.get("textLength"), "118")
            clip_id = text.get("clip-path")[len("url(#"):-1]
            clip = root.find(f".//s:clipPath[@id='{clip_id}']/s:rect", ns)
            label = next(r for r in root.iterfind(".//s:rect", ns) if r.get("stroke-dasharray") == "2 2")
            self.assertEqual((clip.get("x"), clip.get("width")), (label.get("x"), "79"))
            self.assertEqual(text.get("x"), label.get("x"))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
