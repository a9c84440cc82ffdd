#include "tests/e2e/console_program.h"

#include <thread>
#include <vector>

#include "tests/e2e/ansi_text.h"
#include "tests/e2e/build_folder.h"
#include "tests/e2e/process_start.h"
#include "tests/e2e/wait_bound.h"
#include "win32/unique_handle.h"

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
                             const std::function<void(DWORD processId)>& whileRunning = {},
                             std::chrono::milliseconds bound = kBound) {
  ConsoleProgramRun run;
  Pipe out, err;
  if (!MakePipe(out) || !MakePipe(err)) return run;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out.write.Get();
  startup.hStdError = err.write.Get();
  StartedProcess started;
  if (!StartProcess(FromAnsi(program), FromAnsi(commandLine), true, CREATE_NO_WINDOW,
                    directory ? FromAnsi(directory).c_str() : nullptr, startup, started)) {
    run.startError = started.error;
    return run;
  }
  // Only the program holds the write ends now, so each read ends with it.
  out.write.Reset();
  err.write.Reset();

  // Both pipes are drained at once, so neither fills while the other is read.
  std::thread outReader([&] { run.out = ReadAll(out.read.Get()); });
  std::thread errReader([&] { run.err = ReadAll(err.read.Get()); });
  if (whileRunning) whileRunning(started.processId);
  if (WaitForSingleObject(started.process.Get(), static_cast<DWORD>(bound.count())) == WAIT_OBJECT_0) {
    DWORD code = 0;
    if (GetExitCodeProcess(started.process.Get(), &code)) run.exitCode = code;
  } else {
    TerminateProcess(started.process.Get(), 255);
  }
  outReader.join();
  errReader.join();
  return run;
}

}  // namespace

ConsoleProgramRun RunConsoleProgram(const std::string& arguments,
                                    const std::function<void(DWORD processId)>& whileRunning,
                                    std::chrono::milliseconds bound) {
  const std::string program = BuildFolder() + "\\vsflipcmd.exe";
  return RunProgram(program, "\"" + program + "\" " + arguments, nullptr, whileRunning,
                    bound.count() > 0 ? bound : kBound);
}

ConsoleProgramRun RunCmdLine(const std::string& line) {
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string cmd = std::string(system) + "\\cmd.exe";
  return RunProgram(cmd, "\"" + cmd + "\" /c " + line, BuildFolder().c_str());
}

bool PressCtrlCInConsoleOf(DWORD processId) {
  const std::string helper = BuildFolder() + "\\vsflip_console_interrupt.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  StartedProcess started;
  if (!StartProcess(FromAnsi(helper), FromAnsi("\"" + helper + "\" " + std::to_string(processId)), false,
                    CREATE_NO_WINDOW, nullptr, startup, started)) {
    return false;
  }
  DWORD code = 1;
  return WaitForSingleObject(started.process.Get(), static_cast<DWORD>(kBound.count())) == WAIT_OBJECT_0 &&
         GetExitCodeProcess(started.process.Get(), &code) && code == 0;
}

}  // namespace vsflip::e2e
