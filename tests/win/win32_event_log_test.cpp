// The event source's registration as the real adapter leaves it in the
// registry of the test prefix (Wine runs as an administrator here), and the
// message table Event Viewer reads each event's text from, in both built
// programs. What the events themselves carry, Wine only prints:
// event_log_trace.sh watches that.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/win32_event_log.h"
#include "tests/e2e/registry_key.h"

namespace vsflip::test {
namespace {

constexpr char kSourceKey[] = "SYSTEM\\CurrentControlSet\\Services\\EventLog\\Application\\vsflip";
// The Services keys are shared by both views; the native one is where Windows' own log service reads them.
constexpr REGSAM kNative = KEY_WOW64_64KEY;

struct StoredValue {
  LONG error = ERROR_FILE_NOT_FOUND;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Read in UTF-16, as stored; the "A" call would give the text in the ANSI code page.
StoredValue Read(const wchar_t* name) {
  StoredValue value;
  e2e::RegistryKeyHandle key;
  value.error = key.Open(kSourceKey, KEY_QUERY_VALUE, kNative);
  if (value.error != ERROR_SUCCESS) return value;
  DWORD size = 0;
  value.error = RegQueryValueExW(key.Get(), name, nullptr, &value.type, nullptr, &size);
  value.data.resize(size);
  if (value.error == ERROR_SUCCESS) {
    value.error = RegQueryValueExW(key.Get(), name, nullptr, &value.type, value.data.data(), &size);
  }
  return value;
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

std::wstring ThisProgram() {
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
  return std::wstring(path, length);
}

class EventSourceRegistration : public ::testing::Test {
 protected:
  void SetUp() override { Remove(); }
  // The test prefix is shared: the next program's run registers afresh.
  void TearDown() override { Remove(); }

  static void Remove() {
    LONG error = e2e::DeleteKeyTree(kSourceKey, kNative);
    ASSERT_TRUE(error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) << error;
  }

  static void Lay(const wchar_t* messageFile, DWORD type, DWORD typesSupported) {
    e2e::RegistryKeyHandle key;
    ASSERT_EQ(key.Create(kSourceKey, KEY_SET_VALUE, kNative), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key.Get(), "TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&typesSupported),
                             sizeof typesSupported),
              ERROR_SUCCESS);
    if (messageFile == nullptr) return;
    const std::vector<BYTE> data = Utf16Bytes(messageFile);
    ASSERT_EQ(RegSetValueExW(key.Get(), L"EventMessageFile", 0, type, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }
};

TEST_F(EventSourceRegistration, AMissingOneIsWrittenNamingTheRunningProgram) {
  ASSERT_TRUE(Win32EventLog().Report(EventLevel::Information, "switched to PAL"));

  const StoredValue file = Read(L"EventMessageFile");
  ASSERT_EQ(file.error, ERROR_SUCCESS);
  EXPECT_EQ(file.type, static_cast<DWORD>(REG_EXPAND_SZ));
  EXPECT_EQ(file.data, Utf16Bytes(ThisProgram()));
  const StoredValue types = Read(L"TypesSupported");
  ASSERT_EQ(types.error, ERROR_SUCCESS);
  EXPECT_EQ(types.type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(types.data, (std::vector<BYTE>{7, 0, 0, 0}));
}

// A registration that still names a file is left exactly as it is; one that
// names no file any more is written again. TypesSupported, laid out as 4
// (information only), shows whether the key was written at all.
TEST_F(EventSourceRegistration, IsWrittenOnlyWhenItNamesNoExistingFile) {
  const struct {
    const char* name;
    const wchar_t* messageFile;  // nullptr: the key without the value
    DWORD type;
    bool kept;
  } cases[] = {
      {"an existing file", L"C:\\windows\\system32\\kernel32.dll", REG_SZ, true},
      {"an existing file through a variable", L"%SystemRoot%\\system32\\kernel32.dll", REG_EXPAND_SZ, true},
      {"a list whose second file exists", L"C:\\gone\\vsflip.exe;%SystemRoot%\\system32\\kernel32.dll",
       REG_EXPAND_SZ, true},
      {"a program since removed", L"C:\\gone\\vsflip.exe", REG_EXPAND_SZ, false},
      {"a folder", L"%SystemRoot%\\system32", REG_EXPAND_SZ, false},
      {"an empty value", L"", REG_EXPAND_SZ, false},
      {"no value", nullptr, REG_NONE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Remove();
    Lay(c.messageFile, c.type, EVENTLOG_INFORMATION_TYPE);
    const StoredValue fileBefore = Read(L"EventMessageFile");

    EXPECT_TRUE(Win32EventLog().Report(EventLevel::Warning, "partly switched to NTSC"));

    const StoredValue file = Read(L"EventMessageFile");
    const StoredValue types = Read(L"TypesSupported");
    if (c.kept) {
      EXPECT_EQ(file.type, fileBefore.type);
      EXPECT_EQ(file.data, fileBefore.data);
      EXPECT_EQ(types.data, (std::vector<BYTE>{4, 0, 0, 0}));
    } else {
      EXPECT_EQ(file.type, static_cast<DWORD>(REG_EXPAND_SZ));
      EXPECT_EQ(file.data, Utf16Bytes(ThisProgram()));
      EXPECT_EQ(types.data, (std::vector<BYTE>{7, 0, 0, 0}));
    }
  }
}

// Event Viewer loads the registered file as data and formats the event's ID
// with its insertion strings; whichever program registered the source, each
// level's text must come out as the one string, whole and with nothing added.
TEST(EventMessageTable, BothProgramsGiveEachLevelsTextWhole) {
  const std::wstring program = ThisProgram();
  const std::wstring folder = program.substr(0, program.rfind(L'\\') + 1);
  const std::wstring text = L"Switched to PAL: Vid\u00e9o \u8868\r\nHKEY_LOCAL_MACHINE\\SOFTWARE, 100% done";
  for (const std::string name : {"vsflip.exe", "vsflipcmd.exe"}) {
    SCOPED_TRACE(name);
    HMODULE module = LoadLibraryExW((folder + std::wstring(name.begin(), name.end())).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr) << GetLastError();
    // The IDs administrators filter on: information, warning, error.
    for (DWORD id : {1000u, 1001u, 1002u}) {
      const DWORD_PTR arguments[] = {reinterpret_cast<DWORD_PTR>(text.c_str())};
      wchar_t* formatted = nullptr;
      DWORD length = FormatMessageW(
          FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_ARGUMENT_ARRAY | FORMAT_MESSAGE_ALLOCATE_BUFFER, module, id, 0,
          reinterpret_cast<wchar_t*>(&formatted), 0, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(arguments)));
      EXPECT_NE(length, 0u) << "no text for event " << id << ": " << GetLastError();
      if (formatted == nullptr) continue;
      EXPECT_EQ(std::wstring(formatted, length), text) << "event " << id;
      LocalFree(formatted);
    }
    FreeLibrary(module);
  }
}

}  // namespace
}  // namespace vsflip::test
