#pragma once
// Faults laid on the files of the test prefix while the program runs, each
// undone when it goes out of scope.

#include <windows.h>

#include <optional>
#include <string>

#include "win32/unique_handle.h"

namespace vsflip::e2e {

/// The file held open for reading by this process, as another program that
/// has it open would: without any sharing, or (as virus scanners and
/// indexers hold a file) letting others read it but not delete it.
class HeldOpenFile {
 public:
  explicit HeldOpenFile(const std::string& path, DWORD sharing = 0);
  bool Held() const { return m_handle.Valid(); }

 private:
  UniqueKernelHandle m_handle;
};

class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::string path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  bool ReadOnly() const;

 private:
  std::string m_path;
};

/// A folder moved aside, so that nothing is at its path, and moved back.
class FolderMovedAway {
 public:
  explicit FolderMovedAway(std::string path);
  ~FolderMovedAway();
  FolderMovedAway(const FolderMovedAway&) = delete;
  FolderMovedAway& operator=(const FolderMovedAway&) = delete;
  bool Away() const { return m_away; }

 private:
  std::string m_path;
  bool m_away;
};

/// A folder, with a file in it, where a file belongs.
class FolderInTheWay {
 public:
  explicit FolderInTheWay(std::string path);
  ~FolderInTheWay();
  FolderInTheWay(const FolderInTheWay&) = delete;
  FolderInTheWay& operator=(const FolderInTheWay&) = delete;
  /// The folder is still there with its file as it was put.
  bool Intact() const;

 private:
  std::string m_path;
};

/// The volume that holds `folder` filled up to `leftFree` bytes, by a file
/// of filler in that folder. Only a small volume of its own is filled: one
/// the test run has mounted there (see faults.sh); on any other,
/// SmallVolumeAt() is empty and nothing is filled.
class FullVolume {
 public:
  /// Free bytes of the volume at `folder` when it is small enough to fill.
  static std::optional<ULONGLONG> SmallVolumeAt(const std::string& folder);

  FullVolume(const std::string& folder, ULONGLONG leftFree);
  ~FullVolume();
  FullVolume(const FullVolume&) = delete;
  FullVolume& operator=(const FullVolume&) = delete;
  /// The volume was filled as asked.
  bool Full() const { return m_full; }

 private:
  std::string m_filler;
  bool m_full = false;
};

/// A file's bytes, or nothing when there is no file.
std::optional<std::string> FileBytes(const std::string& path);

}  // namespace vsflip::e2e
