// fitx audit: a project's forms run at several densities and sizes, and what breaks there found:
// text cut, controls overlapping or leaving their parent, text too small, layouts that drift.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "tools/fitx/Options.h"

namespace fitx {

// A size the form is audited at: its design size, a percentage of it, pixels, or maximised.
struct AuditSize {
  enum class Kind { Design, Percent, Pixels, Max } kind = Kind::Design;
  int width = 0;  // the percentage, or pixels
  int height = 0;
  std::string Label() const;  // "design", "150 %", "1024x768", "max"
};

struct AuditOptions {
  std::vector<std::string> paths;
  std::vector<int> dpis{96, 120, 144, 168, 192};
  std::vector<AuditSize> sizes;
  std::vector<bool> monitorAware{false, true};
  bool addComponent = true;
  int minFontPx = 8;
  bool design = false;              // report the forms' own design mistakes too
  std::vector<std::string> failOn;  // kinds that make the status 1; empty: all
  std::string format = "text";
  std::string htmlDir;
  int jobs = 0;         // 0: the number of cores
  bool native = false;  // on real windows, text measured by the real system (Windows builds)
};

// One thing found: its kind, where, and its figures.
struct Finding {
  std::string kind;  // text-cut, overlap, outside, too-small, drift, design
  std::string file;
  int line = 0;
  std::vector<std::string> controls;
  int dpi = 96;
  std::string size;
  bool monitorAware = false;
  std::string message;  // the line's text after the kind
  // The figures: needed/available width, the overlapping rectangle, how far outside ...
  std::vector<std::pair<std::string, long long>> figures;
  std::string face;     // the face that measured the text, with "for X" when it stood in
  std::string tag;      // tells apart two findings of one kind on one control
  std::string picture;  // SVG of the form at that moment, the controls outlined (for --html only)
};

struct FormAudit {
  std::string file;
  std::string error;     // why the form could not be audited (empty: it was)
  bool skipped = false;  // carries no TFitscaler, and --no-add said to leave it
  std::vector<Finding> findings;
};

std::span<const OptionEntry> AuditOptionTable();
std::string AuditHelp();

// Audits one form file on the simulated desktop of this thread, or on real windows (native).
FormAudit AuditForm(const std::string& file, const AuditOptions& options);

// The report in the format asked for (text, json, junit, sarif) on `out`.
void WriteAuditReport(const std::vector<FormAudit>& forms, const AuditOptions& options, std::ostream& out);

// The HTML report in `dir`: a page and the pictures of the findings, written like run's pictures
// (only fitx's own files replaced, all or nothing). Throws WriteError.
void WriteAuditHtml(const std::vector<FormAudit>& forms, const AuditOptions& options, const std::string& dir,
                    std::ostream& err);

// "audit [OPTIONS] PATH...": status 0 no finding, 1 findings of the kinds --fail-on counts, 2 bad
// input (no form could be audited, or the arguments are wrong).
int AuditCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace fitx
