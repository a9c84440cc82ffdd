/*
 * Calls are logged first, and those that can be made to fail are then checked against the faults
 * set for their path before the real port is asked. Opened files come back wrapped in Input or
 * Output, which copy their faults at that moment, so a stream fault must be set before the file is
 * opened. The wrappers count themselves through a reference to m_openFiles and must not outlive
 * the FaultyFileSystem. Because onCall runs before the fault lookup, a hook can still change the
 * faults of the very call it is told about.
 */
#include "tests/doubles/faulty_file_system.h"

#include <algorithm>
#include <vector>

namespace vsflip::test {

class FaultyFileSystem::Input final : public InputFile {
 public:
  Input(std::unique_ptr<InputFile> real, int& openFiles, StreamFault fault)
      : m_real(std::move(real)), m_openFiles(openFiles), m_fault(fault) {
    ++m_openFiles;
  }
  ~Input() override { --m_openFiles; }

  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (m_done >= m_fault.afterBytes) return m_fault.status;
    // The request is cut so that it ends exactly at the limit; the check above keeps the
    // subtraction from wrapping. With afterBytes 10 and reads of 8 on a longer file, the reads can
    // give 8 bytes, then 2, and the third returns the fault.
    FileStatus status = m_real->Read(buffer, std::min(capacity, m_fault.afterBytes - m_done), got);
    m_done += got;
    return status;
  }

 private:
  std::unique_ptr<InputFile> m_real;
  int& m_openFiles;
  StreamFault m_fault;
  std::size_t m_done = 0;
};

class FaultyFileSystem::Output final : public OutputFile {
 public:
  Output(std::unique_ptr<OutputFile> real, int& openFiles, StreamFault writeFault, FileStatus flushFault,
         FileStatus closeFault)
      : m_real(std::move(real)),
        m_openFiles(openFiles),
        m_writeFault(writeFault),
        m_flushFault(flushFault),
        m_closeFault(closeFault) {
    ++m_openFiles;
  }
  // The count follows the object's life and not Close(), so a closed file still held by its owner
  // is counted.
  ~Output() override { --m_openFiles; }

  FileStatus Write(const void* data, std::size_t size) override {
    // With afterBytes 10 and two writes of 6, the first has room 10 and passes whole; the second
    // has room 4, puts 4 bytes into the real file and returns the fault.
    std::size_t room = m_writeFault.afterBytes - std::min(m_done, m_writeFault.afterBytes);
    std::size_t fits = std::min(size, room);
    FileStatus status = m_real->Write(data, fits);
    m_done += fits;
    if (status != FileStatus::Ok) return status;
    return fits < size ? m_writeFault.status : FileStatus::Ok;
  }

  FileStatus FlushToDisk() override {
    // The real flush runs first, so the fault only changes the result reported; a real failure
    // takes precedence over it. Close() works the same way.
    FileStatus status = m_real->FlushToDisk();
    return status == FileStatus::Ok ? m_flushFault : status;
  }

  FileStatus Close() override {
    FileStatus status = m_real->Close();
    return status == FileStatus::Ok ? m_closeFault : status;
  }

 private:
  std::unique_ptr<OutputFile> m_real;
  int& m_openFiles;
  StreamFault m_writeFault;
  FileStatus m_flushFault;
  FileStatus m_closeFault;
  std::size_t m_done = 0;
};

namespace {

constexpr std::size_t kNever = static_cast<std::size_t>(-1);

// Looks a fault up without using it up, unlike Take(). The type of `otherwise` is not deduced, so
// Map comes from the first argument alone.
template <typename Map>
auto FaultFor(const Map& faults, const std::string& path, typename Map::mapped_type otherwise) {
  auto found = faults.find(path);
  return found == faults.end() ? otherwise : found->second;
}

}  // namespace

// Uses up one failure of a counted fault. Set with 2, it fails two calls and then yields Ok, its
// entry staying at 0; kEveryTime is negative and is never counted down.
FileStatus FaultyFileSystem::Take(std::map<std::string, CountedFault>& faults, const std::string& path) {
  auto found = faults.find(path);
  if (found == faults.end() || found->second.timesLeft == 0) return FileStatus::Ok;
  if (found->second.timesLeft != kEveryTime) --found->second.timesLeft;
  return found->second.status;
}

void FaultyFileSystem::FailRead(const std::string& path, std::size_t afterBytes, FileStatus status, int opens) {
  // Replaces any earlier read fault for the path, along with what was left of its count.
  m_readFaults[path] = {afterBytes, status, opens};
}

void FaultyFileSystem::FailWrite(const std::string& path, std::size_t afterBytes, FileStatus status) {
  m_writeFaults[path] = {afterBytes, status};
}

FileStatus FaultyFileSystem::WindowsDirectory(std::string& path) {
  Record("WindowsDirectory");
  if (m_windowsDirectoryFault != FileStatus::Ok) return m_windowsDirectoryFault;
  return m_real.WindowsDirectory(path);
}

FileStatus FaultyFileSystem::OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) {
  Record("OpenForReading " + path);
  FileStatus fault = Take(m_openFaults, path);
  if (fault != FileStatus::Ok) return fault;
  std::unique_ptr<InputFile> real;
  FileStatus status = m_real.OpenForReading(path, real);
  if (status == FileStatus::Ok) {
    StreamFault readFault{kNever, FileStatus::Ok};
    auto found = m_readFaults.find(path);
    // An open is counted only here, after the real open has succeeded, so a refused open uses up
    // none of the read fault. With opens set to 1, the first Input gets the limit and the next one
    // reads freely.
    if (found != m_readFaults.end() && found->second.opensLeft != 0) {
      readFault = found->second;
      if (found->second.opensLeft != kEveryTime) --found->second.opensLeft;
    }
    file = std::make_unique<Input>(std::move(real), m_openFiles, readFault);
  }
  return status;
}

FileStatus FaultyFileSystem::CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) {
  Record("CreateForWriting " + path);
  std::unique_ptr<OutputFile> real;
  FileStatus status = m_real.CreateForWriting(path, real);
  if (status == FileStatus::Ok) {
    file = std::make_unique<Output>(std::move(real), m_openFiles,
                                    FaultFor(m_writeFaults, path, StreamFault{kNever, FileStatus::Ok}),
                                    FaultFor(m_flushFaults, path, FileStatus::Ok),
                                    FaultFor(m_closeFaults, path, FileStatus::Ok));
  }
  return status;
}

FileStatus FaultyFileSystem::Probe(const std::string& path) {
  Record("Probe " + path);
  FileStatus fault = FaultFor(m_probeFaults, path, FileStatus::Ok);
  return fault != FileStatus::Ok ? fault : m_real.Probe(path);
}

FileStatus FaultyFileSystem::ReadMarks(const std::string& path, FileMarks& marks) {
  Record("ReadMarks " + path);
  return m_real.ReadMarks(path, marks);
}

FileStatus FaultyFileSystem::SetMarks(const std::string& path, const FileMarks& marks) {
  Record("SetMarks " + path);
  return m_real.SetMarks(path, marks);
}

FileStatus FaultyFileSystem::Remove(const std::string& path) {
  Record("Remove " + path);
  // Noted before the fault is looked up, so refused removals have an entry too, and entries stay
  // in step with the Remove and Replace calls.
  m_openAtRemoveOrReplace.push_back(m_openFiles);
  FileStatus fault = Take(m_removeFaults, path);
  return fault != FileStatus::Ok ? fault : m_real.Remove(path);
}

FileStatus FaultyFileSystem::MoveToFreeName(const std::string& from, const std::string& to) {
  Record("MoveToFreeName " + from + " -> " + to);
  return m_real.MoveToFreeName(from, to);
}

FileStatus FaultyFileSystem::Replace(const std::string& target, const std::string& replacement) {
  Record("Replace " + target + " -> " + replacement);
  m_openAtRemoveOrReplace.push_back(m_openFiles);
  // The fault is looked up by the target's path; one set on the replacement's path has no effect.
  FileStatus fault = Take(m_replaceFaults, target);
  return fault != FileStatus::Ok ? fault : m_real.Replace(target, replacement);
}

void FaultyFileSystem::Pause(std::chrono::milliseconds duration) {
  Record("Pause " + std::to_string(duration.count()) + " ms");
  m_pauses.push_back(duration);
}

}  // namespace vsflip::test
