#pragma once
// The file statuses by name, for test failures and the benchmark's tool.

#include "platform/file_system.h"

namespace vsflip {

inline const char* ToString(FileStatus status) {
  switch (status) {
    case FileStatus::Ok: return "Ok";
    case FileStatus::NotFound: return "NotFound";
    case FileStatus::AccessDenied: return "AccessDenied";
    case FileStatus::ReadOnly: return "ReadOnly";
    case FileStatus::InUse: return "InUse";
    case FileStatus::DiskFull: return "DiskFull";
    case FileStatus::Failed: return "Failed";
  }
  return "?";
}

}  // namespace vsflip
