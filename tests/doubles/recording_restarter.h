#pragma once
// A restarter that keeps each request and each pause (never sleeping), and
// answers with scripted errors.

#include <chrono>
#include <deque>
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
    if (answers.empty()) return error;
    const unsigned long answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Pause(std::chrono::milliseconds duration) override { pauses.push_back(duration); }

  std::vector<Request> requests;
  std::vector<std::chrono::milliseconds> pauses;
  std::deque<unsigned long> answers;  // what Windows answers the first requests, in order
  unsigned long error = 0;            // what it answers every later one: 0 accepted
};

}  // namespace vsflip::test
