#pragma once
// A restarter that keeps each request, and answers with a set error.

#include <string>
#include <vector>

#include "platform/restarter.h"

namespace vsflip::test {

class RecordingRestarter : public Restarter {
 public:
  struct Request {
    unsigned delaySeconds;
    bool forceAppsClosed;
    std::string message;
  };

  unsigned long Restart(unsigned delaySeconds, bool forceAppsClosed, const std::string& utf8Message) override {
    requests.push_back({delaySeconds, forceAppsClosed, utf8Message});
    return error;
  }

  std::vector<Request> requests;
  unsigned long error = 0;  // what Windows answers: 0 accepted
};

}  // namespace vsflip::test
