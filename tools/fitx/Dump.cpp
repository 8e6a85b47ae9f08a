// The dump's line formats.
#include "tools/fitx/Dump.h"

#include <cstdio>
#include <sstream>

namespace fitx {

namespace {

// Bytes that would split a dump line where a name stands, or make it ambiguous.
bool BreaksAWord(unsigned char c) {
  // The parameter is unsigned so that bytes from 0x80 up compare as large values; UTF-8 letters
  // therefore do not force quotes.
  return c <= ' ' || c == 0x7F || c == '\'' || c == '=' || c == '#';
}

}  // namespace

std::string DumpName(const std::string& name) {
  // A component really named - is quoted, because a bare - in the dump stands for no parent.
  bool plain = !name.empty() && name != "-";
  for (unsigned char c : name) plain = plain && !BreaksAWord(c);
  if (plain) return name;
  // Quoted as form files quote strings: '' for a quote, #N for a control character.
  std::string out;
  bool open = false;
  for (unsigned char c : name) {
    const bool control = c < ' ' || c == 0x7F;
    // True just when the quote state must change: a control character while a quote is open, or an
    // ordinary one while none is. For x, newline, y this opens before x, closes before #10 and
    // opens again before y, giving 'x'#10'y'.
    if (control == open) {
      out += '\'';
      open = !open;
    }
    if (control)
      out += '#' + std::to_string(c);
    else
      out += c == '\'' ? std::string("''") : std::string(1, static_cast<char>(c));
  }
  // A name that ends in a control character has its quote closed already. An empty name never
  // entered the loop and gets its pair of quotes here.
  if (open || out.empty()) out += open ? "'" : "''";
  return out;
}

std::string FormatScale(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

namespace {

const char* StateName(WindowShow state) {
  switch (state) {
    case WindowShow::Minimized:
      return "minimized";
    case WindowShow::Maximized:
      return "maximized";
    case WindowShow::Normal:
      break;
  }
  return "normal";
}

}  // namespace

std::string FormatDump(const FormView& form, const std::optional<Scales>& scales) {
  std::ostringstream out;
  out << "form " << DumpName(form.name) << " rect=" << form.rect.left << ',' << form.rect.top << ','
      << form.rect.right << ',' << form.rect.bottom << " client=" << form.clientWidth << 'x'
      << form.clientHeight << " font=" << form.font << " state=" << StateName(form.state);
  // Both fields are left out together when the view names no monitor.
  if (!form.monitor.empty()) out << " monitor=" << form.monitor << " dpi=" << form.monitorDpi;
  out << '\n';
  for (const ControlView& c : form.controls) {
    out << "ctl " << DumpName(c.name) << " owner=" << DumpName(c.owner)
        << " parent=" << (c.parent ? DumpName(*c.parent) : "-") << " bounds=" << c.left << ',' << c.top << ','
        << c.width << ',' << c.height << " font=" << (c.font ? std::to_string(*c.font) : "-")
        << " parentfont=" << (c.parentFont ? 1 : 0) << '\n';
  }
  if (scales) out << "scales x=" << FormatScale(scales->x) << " y=" << FormatScale(scales->y) << '\n';
  return out.str();
}

}  // namespace fitx
