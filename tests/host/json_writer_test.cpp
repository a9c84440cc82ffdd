// vsflipcmd's JSON writer against nlohmann/json's dump(2, ' ', false,
// replace), the form scripts have parsed since the first release: every
// document here must come out byte for byte the same.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "console/json_writer.h"

namespace vsflip::console {
namespace {

using Reference = nlohmann::ordered_json;

// Rebuilds a reference document through the writer's own interface, calling itself for each member
// and item, so that dumping the copy tests building and writing together.
Json Copy(const Reference& value) {
  switch (value.type()) {
    case Reference::value_t::object: {
      Json object = Json::Object({});
      // Members come in insertion order, which the writer has to keep. The key is passed as a C
      // string and would end at a NUL, so the rows put a NUL in values only.
      for (const auto& member : value.items()) object[member.key().c_str()] = Copy(member.value());
      return object;
    }
    case Reference::value_t::array: {
      Json array = Json::Array();
      for (const Reference& item : value) array.push_back(Copy(item));
      return array;
    }
    case Reference::value_t::string: return Json(value.get<std::string>());
    case Reference::value_t::boolean: return Json(value.get<bool>());
    case Reference::value_t::number_integer: return Json(value.get<std::int64_t>());
    // Kept apart from the signed case because the largest 64-bit unsigned value,
    // 18446744073709551615, does not fit a signed one.
    case Reference::value_t::number_unsigned: return Json(value.get<std::uint64_t>());
    // Null ends here, but so would a floating-point number, which would be copied as null and fail
    // the comparison. The rows hold none.
    default: return Json();
  }
}

// Indents by two spaces, leaves non-ASCII text unescaped and puts U+FFFD for invalid UTF-8, where
// the library's default handler would throw.
std::string Expected(const Reference& value) { return value.dump(2, ' ', false, Reference::error_handler_t::replace); }

struct DocumentRow {
  const char* name;
  Reference document;
};

TEST(JsonWriter, WritesEachDocumentAsTheReferenceDoes) {
  // Arrays are spelled out with Reference::array, since the library reads a braced list of pairs
  // that each begin with a string as an object. Strings with a NUL are given a length: the 10 in
  // the escapes row takes in nine characters and the literal's closing NUL.
  const DocumentRow rows[] = {
      {"null", Reference()},
      {"empty object", Reference::object()},
      {"empty array", Reference::array()},
      {"scalars", Reference{{"t", true}, {"f", false}, {"n", nullptr}, {"zero", 0}, {"s", "text"}}},
      {"integers",
       Reference::array({-1, 42, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                         std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::uint32_t>::max()})},
      {"nested, members in insertion order",
       Reference{{"zeta", Reference{{"b", Reference::array({1, Reference::array(), Reference::object()})}, {"a", 2}}},
                 {"alpha", Reference::array({Reference{{"x", nullptr}}, Reference::array({Reference::array({"deep"})})})},
                 {"empty", Reference::object()}}},
      {"escapes and control characters",
       Reference{{"quote\"back\\slash", std::string("\b\f\n\r\t\x01\x1f\x7f/", 10)},
                 {"nul", std::string("a\0b", 3)}}},
      {"non-ASCII", Reference{{"Überspielung", "NTSC – 29,97 Bilder/s 日本 😀"}}},
      {"invalid UTF-8 in keys and values",
       Reference{{"\xff key", "lone \x80, cut \xE2\x82, overlong \xC0\xAF, surrogate \xED\xA0\x80, end \xF0\x9F\x98"}}},
  };
  for (const DocumentRow& row : rows) {
    EXPECT_EQ(Copy(row.document).Dump(), Expected(row.document)) << row.name;
  }
}

TEST(JsonWriter, LaterMemberOfTheSameNameReplacesTheValueInPlace) {
  Json object = Json::Object({{"a", 1}, {"b", 2}});
  // An existing name keeps its place, so "a" stays ahead of "b" although its value changes from a
  // number to a string; the new "c" goes to the end.
  object["a"] = "one";
  object["c"] = nullptr;
  EXPECT_EQ(object.Dump(), "{\n  \"a\": \"one\",\n  \"b\": 2,\n  \"c\": null\n}");
}

// The replacement of bytes that are no UTF-8 depends on where a sequence
// breaks, so every short string of such bytes is compared, not a sample.
TEST(JsonWriter, ReplacesInvalidUtf8AsTheReferenceDoes) {
  const auto same = [](const std::string& text) { return Json(text).Dump() == Expected(Reference(text)); };
  // Covers all 65,536 two-byte strings. The counters are int because an unsigned char would wrap
  // to 0 and never reach 256.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      // ASSERT ends the test at the first difference, as one fault could otherwise report
      // thousands of strings.
      ASSERT_TRUE(same(text)) << std::hex << first << ' ' << second;
    }
  }
  // All four-byte strings would be over four billion, so chosen values stand for them: ten for
  // each of the four places, 10,000 strings in all.
  const unsigned char leads[] = {0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5};
  const unsigned char follows[] = {0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xE2};
  for (unsigned char lead : leads) {
    for (unsigned char second : follows) {
      for (unsigned char third : follows) {
        for (unsigned char fourth : follows) {
          const std::string text{static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third),
                                 static_cast<char>(fourth)};
          ASSERT_TRUE(same(text)) << std::hex << int(lead) << ' ' << int(second) << ' ' << int(third) << ' '
                                  << int(fourth);
          // The first three bytes leave a four-byte sequence cut short at the end of the text; the
          // last three begin with a byte from the follow list instead of a lead.
          ASSERT_TRUE(same(text.substr(0, 3)) && same(text.substr(1))) << std::hex << int(lead);
        }
      }
    }
  }
}

}  // namespace
}  // namespace vsflip::console
