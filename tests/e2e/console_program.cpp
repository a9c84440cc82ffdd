#include "tests/e2e/console_program.h"

#include <thread>
#include <vector>

#include "platform/win32/unique_handle.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/wait_bound.h"

namespace vsflip::e2e {
namespace {

struct Pipe {
  UniqueKernelHandle read;
  UniqueKernelHandle write;  // inherited by the program
};

bool MakePipe(Pipe& pipe) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) return false;
  pipe.read.Reset(read);
  pipe.write.Reset(write);
  return SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

std::string ReadAll(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  return text;
}

// Runs `program` with `commandLine` in `directory`, its output through
// pipes; `whileRunning`, when given, is called with its process ID once it
// has started.
ConsoleProgramRun RunProgram(const std::string& program, const std::string& commandLine, const char* directory,
                             const std::function<void(DWORD processId)>& whileRunning = {}) {
  ConsoleProgramRun run;
  Pipe out, err;
  if (!MakePipe(out) || !MakePipe(err)) return run;

  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out.write.Get();
  startup.hStdError = err.write.Get();
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(program.c_str(), writable.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, directory,
                      &startup, &started)) {
    return run;
  }
  UniqueKernelHandle process(started.hProcess), thread(started.hThread);
  // Only the program holds the write ends now, so each read ends with it.
  out.write.Reset();
  err.write.Reset();

  // Both pipes are drained at once, so neither fills while the other is read.
  std::thread outReader([&] { run.out = ReadAll(out.read.Get()); });
  std::thread errReader([&] { run.err = ReadAll(err.read.Get()); });
  if (whileRunning) whileRunning(started.dwProcessId);
  if (WaitForSingleObject(process.Get(), static_cast<DWORD>(kBound.count())) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(process.Get(), &code)) run.exitCode = code;
  } else {
    TerminateProcess(process.Get(), 255);
  }
  outReader.join();
  errReader.join();
  return run;
}

}  // namespace

ConsoleProgramRun RunConsoleProgram(const std::string& arguments,
                                    const std::function<void(DWORD processId)>& whileRunning) {
  const std::string program = BuildFolder() + "\\vsflipcmd.exe";
  return RunProgram(program, "\"" + program + "\" " + arguments, nullptr, whileRunning);
}

ConsoleProgramRun RunCmdLine(const std::string& line) {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string cmd = std::string(system) + "\\cmd.exe";
  return RunProgram(cmd, "\"" + cmd + "\" /c " + line, BuildFolder().c_str());
}

bool PressCtrlCInConsoleOf(DWORD processId) {
  const std::string helper = BuildFolder() + "\\vsflip_console_interrupt.exe";
  std::string commandLine = "\"" + helper + "\" " + std::to_string(processId);
  std::vector<char> writable(commandLine.begin(), commandLine.end());
  writable.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(helper.c_str(), writable.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &started)) {
    return false;
  }
  UniqueKernelHandle process(started.hProcess), thread(started.hThread);
  DWORD code = 1;
  return WaitForSingleObject(process.Get(), static_cast<DWORD>(kBound.count())) == WAIT_OBJECT_0 &&
         GetExitCodeProcess(process.Get(), &code) && code == 0;
}

}  // namespace vsflip::e2e
