#include "console/json_output.h"

#include <nlohmann/json.hpp>

#include "console/status_words.h"
#include "console/text_output.h"
#include "console/utf8_text.h"
#include "settings/settings_map.h"

namespace vsflip::console {
namespace {

// Members in the order written, for people who read the document too.
using Json = nlohmann::ordered_json;

const char* OutcomeName(PartOutcome outcome) {
  switch (outcome) {
    case PartOutcome::Switched: return "switched";
    case PartOutcome::Already: return "already";
    case PartOutcome::NotFound: return "not found";
    case PartOutcome::Failed: return "failed";
  }
  return "?";
}

Json Setting(std::size_t row) {
  return Json{{"name", SettingName(row)}, {"key", kSettingsMap[row].keyPath}, {"value", kSettingsMap[row].valueName}};
}

Json StandardOrNull(PartStandard standard) { return standard == PartStandard::None ? Json() : Json(Name(standard)); }

std::string Dump(const Json& document) {
  // A byte that is no UTF-8 is replaced rather than thrown about.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

std::string StatusJson(const StatusReport& report, const AnsiToUtf8& toUtf8) {
  Json settings = Json::array();
  for (std::size_t i = 0; i < report.settings.size(); ++i) {
    const SettingStatus& setting = report.settings[i];
    Json entry = Setting(i);
    entry["found"] = setting.value.found;
    entry["data"] = !setting.value.found                             ? Json()
                    : kSettingsMap[i].kind == ValueKind::Number ? Json(setting.value.number)
                                                                : Json(ValueUtf8(setting.value, toUtf8));
    entry["standard"] = setting.value.found ? Json(Name(setting.standard)) : Json();
    settings.push_back(entry);
  }
  Json setupFiles = Json::array();
  for (const SetupFileStatus& file : report.setupFiles) {
    const bool read = file.exists && file.tokens.status == FileStatus::Ok;
    setupFiles.push_back(Json{
        {"path", toUtf8(file.path)},
        {"exists", file.exists},
        {"readError", file.exists && !read ? Json(Words(file.tokens.status)) : Json()},
        {"ntscTokens", read ? Json(file.tokens.ntsc) : Json()},
        {"palTokens", read ? Json(file.tokens.pal) : Json()},
        {"backup", file.exists ? Json(file.backup) : Json()},
        {"standard", file.exists ? Json(Name(file.standard)) : Json()},
    });
  }
  return Dump(Json{
      {"command", "status"},
      {"settings", settings},
      {"setupFiles", setupFiles},
      {"installed", report.Installed()},
      {"agree", report.Agree()},
      {"standard", StandardOrNull(report.Agreed())},
      {"exitCode", static_cast<int>(report.Exit())},
  });
}

std::string SetJson(const SetReport& report, const AnsiToUtf8& toUtf8) {
  const bool refused = report.access != RegStatus::Ok;
  Json settings = Json::array();
  Json setupFiles = Json::array();
  const auto result = [](Json entry, const PartResult& part) {
    entry["outcome"] = OutcomeName(part.outcome);
    entry["reason"] = part.reason.empty() ? Json() : Json(part.reason);
    return entry;
  };
  if (!refused) {
    for (std::size_t i = 0; i < report.settings.size(); ++i) settings.push_back(result(Setting(i), report.settings[i]));
    for (const SetupFileResult& file : report.setupFiles) {
      setupFiles.push_back(result(Json{{"path", toUtf8(file.path)}}, file.result));
    }
  }
  return Dump(Json{
      {"command", "set"},
      {"standard", report.ntsc ? "NTSC" : "PAL"},
      {"error", refused ? Json(AccessRefusedText()) : Json()},
      {"settings", settings},
      {"setupFiles", setupFiles},
      {"complete", !refused && report.complete},
      {"restart", report.restart},
      {"exitCode", static_cast<int>(report.Exit())},
  });
}

}  // namespace vsflip::console
