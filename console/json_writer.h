#pragma once
// A JSON document built in memory and written the one way vsflipcmd writes
// it: members in the order added, two-space indent, UTF-8 passed through and
// each byte sequence that is no UTF-8 written as U+FFFD. Small on purpose: the
// program only writes JSON, so it carries no parser and no exceptions.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vsflip::console {

class Json {
 public:
  Json() = default;  // null
  Json(std::nullptr_t) {}
  Json(bool value) : m_kind(Kind::Boolean), m_text(value ? "true" : "false") {}
  Json(const char* text) : m_kind(Kind::String), m_text(text) {}
  Json(std::string text) : m_kind(Kind::String), m_text(std::move(text)) {}
  template <typename Integer,
            typename = std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>>>
  Json(Integer value) : m_kind(Kind::Number) {
    const bool negative = value < 0;
    // Negated in unsigned arithmetic, so the most negative value has a magnitude too.
    const unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    m_text = Decimal(magnitude, negative);
  }

  static Json Array();
  static Json Object(std::initializer_list<std::pair<const char*, Json>> members);

  /// The member `key` of an object, added as null at the end when it is new.
  Json& operator[](const char* key);
  /// Appends to an array.
  void push_back(Json item);

  /// The document; no line end after it.
  std::string Dump() const;

 private:
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  static std::string Decimal(unsigned long long magnitude, bool negative);
  void DumpTo(std::string& out, std::size_t indent) const;

  Kind m_kind = Kind::Null;
  std::string m_text;               // a string's text, or a literal's or number's spelling
  std::vector<std::string> m_keys;  // an object's member names, one per item
  std::vector<Json> m_items;        // an array's items or an object's values
};

}  // namespace vsflip::console
