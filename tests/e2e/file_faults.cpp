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

HeldOpenFile::HeldOpenFile(const std::string& path, DWORD sharing)
    : m_handle(CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {
  if (!Held()) ADD_FAILURE() << "cannot hold " << path << " open: error " << GetLastError();
}

ReadOnlyFile::ReadOnlyFile(std::string path) : m_path(std::move(path)) {
  if (!SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_READONLY)) {
    ADD_FAILURE() << "cannot make " << m_path << " read-only: error " << GetLastError();
  }
}

ReadOnlyFile::~ReadOnlyFile() { SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL); }

bool ReadOnlyFile::ReadOnly() const {
  DWORD attributes = GetFileAttributesA(m_path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

FolderMovedAway::FolderMovedAway(std::string path)
    : m_path(std::move(path)), m_away(MoveFileA(m_path.c_str(), (m_path + ".vsflip-away").c_str()) != 0) {
  if (!m_away) ADD_FAILURE() << "cannot move " << m_path << " away: error " << GetLastError();
}

FolderMovedAway::~FolderMovedAway() {
  if (m_away && !MoveFileA((m_path + ".vsflip-away").c_str(), m_path.c_str())) {
    ADD_FAILURE() << "cannot move " << m_path << " back: error " << GetLastError();
  }
}

FolderInTheWay::FolderInTheWay(std::string path) : m_path(std::move(path)) {
  if (!CreateDirectoryA(m_path.c_str(), nullptr)) ADD_FAILURE() << "cannot create folder " << m_path;
  std::ofstream(m_path + "\\note.txt", std::ios::binary) << kFolderContent;
}

FolderInTheWay::~FolderInTheWay() {
  DeleteFileA((m_path + "\\note.txt").c_str());
  RemoveDirectoryA(m_path.c_str());
}

bool FolderInTheWay::Intact() const {
  DWORD attributes = GetFileAttributesA(m_path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         FileBytes(m_path + "\\note.txt") == std::optional<std::string>(kFolderContent);
}

std::optional<ULONGLONG> FullVolume::SmallVolumeAt(const std::string& folder) {
  ULARGE_INTEGER available{}, total{}, free{};
  if (!GetDiskFreeSpaceExA((folder + "\\").c_str(), &available, &total, &free)) return std::nullopt;
  if (total.QuadPart == 0 || total.QuadPart > kSmallVolume) return std::nullopt;
  return available.QuadPart;
}

FullVolume::FullVolume(const std::string& folder, ULONGLONG leftFree) : m_filler(folder + "\\vsflip-filler") {
  std::optional<ULONGLONG> available = SmallVolumeAt(folder);
  if (!available || *available < leftFree) {
    ADD_FAILURE() << "no small volume with " << leftFree << " bytes free at " << folder;
    return;
  }
  std::ofstream file(m_filler, std::ios::binary | std::ios::trunc);
  const std::vector<char> block(4096);
  for (ULONGLONG left = *available - leftFree; left > 0 && file;) {
    const ULONGLONG piece = left < block.size() ? left : block.size();
    file.write(block.data(), static_cast<std::streamsize>(piece));
    left -= piece;
  }
  file.close();
  m_full = static_cast<bool>(file) && SmallVolumeAt(folder) == std::optional<ULONGLONG>(leftFree);
  if (!m_full) ADD_FAILURE() << "could not leave exactly " << leftFree << " bytes free at " << folder;
}

FullVolume::~FullVolume() { DeleteFileA(m_filler.c_str()); }

std::optional<std::string> FileBytes(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace vsflip::e2e
