// Screenshots of real windows: the picture holds what the screen shows (the system's own answer
// for those pixels), in the format the file's extension names, and an area off the screen gives
// no picture.
// clang-format off
#include "win32/native.h"
#include <windows.h>
// clang-format on

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PPM picture: its size and where its pixels start (the header may carry comments).
struct Ppm {
  int width = 0, height = 0;
  std::size_t pixels = 0;
};
Ppm ParsePpm(const std::vector<unsigned char>& file) {
  Ppm ppm;
  if (file.size() < 2 || file[0] != 'P' || file[1] != '6') return ppm;
  std::size_t at = 2;
  int values[3] = {};
  for (int& value : values) {
    while (at < file.size() && (std::isspace(file[at]) || file[at] == '#')) {
      if (file[at] == '#')
        while (at < file.size() && file[at] != '\n') ++at;
      else
        ++at;
    }
    while (at < file.size() && std::isdigit(file[at])) value = value * 10 + (file[at++] - '0');
  }
  if (values[2] != 255) return ppm;
  ppm.width = values[0];
  ppm.height = values[1];
  ppm.pixels = at + 1;
  return ppm;
}

// A pop-up window (no frame: its window is all client area) of one colour, shown.
class ColouredWindow {
 public:
  ColouredWindow(const RECT& r, COLORREF colour) : brush_(::CreateSolidBrush(colour)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hbrBackground = brush_;
    wc.lpszClassName = L"FxScreenshotTest";
    ::RegisterClassExW(&wc);
    hwnd_ = ::CreateWindowExW(0, L"FxScreenshotTest", L"", WS_POPUP | WS_VISIBLE, r.left, r.top,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~ColouredWindow() {
    ::DestroyWindow(hwnd_);
    ::DeleteObject(brush_);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HBRUSH brush_;
  HWND hwnd_;
};

TEST(Screenshot, HoldsWhatTheScreenShowsInTheFormatOfTheExtension) {
  const RECT area{100, 120, 164, 168};
  ColouredWindow window(area, RGB(200, 30, 60));
  ASSERT_NE(window.hwnd(), nullptr);
  // A little more than the window, so the picture also holds pixels of another colour.
  const win32::RECT shot{96, 116, 168, 172};
  std::string error;

  ASSERT_TRUE(win32::native::Screenshot(shot, "native_screenshot.ppm", &error)) << error;
  const std::vector<unsigned char> file = ReadFile("native_screenshot.ppm");
  const Ppm ppm = ParsePpm(file);
  ASSERT_EQ(ppm.width, 72);
  ASSERT_EQ(ppm.height, 56);
  ASSERT_EQ(file.size(), ppm.pixels + 72 * 56 * 3);
  HDC screen = ::GetDC(nullptr);
  int inside = 0;
  for (int y = 0; y < 56; y += 5) {
    for (int x = 0; x < 72; x += 5) {
      const COLORREF expected = ::GetPixel(screen, shot.left + x, shot.top + y);
      const unsigned char* p = &file[ppm.pixels + static_cast<std::size_t>((y * 72 + x) * 3)];
      EXPECT_EQ(RGB(p[0], p[1], p[2]), expected) << "pixel " << x << ", " << y;
      if (expected == ::GetPixel(screen, area.left + 1, area.top + 1)) ++inside;
    }
  }
  ::ReleaseDC(nullptr, screen);
  EXPECT_GT(inside, 0) << "the window is in the picture";
  EXPECT_LT(inside, 12 * 15) << "and so is something around it";

  ASSERT_TRUE(win32::native::Screenshot(shot, "native_screenshot.png", &error)) << error;
  const std::vector<unsigned char> png = ReadFile("native_screenshot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  auto be32 = [&png](std::size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  EXPECT_EQ(be32(16), 72) << "width in the header";
  EXPECT_EQ(be32(20), 56) << "height";
}

TEST(Screenshot, AnAreaOffTheScreenGivesNoPicture) {
  std::string error;
  EXPECT_FALSE(win32::native::Screenshot({-300, -300, -100, -100}, "native_screenshot_off.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
