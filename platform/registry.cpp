#include "platform/registry.h"

namespace vsflip {

const char* ToString(RegStatus status) {
  switch (status) {
    case RegStatus::Ok: return "Ok";
    case RegStatus::NotFound: return "NotFound";
    case RegStatus::MoreData: return "MoreData";
    case RegStatus::AccessDenied: return "AccessDenied";
    case RegStatus::Failed: return "Failed";
  }
  return "?";
}

}  // namespace vsflip
