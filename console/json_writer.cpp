#include "console/json_writer.h"

namespace vsflip::console {
namespace {

// How many continuation bytes follow `lead`, and the range the first of them
// must fall in: the ranges leave out overlong forms, surrogates and code
// points past U+10FFFF. Zero for a byte that cannot start a sequence.
struct Sequence {
  int continuations;
  unsigned char low;
  unsigned char high;
};

Sequence SequenceOf(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

const char kReplacement[] = "\xEF\xBF\xBD";

void AppendEscaped(std::string& out, unsigned char byte) {
  static const char kHex[] = "0123456789abcdef";
  switch (byte) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
  }
  if (byte < 0x20) {
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  } else {
    out += static_cast<char>(byte);
  }
}

// `text` as a JSON string literal, quotes included.
void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  const std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      AppendEscaped(out, lead);
      ++i;
      continue;
    }
    const Sequence sequence = SequenceOf(lead);
    if (sequence.continuations == 0) {  // a byte no sequence starts with
      out += kReplacement;
      ++i;
      continue;
    }
    // The longest valid start is replaced as one; the byte that broke it
    // is read again, as it may begin the next character.
    std::size_t end = i + 1;
    bool valid = true;
    for (int k = 0; k < sequence.continuations; ++k, ++end) {
      const unsigned char low = k == 0 ? sequence.low : 0x80;
      const unsigned char high = k == 0 ? sequence.high : 0xBF;
      valid = end < size && static_cast<unsigned char>(text[end]) >= low &&
              static_cast<unsigned char>(text[end]) <= high;
      if (!valid) break;
    }
    if (valid) {
      out.append(text, i, end - i);
    } else {
      out += kReplacement;
    }
    i = end;
  }
  out += '"';
}

}  // namespace

Json Json::Array() {
  Json array;
  array.m_kind = Kind::Array;
  return array;
}

Json Json::Object(std::initializer_list<std::pair<const char*, Json>> members) {
  Json object;
  object.m_kind = Kind::Object;
  for (const auto& member : members) object[member.first] = member.second;
  return object;
}

Json& Json::operator[](const char* key) {
  for (std::size_t i = 0; i < m_keys.size(); ++i) {
    if (m_keys[i] == key) return m_items[i];
  }
  m_keys.emplace_back(key);
  m_items.emplace_back();
  return m_items.back();
}

void Json::push_back(Json item) { m_items.push_back(std::move(item)); }

std::string Json::Decimal(unsigned long long magnitude, bool negative) {
  char digits[24];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  return std::string(first, digits + sizeof digits);
}

std::string Json::Dump() const {
  std::string out;
  DumpTo(out, 0);
  return out;
}

void Json::DumpTo(std::string& out, std::size_t indent) const {
  switch (m_kind) {
    case Kind::Null: out += "null"; return;
    case Kind::String: AppendJsonString(out, m_text); return;
    case Kind::Boolean:
    case Kind::Number: out += m_text; return;
    case Kind::Array:
    case Kind::Object: break;
  }
  const bool object = m_kind == Kind::Object;
  if (m_items.empty()) {
    out += object ? "{}" : "[]";
    return;
  }
  out += object ? "{\n" : "[\n";
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (i > 0) out += ",\n";
    out.append(indent + 2, ' ');
    if (object) {
      AppendJsonString(out, m_keys[i]);
      out += ": ";
    }
    m_items[i].DumpTo(out, indent + 2);
  }
  out += '\n';
  out.append(indent, ' ');
  out += object ? '}' : ']';
}

}  // namespace vsflip::console
