// Detection and applying on random registry contents in the in-memory
// registry, against the rules of the nine settings written out here on their
// own: which settings are found, which standard is selected, what applying
// writes where and in which order, and that no key is left open.
//
// Input, from its front:
//   for each of the nine settings, in their order:
//     layout    bits 0-1: 0 no key, 1 the key without the value, 2 and 3 the
//               key with the value (3: names in other letter case);
//               bit 2: opening the key for reading fails; bit 3: creating
//               it fails; bit 4: writing its value fails; bit 5: writing
//               VideoMode in it fails; bit 6: the key is deleted before OK;
//               bit 7: the data is UTF-16, as the system's wide calls store
//               a text (the ANSI calls read a unit above U+00FF as '?')
//     type      the value's type: byte % 8 picks one, 7 takes the next byte
//     size      a word: the data's size, word % 300 (word % 9 for numbers)
//     data      that many bytes
//     fault     the status of the faults above: byte % 4 picks one
//   deleted     a parent key deleted before OK: byte % 5, 0 none
//   choice      the standard at OK: byte % 3, 0 as detected, 1 NTSC, 2 PAL
//   code page   bit 0: code page 932

#include <cstdint>
#include <map>
#include <string>

#include "platform/code_page.h"
#include "settings/detect_settings.h"
#include "settings/write_settings.h"
#include "settings/settings_record.h"
#include "tests/doubles/memory_registry.h"
#include "tests/doubles/stand_in_code_pages.h"
#include "tests/fuzz/blank_frame_reference.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vsflip;
using namespace vsflip::fuzz;

namespace {

// ------------------------------------------------------------ the rules

enum class Keeps { Nothing, Standard, BlankFrame2, BlankFrame1 };

struct Setting {
  const char* key;
  const char* value;
  bool number;  // read into four bytes and written as a REG_DWORD; else text
  bool SettingsRecord::*found;
  Keeps keeps;
};

const Setting kSettings[9] = {
    {"SOFTWARE\\Orvane\\DVCR", "VidFormat", false, &SettingsRecord::m_bHasVidFormat, Keeps::Nothing},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common", "VideoMode", false, &SettingsRecord::m_bHasVideoMode,
     Keeps::Standard},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Quesso", "BlankFrameFile", false, &SettingsRecord::m_bHasBlankFrame2,
     Keeps::BlankFrame2},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Bramel", "PictureFormat", true, &SettingsRecord::m_bHasPictureFormat2,
     Keeps::Nothing},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\Quesso", "BlankFrameFile", false, &SettingsRecord::m_bHasBlankFrame1,
     Keeps::BlankFrame1},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\Bramel", "PictureFormat", true, &SettingsRecord::m_bHasPictureFormat1,
     Keeps::Nothing},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\Tirrow", "VideoMode", false, &SettingsRecord::m_bHasTirrowMode,
     Keeps::Nothing},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\Pellam", "VideoMode", false, &SettingsRecord::m_bHasPellamMode,
     Keeps::Nothing},
    {"SOFTWARE\\Orvane Corporation\\Telvio\\Korrin", "VideoMode", false, &SettingsRecord::m_bHasKorrinMode,
     Keeps::Nothing},
};
constexpr int kBlankFrame1Row = 4;  // counted from 0: it writes VideoMode first

const char* const kParents[] = {"SOFTWARE\\Orvane Corporation\\Telvio", "SOFTWARE\\Orvane Corporation\\Telvio\\2.0",
                                "SOFTWARE\\Orvane", "SOFTWARE"};

// The bytes the system keeps for the values applying writes.
RegValue Text(const std::string& text) {
  RegValue value;
  value.type = RegType::Sz;
  value.data.assign(text.begin(), text.end());
  value.data.push_back(0);
  return value;
}

RegValue Number(std::uint32_t number) {
  RegValue value;
  value.type = RegType::Dword;
  value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 24)};
  return value;
}

bool IsText(RegType type) { return type == RegType::Sz || type == RegType::ExpandSz || type == RegType::MultiSz; }

// A text laid out in UTF-16 reads through the ANSI calls of the in-memory
// registry as Latin-1: a byte for each whole unit, '?' where it has none.
std::vector<std::uint8_t> AnsiBytes(const RegValue& value) {
  if (!value.utf16 || !IsText(value.type)) return value.data;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 1; i < value.data.size(); i += 2) {
    bytes.push_back(value.data[i] == 0 ? value.data[i - 1] : '?');
  }
  return bytes;
}

// The text up to its first zero unit when some unit has no byte, else empty:
// what detection must keep besides the ANSI form.
std::u16string LossyUtf16(const RegValue& value) {
  std::u16string text;
  bool lossy = false;
  if (!value.utf16 || !IsText(value.type)) return text;
  for (std::size_t i = 1; i < value.data.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(value.data[i - 1] | value.data[i] << 8);
    if (unit == 0) break;
    lossy = lossy || value.data[i] != 0;
    text += unit;
  }
  return lossy ? text : std::u16string();
}

RegValue Utf16Text(const std::u16string& text) {
  RegValue value;
  value.type = RegType::Sz;
  value.utf16 = true;
  for (char16_t unit : text + u'\0') {
    value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return value;
}

// What applying writes for a found path: in UTF-16 when the code page lost
// part of it, with the folder up to its last backslash kept.
RegValue PathWritten(const std::string& derived, const std::u16string& lossy, bool ntsc) {
  if (lossy.empty()) return Text(derived);
  std::u16string directory = lossy;
  while (!directory.empty() && directory.back() != u'\\') directory.pop_back();
  return Utf16Text(directory + (ntsc ? u"blank.rdv.ntsc" : u"blank.rdv.pal"));
}

std::string TextUpToZero(const std::vector<std::uint8_t>& data) {
  std::string text;
  for (std::uint8_t byte : data) {
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// ------------------------------------------------------------ the situation

struct Layout {
  int presence = 0;  // 0 no key, 1 key only, 2 key and value
  bool otherCase = false;
  bool failQuery = false, failCreate = false, failSetValue = false, failSetVideoMode = false, deleteBeforeOk = false;
  RegStatus fault = RegStatus::Failed;
  RegValue value;
};

RegType TypeOf(FuzzInput& input) {
  static const RegType kTypes[] = {RegType::Sz, RegType::ExpandSz, RegType::Binary, RegType::Dword,
                                   RegType::MultiSz, RegType::Qword, RegType::None};
  std::uint8_t pick = input.Byte() % 8;
  return pick < 7 ? kTypes[pick] : static_cast<RegType>(input.Byte());
}

Layout LayoutOf(FuzzInput& input, const Setting& setting) {
  Layout layout;
  std::uint8_t bits = input.Byte();
  static const int kPresence[] = {0, 1, 2, 2};
  layout.presence = kPresence[bits & 3];
  layout.otherCase = (bits & 3) == 3;
  layout.failQuery = bits & 4;
  layout.failCreate = bits & 8;
  layout.failSetValue = bits & 16;
  layout.failSetVideoMode = bits & 32;
  layout.deleteBeforeOk = bits & 64;
  layout.value.utf16 = bits & 128;
  layout.value.type = TypeOf(input);
  std::string bytes = input.Bytes(input.Word() % (setting.number ? 9 : 300));
  layout.value.data.assign(bytes.begin(), bytes.end());
  static const RegStatus kFaults[] = {RegStatus::NotFound, RegStatus::MoreData, RegStatus::AccessDenied,
                                      RegStatus::Failed};
  layout.fault = kFaults[input.Byte() % 4];
  return layout;
}

// Creating a key creates every missing parent on its way.
void CreateWithParents(MemoryRegistry::Snapshot& keys, const std::string& path) {
  std::string folded = Lower(path);
  for (std::size_t end = folded.find('\\'); end != std::string::npos; end = folded.find('\\', end + 1)) {
    keys[folded.substr(0, end)];
  }
  keys[folded];
}

struct Expectation {
  MemoryRegistry::Snapshot afterFirstRow;
  MemoryRegistry::Snapshot afterAll;
};

// What applying must leave in the registry, written from the rules.
Expectation Applied(MemoryRegistry::Snapshot keys, const Layout (&layouts)[9], const SettingsRecord& found,
                    bool ntsc, const RegValue& blankFrame2, const RegValue& blankFrame1) {
  Expectation expectation;
  const std::string mode = ntsc ? "NTSC" : "PAL";
  for (int row = 0; row < 9; ++row) {
    const Setting& setting = kSettings[row];
    const Layout& layout = layouts[row];
    if (found.*setting.found && !layout.failCreate) {
      CreateWithParents(keys, setting.key);
      auto& values = keys[Lower(setting.key)];
      bool modeWritten = true;
      if (row == kBlankFrame1Row) {
        modeWritten = !layout.failSetVideoMode;
        if (modeWritten) values["videomode"] = Text(mode);
      }
      bool valueFails = layout.failSetValue || (Lower(setting.value) == "videomode" && layout.failSetVideoMode);
      if (modeWritten && !valueFails) {
        RegValue value = setting.number ? Number(ntsc ? 0 : 1) : Text(mode);
        if (setting.keeps == Keeps::BlankFrame2) value = blankFrame2;
        if (setting.keeps == Keeps::BlankFrame1) value = blankFrame1;
        values[Lower(setting.value)] = value;
      }
    }
    if (row == 0) expectation.afterFirstRow = keys;
  }
  expectation.afterAll = keys;
  return expectation;
}

std::string Described(const MemoryRegistry::Snapshot& keys) {
  std::string text;
  for (const auto& [path, values] : keys) {
    text += "\n    [" + path + "]";
    for (const auto& [name, value] : values) {
      text += "\n      " + name + " type " + std::to_string(static_cast<std::uint32_t>(value.type)) + " " +
              Escaped(std::string(value.data.begin(), value.data.end()));
    }
  }
  return text;
}

void CheckSame(const MemoryRegistry::Snapshot& actual, const MemoryRegistry::Snapshot& expected, const char* what) {
  if (actual == expected) return;
  Fail(std::string(what) + "\n  got" + Described(actual) + "\n  expected" + Described(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input(data, size);
  Layout layouts[9];
  MemoryRegistry registry;
  for (int row = 0; row < 9; ++row) {
    const Setting& setting = kSettings[row];
    Layout& layout = layouts[row] = LayoutOf(input, setting);
    const std::string key = layout.otherCase ? Upper(setting.key) : setting.key;
    if (layout.presence >= 1) registry.CreateKey(key);
    const std::string value = layout.otherCase ? Lower(setting.value) : setting.value;
    if (layout.presence == 2) registry.PutValue(key, value, layout.value);
    if (layout.failQuery) registry.FailOpenForQuery(setting.key, layout.fault);
    if (layout.failCreate) registry.FailCreate(setting.key, layout.fault);
    if (layout.failSetValue) registry.FailSet(setting.key, setting.value, layout.fault);
    if (layout.failSetVideoMode) registry.FailSet(setting.key, "VideoMode", layout.fault);
  }
  const std::uint8_t deletedParent = input.Byte() % 5;
  const std::uint8_t choice = input.Byte() % 3;
  const bool shiftJis = input.Byte() & 1;

  static const SingleByteCodePage singleByte;
  static const ShiftJisCodePage codePage932;
  const CodePage& codePage = shiftJis ? static_cast<const CodePage&>(codePage932) : singleByte;

  // Detection: found when the key opens for reading and the value's data
  // fits its buffer, whatever its type.
  const MemoryRegistry::Snapshot before = registry.Contents();
  SettingsRecord record = DetectSettings(registry, codePage);
  Check(registry.OpenKeyCount() == 0, "detection closes every key");
  CheckSame(registry.Contents(), before, "detection changes nothing");

  std::string standard, blankFrame2, blankFrame1;
  std::u16string lossy2, lossy1;
  for (int row = 0; row < 9; ++row) {
    const Setting& setting = kSettings[row];
    const Layout& layout = layouts[row];
    const std::vector<std::uint8_t> read = AnsiBytes(layout.value);
    const bool found = layout.presence == 2 && !layout.failQuery && read.size() <= (setting.number ? 4u : 256u);
    Check((record.*setting.found != 0) == found, "a setting is found exactly when it can be read");
    Check(record.*setting.found == 0 || record.*setting.found == 1, "a found flag is 0 or 1");
    if (!found) continue;
    if (setting.keeps == Keeps::Standard) standard = TextUpToZero(read);
    if (setting.keeps == Keeps::BlankFrame2) blankFrame2 = TextUpToZero(read), lossy2 = LossyUtf16(layout.value);
    if (setting.keeps == Keeps::BlankFrame1) blankFrame1 = TextUpToZero(read), lossy1 = LossyUtf16(layout.value);
  }
  if (record.m_bNtsc != (standard == "PAL" ? 0 : 1)) {
    Fail("PAL is selected exactly when the common setting says PAL: it says " + Escaped(standard) + ", m_bNtsc is " +
         std::to_string(record.m_bNtsc));
  }
  CheckEqual(record.m_strBlankFrame2, blankFrame2, "the current suite's blank-frame path is kept as read");
  CheckEqual(record.m_strBlankFrame1, blankFrame1, "the first suite's blank-frame path is kept as read");
  Check(record.m_blankFrame2Utf16 == lossy2, "the current suite's path is kept in UTF-16 exactly when bytes lost it");
  Check(record.m_blankFrame1Utf16 == lossy1, "the first suite's path is kept in UTF-16 exactly when bytes lost it");

  // Between opening the dialog and OK, keys may go and the user may choose.
  for (int row = 0; row < 9; ++row) {
    if (layouts[row].deleteBeforeOk) registry.DeleteKey(kSettings[row].key);
  }
  if (deletedParent > 0) registry.DeleteKey(kParents[deletedParent - 1]);
  if (choice == 1) record.m_bNtsc = 1;
  if (choice == 2) record.m_bNtsc = 0;
  const bool ntsc = record.m_bNtsc;

  // Writing: the found settings only, in map order as a switch writes them
  // (its setup-file step comes after the first), a found path derived.
  const ReferenceCodePage referencePage = shiftJis ? ReferenceCodePage::ShiftJis : ReferenceCodePage::SingleByte;
  const std::string derived2 = ReferenceBlankFramePath(blankFrame2, ntsc, referencePage);
  const std::string derived1 = ReferenceBlankFramePath(blankFrame1, ntsc, referencePage);
  const Expectation expected = Applied(registry.Contents(), layouts, record, ntsc, PathWritten(derived2, lossy2, ntsc),
                                       PathWritten(derived1, lossy1, ntsc));

  const SettingsRecord found = record;
  const auto write = [&](int row) {
    if (record.*kSettings[row].found) WriteSetting(registry, record, static_cast<std::size_t>(row), codePage);
  };
  write(0);
  Check(registry.OpenKeyCount() == 0, "no key is open while the setup files are rewritten");
  CheckSame(registry.Contents(), expected.afterFirstRow, "the setup files come right after the driver's setting");
  for (int row = 1; row < 9; ++row) write(row);
  Check(registry.OpenKeyCount() == 0, "writing closes every key");
  CheckSame(registry.Contents(), expected.afterAll, "writing puts the found settings and nothing else");
  CheckEqual(record.m_strBlankFrame2, found.m_strBlankFrame2, "the record keeps the current suite's path as read");
  CheckEqual(record.m_strBlankFrame1, found.m_strBlankFrame1, "the record keeps the first suite's path as read");
  Check(record.m_bNtsc == found.m_bNtsc, "writing keeps the choice");
  for (const Setting& setting : kSettings) {
    Check(record.*setting.found == found.*setting.found, "writing keeps the found flags");
  }
  return 0;
}
