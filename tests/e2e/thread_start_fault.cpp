/*
 * Redirects one import slot inside another running process so that calls through it return 0.
 * FailThreadStarts opens the process, finds the slot by walking the import table of the loaded
 * program, writes a small stub into the process and stores the stub's address in the slot.
 * RemoteImage turns offsets from the module base into reads of that process. Headers, thunks and
 * the stored pointer all have this program's own layout, so both processes must have the same
 * bitness.
 */
#include "tests/e2e/thread_start_fault.h"

#include <psapi.h>

#include <cstring>
#include <string>

#include "win32/unique_handle.h"

namespace vsflip::e2e {
namespace {

// Borrows the process handle without closing it, so the handle must outlive the object.
class RemoteImage {
 public:
  RemoteImage(HANDLE process, BYTE* base) : m_process(process), m_base(base) {}

  template <typename T>
  bool Read(DWORD rva, T& out) const {
    SIZE_T read = 0;
    return ReadProcessMemory(m_process, m_base + rva, &out, sizeof out, &read) && read == sizeof out;
  }
  std::string Name(DWORD rva) const {
    // The last byte is never written, so the text stays terminated: at most 63 characters come
    // back. A read that copies nothing gives an empty string, which matches neither name searched
    // for.
    char text[64] = {};
    SIZE_T read = 0;
    ReadProcessMemory(m_process, m_base + rva, text, sizeof text - 1, &read);
    return text;
  }
  BYTE* At(DWORD rva) const { return m_base + rva; }

 private:
  HANDLE m_process;
  BYTE* m_base;
};

// The address of the import slot msvcrt.dll!_beginthreadex is called through.
BYTE* BeginThreadSlot(const RemoteImage& image) {
  IMAGE_DOS_HEADER dos{};
  IMAGE_NT_HEADERS nt{};
  if (!image.Read(0, dos) || !image.Read(static_cast<DWORD>(dos.e_lfanew), nt)) return nullptr;
  const IMAGE_DATA_DIRECTORY imports = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (DWORD at = imports.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor{};
    if (!image.Read(at, descriptor) || descriptor.Name == 0) return nullptr;
    if (_stricmp(image.Name(descriptor.Name).c_str(), "msvcrt.dll") != 0) continue;
    constexpr DWORD kThunkSize = sizeof(IMAGE_THUNK_DATA);
    // The loader overwrites FirstThunk with function addresses, while OriginalFirstThunk keeps the
    // names. Both run in step, so the index found by name also gives the slot: index 3 in a 64-bit
    // build is 24 bytes into each.
    for (DWORD index = 0;; ++index) {
      IMAGE_THUNK_DATA byName{};
      if (!image.Read(descriptor.OriginalFirstThunk + index * kThunkSize, byName) || byName.u1.AddressOfData == 0) {
        return nullptr;
      }
      // An import by ordinal has no name, so its value must not be followed as an offset.
      if (IMAGE_SNAP_BY_ORDINAL(byName.u1.Ordinal)) continue;
      // The name follows the two-byte hint.
      if (image.Name(static_cast<DWORD>(byName.u1.AddressOfData) + 2) == "_beginthreadex") {
        return image.At(descriptor.FirstThunk + index * kThunkSize);
      }
    }
  }
}

}  // namespace

bool FailThreadStarts(DWORD processId) {
  const UniqueKernelHandle process(
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                  processId));
  if (!process.Valid()) return false;
  HMODULE program = nullptr;
  DWORD needed = 0;
  // The first module listed is the program itself.
  if (!K32EnumProcessModules(process.Get(), &program, sizeof program, &needed) || !program) return false;
  BYTE* slot = BeginThreadSlot(RemoteImage(process.Get(), reinterpret_cast<BYTE*>(program)));
  if (!slot) return false;

  // xor eax, eax; ret: 0, "no thread", in both calling conventions.
  const BYTE fail[] = {0x31, 0xC0, 0xC3};
  // The stub is written before the slot points to it, so no call jumps to unfilled memory. It is
  // not freed on success, since the slot goes on using it.
  void* code = VirtualAllocEx(process.Get(), nullptr, sizeof fail, MEM_COMMIT | MEM_RESERVE, PAGE_EXECUTE_READWRITE);
  SIZE_T written = 0;
  if (!code || !WriteProcessMemory(process.Get(), code, fail, sizeof fail, &written)) return false;
  DWORD oldProtection = 0;
  // The size is that of a pointer, 8 bytes in a 64-bit build, not the three of the stub. The page
  // may be read-only once imports are bound, so it is made writable for the one write.
  if (!VirtualProtectEx(process.Get(), slot, sizeof code, PAGE_READWRITE, &oldProtection)) return false;
  const bool patched = WriteProcessMemory(process.Get(), slot, &code, sizeof code, &written) && written == sizeof code;
  VirtualProtectEx(process.Get(), slot, sizeof code, oldProtection, &oldProtection);
  FlushInstructionCache(process.Get(), code, sizeof fail);
  return patched;
}

}  // namespace vsflip::e2e
