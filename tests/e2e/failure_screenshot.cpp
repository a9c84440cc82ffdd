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
      : m_width(GetSystemMetrics(SM_CXSCREEN)), m_height(GetSystemMetrics(SM_CYSCREEN)), m_screen(GetDC(nullptr)) {
    m_memory = CreateCompatibleDC(m_screen);
    BITMAPINFO info{};
    info.bmiHeader = Header();
    m_bitmap = CreateDIBSection(m_screen, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
    if (!m_memory || !m_bitmap) return;
    HGDIOBJ old = SelectObject(m_memory, m_bitmap);
    m_taken = BitBlt(m_memory, 0, 0, m_width, m_height, m_screen, 0, 0, SRCCOPY | CAPTUREBLT) && GdiFlush();
    SelectObject(m_memory, old);
  }
  ~ScreenPicture() {
    if (m_bitmap) DeleteObject(m_bitmap);
    if (m_memory) DeleteDC(m_memory);
    ReleaseDC(nullptr, m_screen);
  }
  ScreenPicture(const ScreenPicture&) = delete;
  ScreenPicture& operator=(const ScreenPicture&) = delete;

  bool SaveAs(const std::string& path) const {
    if (!m_taken) return false;
    const BITMAPINFOHEADER header = Header();
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(static_cast<const char*>(m_bits), header.biSizeImage);
    return static_cast<bool>(out);
  }

 private:
  BITMAPINFOHEADER Header() const {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = m_width;
    header.biHeight = m_height;  // rows from the bottom up, as BMP files have them
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(((m_width * 3 + 3) & ~3) * m_height);
    return header;
  }

  int m_width;
  int m_height;
  HDC m_screen;
  HDC m_memory = nullptr;
  HBITMAP m_bitmap = nullptr;
  void* m_bits = nullptr;
  bool m_taken = false;
};

class FailureScreenshots : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { m_taken = false; }

  void OnTestPartResult(const ::testing::TestPartResult& result) override {
    if (!result.failed() || m_taken) return;
    m_taken = true;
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

  bool m_taken = false;
};

[[maybe_unused]] const bool kListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FailureScreenshots);
  return true;
}();

}  // namespace
}  // namespace vsflip::e2e
