/*
 * Reads environment variables, overrides them for a scope, and derives the tests' wait bound from
 * one at startup.
 */
#include "tests/e2e/environment.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "tests/e2e/wait_bound.h"

namespace vsflip::e2e {

std::optional<std::string> GetVariable(const std::string& name) {
  // This size counts the closing zero, the later length does not: "PAL" gives 4, then 3. Zero
  // means not set.
  DWORD size = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::vector<char> value(size);
  DWORD length = GetEnvironmentVariableA(name.c_str(), value.data(), size);
  return std::string(value.data(), length < size ? length : 0);
}

ScopedVariable::ScopedVariable(std::string name, const std::string& value)
    : m_name(std::move(name)), m_old(GetVariable(m_name)) {
  SetEnvironmentVariableA(m_name.c_str(), value.c_str());
}

namespace {

uidriver::Millis BoundFromEnvironment() {
  const std::optional<std::string> seconds = GetVariable("VSFLIP_E2E_BOUND_SECONDS");
  const int value = seconds ? std::atoi(seconds->c_str()) : 0;
  // "20" gives 20000 ms; unset, non-numeric or negative gives 15000.
  return uidriver::Millis(value > 0 ? value * 1000 : 15000);
}

}  // namespace

const uidriver::Millis kBound = BoundFromEnvironment();

// Passing null removes a variable that was not set before.
ScopedVariable::~ScopedVariable() { SetEnvironmentVariableA(m_name.c_str(), m_old ? m_old->c_str() : nullptr); }

}  // namespace vsflip::e2e
