// The call to the suite's automation server at start, seen by the stand-in
// server in the program's own process; and the stand-in itself, called with
// known values, so that what it records can be trusted.

#include <objbase.h>
#include <oleauto.h>

#include <functional>

#include "res/resource.h"
#include "tests/e2e/ansi_text.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/suite_registry.h"
#include "tests/e2e/suite_server_log.h"
#include "tests/e2e/tool_test.h"
#include "tools/suite-server/suite_server_identity.h"
#include "tools/uidriver/controls.h"

namespace vsflip::e2e {
namespace {

TEST_F(ToolTest, SuiteServerReceivesInstanceMainThreadAndSuiteName) {
  ASSERT_HRESULT_SUCCEEDED(RegisterSuiteServer(SuiteServerPath()));
  LayOutWholeSuite("PAL");

  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);

  // The call is made before the dialog opens, once.
  std::vector<RecordedCall> calls = ReadRecordedCalls(m_serverLogPath);
  ASSERT_EQ(calls.size(), 1u);
  const RecordedCall& call = calls[0];
  EXPECT_EQ(call.Number("dispid"), 1u);
  EXPECT_EQ(call.Number("flags"), static_cast<std::uint64_t>(DISPATCH_METHOD));
  EXPECT_EQ(call.Number("args"), 3u);
  EXPECT_EQ(call.Number("named"), 0u);
  EXPECT_EQ(call.Number("arg1.vt"), static_cast<std::uint64_t>(VT_I4));
  EXPECT_EQ(call.Number("arg2.vt"), static_cast<std::uint64_t>(VT_I4));
  EXPECT_EQ(call.Number("arg3.vt"), static_cast<std::uint64_t>(VT_BSTR));
  // A 4-byte integer holds the whole instance handle of the 32-bit program
  // and the low half of the 64-bit build's.
  EXPECT_EQ(call.Number("arg1"), call.Number("module") & 0xFFFFFFFFu);
  EXPECT_EQ(call.Number("arg2"), run->MainThreadId());
  EXPECT_EQ(call.Text("arg3"), "Telvio");
  EXPECT_EQ(call.Number("process"), run->ProcessId());
  EXPECT_EQ(call.Number("thread"), run->MainThreadId());
  EXPECT_EQ(call.Number("result"), 0u);

  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  // No other call; the server released as the program ended, on its thread.
  calls = ReadRecordedCalls(m_serverLogPath);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[1].Has("released"));
  EXPECT_EQ(calls[1].Number("process"), run->ProcessId());
  EXPECT_EQ(calls[1].Number("thread"), run->MainThreadId());
}

// The suite's server loads parts of its own by bare name once it is asked
// for an object and again as the object goes away (the stand-in loads
// suiteserverpart.dll), and the program's DLL search names the system folder
// only: the server's folder, read from its registration where COM reads it
// for this process (the process's own view: the stand-in registers there
// only, as a real server of this bitness does), is searched while it is
// created and while it is released. A path there that is not absolute adds
// no folder, and the server is not made (the dialog works all the same).
TEST_F(ToolTest, SuiteServerInAFolderOfItsOwnFindsItsPartsByBareName) {
  const std::string classKey = std::string("Software\\Classes\\CLSID\\") +
                               ToAnsi(suite_server::kClassIdText) + "\\InprocServer32";
  const std::string folder = ToAnsi(FreshScratchFolder(std::wstring(L"suite server")));
  const std::string serverPath = folder + "\\suiteserver.dll";
  for (const char* file : {"suiteserver.dll", "suiteserverpart.dll"}) {
    ASSERT_TRUE(CopyInto(BuildFolder() + "\\" + file, folder)) << file;
  }
  const struct {
    const char* name;
    std::function<void()> registration;  // the value the program and COM read
    std::size_t calls;
  } rows[] = {
      {"as registered", [] {}, 1},
      {"REG_EXPAND_SZ",
       [&] {
         const std::string unexpanded = "%TEMP%\\vsflip-e2e\\suite server\\suiteserver.dll";
         PutBytes(classKey, "", REG_EXPAND_SZ, std::string(unexpanded.c_str(), unexpanded.size() + 1), kProcessView);
       },
       1},
      {"a bare name", [&] { PutText(classKey, "", "suiteserver.dll", kProcessView); }, 0},
      {"a path relative to the drive's folder",
       [&] { PutText(classKey, "", serverPath.substr(0, 2) + "suiteserver.dll", kProcessView); }, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DeleteFileA(m_serverLogPath.c_str());
    ASSERT_HRESULT_SUCCEEDED(RegisterSuiteServer(serverPath));
    ASSERT_EQ(lstrcmpiA(ReadText(classKey, "", kProcessView).c_str(), serverPath.c_str()), 0)
        << "not registered in this process's view: " << ReadText(classKey, "", kProcessView);
    // The 64-bit build finds nothing in the other view, as the 32-bit
    // program finds nothing in the 64-bit one.
    if (sizeof(void*) == 8) {
      ASSERT_EQ(ReadText(classKey, "", kSuiteView), "");
    }
    row.registration();
    LayOutWholeSuite("PAL");

    auto run = Start();
    HWND dialog = OpenDialog(*run);
    ASSERT_NE(dialog, nullptr);
    std::vector<RecordedCall> calls = ReadRecordedCalls(m_serverLogPath);
    ASSERT_EQ(calls.size(), row.calls);
    if (row.calls) {
      EXPECT_EQ(calls[0].Text("arg3"), "Telvio");
      EXPECT_EQ(calls[0].Number("process"), run->ProcessId());
    }
    ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
    EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
    // Released as the program ended, its part found by bare name once more.
    calls = ReadRecordedCalls(m_serverLogPath);
    ASSERT_EQ(calls.size(), row.calls ? 2u : 0u);
    if (row.calls) {
      EXPECT_TRUE(calls[1].Has("released"));
      EXPECT_EQ(calls[1].Number("partError"), 0u) << "the part was not found at the release";
    }
  }
}

TEST_F(ToolTest, DialogWorksWithoutSuiteServer) {
  LayOutWholeSuite("PAL");

  auto run = Start();
  HWND dialog = OpenDialog(*run);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(uidriver::IsChecked(dialog, IDC_RADIO_PAL), std::optional<bool>(true));
  ASSERT_TRUE(uidriver::Click(dialog, IDC_RADIO_NTSC));
  EXPECT_EQ(uidriver::IsChecked(dialog, IDC_RADIO_NTSC), std::optional<bool>(true));

  ASSERT_TRUE(uidriver::Click(dialog, IDCANCEL));
  EXPECT_EQ(WaitForEnd(*run).exitCode, std::optional<DWORD>(0));
  EXPECT_TRUE(ReadRecordedCalls(m_serverLogPath).empty());
}

// ---------------------------------------------------------------- the stand-in

class ComApartment {
 public:
  ComApartment() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComApartment() {
    if (SUCCEEDED(m_result)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT m_result;
};

class Arguments {
 public:
  // Given in call order; DISPPARAMS wants them last first.
  explicit Arguments(std::vector<VARIANT> inCallOrder) : m_values(inCallOrder.rbegin(), inCallOrder.rend()) {}
  ~Arguments() {
    for (VARIANT& value : m_values) VariantClear(&value);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  DISPPARAMS Params() { return {m_values.data(), nullptr, static_cast<UINT>(m_values.size()), 0}; }

 private:
  std::vector<VARIANT> m_values;
};

VARIANT Number(LONG number) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = number;
  return value;
}

VARIANT Text(const wchar_t* text) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_BSTR;
  value.bstrVal = SysAllocString(text);
  return value;
}

VARIANT Short(SHORT number) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I2;
  value.iVal = number;
  return value;
}

class StandIn {
 public:
  StandIn() {
    m_result = CoCreateInstance(suite_server::kClassId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                               reinterpret_cast<void**>(&m_dispatch));
  }
  ~StandIn() {
    if (m_dispatch) m_dispatch->Release();
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  HRESULT CreateResult() const { return m_result; }

  HRESULT Invoke(DISPID id, WORD flags, std::vector<VARIANT> arguments, VARIANT& answer) {
    Arguments owned(std::move(arguments));
    DISPPARAMS params = owned.Params();
    VariantInit(&answer);
    return m_dispatch->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &answer, nullptr, nullptr);
  }

 private:
  HRESULT m_result = E_FAIL;
  IDispatch* m_dispatch = nullptr;
};

TEST_F(ToolTest, StandInRegistersAsInprocServerAndUnregisters) {
  const std::string key = "Software\\Classes\\CLSID\\{5E1A0C42-7B33-4D19-9A6E-2F80C4D1B7A3}\\InprocServer32";
  ASSERT_HRESULT_SUCCEEDED(RegisterSuiteServer(SuiteServerPath()));
  EXPECT_EQ(lstrcmpiA(ReadText(key, "", kProcessView).c_str(), SuiteServerPath().c_str()), 0)
      << ReadText(key, "", kProcessView);
  EXPECT_EQ(ReadText(key, "ThreadingModel", kProcessView), "Apartment");
  // In its own bitness's view only.
  if (sizeof(void*) == 8) {
    EXPECT_EQ(ReadText(key, "", kSuiteView), "");
  }

  ASSERT_HRESULT_SUCCEEDED(UnregisterSuiteServer());
  EXPECT_EQ(ReadText(key, "", kProcessView), "");
  ComApartment apartment;
  EXPECT_EQ(StandIn().CreateResult(), REGDB_E_CLASSNOTREG);
}

TEST_F(ToolTest, StandInRecordsWhatItReceivesAndWhereItRuns) {
  ASSERT_HRESULT_SUCCEEDED(RegisterSuiteServer(SuiteServerPath()));
  ComApartment apartment;
  StandIn server;
  ASSERT_HRESULT_SUCCEEDED(server.CreateResult());

  VARIANT answer;
  ASSERT_EQ(server.Invoke(1, DISPATCH_METHOD, {Number(-2), Number(0x1234), Text(L"Tel \"vio\"")}, answer), S_OK);
  EXPECT_EQ(answer.vt, VT_I4);
  EXPECT_EQ(answer.lVal, 0);

  std::vector<RecordedCall> calls = ReadRecordedCalls(m_serverLogPath);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Number("arg1"), 0xFFFFFFFEu);
  EXPECT_EQ(calls[0].Number("arg2"), 0x1234u);
  EXPECT_EQ(calls[0].Text("arg3"), "Tel \"vio\"");
  EXPECT_EQ(calls[0].Number("module"), reinterpret_cast<std::uintptr_t>(GetModuleHandleA(nullptr)));
  EXPECT_EQ(calls[0].Number("process"), GetCurrentProcessId());
  EXPECT_EQ(calls[0].Number("thread"), GetCurrentThreadId());
}

TEST_F(ToolTest, StandInRefusesAndRecordsOtherCalls) {
  ASSERT_HRESULT_SUCCEEDED(RegisterSuiteServer(SuiteServerPath()));
  ComApartment apartment;
  StandIn server;
  ASSERT_HRESULT_SUCCEEDED(server.CreateResult());

  VARIANT answer;
  EXPECT_EQ(server.Invoke(2, DISPATCH_METHOD, {Number(1), Number(2), Text(L"Telvio")}, answer),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(server.Invoke(1, DISPATCH_PROPERTYGET, {}, answer), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(server.Invoke(1, DISPATCH_METHOD, {Number(1), Text(L"Telvio")}, answer), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(server.Invoke(1, DISPATCH_METHOD, {Short(1), Number(2), Text(L"Telvio")}, answer), DISP_E_TYPEMISMATCH);

  std::vector<RecordedCall> calls = ReadRecordedCalls(m_serverLogPath);
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].Number("dispid"), 2u);
  EXPECT_EQ(calls[3].Number("arg1.vt"), static_cast<std::uint64_t>(VT_I2));
  for (const RecordedCall& call : calls) EXPECT_NE(call.Number("result"), 0u);
}

}  // namespace
}  // namespace vsflip::e2e
