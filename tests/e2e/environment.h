#pragma once
// Environment variables the program inherits from the test process.

#include <optional>
#include <string>

namespace vsflip::e2e {

std::optional<std::string> GetVariable(const std::string& name);

/// Sets a variable for its lifetime and puts the old value back after.
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};

}  // namespace vsflip::e2e
