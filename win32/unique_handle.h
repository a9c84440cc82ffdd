#pragma once
// A Win32 handle or key that is closed when its holder goes.

#include <windows.h>

#include <utility>

namespace vsflip {

template <typename Handle, typename Closer>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : m_handle(handle) {}
  ~UniqueHandle() { Reset(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle Get() const { return m_handle; }
  // Most calls fail with a null handle, CreateFile and a few others with
  // INVALID_HANDLE_VALUE; neither is closed.
  bool Valid() const { return m_handle != Handle() && m_handle != reinterpret_cast<Handle>(INVALID_HANDLE_VALUE); }

  /// Closes the handle held, if any, and takes `handle`.
  void Reset(Handle handle = Handle()) {
    if (Valid()) Closer()(m_handle);
    m_handle = handle;
  }

  /// Closes a valid handle now, for the caller who needs the result.
  auto Close() { return Closer()(std::exchange(m_handle, Handle())); }

 private:
  Handle m_handle = Handle();
};

struct CloseKernelHandle {
  BOOL operator()(HANDLE handle) const { return CloseHandle(handle); }
};
struct CloseRegistryKey {
  LONG operator()(HKEY key) const { return RegCloseKey(key); }
};
struct CloseEventSource {
  BOOL operator()(HANDLE source) const { return DeregisterEventSource(source); }
};

using UniqueKernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;
using UniqueRegKey = UniqueHandle<HKEY, CloseRegistryKey>;
/// What RegisterEventSource gives; it is not a kernel handle.
using UniqueEventSource = UniqueHandle<HANDLE, CloseEventSource>;

}  // namespace vsflip
