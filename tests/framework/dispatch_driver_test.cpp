// The late-bound caller against a real COM object: one registered for this
// process only, created through CoCreateInstance like any other class.

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

#include "framework/dispatch_driver.h"
#include "framework/win_app.h"

namespace vsflip::test {
namespace {

// {7C0F2B8E-3D41-4E6A-9B57-0A1D2C3E4F50}: a class of this test alone.
constexpr CLSID kRecorderClass = {0x7C0F2B8E, 0x3D41, 0x4E6A, {0x9B, 0x57, 0x0A, 0x1D, 0x2C, 0x3E, 0x4F, 0x50}};
// {7C0F2B8E-3D41-4E6A-9B57-0A1D2C3E4F51}: registered nowhere.
constexpr CLSID kUnknownClass = {0x7C0F2B8E, 0x3D41, 0x4E6A, {0x9B, 0x57, 0x0A, 0x1D, 0x2C, 0x3E, 0x4F, 0x51}};

constexpr DISPID kKnownMember = 1;
constexpr LONG kAnswer = 4711;

// A copy of one VARIANT, because rgvarg belongs to the caller and may be gone once Invoke returns.
// The number stays 0 unless the type is VT_I4, and the text stays empty unless it is VT_BSTR.
struct RecordedArgument {
  VARTYPE type;
  LONG number;
  std::wstring text;
  // Tells a null BSTR from an allocated one of length 0; both leave the text empty.
  bool textIsNull;
};

struct RecordedCall {
  DISPID member;
  WORD flags;
  UINT namedArguments;
  std::vector<RecordedArgument> arguments;  // as Invoke received them: rgvarg[0] first
};

// Records every Invoke; answers member 1 with kAnswer and every other member
// with DISP_E_MEMBERNOTFOUND.
class Recorder final : public IDispatch {
 public:
  std::vector<RecordedCall> calls;
  // The 1 stands for the fixture's own hold, so the count is back at 1, not 0, when every client
  // has released.
  LONG references = 1;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }  // owned by the test
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    RecordedCall call{member, flags, parameters->cNamedArgs, {}};
    for (UINT i = 0; i < parameters->cArgs; ++i) {
      const VARIANT& v = parameters->rgvarg[i];
      RecordedArgument argument{v.vt, v.vt == VT_I4 ? v.lVal : 0, {}, false};
      if (v.vt == VT_BSTR) {
        argument.textIsNull = v.bstrVal == nullptr;
        // The BSTR's own length is used rather than a search for a terminator, so the whole text
        // is taken, even with zeros inside.
        if (v.bstrVal != nullptr) argument.text.assign(v.bstrVal, SysStringLen(v.bstrVal));
      }
      call.arguments.push_back(argument);
    }
    // Stored before the member is judged, so a call that fails is in the list too.
    calls.push_back(call);
    if (member != kKnownMember) return DISP_E_MEMBERNOTFOUND;
    if (result != nullptr) {
      result->vt = VT_I4;
      result->lVal = kAnswer;
    }
    return S_OK;
  }
};

// Creates nothing new: each successful CreateInstance hands out another reference to the fixture's
// one Recorder, so a test can look at the very object the driver called.
class RecorderFactory final : public IClassFactory {
 public:
  explicit RecorderFactory(Recorder& recorder) : m_recorder(recorder) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The fixture owns the factory, so the counts are fixed values and QueryInterface above needs no
  // AddRef.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // QueryInterface adds the reference the caller must release, taking an idle Recorder from 1 to
    // 2.
    return m_recorder.QueryInterface(iid, object);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  Recorder& m_recorder;
};

// The members are built in the order declared and destroyed in reverse: m_ole is there before the
// COM objects and outlives them, and the recorder exists before the factory that refers to it.
class DispatchDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_ole.Started());
    // With REGCLS_MULTIPLEUSE one registration serves repeated creations; the reference test
    // connects three times in one run.
    ASSERT_HRESULT_SUCCEEDED(
        CoRegisterClassObject(kRecorderClass, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
  }
  // Runs before the members are destroyed, so the registration ends while m_factory and m_ole
  // still exist.
  void TearDown() override { CoRevokeClassObject(m_cookie); }

  COleRuntime m_ole;
  Recorder m_recorder;
  RecorderFactory m_factory{m_recorder};
  DWORD m_cookie = 0;
};

TEST_F(DispatchDriverTest, PassesArgumentsReversedAndTyped) {
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(kRecorderClass));
  CVariant result;
  HRESULT hr = driver.InvokeHelper(kKnownMember, DISPATCH_METHOD, &result, DispatchArgument::Int4(0x00400000),
                                   DispatchArgument::Int4(-7), DispatchArgument::Text("Telvio"));
  ASSERT_HRESULT_SUCCEEDED(hr);
  EXPECT_EQ(result.Value().vt, VT_I4);
  EXPECT_EQ(result.Value().lVal, kAnswer);

  ASSERT_EQ(m_recorder.calls.size(), 1u);
  const RecordedCall& call = m_recorder.calls[0];
  EXPECT_EQ(call.member, kKnownMember);
  EXPECT_EQ(call.flags, DISPATCH_METHOD);
  EXPECT_EQ(call.namedArguments, 0u);
  // rgvarg holds the arguments last to first: of three, the first passed is at index 2 and the
  // last at index 0.
  ASSERT_EQ(call.arguments.size(), 3u);
  EXPECT_EQ(call.arguments[2].type, VT_I4);
  EXPECT_EQ(call.arguments[2].number, 0x00400000);
  EXPECT_EQ(call.arguments[1].type, VT_I4);
  EXPECT_EQ(call.arguments[1].number, -7);
  EXPECT_EQ(call.arguments[0].type, VT_BSTR);
  EXPECT_EQ(call.arguments[0].text, L"Telvio");
}

TEST_F(DispatchDriverTest, TextsArriveWhole) {
  const std::string longText(5000, 'x');
  const struct {
    const char* name;
    const char* text;
    std::wstring expected;
  } cases[] = {
      {"Empty", "", L""},
      {"Null", nullptr, L""},
      {"Long", longText.c_str(), std::wstring(5000, L'x')},
  };
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(kRecorderClass));
  for (const auto& c : cases) {
    m_recorder.calls.clear();
    ASSERT_HRESULT_SUCCEEDED(driver.InvokeHelper(kKnownMember, DISPATCH_METHOD, nullptr, DispatchArgument::Text(c.text)))
        << c.name;
    ASSERT_EQ(m_recorder.calls.size(), 1u);
    ASSERT_EQ(m_recorder.calls[0].arguments.size(), 1u);
    const RecordedArgument& argument = m_recorder.calls[0].arguments[0];
    EXPECT_EQ(argument.type, VT_BSTR) << c.name;
    // Servers may not expect a null BSTR even for the empty text.
    EXPECT_FALSE(argument.textIsNull) << c.name;
    EXPECT_EQ(argument.text, c.expected) << c.name;
  }
}

TEST_F(DispatchDriverTest, FailureOfTheMemberIsReturnedNotThrown) {
  COleDispatchDriver driver;
  ASSERT_TRUE(driver.CreateDispatch(kRecorderClass));
  CVariant result;
  // Member 99 is recorded and then refused, so the driver has to hand back the server's HRESULT,
  // leave the result VT_EMPTY and not repeat the call.
  EXPECT_EQ(driver.InvokeHelper(99, DISPATCH_METHOD, &result, DispatchArgument::Int4(1)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(result.Value().vt, VT_EMPTY);
  EXPECT_EQ(m_recorder.calls.size(), 1u);
}

TEST_F(DispatchDriverTest, UnknownClassLeavesNoConnection) {
  COleDispatchDriver driver;
  EXPECT_FALSE(driver.CreateDispatch(kUnknownClass));
  // Without a connection the call must fail by itself, and the release after it must cope with
  // having nothing to release.
  EXPECT_EQ(driver.InvokeHelper(kKnownMember, DISPATCH_METHOD, nullptr), E_UNEXPECTED);
  driver.ReleaseDispatch();
  EXPECT_TRUE(m_recorder.calls.empty());
}

TEST_F(DispatchDriverTest, EveryReferenceIsGivenBack) {
  {
    COleDispatchDriver driver;
    ASSERT_TRUE(driver.CreateDispatch(kRecorderClass));
    // Asks only for more than 1, so the test does not depend on how many references the driver
    // keeps while connected.
    EXPECT_GT(m_recorder.references, 1);
    // A second connection replaces the first; releasing twice is harmless.
    ASSERT_TRUE(driver.CreateDispatch(kRecorderClass));
    driver.ReleaseDispatch();
    // One release after two connections brings the count to 1 only if the first connection's
    // references were given up as well.
    EXPECT_EQ(m_recorder.references, 1);
    driver.ReleaseDispatch();
    // Still connected at the end of the block, so the last check below covers the driver's
    // destructor.
    ASSERT_TRUE(driver.CreateDispatch(kRecorderClass));
  }
  EXPECT_EQ(m_recorder.references, 1);
}

}  // namespace
}  // namespace vsflip::test
