// Readable forms of logged messages: names, decoded parameters and the structures they carried.
#include <string>

#include "State.h"

namespace win32::sim {

namespace {

// Digits are taken lowest first and each is put in front, then zeros pad the number to at least
// four: 0x1F gives "0x001F". Longer values keep all their digits.
std::string Hex(unsigned long long v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s;
  // The test comes after the body so that zero still yields a digit.
  do {
    s.insert(s.begin(), digits[v % 16]);
    v /= 16;
  } while (v != 0);
  while (s.size() < 4) s.insert(s.begin(), '0');
  return "0x" + s;
}

// Prints the four edges as they are, not a width and height.
std::string Rect(const RECT& r) {
  return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + "}";
}

std::string Size(long w, long h) {
  return std::to_string(w) + "x" + std::to_string(h);
}

std::string Point(const POINT& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Names come out in table order, whatever the bits' values; bits with no name follow as one hex
// number. So 0x0203 reads "NOSIZE|NOMOVE|0x0200", and no flags at all read "0".
std::string SwpFlags(UINT flags) {
  static const struct {
    UINT bit;
    const char* name;
  } names[] = {{SWP_NOSIZE, "NOSIZE"},
               {SWP_NOMOVE, "NOMOVE"},
               {SWP_NOZORDER, "NOZORDER"},
               {SWP_NOREDRAW, "NOREDRAW"},
               {SWP_NOACTIVATE, "NOACTIVATE"},
               {SWP_FRAMECHANGED, "FRAMECHANGED"},
               {SWP_SHOWWINDOW, "SHOWWINDOW"},
               {SWP_HIDEWINDOW, "HIDEWINDOW"},
               {SWP_NOCLIENTSIZE, "NOCLIENTSIZE"},
               {SWP_NOCLIENTMOVE, "NOCLIENTMOVE"},
               {detail::SWP_STATECHANGED, "STATECHANGED"}};
  std::string s;
  for (const auto& n : names) {
    if ((flags & n.bit) == 0) continue;
    if (!s.empty()) s += "|";
    s += n.name;
    // Clearing each named bit leaves in flags just what the table does not cover.
    flags &= ~n.bit;
  }
  if (flags != 0) s += (s.empty() ? "" : "|") + Hex(flags);
  return s.empty() ? "0" : s;
}

// Null for a message not listed here; Describe then shows its number in hex.
const char* Name(UINT msg) {
  switch (msg) {
    case WM_CREATE:
      return "WM_CREATE";
    case WM_DESTROY:
      return "WM_DESTROY";
    case WM_MOVE:
      return "WM_MOVE";
    case WM_SIZE:
      return "WM_SIZE";
    case WM_SETFONT:
      return "WM_SETFONT";
    case WM_PAINT:
      return "WM_PAINT";
    case WM_QUERYOPEN:
      return "WM_QUERYOPEN";
    case WM_ERASEBKGND:
      return "WM_ERASEBKGND";
    case WM_SHOWWINDOW:
      return "WM_SHOWWINDOW";
    case WM_GETMINMAXINFO:
      return "WM_GETMINMAXINFO";
    case WM_WINDOWPOSCHANGING:
      return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED:
      return "WM_WINDOWPOSCHANGED";
    case WM_NCCREATE:
      return "WM_NCCREATE";
    case WM_NCDESTROY:
      return "WM_NCDESTROY";
    case WM_NCCALCSIZE:
      return "WM_NCCALCSIZE";
    case WM_NCPAINT:
      return "WM_NCPAINT";
    case WM_SIZING:
      return "WM_SIZING";
    case WM_ENTERSIZEMOVE:
      return "WM_ENTERSIZEMOVE";
    case WM_EXITSIZEMOVE:
      return "WM_EXITSIZEMOVE";
    case WM_DPICHANGED:
      return "WM_DPICHANGED";
    case WM_GETDPISCALEDSIZE:
      return "WM_GETDPISCALEDSIZE";
    default:
      return nullptr;
  }
}

}  // namespace

namespace detail {

// Runs when deliver logs the message, before hooks or the window procedure see it, so the text
// holds the values as sent. It has to be made then: the structure belongs to the sender and may be
// changed or gone by the time the log is read. The message alone decides which type lParam is read
// as.
std::string DetailOf(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (lParam == 0) return "";
  switch (msg) {
    case WM_GETMINMAXINFO: {
      const auto& m = *reinterpret_cast<const MINMAXINFO*>(lParam);
      return "max " + Size(m.ptMaxSize.x, m.ptMaxSize.y) + " at " + Point(m.ptMaxPosition) + ", track " +
             Size(m.ptMinTrackSize.x, m.ptMinTrackSize.y) + " to " +
             Size(m.ptMaxTrackSize.x, m.ptMaxTrackSize.y);
    }
    // The window handles in the structure are left out, as they differ between runs.
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
      const auto& p = *reinterpret_cast<const WINDOWPOS*>(lParam);
      return std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + Size(p.cx, p.cy) + ", " +
             SwpFlags(p.flags);
    }
    case WM_SIZING:
    case WM_DPICHANGED:
      return Rect(*reinterpret_cast<const RECT*>(lParam));
    case WM_GETDPISCALEDSIZE: {
      const auto& z = *reinterpret_cast<const SIZE*>(lParam);
      return Size(z.cx, z.cy);
    }
    // With wParam TRUE the message carries a different structure, so lParam is not read as a RECT.
    case WM_NCCALCSIZE:
      return wParam == FALSE ? Rect(*reinterpret_cast<const RECT*>(lParam)) : "";
    default:
      return "";
  }
}

}  // namespace detail

// Works from the logged values and the stored detail alone and never follows lParam, which may no
// longer point to anything.
std::string Simulator::Describe(const LoggedMessage& m) {
  const char* known = Name(m.msg);
  const std::string name = known ? known : Hex(m.msg);
  // Coordinates are signed 16-bit halves: a word of 0xFFF6 prints as -10, not 65526.
  const auto word = [](LPARAM v, bool high) {
    return std::to_string(static_cast<short>(high ? HIWORD(v) : LOWORD(v)));
  };
  switch (m.msg) {
    case WM_SIZE:
      // Sizes stay unsigned, unlike positions: lParam 0x02580320 with wParam 0 reads "WM_SIZE(0,
      // 800x600)".
      return name + "(" + std::to_string(m.wParam) + ", " + Size(LOWORD(m.lParam), HIWORD(m.lParam)) + ")";
    case WM_MOVE:
      return name + "(" + word(m.lParam, false) + ", " + word(m.lParam, true) + ")";
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
      return name + "(" + m.detail + ")";
    case WM_SIZING:
    case WM_NCCALCSIZE:
    case WM_GETDPISCALEDSIZE:
      return name + "(" + std::to_string(m.wParam) + ", " + m.detail + ")";
    // wParam packs two DPI values, low word first: 0x00900090 prints as "144, 144" ahead of the
    // rectangle.
    case WM_DPICHANGED:
      return name + "(" + std::to_string(LOWORD(static_cast<LPARAM>(m.wParam))) + ", " +
             std::to_string(HIWORD(static_cast<LPARAM>(m.wParam))) + ", " + m.detail + ")";
    // Their parameters are pointers or handles: different in every run.
    case WM_NCCREATE:
    case WM_CREATE:
    case WM_ERASEBKGND:
      return name;
    default:
      // The detail is not printed here, so a message that DetailOf decodes needs a case of its own
      // above.
      return name + "(" + std::to_string(m.wParam) + ", " + std::to_string(m.lParam) + ")";
  }
}

}  // namespace win32::sim
