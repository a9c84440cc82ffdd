#include "tools/uidriver/window_search.h"

#include <cstring>
#include <utility>

#include "tools/uidriver/controls.h"
#include "tools/uidriver/window_text.h"

namespace vsflip::uidriver {
namespace {

constexpr char kDialogClass[] = "#32770";
constexpr int kMessageBoxTextId = 0xFFFF;

bool HasClass(HWND window, const char* className) {
  char name[64] = {};
  return GetClassNameA(window, name, sizeof name) > 0 && std::strcmp(name, className) == 0;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

bool Matches(HWND window, const WindowQuery& query) {
  if (query.processId && ProcessOf(window) != query.processId) return false;
  if (!HasClass(window, kDialogClass)) return false;
  if (query.kind == WindowKind::Dialog && IsMessageBox(window)) return false;
  if (query.kind == WindowKind::MessageBox && !IsMessageBox(window)) return false;
  if (query.controlId && !FindControl(window, query.controlId)) return false;
  return query.title.empty() || WindowText(window) == query.title;
}

struct Search {
  const WindowQuery* query;
  HWND found;
};

BOOL CALLBACK CollectOfProcess(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(context);
  if (ProcessOf(window) == search->first) search->second.push_back(window);
  return TRUE;
}

BOOL CALLBACK FindFirstVisible(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<Search*>(context);
  if (IsWindowVisible(window) && Matches(window, *search->query)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool IsMessageBox(HWND window) {
  if (!HasClass(window, kDialogClass)) return false;
  HWND text = FindControl(window, kMessageBoxTextId);
  return text && HasClass(text, "Static");
}

std::vector<HWND> TopLevelWindows(DWORD processId) {
  std::pair<DWORD, std::vector<HWND>> search{processId, {}};
  EnumWindows(CollectOfProcess, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

HWND FindVisibleWindow(const WindowQuery& query) {
  Search search{&query, nullptr};
  EnumWindows(FindFirstVisible, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(const WindowQuery& query, Millis timeout) {
  return PollUntil(timeout, [&] { return FindVisibleWindow(query); });
}

bool WaitForWindowGone(HWND window, Millis timeout) {
  return PollUntil(timeout, [&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

}  // namespace vsflip::uidriver
