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
    std::string message;
  };

  unsigned long Restart(unsigned delaySeconds, const std::string& utf8Message) override {
    requests.push_back({delaySeconds, utf8Message});
    return error;
  }

  std::vector<Request> requests;
  unsigned long error = 0;  // what Windows answers: 0 accepted
};

}  // namespace vsflip::test
