#include "tests/cases/registry_lab.h"
#include "tests/doubles/memory_registry.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {
namespace {

class MemoryRegistryLab final : public RegistryLab {
 public:
  Registry& Port() override { return m_registry; }
  const CodePage& AnsiCodePage() override { return m_codePage; }
  void Clear() override {
    m_registry.DeleteKey("SOFTWARE\\Orvane");
    m_registry.DeleteKey("SOFTWARE\\Orvane Corporation");
  }
  void CreateKey(const std::string& keyPath) override { m_registry.CreateKey(keyPath); }
  void Put(const std::string& keyPath, const std::string& valueName, const RegValue& value) override {
    m_registry.PutValue(keyPath, valueName, value);
  }
  void DeleteKey(const std::string& keyPath) override { m_registry.DeleteKey(keyPath); }
  bool KeyExists(const std::string& keyPath) override { return m_registry.KeyExists(keyPath); }
  RegValue Get(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    return AnsiForm(m_registry.GetValue(keyPath, valueName, &exists));
  }
  RegValue GetUtf16(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    return Utf16Form(m_registry.GetValue(keyPath, valueName, &exists));
  }

 private:
  MemoryRegistry m_registry;
  SingleByteCodePage m_codePage;
};

}  // namespace

std::unique_ptr<RegistryLab> MakeRegistryLab() { return std::make_unique<MemoryRegistryLab>(); }

}  // namespace vsflip::test
