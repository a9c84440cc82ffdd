/*
 * Keys live in one flat map from folded full path to folded value name to value; there is no tree,
 * so parents and subkeys are found by comparing path text. An open key holds only its path and a
 * reference to the registry, and looks the key up again on each use, which is how it notices a
 * deletion. It must not outlive the registry, whose open count it lowers when destroyed. Values
 * are stored as written and converted only on the way out.
 */
#include "tests/doubles/memory_registry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace vsflip {
namespace {

// Paths and value names must pass through here before they touch a map, or lookups miss. Folding
// twice gives the same result, so callers may pass on a folded path. The lambda takes unsigned
// char because tolower is undefined for negative values other than EOF.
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
    // Units are stored low byte first: 41 00 gives 0x0041 and stays one byte, while AC 20 gives
    // 0x20AC and becomes '?'. The loop condition drops an odd last byte, and a zero unit becomes a
    // single zero byte.
    const unsigned unit = value.data[i] | value.data[i + 1] << 8;
    ansi.data.push_back(unit < 0x100 ? static_cast<std::uint8_t>(unit) : '?');
  }
  return ansi;
}

RegValue Utf16Form(const RegValue& value) {
  if (value.utf16 || !IsTextType(value.type)) return value;
  RegValue wide{value.type, {}, true};
  // Each byte gains a zero high byte, so the data doubles in length and AnsiForm() can restore it
  // exactly.
  for (std::uint8_t byte : value.data) wide.data.insert(wide.data.end(), {byte, 0});
  return wide;
}

class MemoryRegistry::OpenKey final : public RegistryKey {
 public:
  OpenKey(MemoryRegistry& registry, std::string path) : m_registry(registry), m_path(std::move(path)) {
    ++m_registry.m_openKeys;
  }
  ~OpenKey() override { --m_registry.m_openKeys; }

  // `size` is the buffer's capacity going in and the data's length coming out, measured after
  // conversion: six stored UTF-16 bytes count as 3. When the data does not fit, the buffer is left
  // untouched and `size` tells what is needed; when the value is not found, both stay as they
  // were.
  RegStatus Query(const std::string& valueName, void* buffer, std::uint32_t& size) override {
    RegValue value;
    RegStatus status = Find(valueName, value);
    if (status != RegStatus::Ok) return status;
    const auto data = AnsiForm(value).data;
    if (data.size() > size) {
      size = static_cast<std::uint32_t>(data.size());
      return RegStatus::MoreData;
    }
    // The data pointer of an empty vector may be null, which memcpy must not be given even for
    // zero bytes.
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
    // Stops at the first zero unit or when no whole unit is left, so text stored without a
    // terminator is still read in full.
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
  // Because the lookup goes by path, a handle whose key was deleted works again once a key of that
  // path is created.
  RegStatus Find(const std::string& valueName, RegValue& found) const {
    auto key = m_registry.m_keys.find(m_path);
    if (key == m_registry.m_keys.end()) return RegStatus::Failed;  // deleted while open
    auto value = key->second.find(Fold(valueName));
    if (value == key->second.end()) return RegStatus::NotFound;
    found = value->second;
    return RegStatus::Ok;
  }

  RegStatus Set(const std::string& valueName, const RegValue& value) {
    // Checked at each write, so a fault set after the key was opened still applies, and a refused
    // write leaves the old value in place.
    RegStatus fault = FaultFor(m_registry.m_setFaults, std::make_pair(m_path, Fold(valueName)));
    if (fault != RegStatus::Ok) return fault;
    auto key = m_registry.m_keys.find(m_path);
    if (key == m_registry.m_keys.end()) return RegStatus::Failed;  // deleted while open
    key->second[Fold(valueName)] = value;
    return RegStatus::Ok;
  }

  MemoryRegistry& m_registry;
  std::string m_path;
};

// The two ways of opening differ only in the fault map passed in. The fault comes before the
// existence check, so a missing key can still report the fault's status; `key` is assigned only on
// success.
RegStatus MemoryRegistry::Open(const std::string& keyPath, const std::map<std::string, RegStatus>& faults,
                               std::unique_ptr<RegistryKey>& key) {
  std::string path = Fold(keyPath);
  RegStatus fault = FaultFor(faults, path);
  if (fault != RegStatus::Ok) return fault;
  if (m_keys.count(path) == 0) return RegStatus::NotFound;
  key = std::make_unique<OpenKey>(*this, path);
  return RegStatus::Ok;
}

RegStatus MemoryRegistry::OpenForQuery(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  return Open(keyPath, m_queryFaults, key);
}

RegStatus MemoryRegistry::OpenForAllAccess(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  return Open(keyPath, m_allAccessFaults, key);
}

RegStatus MemoryRegistry::CreateForSetValue(const std::string& keyPath, std::unique_ptr<RegistryKey>& key) {
  std::string path = Fold(keyPath);
  RegStatus fault = FaultFor(m_createFaults, path);
  if (fault != RegStatus::Ok) return fault;
  // Comes after the fault check so that a refused creation leaves no key or parent behind. An
  // existing key keeps its values.
  CreateKey(path);
  key = std::make_unique<OpenKey>(*this, path);
  return RegStatus::Ok;
}

void MemoryRegistry::CreateKey(const std::string& keyPath) {
  // Like the system, creating a key creates each missing parent on its way.
  std::string path = Fold(keyPath);
  // For "a\b\c" this touches "a" and "a\b", and the line after the loop adds the full path.
  // Indexing the map inserts an empty key only where none exists.
  for (std::size_t end = path.find('\\'); end != std::string::npos; end = path.find('\\', end + 1)) {
    m_keys[path.substr(0, end)];
  }
  m_keys[path];
}

void MemoryRegistry::PutValue(const std::string& keyPath, const std::string& valueName, const RegValue& value) {
  CreateKey(keyPath);
  m_keys[Fold(keyPath)][Fold(valueName)] = value;
}

void MemoryRegistry::DeleteKey(const std::string& keyPath) {
  std::string path = Fold(keyPath);
  // The trailing backslash keeps siblings out: deleting "a\b" takes "a\b\c" but not "a\bc". The
  // whole map is scanned because a sibling such as "a\b c" sorts between a key and its subkeys.
  std::string prefix = path + '\\';
  for (auto it = m_keys.begin(); it != m_keys.end();) {
    if (it->first == path || it->first.compare(0, prefix.size(), prefix) == 0) {
      it = m_keys.erase(it);
    } else {
      ++it;
    }
  }
}

bool MemoryRegistry::KeyExists(const std::string& keyPath) const { return m_keys.count(Fold(keyPath)) != 0; }

RegValue MemoryRegistry::GetValue(const std::string& keyPath, const std::string& valueName, bool* exists) const {
  if (exists) *exists = false;
  auto key = m_keys.find(Fold(keyPath));
  if (key == m_keys.end()) return {};
  auto value = key->second.find(Fold(valueName));
  if (value == key->second.end()) return {};
  if (exists) *exists = true;
  return value->second;
}

MemoryRegistry::Snapshot MemoryRegistry::Contents() const { return m_keys; }

void MemoryRegistry::FailOpenForQuery(const std::string& keyPath, RegStatus status) {
  m_queryFaults[Fold(keyPath)] = status;
}

void MemoryRegistry::FailOpenForAllAccess(const std::string& keyPath, RegStatus status) {
  m_allAccessFaults[Fold(keyPath)] = status;
}

void MemoryRegistry::FailCreate(const std::string& keyPath, RegStatus status) {
  m_createFaults[Fold(keyPath)] = status;
}

// Applies to writes through an open key; PutValue() goes straight to the map and is not refused.
void MemoryRegistry::FailSet(const std::string& keyPath, const std::string& valueName, RegStatus status) {
  m_setFaults[{Fold(keyPath), Fold(valueName)}] = status;
}

}  // namespace vsflip
