#include "console/json_output.h"

#include "console/json_writer.h"
#include "console/program_version.h"
#include "console/text_output.h"
#include "console/utf8_text.h"
#include "settings/settings_map.h"
#include "switching/status_words.h"

namespace vsflip::console {
namespace {

const char* OutcomeName(PartOutcome outcome) {
  switch (outcome) {
    case PartOutcome::Switched: return "switched";
    case PartOutcome::Already: return "already";
    case PartOutcome::NotFound: return "not found";
    case PartOutcome::Failed: return "failed";
  }
  return "?";
}

Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

Json Setting(std::size_t row) {
  return Json::Object(
      {{"name", SettingName(row)}, {"key", kSettingsMap[row].keyPath}, {"value", kSettingsMap[row].valueName}});
}

Json StandardOrNull(PartStandard standard) { return standard == PartStandard::None ? Json() : Json(Name(standard)); }

std::string Dump(const Json& document) {
  return document.Dump() + "\n";
}

}  // namespace

std::string StatusJson(const StatusReport& report, const AnsiToUtf8& toUtf8) {
  Json settings = Json::Array();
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
  Json setupFiles = Json::Array();
  for (const SetupFileStatus& file : report.setupFiles) {
    const bool read = file.exists && file.tokens.status == FileStatus::Ok;
    setupFiles.push_back(Json::Object({
        {"path", toUtf8(file.path)},
        {"exists", file.exists},
        {"readError", file.exists && !read ? Json(Words(file.tokens.status)) : Json()},
        {"ntscTokens", read ? Json(file.tokens.ntsc) : Json()},
        {"palTokens", read ? Json(file.tokens.pal) : Json()},
        {"backup", file.exists ? Json(file.backup) : Json()},
        {"standard", file.exists ? Json(Name(file.standard)) : Json()},
    }));
  }
  return Dump(Json::Object({
      {"command", "status"},
      {"version", kProgramVersion},
      {"error", report.Installed() ? Json() : Json(NothingFoundText())},
      {"settings", settings},
      {"setupFiles", setupFiles},
      {"installed", report.Installed()},
      {"agree", report.Agree()},
      {"standard", StandardOrNull(report.Agreed())},
      {"exitCode", static_cast<int>(report.Exit())},
  }));
}

std::string TestJson(const TestReport& report, bool detect, const AnsiToUtf8& toUtf8) {
  Json partsOff = Json::Array();
  for (std::size_t row : report.settingsOff) {
    Json entry = Setting(row);
    entry["standard"] = Name(report.status.settings[row].standard);
    partsOff.push_back(entry);
  }
  for (std::size_t i : report.filesOff) {
    const SetupFileStatus& file = report.status.setupFiles[i];
    partsOff.push_back(Json::Object({{"name", FileNameOf(file.path)}, {"path", toUtf8(file.path)}, {"standard", Name(file.standard)}}));
  }
  return Dump(Json::Object({
      {"command", "test"},
      {"version", kProgramVersion},
      {"standard", StandardName(report.ntsc)},
      {"detect", detect},
      {"error", report.status.Installed() ? Json() : Json(NothingFoundText())},
      {"installed", report.status.Installed()},
      {"onStandard", report.OnStandard()},
      {"partsOff", partsOff},
      {"exitCode", static_cast<int>(report.Exit(detect))},
  }));
}

std::string SetJson(const SetReport& report, bool msiExitCodes, const AnsiToUtf8& toUtf8) {
  Json settings = Json::Array();
  Json setupFiles = Json::Array();
  const auto result = [](Json entry, const PartResult& part) {
    entry["outcome"] = OutcomeName(part.outcome);
    entry["reason"] = TextOrNull(part.reason);
    return entry;
  };
  if (!report.Refused()) {
    for (std::size_t i = 0; i < report.parts.settings.size(); ++i) {
      settings.push_back(result(Setting(i), report.parts.settings[i]));
    }
    for (const SetupFileResult& file : report.parts.setupFiles) {
      setupFiles.push_back(result(Json::Object({{"path", toUtf8(file.path)}}), file.result));
    }
  }
  return Dump(Json::Object({
      {"command", "set"},
      {"version", kProgramVersion},
      {"standard", StandardName(report.ntsc)},
      {"error", TextOrNull(SetError(report))},
      {"settings", settings},
      {"setupFiles", setupFiles},
      {"installed", report.Installed()},
      {"complete", report.Complete()},
      {"changed", report.Changed()},
      {"restartRequired", report.RestartRequired()},
      {"restartStarted", report.restartStarted},
      {"restartError", report.restartError != 0 ? Json(report.restartError) : Json()},
      {"exitCode", static_cast<int>(report.Exit(msiExitCodes))},
  }));
}

std::string HelpJson() {
  return Dump(Json::Object(
      {{"command", "help"}, {"version", kProgramVersion}, {"error", nullptr}, {"usage", UsageText()}, {"exitCode", 0}}));
}

std::string VersionJson() {
  return Dump(Json::Object({{"command", "version"}, {"version", kProgramVersion}, {"error", nullptr}, {"exitCode", 0}}));
}

std::string ErrorJson(const char* command, const std::string& error, ExitCode exit) {
  return Dump(Json::Object({{"command", command ? Json(command) : Json()},
                            {"version", kProgramVersion},
                            {"error", error},
                            {"exitCode", static_cast<int>(exit)}}));
}

}  // namespace vsflip::console
