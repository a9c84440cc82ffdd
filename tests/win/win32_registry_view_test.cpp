// The adapter works in the 32-bit view of HKLM\SOFTWARE, where the 32-bit
// suite and driver keep their settings, whatever the bitness of the process.
// Under Wine this program is 64-bit, and the 64-bit view may hold keys of the
// same names that the shipped program never sees.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_registry.h"
#include "settings/detect_settings.h"
#include "settings/settings_map.h"
#include "tests/cases/suite_keys.h"
#include "tests/doubles/registry_value.h"
#include "tests/e2e/registry_key.h"

namespace vsflip::test {
namespace {

using Key = e2e::RegistryKeyHandle;

constexpr REGSAM k32 = KEY_WOW64_32KEY;
constexpr REGSAM k64 = KEY_WOW64_64KEY;
constexpr const char* kRoots[] = {"SOFTWARE\\Orvane", "SOFTWARE\\Orvane Corporation"};

void Put(REGSAM view, const std::string& keyPath, const std::string& valueName, const RegValue& value) {
  Key key;
  LONG error = key.Create(keyPath, KEY_SET_VALUE, view);
  if (error == ERROR_SUCCESS) {
    error = RegSetValueExA(key.Get(), valueName.c_str(), 0, static_cast<DWORD>(value.type), value.data.data(),
                           static_cast<DWORD>(value.data.size()));
  }
  ASSERT_EQ(error, ERROR_SUCCESS) << "cannot set " << keyPath << "\\" << valueName;
}

bool KeyExists(REGSAM view, const std::string& keyPath) {
  Key key;
  return key.Open(keyPath, KEY_READ, view) == ERROR_SUCCESS;
}

// Type and bytes, so that a difference reads as one.
std::string Describe(const RegValue& value) {
  std::string text = "type " + std::to_string(static_cast<unsigned>(value.type)) + ":";
  char byte[4];
  for (std::uint8_t b : value.data) {
    std::snprintf(byte, sizeof byte, " %02x", b);
    text += byte;
  }
  return text;
}

// The value as stored in the view, described; "missing" when there is none.
std::string Stored(REGSAM view, const std::string& keyPath, const std::string& valueName) {
  Key key;
  if (key.Open(keyPath, KEY_QUERY_VALUE, view) != ERROR_SUCCESS) return "missing";
  DWORD type = 0;
  DWORD size = 0;
  if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    return "missing";
  }
  RegValue value;
  value.data.resize(size);
  if (RegQueryValueExA(key.Get(), valueName.c_str(), nullptr, &type, value.data.data(), &size) != ERROR_SUCCESS) {
    return "missing";
  }
  value.type = static_cast<RegType>(type);
  value.data.resize(size);
  return Describe(value);
}

void ClearBothViews() {
  for (REGSAM view : {k32, k64}) {
    for (const char* root : kRoots) e2e::DeleteKeyTree(root, view);
  }
}

class RegistryViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearBothViews();
    // A 32-bit process in a 32-bit prefix (or on 32-bit Windows) has one view:
    // KEY_WOW64_64KEY is ignored there and there is nothing to tell apart.
    Put(k64, kCommon, "VideoMode", RegValue::Text("probe"));
    bool oneView = Stored(k32, kCommon, "VideoMode") != "missing";
    ClearBothViews();
    if (oneView) {
      GTEST_SKIP() << "this process sees one registry view: a value written in the 64-bit view shows in the 32-bit one";
    }
  }
  void TearDown() override { ClearBothViews(); }

  Win32Registry m_registry;
  Win32CodePage m_codePage;
};

TEST_F(RegistryViewTest, ASuiteOnlyInThe64BitViewIsNotFound) {
  for (const SettingRow& row : kSettingsMap) {
    Put(k64, row.keyPath, row.valueName, row.kind == ValueKind::Number ? RegValue::Number(1) : RegValue::Text("PAL"));
  }

  std::unique_ptr<RegistryKey> key;
  EXPECT_EQ(m_registry.OpenForQuery(kCommon, key), RegStatus::NotFound);
  // The dialog's access check: the suite counts as not installed.
  EXPECT_EQ(m_registry.OpenForAllAccess(kCommon, key), RegStatus::NotFound);

  SettingsRecord found = DetectSettings(m_registry, m_codePage);
  EXPECT_EQ(found.m_bNtsc, 1);
  for (const SettingRow& row : kSettingsMap) EXPECT_EQ(found.*row.found, 0) << "row " << row.number;
}

TEST_F(RegistryViewTest, OfAKeyInBothViewsOnlyThe32BitViewsValuesAreRead) {
  Put(k64, kCommon, "VideoMode", RegValue::Text("NTSC"));
  Put(k64, kCommon, "InstallDir", RegValue::Text("C:\\Telvio 64"));
  Put(k32, kCommon, "VideoMode", RegValue::Text("PAL"));

  std::unique_ptr<RegistryKey> key;
  ASSERT_EQ(m_registry.OpenForQuery(kCommon, key), RegStatus::Ok);
  char data[16] = {};
  std::uint32_t size = sizeof data;
  ASSERT_EQ(key->Query("VideoMode", data, size), RegStatus::Ok);
  EXPECT_EQ(std::string(data, size), std::string("PAL", 4));
  size = sizeof data;
  EXPECT_EQ(key->Query("InstallDir", data, size), RegStatus::NotFound);

  SettingsRecord found = DetectSettings(m_registry, m_codePage);
  EXPECT_EQ(found.m_bNtsc, 0);
  EXPECT_EQ(found.m_bHasVideoMode, 1);
}

TEST_F(RegistryViewTest, WritesLandInThe32BitViewAndLeaveThe64BitViewAlone) {
  Put(k64, kCommon, "VideoMode", RegValue::Text("PAL"));

  std::unique_ptr<RegistryKey> common;
  ASSERT_EQ(m_registry.CreateForSetValue(kCommon, common), RegStatus::Ok);
  EXPECT_EQ(common->SetText("VideoMode", "NTSC"), RegStatus::Ok);
  std::unique_ptr<RegistryKey> bramel;
  ASSERT_EQ(m_registry.CreateForSetValue(kBramel2, bramel), RegStatus::Ok);
  EXPECT_EQ(bramel->SetNumber("PictureFormat", 0), RegStatus::Ok);
  common.reset();
  bramel.reset();

  EXPECT_EQ(Stored(k32, kCommon, "VideoMode"), Describe(RegValue::Text("NTSC")));
  EXPECT_EQ(Stored(k32, kBramel2, "PictureFormat"), Describe(RegValue::Number(0)));
  EXPECT_EQ(Stored(k64, kCommon, "VideoMode"), Describe(RegValue::Text("PAL")));
  EXPECT_FALSE(KeyExists(k64, kBramel2));
}

}  // namespace
}  // namespace vsflip::test
