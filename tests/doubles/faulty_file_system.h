#pragma once
// A file-system port wrapped around a real one that records what the code
// under test does with it and can be told to fail one operation on one
// path. Faults a real system gives only now and then (a full disk, a flush
// or close that fails, a copy that dies halfway, a file in use for a
// moment, a removal refused) become one line in a case, on the host and under Wine alike.
// Pauses are recorded, never slept.

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vsflip::test {

class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& real) : m_real(real) {}

  FileStatus WindowsDirectory(std::string& path) override;
  FileStatus OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) override;
  FileStatus CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) override;
  FileStatus Probe(const std::string& path) override;
  FileStatus ReadMarks(const std::string& path, FileMarks& marks) override;
  FileStatus SetMarks(const std::string& path, const FileMarks& marks) override;
  FileStatus Remove(const std::string& path) override;
  FileStatus MoveToFreeName(const std::string& from, const std::string& to) override;
  FileStatus Replace(const std::string& target, const std::string& replacement) override;
  void Pause(std::chrono::milliseconds duration) override;

  // Faults. A path is matched exactly.
  static constexpr int kEveryTime = -1;
  void FailWindowsDirectory(FileStatus status) { m_windowsDirectoryFault = status; }
  /// The open fails `times` times, then goes to the real port.
  void FailOpenForReading(const std::string& path, FileStatus status, int times = kEveryTime) {
    m_openFaults[path] = {status, times};
  }
  void FailProbe(const std::string& path, FileStatus status) { m_probeFaults[path] = status; }
  /// Reading the file fails once `afterBytes` have been read, for the first
  /// `opens` times it is opened.
  void FailRead(const std::string& path, std::size_t afterBytes, FileStatus status, int opens = kEveryTime);
  /// Writing to the file fails once `afterBytes` are in, the way a full
  /// disk takes what fits and refuses the rest.
  void FailWrite(const std::string& path, std::size_t afterBytes, FileStatus status);
  void FailFlushToDisk(const std::string& path, FileStatus status) { m_flushFaults[path] = status; }
  /// The file is closed, but the close reports a failure.
  void FailClose(const std::string& path, FileStatus status) { m_closeFaults[path] = status; }
  /// The removal fails `times` times, then goes to the real port.
  void FailRemove(const std::string& path, FileStatus status, int times = kEveryTime) {
    m_removeFaults[path] = {status, times};
  }
  /// The replace fails `times` times, then goes to the real port.
  void FailReplace(const std::string& target, FileStatus status, int times = kEveryTime) {
    m_replaceFaults[target] = {status, times};
  }

  /// Every call, as "Operation path[ -> path]", in order.
  const std::vector<std::string>& Calls() const { return m_calls; }
  /// Files opened and not closed yet.
  int OpenFiles() const { return m_openFiles; }
  /// Open files counted at each Remove and Replace: Windows refuses both on
  /// a file that is still open, so these must all be zero.
  const std::vector<int>& OpenFilesAtRemoveOrReplace() const { return m_openAtRemoveOrReplace; }
  /// Every pause asked for, in order.
  const std::vector<std::chrono::milliseconds>& Pauses() const { return m_pauses; }

  /// Called with each call as Calls() records it, before it is made.
  std::function<void(const std::string& call)> onCall;

 private:
  class Input;
  class Output;
  struct StreamFault {
    std::size_t afterBytes;
    FileStatus status;
    int opensLeft = kEveryTime;
  };
  struct CountedFault {
    FileStatus status;
    int timesLeft;  // kEveryTime: no end
  };
  static FileStatus Take(std::map<std::string, CountedFault>& faults, const std::string& path);
  void Record(std::string call) {
    if (onCall) onCall(call);
    m_calls.push_back(std::move(call));
  }

  FileSystem& m_real;
  FileStatus m_windowsDirectoryFault = FileStatus::Ok;
  std::map<std::string, FileStatus> m_probeFaults, m_flushFaults, m_closeFaults;
  std::map<std::string, CountedFault> m_openFaults, m_replaceFaults, m_removeFaults;
  std::map<std::string, StreamFault> m_readFaults, m_writeFaults;
  std::vector<std::string> m_calls;
  std::vector<int> m_openAtRemoveOrReplace;
  std::vector<std::chrono::milliseconds> m_pauses;
  int m_openFiles = 0;
};

}  // namespace vsflip::test
