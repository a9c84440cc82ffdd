// The modal dialog: messages reach the right handler of the right object,
// and DoModal returns what ended the dialog. Runs real dialogs, so it needs
// a display.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/dialog.h"
#include "tests/framework/test_resources.h"

namespace vsflip::test {
namespace {

// Ends a dialog that nothing else ends, so a broken route fails the test
// instead of hanging it.
constexpr int kTimedOut = -100;
constexpr UINT kWatchdogMilliseconds = 10000;

void CALLBACK Watchdog(HWND window, UINT, UINT_PTR, DWORD) { ::EndDialog(window, kTimedOut); }

class ScriptedDialog : public CDialog {
 public:
  explicit ScriptedDialog(UINT templateId = IDD_TEST_DIALOG) : CDialog(templateId) {}

  std::function<void(ScriptedDialog&)> onInit;
  std::function<bool(ScriptedDialog&, int)> onClicked;  // default: ends with the control's ID
  bool swallowSysCommands = false;
  bool failSysCommands = false;
  int sessionEndingCount = 0;
  HICON dragIcon = nullptr;

  HWND windowAtInit = nullptr;
  int okCount = 0;
  int cancelCount = 0;
  std::vector<int> clicked;

  void PostClick(int controlId) const { PostMessageA(GetDlgItem(m_hWnd, controlId), BM_CLICK, 0, 0); }
  using CDialog::RunBusy;

 protected:
  BOOL OnInitDialog() override {
    windowAtInit = m_hWnd;
    SetTimer(m_hWnd, 1, kWatchdogMilliseconds, Watchdog);
    if (onInit) onInit(*this);
    return TRUE;
  }
  void OnOK() override {
    ++okCount;
    CDialog::OnOK();
  }
  void OnCancel() override {
    ++cancelCount;
    CDialog::OnCancel();
  }
  bool OnButtonClicked(int controlId) override {
    clicked.push_back(controlId);
    if (onClicked) return onClicked(*this, controlId);
    EndDialog(controlId);
    return true;
  }
  HICON OnQueryDragIcon() override { return dragIcon; }
  bool OnSysCommand(UINT command, LPARAM param) override {
    if (failSysCommands) throw std::bad_alloc();
    return swallowSysCommands || CDialog::OnSysCommand(command, param);
  }
  void OnSessionEnding() override { ++sessionEndingCount; }
};

TEST(CDialog, EndDialogDuringInitialisationEndsBeforeAnyInput) {
  ScriptedDialog dialog;
  bool visibleAtInit = true;
  dialog.onInit = [&](ScriptedDialog& d) {
    visibleAtInit = IsWindowVisible(d.m_hWnd) != FALSE;
    d.EndDialog(42);
  };
  EXPECT_EQ(dialog.DoModal(), 42);
  EXPECT_NE(dialog.windowAtInit, nullptr);
  EXPECT_FALSE(visibleAtInit);
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(CDialog, ClicksReachTheirHandlers) {
  struct Case {
    const char* name;
    int control;
    INT_PTR expectedResult;
    int oks, cancels, others;
  };
  const Case cases[] = {
      {"OK", IDOK, IDOK, 1, 0, 0},
      {"Cancel", IDCANCEL, IDCANCEL, 0, 1, 0},
      {"OtherButton", IDC_TEST_OTHER, IDC_TEST_OTHER, 0, 0, 1},
  };
  for (const Case& c : cases) {
    ScriptedDialog dialog;
    dialog.onInit = [&](ScriptedDialog& d) { d.PostClick(c.control); };
    EXPECT_EQ(dialog.DoModal(), c.expectedResult) << c.name;
    EXPECT_EQ(dialog.okCount, c.oks) << c.name;
    EXPECT_EQ(dialog.cancelCount, c.cancels) << c.name;
    EXPECT_EQ(static_cast<int>(dialog.clicked.size()), c.others) << c.name;
  }
}

TEST(CDialog, ClosingTheWindowCancels) {
  ScriptedDialog dialog;
  dialog.onInit = [](ScriptedDialog& d) { PostMessageA(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.cancelCount, 1);
}

TEST(CDialog, HandledSystemCommandSkipsTheDefault) {
  ScriptedDialog dialog;
  dialog.swallowSysCommands = true;
  dialog.onInit = [](ScriptedDialog& d) {
    PostMessageA(d.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    d.PostClick(IDC_TEST_OTHER);
  };
  EXPECT_EQ(dialog.DoModal(), IDC_TEST_OTHER);
  EXPECT_EQ(dialog.cancelCount, 0);
}

TEST(CDialog, UnhandledClickKeepsTheDialogOpen) {
  ScriptedDialog dialog;
  dialog.onClicked = [](ScriptedDialog&, int) { return false; };
  dialog.onInit = [](ScriptedDialog& d) {
    d.PostClick(IDC_TEST_OTHER);
    d.PostClick(IDOK);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.clicked, std::vector<int>{IDC_TEST_OTHER});
}

// WM_QUERYDRAGICON is answered through the dialog procedure's return value,
// not through DWLP_MSGRESULT like most messages.
TEST(CDialog, DragIconIsTheAnswerToTheQuery) {
  ScriptedDialog dialog;
  dialog.dragIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
  ASSERT_NE(dialog.dragIcon, nullptr);
  LRESULT answer = 0;
  dialog.onInit = [&](ScriptedDialog& d) {
    answer = SendMessageA(d.m_hWnd, WM_QUERYDRAGICON, 0, 0);
    d.EndDialog(1);
  };
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(reinterpret_cast<HICON>(answer), dialog.dragIcon);
}

TEST(CDialog, FailingHandlerEndsTheDialogAsFailed) {
  ScriptedDialog dialog;
  dialog.onClicked = [](ScriptedDialog&, int) -> bool { throw std::bad_alloc(); };
  dialog.onInit = [](ScriptedDialog& d) { d.PostClick(IDC_TEST_OTHER); };
  EXPECT_EQ(dialog.DoModal(), -1);
}

// Work that takes a while and says when it has ended. It writes a member of
// the dialog, as the switch dialog's work does.
struct SlowWork {
  std::atomic<bool> ended{false};
  std::optional<bool> completedAsTold;  // what RunBusy's `done` was told, if it ran

  void Start(ScriptedDialog& dialog) {
    ASSERT_TRUE(dialog.RunBusy(
        [this] {
          Sleep(400);
          ended = true;
        },
        [this, &dialog](bool completed) {
          completedAsTold = completed;
          dialog.EndDialog(IDOK);
        },
        CString()));
  }
};

// The work writes the derived dialog's members, which are gone once DoModal
// has returned: however the dialog ends, DoModal waits for it.
TEST(CDialog, DoModalReturnsOnlyOnceBusyWorkHasEnded) {
  const struct {
    const char* name;
    std::function<void(ScriptedDialog&)> endWhileBusy;
    INT_PTR result;
  } rows[] = {
      {"EndDialog", [](ScriptedDialog& d) { d.EndDialog(7); }, 7},
      {"a failing handler",
       [](ScriptedDialog& d) {
         d.failSysCommands = true;
         PostMessageA(d.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
       },
       -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedDialog dialog;
    SlowWork work;
    dialog.onInit = [&](ScriptedDialog& d) {
      work.Start(d);
      row.endWhileBusy(d);
    };
    EXPECT_EQ(dialog.DoModal(), row.result);
    EXPECT_TRUE(work.ended);
    EXPECT_FALSE(work.completedAsTold.has_value()) << "the work's end was reported to an ended dialog";
  }
}

// Windows may end the process as soon as WM_ENDSESSION is answered, so the
// answer waits for the work; the dialog then ends without asking anything.
TEST(CDialog, EndingSessionWaitsForBusyWorkBeforeAnswering) {
  ScriptedDialog dialog;
  SlowWork work;
  std::optional<bool> endedWhenAnswered;
  std::thread session;
  dialog.onInit = [&](ScriptedDialog& d) {
    work.Start(d);
    HWND window = d.m_hWnd;
    session = std::thread([&, window] {
      SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
      endedWhenAnswered = work.ended.load();
    });
  };
  EXPECT_EQ(dialog.DoModal(), CDialog::kSessionEnded);
  session.join();
  EXPECT_EQ(endedWhenAnswered, std::optional<bool>(true));
  EXPECT_EQ(dialog.sessionEndingCount, 1);
  EXPECT_FALSE(work.completedAsTold.has_value()) << "the work's end was reported while the session ended";
}

TEST(CDialog, SessionThatGoesOnOrEndsWhileIdle) {
  {
    SCOPED_TRACE("refused by someone else while busy: the work ends as usual");
    ScriptedDialog dialog;
    SlowWork work;
    dialog.onInit = [&](ScriptedDialog& d) {
      work.Start(d);
      PostMessageW(d.m_hWnd, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(work.completedAsTold, std::optional<bool>(true));
    EXPECT_EQ(dialog.sessionEndingCount, 0);
  }
  {
    SCOPED_TRACE("ending while idle: the dialog ends");
    ScriptedDialog dialog;
    dialog.onInit = [](ScriptedDialog& d) { PostMessageW(d.m_hWnd, WM_ENDSESSION, TRUE, 0); };
    EXPECT_EQ(dialog.DoModal(), CDialog::kSessionEnded);
    EXPECT_EQ(dialog.sessionEndingCount, 0);
  }
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  return std::wstring(text, static_cast<std::size_t>(GetWindowTextW(window, text, 256)));
}

// An ANSI dialog would pass every text through the system's code page; none
// holds all of these at once, so some would come back as '?'.
TEST(CDialog, TextsInAnyScriptReachTheWindowsWhole) {
  const std::wstring caption = L"\u30c6\u30ec\u30d3\u65b9\u5f0f \u00e9";
  const std::wstring label = L"\u041f\u0430\u043f\u043a\u0430";
  ScriptedDialog dialog;
  bool unicode = false;
  std::wstring shownCaption, shownLabel;
  dialog.onInit = [&](ScriptedDialog& d) {
    unicode = IsWindowUnicode(d.m_hWnd) != FALSE;
    d.SetWindowText(caption.c_str());
    d.SetDlgItemText(IDC_TEST_OTHER, label.c_str());
    shownCaption = TextOf(d.m_hWnd);
    shownLabel = TextOf(GetDlgItem(d.m_hWnd, IDC_TEST_OTHER));
    d.EndDialog(1);
  };
  ASSERT_EQ(dialog.DoModal(), 1);
  EXPECT_TRUE(unicode);
  EXPECT_EQ(shownCaption, caption);
  EXPECT_EQ(shownLabel, label);
}

TEST(CDialog, MissingTemplateFailsWithoutInitialising) {
  ScriptedDialog dialog(9999);
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(dialog.windowAtInit, nullptr);
}

}  // namespace
}  // namespace vsflip::test
