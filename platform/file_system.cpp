/*
 * Maps each file status to a constant string that the caller must not free.
 */
#include "platform/file_system.h"

namespace vsflip {

const char* ToString(FileStatus status) {
  switch (status) {
    case FileStatus::Ok: return "Ok";
    case FileStatus::NotFound: return "NotFound";
    case FileStatus::AccessDenied: return "AccessDenied";
    case FileStatus::ReadOnly: return "ReadOnly";
    case FileStatus::InUse: return "InUse";
    case FileStatus::DiskFull: return "DiskFull";
    case FileStatus::Failed: return "Failed";
  }
  // Reached only by a value outside the cases above, such as a bad cast.
  return "?";
}

}  // namespace vsflip
