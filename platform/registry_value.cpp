#include "platform/registry_value.h"

namespace vsflip {

bool IsTextType(RegType type) {
  return type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz;
}

RegValue RegValue::Text(const std::string& text) {
  RegValue value{RegType::Sz, {text.begin(), text.end()}};
  value.data.push_back(0);
  return value;
}

RegValue RegValue::Utf16Text(const std::u16string& text, RegType type) {
  RegValue value{type, {}, true};
  for (char16_t unit : text) {
    value.data.push_back(static_cast<std::uint8_t>(unit));
    value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  value.data.insert(value.data.end(), 2, 0);
  return value;
}

RegValue RegValue::Number(std::uint32_t number) {
  RegValue value{RegType::Dword, {}};
  for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<std::uint8_t>(number >> shift));
  return value;
}

RegValue RegValue::Raw(RegType type, const std::string& bytes) {
  return RegValue{type, {bytes.begin(), bytes.end()}};
}

}  // namespace vsflip
