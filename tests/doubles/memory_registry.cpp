#include "tests/doubles/memory_registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vsflip {
namespace {

std::string Fold(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

template <typename Map, typename K>
RegStatus FaultFor(const Map& faults, const K& key) {
  auto found = faults.find(key);
  return found == faults.end() ? RegStatus::Ok : found->second;
}

}  // namespace

RegValue AnsiForm(const RegValue& value) {
  if (!value.utf16 || !IsTextType(value.type)) return value;
  RegValue ansi{value.type, {}, false};
  for (std::size_t i = 0; i + 1 < value.data.size(); i += 2) {
    const unsigned unit = value.data[i] | value.data[i + 1] << 8;
    ansi.data.push_back(unit < 0x100 ? static_cast<std::uint8_t>(unit) : '?');
  }
  return ansi;
}

RegValue Utf16Form(const RegValue& value) {
  if (value.utf16 || !IsTextType(value.type)) return value;
  RegValue wide{value.type, {}, true};
  for (std::uint8_t byte : value.data) wide.data.insert(wide.data.end(), {byte, 0});
  return wide;
}

class MemoryRegistry::OpenKey final : public RegistryKey {
 public:
  OpenKey(MemoryRegistry& registry, std::string path) : registry_(registry), path_(std::move(path)) {
    ++registry_.openKeys_;
  }
  ~OpenKey() override { --registry_.openKeys_; }

  RegStatus Query(const std::string& valueName, void* buffer, std::uint32_t& size) override {
    RegValue value;
    RegStatus status = Find(valueName, value);
    if (status != RegStatus::Ok) return status;
    const auto data = AnsiForm(value).data;
    if (data.size() > size) {
      size = static_cast<std::uint32_t>(data.size());
      return RegStatus::MoreData;
    }
    if (!data.empty()) std::memcpy(buffer, data.data(), data.size());
    size = static_cast<std::uint32_t>(data.size());
    return RegStatus::Ok;
  }

  RegStatus QueryUtf16Text(const std::string& valueName, std::u16string& text) override {
    RegValue value;
    RegStatus status = Find(valueName, value);
    if (status != RegStatus::Ok) return status;
    if (!IsTextType(value.type)) return RegStatus::NotFound;
    const auto data = Utf16Form(value).data;
    text.clear();
    for (std::size_t i = 0; i + 1 < data.size() && (data[i] || data[i + 1]); i += 2) {
      text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
    }
    return RegStatus::Ok;
  }

  RegStatus SetText(const std::string& valueName, const std::string& text) override {
    return Set(valueName, RegValue::Text(text));
  }

  RegStatus SetUtf16Text(const std::string& valueName, const std::u16string& text) override {
    return Set(valueName, RegValue::Utf16Text(text));
  }

  RegStatus SetNumber(const std::string& valueName, std::uint32_t number) override {
    return Set(valueName, RegValue::Number(number));
  }

 private:
  RegStatus Find(const std::string& valueName, RegValue& found) const {
    auto key = registry_.keys_.find(path_);
    if (key == registry_.keys_.end()) return RegStatus::Failed;  // deleted while open
    auto value = key->second.find(Fold(valueName));
    if (value == key->second.end()) return RegStatus::NotFound;
    found = value->second;
    return RegStatus::Ok;
  }

  RegStatus Set(const std::string& valueName, const RegValue& value) {
    RegStatus fault = FaultFor(registry_.setFaults_, std::make_pair(path_, Fold(valueName)));
    if (fault != RegStatus::Ok) return fault;
    auto key = registry_.keys_.find(path_);
    if (key == registry_.keys_.end()) return RegStatus::Failed;  // deleted while open
    key->second[Fold(valueName)] = value;
    return RegStatus::Ok;
  }

  MemoryRegistry& registry_;
  std::string path_;
};

RegStatus MemoryRegistry::Open(const std::string& keyPath, const std::map<std::string, RegStatus>& faults,
                               std::unique_ptr<RegistryKey>& key) {
  std::string path = Fold(keyPath);
  RegStatus fault = FaultFor(faults, path);
  if (fault != RegStatus::Ok) return fault;
  if (keys_.count(path) == 0) return RegStatus::NotFound;
  key = std::make_unique<OpenKey>(*this, path);
  return RegStatus::Ok;
}

RegStatus MemoryRegistry::OpenForQuery(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  return Open(keyPath, queryFaults_, key);
}

RegStatus MemoryRegistry::OpenForAllAccess(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  return Open(keyPath, allAccessFaults_, key);
}

RegStatus MemoryRegistry::CreateForSetValue(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  std::string path = Fold(keyPath);
  RegStatus fault = FaultFor(createFaults_, path);
  if (fault != RegStatus::Ok) return fault;
  CreateKey(path);
  key = std::make_unique<OpenKey>(*this, path);
  return RegStatus::Ok;
}

void MemoryRegistry::CreateKey(const std::string& keyPath) {
  // Like the system, creating a key creates each missing parent on its way.
  std::string path = Fold(keyPath);
  for (std::size_t end = path.find('\\'); end != std::string::npos; end = path.find('\\', end + 1)) {
    keys_[path.substr(0, end)];
  }
  keys_[path];
}

void MemoryRegistry::PutValue(const std::string& keyPath, const std::string& valueName, const RegValue& value) {
  CreateKey(keyPath);
  keys_[Fold(keyPath)][Fold(valueName)] = value;
}

void MemoryRegistry::DeleteKey(const std::string& keyPath) {
  std::string path = Fold(keyPath);
  std::string prefix = path + '\\';
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->first == path || it->first.compare(0, prefix.size(), prefix) == 0) {
      it = keys_.erase(it);
    } else {
      ++it;
    }
  }
}

bool MemoryRegistry::KeyExists(const std::string& keyPath) const { return keys_.count(Fold(keyPath)) != 0; }

RegValue MemoryRegistry::GetValue(const std::string& keyPath, const std::string& valueName, bool* exists) const {
  if (exists) *exists = false;
  auto key = keys_.find(Fold(keyPath));
  if (key == keys_.end()) return {};
  auto value = key->second.find(Fold(valueName));
  if (value == key->second.end()) return {};
  if (exists) *exists = true;
  return value->second;
}

MemoryRegistry::Snapshot MemoryRegistry::Contents() const { return keys_; }

void MemoryRegistry::FailOpenForQuery(const std::string& keyPath, RegStatus status) {
  queryFaults_[Fold(keyPath)] = status;
}

void MemoryRegistry::FailOpenForAllAccess(const std::string& keyPath, RegStatus status) {
  allAccessFaults_[Fold(keyPath)] = status;
}

void MemoryRegistry::FailCreate(const std::string& keyPath, RegStatus status) {
  createFaults_[Fold(keyPath)] = status;
}

void MemoryRegistry::FailSet(const std::string& keyPath, const std::string& valueName, RegStatus status) {
  setFaults_[{Fold(keyPath), Fold(valueName)}] = status;
}

}  // namespace vsflip
