/*
 * Maps each status of the registry and file ports to a fixed English phrase. The strings are
 * literals, so callers may keep the pointers and need not free them.
 */
#include "switching/status_words.h"

namespace vsflip {

const char* Words(RegStatus status) {
  switch (status) {
    case RegStatus::Ok: return "ok";
    case RegStatus::NotFound: return "not found";
    case RegStatus::MoreData: return "value too large";
    case RegStatus::AccessDenied: return "access denied";
    case RegStatus::Failed: return "registry error";
  }
  // Only a value outside the enumeration gets here; a new status needs its own case above.
  return "?";
}

const char* Words(FileStatus status) {
  switch (status) {
    case FileStatus::Ok: return "ok";
    case FileStatus::NotFound: return "not found";
    case FileStatus::AccessDenied: return "access denied";
    case FileStatus::ReadOnly: return "read-only";
    case FileStatus::InUse: return "in use by another program";
    case FileStatus::DiskFull: return "disk full";
    case FileStatus::Failed: return "file error";
  }
  return "?";
}

}  // namespace vsflip
