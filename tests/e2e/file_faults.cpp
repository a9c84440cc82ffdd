#include "tests/e2e/file_faults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace vsflip::e2e {
namespace {

constexpr char kFolderContent[] = "something of the user's";

// A volume is small enough to fill in a test only when it is a few MiB.
constexpr ULONGLONG kSmallVolume = 8ull << 20;

}  // namespace

HeldOpenFile::HeldOpenFile(const std::string& path, DWORD share)
    : handle_(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (!Held()) ADD_FAILURE() << "cannot hold " << path << " open: error " << GetLastError();
}

ReadOnlyFile::ReadOnlyFile(std::string path) : path_(std::move(path)) {
  if (!SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY)) {
    ADD_FAILURE() << "cannot make " << path_ << " read-only: error " << GetLastError();
  }
}

ReadOnlyFile::~ReadOnlyFile() { SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL); }

bool ReadOnlyFile::ReadOnly() const {
  DWORD attributes = GetFileAttributesA(path_.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

FolderMovedAway::FolderMovedAway(std::string path)
    : path_(std::move(path)), away_(MoveFileA(path_.c_str(), (path_ + ".vsflip-away").c_str()) != 0) {
  if (!away_) ADD_FAILURE() << "cannot move " << path_ << " away: error " << GetLastError();
}

FolderMovedAway::~FolderMovedAway() {
  if (away_ && !MoveFileA((path_ + ".vsflip-away").c_str(), path_.c_str())) {
    ADD_FAILURE() << "cannot move " << path_ << " back: error " << GetLastError();
  }
}

FolderInTheWay::FolderInTheWay(std::string path) : path_(std::move(path)) {
  if (!CreateDirectoryA(path_.c_str(), nullptr)) ADD_FAILURE() << "cannot create folder " << path_;
  std::ofstream(path_ + "\\note.txt", std::ios::binary) << kFolderContent;
}

FolderInTheWay::~FolderInTheWay() {
  DeleteFileA((path_ + "\\note.txt").c_str());
  RemoveDirectoryA(path_.c_str());
}

bool FolderInTheWay::Intact() const {
  DWORD attributes = GetFileAttributesA(path_.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         FileBytes(path_ + "\\note.txt") == std::optional<std::string>(kFolderContent);
}

std::optional<ULONGLONG> FullVolume::SmallVolumeAt(const std::string& folder) {
  ULARGE_INTEGER available{}, total{}, free{};
  if (!GetDiskFreeSpaceExA((folder + "\\").c_str(), &available, &total, &free)) return std::nullopt;
  if (total.QuadPart == 0 || total.QuadPart > kSmallVolume) return std::nullopt;
  return available.QuadPart;
}

FullVolume::FullVolume(const std::string& folder, ULONGLONG leftFree) : filler_(folder + "\\vsflip-filler") {
  std::optional<ULONGLONG> available = SmallVolumeAt(folder);
  if (!available || *available < leftFree) {
    ADD_FAILURE() << "no small volume with " << leftFree << " bytes free at " << folder;
    return;
  }
  std::ofstream file(filler_, std::ios::binary | std::ios::trunc);
  const std::vector<char> block(4096);
  for (ULONGLONG left = *available - leftFree; left > 0 && file;) {
    const ULONGLONG piece = left < block.size() ? left : block.size();
    file.write(block.data(), static_cast<std::streamsize>(piece));
    left -= piece;
  }
  file.close();
  full_ = static_cast<bool>(file) && SmallVolumeAt(folder) == std::optional<ULONGLONG>(leftFree);
  if (!full_) ADD_FAILURE() << "could not leave exactly " << leftFree << " bytes free at " << folder;
}

FullVolume::~FullVolume() { DeleteFileA(filler_.c_str()); }

std::optional<std::string> FileBytes(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace vsflip::e2e
