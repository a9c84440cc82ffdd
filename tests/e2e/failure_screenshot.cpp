// At the first failure of a case, a picture of the whole screen while the
// program's windows are still on it (a failed case ends the program after):
// CASE.bmp in the folder that VSFLIP_E2E_SCREENSHOTS names. The emulated
// machine of the 32-bit lane sets it; elsewhere nothing is taken.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/e2e/environment.h"

namespace vsflip::e2e {
namespace {

class ScreenPicture {
 public:
  ScreenPicture()
      : width_(GetSystemMetrics(SM_CXSCREEN)), height_(GetSystemMetrics(SM_CYSCREEN)), screen_(GetDC(nullptr)) {
    memory_ = CreateCompatibleDC(screen_);
    BITMAPINFO info{};
    info.bmiHeader = Header();
    bitmap_ = CreateDIBSection(screen_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (!memory_ || !bitmap_) return;
    HGDIOBJ old = SelectObject(memory_, bitmap_);
    taken_ = BitBlt(memory_, 0, 0, width_, height_, screen_, 0, 0, SRCCOPY | CAPTUREBLT) && GdiFlush();
    SelectObject(memory_, old);
  }
  ~ScreenPicture() {
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
  }
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  bool SaveAs(const std::string& path) const {
    if (!taken_) return false;
    const BITMAPINFOHEADER header = Header();
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(static_cast<const char*>(bits_), header.biSizeImage);
    return static_cast<bool>(out);
  }

 private:
  BITMAPINFOHEADER Header() const {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width_;
    header.biHeight = height_;  // rows from the bottom up, as BMP files have them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(((width_ * 3 + 3) & ~3) * height_);
    return header;
  }

  int width_;
  int height_;
  HDC screen_;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  void* bits_ = nullptr;
  bool taken_ = false;
};

class FailureScreenshots : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { taken_ = false; }

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed() || taken_) return;
    taken_ = true;
    const std::optional<std::string> folder = GetVariable("VSFLIP_E2E_SCREENSHOTS");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!folder || !test) return;
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      if (c == '/') c = '-';
    }
    const std::string path = *folder + "\\" + name + ".bmp";
    if (!ScreenPicture().SaveAs(path)) std::printf("no picture of the screen could be saved as %s\n", path.c_str());
  }

  bool taken_ = false;
};

[[maybe_unused]] const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FailureScreenshots);
  return true;
}();

}  // namespace
}  // namespace vsflip::e2e
