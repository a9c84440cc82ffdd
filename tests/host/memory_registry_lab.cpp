#include "tests/cases/registry_lab.h"
#include "tests/doubles/memory_registry.h"
#include "tests/doubles/stand_in_code_pages.h"

namespace vsflip::test {
namespace {

class MemoryRegistryLab final : public RegistryLab {
 public:
  Registry& Port() override { return registry_; }
  const CodePage& AnsiCodePage() override { return codePage_; }
  void Clear() override {
    registry_.DeleteKey("SOFTWARE\\Orvane");
    registry_.DeleteKey("SOFTWARE\\Orvane Corporation");
  }
  void CreateKey(const std::string& keyPath) override { registry_.CreateKey(keyPath); }
  void Put(const std::string& keyPath, const std::string& valueName, const RegValue& value) override {
    registry_.PutValue(keyPath, valueName, value);
  }
  void DeleteKey(const std::string& keyPath) override { registry_.DeleteKey(keyPath); }
  bool KeyExists(const std::string& keyPath) override { return registry_.KeyExists(keyPath); }
  RegValue Get(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    return AnsiForm(registry_.GetValue(keyPath, valueName, &exists));
  }
  RegValue GetUtf16(const std::string& keyPath, const std::string& valueName, bool& exists) override {
    return Utf16Form(registry_.GetValue(keyPath, valueName, &exists));
  }

 private:
  MemoryRegistry registry_;
  SingleByteCodePage codePage_;
};

}  // namespace

std::unique_ptr<RegistryLab> MakeRegistryLab() { return std::make_unique<MemoryRegistryLab>(); }

}  // namespace vsflip::test
