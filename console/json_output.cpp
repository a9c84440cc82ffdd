#include "console/json_output.h"

#include "console/json_writer.h"
#include "console/program_version.h"
#include "console/text_output.h"
#include "console/utf8_text.h"
#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip::console {
namespace {

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Switched: return "switched";
    case Outcome::Already: return "already";
    case Outcome::NotFound: return "not found";
    case Outcome::Failed: return "failed";
  }
  return "?";
}

Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

Json Setting(std::size_t row) {
  return Json::Object(
      {{"name", SettingName(row)}, {"key", kSettingsMap[row].keyPath}, {"value", kSettingsMap[row].valueName}});
}

Json StandardOrNull(PartStandard standard) {
  return standard == PartStandard::None ? Json() : Json(StandardWords(standard));
}

std::string Dump(const Json& document) {
  return document.Dump() + "\n";
}

}  // namespace

std::string StatusJson(const PartsReading& reading, const AnsiToUtf8& toUtf8) {
  Json settings = Json::Array();
  for (std::size_t i = 0; i < reading.settings.size(); ++i) {
    const SettingValue& value = reading.settings[i];
    Json entry = Setting(i);
    entry["found"] = value.found;
    entry["data"] = !value.found                                ? Json()
                    : kSettingsMap[i].kind == ValueKind::Number ? Json(value.number)
                                                                : Json(ValueUtf8(value, toUtf8));
    entry["standard"] = value.found ? Json(StandardWords(reading.settingStandards[i])) : Json();
    settings.push_back(entry);
  }
  Json setupFiles = Json::Array();
  for (const SetupFileReading& file : reading.setupFiles) {
    const bool read = file.exists && file.tokens.status == FileStatus::Ok;
    setupFiles.push_back(Json::Object({
        {"path", toUtf8(file.path)},
        {"exists", file.exists},
        {"readError", file.exists && !read ? Json(StatusWords(file.tokens.status)) : Json()},
        {"ntscTokens", read ? Json(file.tokens.ntsc) : Json()},
        {"palTokens", read ? Json(file.tokens.pal) : Json()},
        {"backup", file.exists ? Json(file.backup) : Json()},
        {"standard", file.exists ? Json(StandardWords(file.standard)) : Json()},
    }));
  }
  return Dump(Json::Object({
      {"command", "status"},
      {"version", kProgramVersion},
      {"error", reading.Installed() ? Json() : Json(NothingFoundText())},
      {"settings", settings},
      {"setupFiles", setupFiles},
      {"installed", reading.Installed()},
      {"agree", reading.Agree()},
      {"standard", StandardOrNull(reading.Agreed())},
      {"exitCode", static_cast<int>(StatusExit(reading))},
  }));
}

std::string TestJson(const TestReport& report, bool detect, const AnsiToUtf8& toUtf8) {
  Json partsOff = Json::Array();
  for (std::size_t row : report.settingsOff) {
    Json entry = Setting(row);
    entry["standard"] = StandardWords(report.reading.settingStandards[row]);
    partsOff.push_back(entry);
  }
  for (std::size_t i : report.filesOff) {
    const SetupFileReading& file = report.reading.setupFiles[i];
    partsOff.push_back(Json::Object(
        {{"name", SetupFileName(file.path)}, {"path", toUtf8(file.path)}, {"standard", StandardWords(file.standard)}}));
  }
  return Dump(Json::Object({
      {"command", "test"},
      {"version", kProgramVersion},
      {"standard", StandardName(report.ntsc)},
      {"detect", detect},
      {"error", report.reading.Installed() ? Json() : Json(NothingFoundText())},
      {"installed", report.reading.Installed()},
      {"onStandard", report.OnStandard()},
      {"partsOff", partsOff},
      {"exitCode", static_cast<int>(report.Exit(detect))},
  }));
}

std::string SetJson(const SetReport& report, bool msiExitCodes, const AnsiToUtf8& toUtf8) {
  Json settings = Json::Array();
  Json setupFiles = Json::Array();
  const SwitchResult& result = report.result;
  for (const PartResult& part : result.parts) {
    Json entry = part.IsSetting() ? Setting(part.row) : Json::Object({{"path", toUtf8(part.path)}});
    entry["outcome"] = OutcomeName(part.outcome);
    entry["reason"] = TextOrNull(part.reason);
    (part.IsSetting() ? settings : setupFiles).push_back(entry);
  }
  return Dump(Json::Object({
      {"command", "set"},
      {"version", kProgramVersion},
      {"standard", StandardName(result.ntsc)},
      {"error", TextOrNull(SetError(report))},
      {"settings", settings},
      {"setupFiles", setupFiles},
      {"installed", result.end != SwitchEnd::NotInstalled},
      {"complete", result.Complete()},
      {"changed", result.Changed()},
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
