// fitx audit's reports: lines for people (grouped per form, a summary at the end), JSON for
// programs, JUnit XML for CI systems, SARIF for code-scanning tools.
#include <map>
#include <ostream>

#include "tools/fitx/Audit.h"
#include "tools/fitx/Svg.h"

namespace fitx {

namespace {

// Turns the list of audited forms into one of four texts, written straight to the stream with the
// syntax built by hand. Names and messages taken from a form therefore pass through an escaper on
// the way: Json for JSON and SARIF, XmlEscape for JUnit. Count supplies the totals, and Where and
// Line give a finding the same wording wherever they are used. The list writers keep a separator
// variable that changes after the first entry, so an empty list gets no stray comma.
std::string Json(const std::string& text) {
  std::string out = "\"";
  // The unsigned type matters: with a signed char the bytes of a UTF-8 sequence would be negative
  // and fall under the 0x20 test below. As it is, they are copied unchanged.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Where(const Finding& f) {
  return "at " + std::to_string(f.dpi) + " dpi, " + f.size + ", MonitorAware " +
         (f.monitorAware ? "on" : "off") + (f.face.empty() ? "" : " [" + f.face + "]");
}

// The "file:line: warning:" start is a shape that editors and build logs commonly recognise and
// link to the source line.
std::string Line(const Finding& f) {
  return f.file + ":" + std::to_string(f.line) + ": warning: " + f.kind + ": " + f.message + " " + Where(f);
}

struct Counts {
  std::size_t audited = 0, skipped = 0, unreadable = 0, findings = 0;
  // The map is sorted by name, so the summary lists the kinds in the same order from run to run.
  std::map<std::string, std::size_t> byKind;
};

Counts Count(const std::vector<FormAudit>& forms) {
  Counts c;
  for (const FormAudit& form : forms) {
    // The error is tested first, so a form with an error counts as unreadable even if it is also
    // marked skipped. Each form lands in exactly one of the three counts, and they add up to the
    // number of forms. JsonReport picks its status in the same order; keep the two alike.
    if (!form.error.empty())
      ++c.unreadable;
    else if (form.skipped)
      ++c.skipped;
    else
      ++c.audited;
    for (const Finding& f : form.findings) {
      ++c.findings;
      ++c.byKind[f.kind];
    }
  }
  return c;
}

void Text(const std::vector<FormAudit>& forms, std::ostream& out) {
  for (const FormAudit& form : forms) {
    // A form without findings prints nothing here, not even the blank line that ends a group; it
    // shows only in the totals.
    if (form.findings.empty()) continue;
    for (const Finding& f : form.findings) out << Line(f) << "\n";
    out << "\n";
  }
  const Counts c = Count(forms);
  out << "fitx audit: " << c.audited << " forms audited, " << c.skipped << " without a TFitscaler left out, "
      << c.unreadable << " unreadable; " << c.findings << " findings";
  // Two overlaps and one cut text end the line with "3 findings: 2 overlap, 1 text-cut"; with no
  // findings the loop does not run and the line ends at "0 findings".
  const char* separator = ": ";
  for (const auto& [kind, n] : c.byKind) {
    out << separator << n << " " << kind;
    separator = ", ";
  }
  out << "\n";
}

void JsonReport(const std::vector<FormAudit>& forms, std::ostream& out) {
  out << "{\n  \"version\": 1,\n  \"forms\": [";
  const char* comma = "\n";
  for (const FormAudit& form : forms) {
    out << comma << "    {\"file\": " << Json(form.file) << ", \"status\": "
        << Json(!form.error.empty() ? "unreadable"
                : form.skipped      ? "skipped"
                                    : "audited");
    // Readers must treat "error" as optional, like "face" below: it is written only when there is
    // something to say.
    if (!form.error.empty()) out << ", \"error\": " << Json(form.error);
    out << "}";
    comma = ",\n";
  }
  out << "\n  ],\n  \"findings\": [";
  comma = "\n";
  for (const FormAudit& form : forms)
    for (const Finding& f : form.findings) {
      out << comma << "    {\"kind\": " << Json(f.kind) << ", \"file\": " << Json(f.file)
          << ", \"line\": " << f.line << ", \"controls\": [";
      for (std::size_t i = 0; i < f.controls.size(); ++i) out << (i ? ", " : "") << Json(f.controls[i]);
      out << "], \"dpi\": " << f.dpi << ", \"size\": " << Json(f.size)
          << ", \"monitorAware\": " << (f.monitorAware ? "true" : "false")
          << ", \"message\": " << Json(f.message) << ", \"figures\": {";
      for (std::size_t i = 0; i < f.figures.size(); ++i)
        out << (i ? ", " : "") << Json(f.figures[i].first) << ": " << f.figures[i].second;
      out << "}";
      if (!f.face.empty()) out << ", \"face\": " << Json(f.face);
      out << "}";
      comma = ",\n";
    }
  const Counts c = Count(forms);
  out << "\n  ],\n  \"summary\": {\"audited\": " << c.audited << ", \"skipped\": " << c.skipped
      << ", \"unreadable\": " << c.unreadable << ", \"findings\": " << c.findings << "}\n}\n";
}

// A test case is a form but a failure is a finding, so a single form with three findings gives
// tests="1" and failures="3". The totals stand in the opening tags, which is why they are counted
// before anything is written.
void JUnit(const std::vector<FormAudit>& forms, std::ostream& out) {
  const Counts c = Count(forms);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites name=\"fitx audit\" tests=\""
      << forms.size() << "\" failures=\"" << c.findings << "\" errors=\"" << c.unreadable << "\">\n"
      << "  <testsuite name=\"forms\" tests=\"" << forms.size() << "\" failures=\"" << c.findings
      << "\" errors=\"" << c.unreadable << "\" skipped=\"" << c.skipped << "\">\n";
  for (const FormAudit& form : forms) {
    out << "    <testcase classname=\"fitx.audit\" name=\"" << XmlEscape(form.file) << "\">\n";
    if (!form.error.empty()) out << "      <error message=\"" << XmlEscape(form.error) << "\"/>\n";
    if (form.skipped) out << "      <skipped message=\"no TFitscaler\"/>\n";
    for (const Finding& f : form.findings)
      out << "      <failure type=\"" << XmlEscape(f.kind) << "\" message=\"" << XmlEscape(f.message) << "\">"
          << XmlEscape(Line(f)) << "</failure>\n";
    out << "    </testcase>\n";
  }
  out << "  </testsuite>\n</testsuites>\n";
}

void Sarif(const std::vector<FormAudit>& forms, std::ostream& out) {
  out << "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n  \"version\": \"2.1.0\",\n"
      << "  \"runs\": [{\n    \"tool\": {\"driver\": {\"name\": \"fitx\", \"rules\": [";
  // The rules declared to the reading tool. Results below take their ruleId from the finding
  // without looking here, so a new kind of finding has to be added to this list by hand.
  const char* const kinds[] = {"text-cut", "overlap", "outside", "too-small", "drift", "design"};
  for (std::size_t i = 0; i < std::size(kinds); ++i)
    out << (i ? ", " : "") << "{\"id\": " << Json(kinds[i]) << "}";
  out << "]}},\n    \"results\": [";
  const char* comma = "\n";
  for (const FormAudit& form : forms)
    for (const Finding& f : form.findings) {
      // The density, size and face have no fields of their own in this output, so Where's words
      // are joined to the message.
      out << comma << "      {\"ruleId\": " << Json(f.kind)
          << ", \"level\": \"warning\", \"message\": {\"text\": " << Json(f.message + " " + Where(f))
          << "}, \"locations\": [{\"physicalLocation\": {\"artifactLocation\": "
          << "{\"uri\": " << Json(f.file) << "}, \"region\": {\"startLine\": " << f.line << "}}}]}";
      comma = ",\n";
    }
  out << "\n    ]\n  }]\n}\n";
}

}  // namespace

// Any format other than the three named ends in Text; an unknown name is not refused here.
void WriteAuditReport(const std::vector<FormAudit>& forms, const AuditOptions& options, std::ostream& out) {
  if (options.format == "json")
    JsonReport(forms, out);
  else if (options.format == "junit")
    JUnit(forms, out);
  else if (options.format == "sarif")
    Sarif(forms, out);
  else
    Text(forms, out);
}

}  // namespace fitx
