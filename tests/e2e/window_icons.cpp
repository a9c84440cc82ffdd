/*
 * Reads the icons of a window in another process by having a probe DLL run in that window's
 * thread. ReadWindowIcons loads the DLL, hooks the thread, posts the probe's message and polls for
 * the answer, which comes back as properties of the window. Each step that fails gives an empty
 * result.
 */
#include "tests/e2e/window_icons.h"

#include "tests/e2e/build_folder.h"
#include "tests/e2e/icon_probe.h"

namespace vsflip::e2e {
namespace {

class LoadedProbe {
 public:
  LoadedProbe() : m_module(LoadLibraryA((BuildFolder() + "\\" + kIconProbeDll).c_str())) {}
  ~LoadedProbe() {
    if (m_module) FreeLibrary(m_module);
  }
  LoadedProbe(const LoadedProbe&) = delete;
  LoadedProbe& operator=(const LoadedProbe&) = delete;
  HMODULE Get() const { return m_module; }

 private:
  HMODULE m_module;
};

// A WH_GETMESSAGE hook sees messages taken from the thread's queue, which is why the request is
// posted and not sent.
class MessageHook {
 public:
  MessageHook(HOOKPROC procedure, HMODULE module, DWORD threadId)
      : m_hook(SetWindowsHookExA(WH_GETMESSAGE, procedure, module, threadId)) {}
  ~MessageHook() {
    if (m_hook) UnhookWindowsHookEx(m_hook);
  }
  MessageHook(const MessageHook&) = delete;
  MessageHook& operator=(const MessageHook&) = delete;
  bool Placed() const { return m_hook != nullptr; }

 private:
  HHOOK m_hook;
};

}  // namespace

std::optional<WindowIcons> ReadWindowIcons(HWND window, uidriver::Millis bound) {
  LoadedProbe probe;
  if (!probe.Get()) return std::nullopt;
  // Through a cast to a function of no arguments, which the compiler takes
  // as the generic function pointer it is.
  auto hookOf = reinterpret_cast<HOOKPROC (*)()>(
      reinterpret_cast<void (*)()>(GetProcAddress(probe.Get(), "IconProbeHook")));
  const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
  // A thread ID of 0 must stop here, since SetWindowsHookEx would take it as every thread on the
  // desktop.
  if (!hookOf || !threadId) return std::nullopt;
  // Declared after the probe and so destroyed before it: the hook is removed while the DLL holding
  // its procedure is still loaded here.
  MessageHook hook(hookOf(), probe.Get(), threadId);
  if (!hook.Placed()) return std::nullopt;

  if (!PostMessageA(window, RegisterWindowMessageA(kIconProbeMessage), 0, 0)) return std::nullopt;
  if (!uidriver::PollUntil(bound, [&] { return GetPropA(window, kIconProbeAnswered) != nullptr; })) {
    return std::nullopt;
  }
  auto sizeOf = [&](const char* property) {
    // Width is in the low word and height in the high one: 0x00200020 is 32 by 32. A missing
    // property reads as null and gives 0 by 0.
    const auto packed = static_cast<DWORD>(reinterpret_cast<INT_PTR>(GetPropA(window, property)));
    return SIZE{LOWORD(packed), HIWORD(packed)};
  };
  return WindowIcons{static_cast<HICON>(GetPropA(window, kIconProbeBig)),
                     static_cast<HICON>(GetPropA(window, kIconProbeSmall)), sizeOf(kIconProbeBigSize),
                     sizeOf(kIconProbeSmallSize)};
}

}  // namespace vsflip::e2e
