#include "tests/doubles/faulty_file_system.h"

#include <algorithm>
#include <vector>

namespace vsflip::test {

class FaultyFileSystem::Input final : public InputFile {
 public:
  Input(std::unique_ptr<InputFile> real, int& openFiles, StreamFault fault)
      : real_(std::move(real)), openFiles_(openFiles), fault_(fault) {
    ++openFiles_;
  }
  ~Input() override { --openFiles_; }

  FileStatus Read(void* buffer, std::size_t capacity, std::size_t& got) override {
    got = 0;
    if (done_ >= fault_.afterBytes) return fault_.status;
    FileStatus status = real_->Read(buffer, std::min(capacity, fault_.afterBytes - done_), got);
    done_ += got;
    return status;
  }

 private:
  std::unique_ptr<InputFile> real_;
  int& openFiles_;
  StreamFault fault_;
  std::size_t done_ = 0;
};

class FaultyFileSystem::Output final : public OutputFile {
 public:
  Output(std::unique_ptr<OutputFile> real, int& openFiles, StreamFault writeFault, FileStatus flushFault,
         FileStatus closeFault)
      : real_(std::move(real)),
        openFiles_(openFiles),
        writeFault_(writeFault),
        flushFault_(flushFault),
        closeFault_(closeFault) {
    ++openFiles_;
  }
  ~Output() override { --openFiles_; }

  FileStatus Write(const void* data, std::size_t size) override {
    std::size_t room = writeFault_.afterBytes - std::min(done_, writeFault_.afterBytes);
    std::size_t fits = std::min(size, room);
    FileStatus status = real_->Write(data, fits);
    done_ += fits;
    if (status != FileStatus::Ok) return status;
    return fits < size ? writeFault_.status : FileStatus::Ok;
  }

  FileStatus FlushToDisk() override {
    FileStatus status = real_->FlushToDisk();
    return status == FileStatus::Ok ? flushFault_ : status;
  }

  FileStatus Close() override {
    FileStatus status = real_->Close();
    return status == FileStatus::Ok ? closeFault_ : status;
  }

 private:
  std::unique_ptr<OutputFile> real_;
  int& openFiles_;
  StreamFault writeFault_;
  FileStatus flushFault_;
  FileStatus closeFault_;
  std::size_t done_ = 0;
};

namespace {

constexpr std::size_t kNever = static_cast<std::size_t>(-1);

template <typename Map>
auto FaultFor(const Map& faults, const std::string& path, typename Map::mapped_type otherwise) {
  auto found = faults.find(path);
  return found == faults.end() ? otherwise : found->second;
}

}  // namespace

FileStatus FaultyFileSystem::Take(std::map<std::string, CountedFault>& faults, const std::string& path) {
  auto found = faults.find(path);
  if (found == faults.end() || found->second.timesLeft == 0) return FileStatus::Ok;
  if (found->second.timesLeft != kEveryTime) --found->second.timesLeft;
  return found->second.status;
}

void FaultyFileSystem::FailRead(const std::string& path, std::size_t afterBytes, FileStatus status, int opens) {
  readFaults_[path] = {afterBytes, status, opens};
}

void FaultyFileSystem::FailWrite(const std::string& path, std::size_t afterBytes, FileStatus status) {
  writeFaults_[path] = {afterBytes, status};
}

FileStatus FaultyFileSystem::WindowsDirectory(std::string& path) {
  Record("WindowsDirectory");
  if (windowsDirectoryFault_ != FileStatus::Ok) return windowsDirectoryFault_;
  return real_.WindowsDirectory(path);
}

FileStatus FaultyFileSystem::OpenForReading(const std::string& path, std::unique_ptr<InputFile>& file) {
  Record("OpenForReading " + path);
  FileStatus fault = Take(openFaults_, path);
  if (fault != FileStatus::Ok) return fault;
  std::unique_ptr<InputFile> real;
  FileStatus status = real_.OpenForReading(path, real);
  if (status == FileStatus::Ok) {
    StreamFault readFault{kNever, FileStatus::Ok};
    auto found = readFaults_.find(path);
    if (found != readFaults_.end() && found->second.opensLeft != 0) {
      readFault = found->second;
      if (found->second.opensLeft != kEveryTime) --found->second.opensLeft;
    }
    file = std::make_unique<Input>(std::move(real), openFiles_, readFault);
  }
  return status;
}

FileStatus FaultyFileSystem::CreateForWriting(const std::string& path, std::unique_ptr<OutputFile>& file) {
  Record("CreateForWriting " + path);
  std::unique_ptr<OutputFile> real;
  FileStatus status = real_.CreateForWriting(path, real);
  if (status == FileStatus::Ok) {
    file = std::make_unique<Output>(std::move(real), openFiles_,
                                    FaultFor(writeFaults_, path, StreamFault{kNever, FileStatus::Ok}),
                                    FaultFor(flushFaults_, path, FileStatus::Ok),
                                    FaultFor(closeFaults_, path, FileStatus::Ok));
  }
  return status;
}

FileStatus FaultyFileSystem::Probe(const std::string& path) {
  Record("Probe " + path);
  FileStatus fault = FaultFor(probeFaults_, path, FileStatus::Ok);
  return fault != FileStatus::Ok ? fault : real_.Probe(path);
}

FileStatus FaultyFileSystem::ReadMarks(const std::string& path, FileMarks& marks) {
  Record("ReadMarks " + path);
  return real_.ReadMarks(path, marks);
}

FileStatus FaultyFileSystem::SetMarks(const std::string& path, const FileMarks& marks) {
  Record("SetMarks " + path);
  return real_.SetMarks(path, marks);
}

FileStatus FaultyFileSystem::Remove(const std::string& path) {
  Record("Remove " + path);
  openAtRemoveOrReplace_.push_back(openFiles_);
  FileStatus fault = Take(removeFaults_, path);
  return fault != FileStatus::Ok ? fault : real_.Remove(path);
}

FileStatus FaultyFileSystem::MoveToFreeName(const std::string& from, const std::string& to) {
  Record("MoveToFreeName " + from + " -> " + to);
  return real_.MoveToFreeName(from, to);
}

FileStatus FaultyFileSystem::Replace(const std::string& target, const std::string& replacement) {
  Record("Replace " + target + " -> " + replacement);
  openAtRemoveOrReplace_.push_back(openFiles_);
  FileStatus fault = Take(replaceFaults_, target);
  return fault != FileStatus::Ok ? fault : real_.Replace(target, replacement);
}

void FaultyFileSystem::Pause(std::chrono::milliseconds duration) {
  Record("Pause " + std::to_string(duration.count()) + " ms");
  pauses_.push_back(duration);
}

}  // namespace vsflip::test
