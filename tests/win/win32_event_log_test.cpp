// The event source's registration as the real adapter leaves it in the
// registry of the test prefix (Wine runs as an administrator here), and the
// message table Event Viewer reads each event's text from, in both built
// programs. What the events themselves carry, Wine only prints:
// event_log_trace.sh watches that.
//
// Where the reporting program runs decides whether it may write the
// registration: this test program runs from the build folder, outside the
// Program Files folders, and reports in-process; a copy of the adapter probe
// laid into a folder of the prefix's C: and started from there reports from
// anywhere else.

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/unique_handle.h"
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

bool operator==(const StoredValue& a, const StoredValue& b) {
  return a.error == b.error && a.type == b.type && a.data == b.data;
}

std::vector<BYTE> Utf16Bytes(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

std::wstring ThisProgram() {
  wchar_t path[MAX_PATH * 2] = {};
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
  return std::wstring(path, length);
}

std::wstring FolderOf(const std::wstring& path) { return path.substr(0, path.rfind(L'\\')); }

// A Program Files folder as the shell gives it, without a trailing backslash.
std::wstring KnownFolder(const KNOWNFOLDERID& id) {
  wchar_t* path = nullptr;
  std::wstring folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path))) folder = path;
  CoTaskMemFree(path);
  return folder;
}

std::wstring ShortPath(const std::wstring& path) {
  wchar_t buffer[MAX_PATH] = {};
  const DWORD length = GetShortPathNameW(path.c_str(), buffer, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

// A folder of the prefix's C: with everything in it, made and removed by the test.
class LaidFolder {
 public:
  explicit LaidFolder(std::wstring path) : m_path(std::move(path)) {
    CreateDirectoryW(m_path.c_str(), nullptr);
    m_made = GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  ~LaidFolder() {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((m_path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        DeleteFileW((m_path + L"\\" + found.cFileName).c_str());
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(m_path.c_str());
  }
  LaidFolder(const LaidFolder&) = delete;
  LaidFolder& operator=(const LaidFolder&) = delete;

  bool Made() const { return m_made; }
  /// A copy of the adapter probe, built beside this test program, as NAME in the folder.
  std::wstring LayProbe(const wchar_t* name) const {
    const std::wstring copy = m_path + L"\\" + name;
    return CopyFileW((FolderOf(ThisProgram()) + L"\\vsflip_adapter_probe.exe").c_str(), copy.c_str(), FALSE)
               ? copy
               : std::wstring();
  }

 private:
  std::wstring m_path;
  bool m_made = false;
};

// Starts the probe by the path given, exactly as spelled, and has it report
// one event; true when the adapter reported it (the probe prints 1).
bool ReportFrom(const std::wstring& startedAs) {
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
  UniqueKernelHandle output(readEnd), probeOutput(writeEnd);
  SetHandleInformation(output.Get(), HANDLE_FLAG_INHERIT, 0);
  std::wstring commandLine = L"\"" + startedAs + L"\" report information \"switched to PAL\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = probeOutput.Get();
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(startedAs.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    ADD_FAILURE() << "cannot start " << Narrow(startedAs) << ": " << GetLastError();
    return false;
  }
  UniqueKernelHandle processHandle(process.hProcess), thread(process.hThread);
  probeOutput.Reset();  // the probe's end only: reading ends when the probe does
  std::string printed;
  char buffer[256];
  DWORD got = 0;
  while (ReadFile(output.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) printed.append(buffer, got);
  DWORD exitCode = 1;
  WaitForSingleObject(process.hProcess, 60000);
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u) << Narrow(startedAs);
  return printed.rfind("1", 0) == 0;
}

class EventSourceRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    Remove();
    ASSERT_TRUE(m_installed.Made() && m_elsewhere.Made() && m_underProgramFiles.Made() && m_beside.Made());
    ASSERT_FALSE(m_installedProgram.empty());
  }
  // The test prefix is shared: the next program's run registers afresh.
  void TearDown() override { Remove(); }

  static void Remove() {
    LONG error = e2e::DeleteKeyTree(kSourceKey, kNative);
    ASSERT_TRUE(error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) << error;
  }

  static void Lay(const std::wstring* messageFile, DWORD type, DWORD typesSupported) {
    e2e::RegistryKeyHandle key;
    ASSERT_EQ(key.Create(kSourceKey, KEY_SET_VALUE, kNative), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key.Get(), "TypesSupported", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&typesSupported),
                             sizeof typesSupported),
              ERROR_SUCCESS);
    if (messageFile == nullptr) return;
    const std::vector<BYTE> data = Utf16Bytes(*messageFile);
    ASSERT_EQ(RegSetValueExW(key.Get(), L"EventMessageFile", 0, type, data.data(), static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }

  // Written by a copy under Program Files: the copy's own full, long path.
  static void ExpectNames(const std::wstring& program) {
    const StoredValue file = Read(L"EventMessageFile");
    ASSERT_EQ(file.error, ERROR_SUCCESS);
    EXPECT_EQ(file.type, static_cast<DWORD>(REG_EXPAND_SZ));
    EXPECT_EQ(file.data, Utf16Bytes(program)) << Narrow(program);
    const StoredValue types = Read(L"TypesSupported");
    ASSERT_EQ(types.error, ERROR_SUCCESS);
    EXPECT_EQ(types.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(types.data, (std::vector<BYTE>{7, 0, 0, 0}));
  }

  const std::wstring m_programFiles = KnownFolder(FOLDERID_ProgramFiles);
  // An installed program under Program Files, which a registration may name.
  const LaidFolder m_installed{m_programFiles + L"\\vsflip installed"};
  const std::wstring m_installedProgram = m_installed.LayProbe(L"vsflipcmd.exe");
  // Where the copies that report run from.
  const LaidFolder m_underProgramFiles{m_programFiles + L"\\vsflip copy"};
  const LaidFolder m_elsewhere{L"C:\\Tools"};
  // Named like Program Files, but beside it, not in it.
  const LaidFolder m_beside{m_programFiles + L" Tools"};
};

// A program run from anywhere but Program Files reports, and leaves whatever
// it finds as it is, the missing registration included.
TEST_F(EventSourceRegistration, ACopyOutsideProgramFilesLeavesItAlone) {
  const struct {
    const char* name;
    std::wstring copy;  // empty: this test program, in the build folder, reporting in-process
  } programs[] = {
      {"the build folder", L""},
      {"C:\\Tools", m_elsewhere.LayProbe(L"vsflipcmd.exe")},
      {"a folder beside Program Files named like it", m_beside.LayProbe(L"vsflipcmd.exe")},
  };
  const std::wstring gone = L"C:\\gone\\vsflip.exe";
  const std::wstring outside = L"%SystemRoot%\\system32\\kernel32.dll";
  const struct {
    const char* name;
    const std::wstring* messageFile;  // nullptr: the key without the value
    bool key;
  } layouts[] = {
      {"no key", nullptr, false},
      {"no value", nullptr, true},
      {"a program since removed", &gone, true},
      {"an existing file outside Program Files", &outside, true},
      {"the installed program", &m_installedProgram, true},
  };
  for (const auto& program : programs) {
    for (const auto& layout : layouts) {
      SCOPED_TRACE(std::string(program.name) + ", " + layout.name);
      Remove();
      if (layout.key) Lay(layout.messageFile, REG_EXPAND_SZ, EVENTLOG_INFORMATION_TYPE);
      const StoredValue fileBefore = Read(L"EventMessageFile"), typesBefore = Read(L"TypesSupported");

      if (program.copy.empty()) {
        EXPECT_TRUE(Win32EventLog().Report(EventLevel::Warning, "partly switched to NTSC"));
      } else {
        EXPECT_TRUE(ReportFrom(program.copy));
      }

      EXPECT_TRUE(Read(L"EventMessageFile") == fileBefore);
      EXPECT_TRUE(Read(L"TypesSupported") == typesBefore);
    }
  }
}

// A copy under either Program Files folder, however its path is spelled,
// writes a missing registration naming itself by its full, long path.
TEST_F(EventSourceRegistration, ACopyUnderProgramFilesWritesAMissingOne) {
  const std::wstring copy = m_underProgramFiles.LayProbe(L"vsflipcmd.exe");
  const LaidFolder x86{KnownFolder(FOLDERID_ProgramFilesX86) + L"\\vsflip copy"};
  const std::wstring x86Copy = x86.LayProbe(L"vsflip.exe");
  const std::wstring shortCopy = ShortPath(copy);
  ASSERT_FALSE(shortCopy.empty());
  ASSERT_NE(shortCopy, copy);
  const struct {
    const char* name;
    std::wstring startedAs;
    std::wstring registered;
  } runs[] = {
      {"Program Files", copy, copy},
      {"Program Files (x86)", x86Copy, x86Copy},
      {"its 8.3 name", shortCopy, copy},
      {"through ..", m_programFiles + L"\\vsflip installed\\..\\vsflip copy\\vsflipcmd.exe", copy},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    Remove();
    ASSERT_TRUE(ReportFrom(run.startedAs));
    ExpectNames(run.registered);
  }
  // A path leaving Program Files through .. is outside it.
  Remove();
  ASSERT_FALSE(m_elsewhere.LayProbe(L"vsflipcmd.exe").empty());
  ASSERT_TRUE(ReportFrom(m_programFiles + L"\\..\\Tools\\vsflipcmd.exe"));
  EXPECT_EQ(Read(L"EventMessageFile").error, ERROR_FILE_NOT_FOUND);
}

// A registration naming an existing file, each of its files under Program
// Files, is left byte for byte; any other is written again by a copy under
// Program Files. TypesSupported, laid out as 4 (information only), shows
// whether the key was written at all.
TEST_F(EventSourceRegistration, ACopyUnderProgramFilesRepointsOneNamingAnyFileElsewhere) {
  const std::wstring copy = m_underProgramFiles.LayProbe(L"vsflipcmd.exe");
  const std::wstring installedFolder = FolderOf(m_installedProgram);
  const struct {
    const char* name;
    std::wstring messageFile;  // empty with `value` false: the key without the value
    DWORD type;
    bool kept;
    bool value = true;
  } cases[] = {
      {"the installed program", m_installedProgram, REG_SZ, true},
      {"its 8.3 name", ShortPath(m_installedProgram), REG_EXPAND_SZ, true},
      {"through a variable", L"%ProgramFiles%\\vsflip installed\\vsflipcmd.exe", REG_EXPAND_SZ, true},
      {"a list whose second file exists", m_programFiles + L"\\gone\\vsflip.exe;" + m_installedProgram, REG_EXPAND_SZ,
       true},
      {"an existing file outside Program Files", L"C:\\windows\\system32\\kernel32.dll", REG_SZ, false},
      {"one named through a variable", L"%SystemRoot%\\system32\\kernel32.dll", REG_EXPAND_SZ, false},
      {"a list with a file outside Program Files", L"C:\\gone\\vsflip.exe;" + m_installedProgram, REG_EXPAND_SZ, false},
      {"a path leaving Program Files through ..", m_programFiles + L"\\..\\windows\\system32\\kernel32.dll",
       REG_EXPAND_SZ, false},
      {"a name relative to the current folder", L"vsflipcmd.exe", REG_EXPAND_SZ, false},
      {"a path relative to a drive's current folder", m_installedProgram.substr(0, 2) + m_installedProgram.substr(3),
       REG_EXPAND_SZ, false},
      {"a program since removed", L"C:\\gone\\vsflip.exe", REG_EXPAND_SZ, false},
      {"one removed from Program Files", m_programFiles + L"\\gone\\vsflip.exe", REG_EXPAND_SZ, false},
      {"a folder under Program Files", installedFolder, REG_EXPAND_SZ, false},
      {"an empty value", L"", REG_EXPAND_SZ, false},
      {"no value", L"", REG_NONE, false, false},
  };
  ASSERT_FALSE(cases[1].messageFile.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Remove();
    Lay(c.value ? &c.messageFile : nullptr, c.type, EVENTLOG_INFORMATION_TYPE);
    const StoredValue fileBefore = Read(L"EventMessageFile");

    ASSERT_TRUE(ReportFrom(copy));

    if (c.kept) {
      EXPECT_TRUE(Read(L"EventMessageFile") == fileBefore);
      EXPECT_EQ(Read(L"TypesSupported").data, (std::vector<BYTE>{4, 0, 0, 0}));
    } else {
      ExpectNames(copy);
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
