// fitx audit --html: a page with a summary table and, for each finding, the form's picture at the
// density and size it was found at with the controls concerned outlined. Written like run's picture
// folders: only fitx's own files are replaced, and only when everything was written.
#include <filesystem>
#include <map>
#include <ostream>

#include "tools/fitx/AtomicFile.h"
#include "tools/fitx/Audit.h"
#include "tools/fitx/Pictures.h"
#include "tools/fitx/Svg.h"

namespace fitx {

void WriteAuditHtml(const std::vector<FormAudit>& forms, const AuditOptions&, const std::string& dir,
                    std::ostream& err) {
  namespace fs = std::filesystem;
  StagedFolder folder(dir);
  const fs::path scratch = folder.Path(), dest = folder.Destination();
  std::string table, list;
  int number = 0;
  for (const FormAudit& form : forms) {
    std::map<std::string, int> kinds;
    for (const Finding& f : form.findings) ++kinds[f.kind];
    table += "<tr><td>" + XmlEscape(form.file) + "</td><td>" +
             (!form.error.empty() ? "unreadable: " + XmlEscape(form.error)
              : form.skipped      ? std::string("left out (no TFitscaler)")
                                  : std::to_string(form.findings.size()));
    for (const auto& [kind, n] : kinds) table += " &#183; " + std::to_string(n) + " " + kind;
    table += "</td></tr>\n";
    for (const Finding& f : form.findings) {
      const std::string name = PictureFileStem(++number, f.kind) + ".svg";
      WriteFileAtomically((scratch / name).string(), f.picture, (dest / name).string());
      list += "<section><h3>" + XmlEscape(f.file + ":" + std::to_string(f.line) + ": " + f.kind) +
              "</h3><p>" + XmlEscape(f.message) + " at " + std::to_string(f.dpi) + " dpi, " +
              XmlEscape(f.size) + ", MonitorAware " + (f.monitorAware ? "on" : "off") +
              (f.face.empty() ? "" : " [" + XmlEscape(f.face) + "]") + "</p><img src=\"" + name +
              "\" alt=\"" + XmlEscape(f.kind) + "\"></section>\n";
    }
  }
  const std::string page =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>fitx audit</title>\n"
      "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
      "td,th{border:1px solid #ccc;padding:4px 8px;text-align:left}img{max-width:100%;border:1px solid #ddd}"
      "</style></head><body>\n<h1>fitx audit</h1>\n<table><tr><th>form</th><th>findings</th></tr>\n" +
      table + "</table>\n" + list + "</body></html>\n";
  WriteFileAtomically((scratch / "report.html").string(), page, (dest / "report.html").string());
  folder.Commit();
  err << "fitx: wrote the report in " << dir << "/report.html\n";
}

}  // namespace fitx
