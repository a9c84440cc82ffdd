#pragma once
// A place to lay out registry situations and look at the result, with the
// registry port under test inside it. The host tests run it on the in-memory
// registry, the Windows tests on the real HKEY_LOCAL_MACHINE of a throwaway
// Wine prefix; every case must pass on both.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "tests/doubles/registry_value.h"

namespace vsflip::test {

class RegistryLab {
 public:
  virtual ~RegistryLab() = default;

  /// The port the code under test uses.
  virtual Registry& Port() = 0;
  /// The ANSI code page the registry converts texts through: under Wine the
  /// process's own (1252 in the tests), on the host a stand-in that agrees
  /// with the in-memory registry's conversion.
  virtual const CodePage& AnsiCodePage() = 0;

  /// Removes every key of the suite and the driver.
  virtual void Clear() = 0;
  virtual void CreateKey(const std::string& keyPath) = 0;
  virtual void Put(const std::string& keyPath, const std::string& valueName, const RegValue& value) = 0;
  virtual void DeleteKey(const std::string& keyPath) = 0;
  virtual bool KeyExists(const std::string& keyPath) = 0;
  /// The stored value as the ANSI calls read it; `exists` tells whether
  /// there is one.
  virtual RegValue Get(const std::string& keyPath, const std::string& valueName, bool& exists) = 0;
  /// The same as the wide calls read it: a text in UTF-16 (RegValue::utf16).
  virtual RegValue GetUtf16(const std::string& keyPath, const std::string& valueName, bool& exists) = 0;
};

/// The lab of this test program: in memory on the host, real under Wine.
std::unique_ptr<RegistryLab> MakeRegistryLab();

/// A case that starts and ends without any key of the suite or the driver.
template <typename Param>
class RegistryLabTest : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    m_lab = MakeRegistryLab();
    m_lab->Clear();
  }
  void TearDown() override { m_lab->Clear(); }
  std::unique_ptr<RegistryLab> m_lab;
};

}  // namespace vsflip::test
