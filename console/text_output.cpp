#include "console/text_output.h"

#include "console/status_words.h"
#include "console/utf8_text.h"
#include "settings/settings_map.h"

namespace vsflip::console {
namespace {

std::string ValueText(std::size_t row, const SettingValue& value, const AnsiToUtf8& toUtf8) {
  if (kSettingsMap[row].kind == ValueKind::Number) return std::to_string(value.number);
  return "\"" + ValueUtf8(value, toUtf8) + "\"";
}

std::string SetupFileText(const SetupFileStatus& file) {
  if (!file.exists) return "not found";
  if (file.tokens.status != FileStatus::Ok) return std::string("cannot be read: ") + Words(file.tokens.status);
  return std::to_string(file.tokens.ntsc) + " \"NTSC\", " + std::to_string(file.tokens.pal) + " \"PAL\" (" +
         Name(file.standard) + "), backup " + (file.backup ? "kept" : "not made yet");
}

std::string StatusVerdict(const StatusReport& report) {
  if (!report.Installed()) return "Telvio is not installed: none of its settings or setup files was found.";
  if (!report.Agree()) return "The parts disagree.";
  const PartStandard agreed = report.Agreed();
  if (agreed == PartStandard::None) return "The parts agree, but none of them names a standard.";
  return std::string("All parts agree: ") + Name(agreed) + ".";
}

std::string ResultText(const PartResult& result, bool ntsc) {
  switch (result.outcome) {
    case PartOutcome::Switched: return std::string("switched to ") + (ntsc ? "NTSC" : "PAL");
    case PartOutcome::Already: return std::string("already ") + (ntsc ? "NTSC" : "PAL");
    case PartOutcome::NotFound: return "not found";
    case PartOutcome::Failed: return "FAILED: " + result.reason;
  }
  return "?";
}

}  // namespace

std::string SettingName(std::size_t row) {
  return std::string("HKLM\\") + kSettingsMap[row].keyPath + " [" + kSettingsMap[row].valueName + "]";
}

std::string UsageText() {
  return "vsflipcmd: switches Telvio and its DV recorder's driver between NTSC and PAL, for scripts.\n"
         "\n"
         "Usage:\n"
         "  vsflipcmd status [--json]\n"
         "      Shows each setting and setup file and the standard it is on. Reads only.\n"
         "  vsflipcmd set ntsc|pal [--restart] [--json]\n"
         "      Switches every setting and setup file, as the dialog's OK does. Needs\n"
         "      administrator rights. --restart restarts Windows, only after a complete switch.\n"
         "  vsflipcmd /?\n"
         "\n"
         "Options are written /name or --name, in any letter case. --json prints one JSON\n"
         "document instead of text. All output is UTF-8 unless it goes to a console window.\n"
         "\n"
         "Exit codes:\n"
         "  0  done: set switched every part; status found all parts agree\n"
         "  1  set switched some parts only\n"
         "  2  status found parts that disagree, or a setup file it cannot read\n"
         "  3  Telvio is not installed (status: no setting or setup file found at all)\n"
         "  4  set: access refused (not started as an administrator); nothing was changed\n"
         "  5  usage error: an unknown command or option\n";
}

std::string StatusText(const StatusReport& report, const AnsiToUtf8& toUtf8) {
  std::string text = "Settings:\n";
  for (std::size_t i = 0; i < report.settings.size(); ++i) {
    const SettingStatus& setting = report.settings[i];
    text += "  " + SettingName(i) + ": ";
    text += setting.value.found ? ValueText(i, setting.value, toUtf8) + " (" + Name(setting.standard) + ")" : "not found";
    text += "\n";
  }
  text += "Setup files:\n";
  if (report.setupFiles.empty()) text += "  the Windows directory is not known\n";
  for (const SetupFileStatus& file : report.setupFiles) text += "  " + toUtf8(file.path) + ": " + SetupFileText(file) + "\n";
  return text + StatusVerdict(report) + "\n";
}

std::string SetText(const SetReport& report, const AnsiToUtf8& toUtf8) {
  if (report.access != RegStatus::Ok) return std::string(AccessRefusedText()) + "\n";
  const char* standard = report.ntsc ? "NTSC" : "PAL";
  std::string text;
  for (std::size_t i = 0; i < report.settings.size(); ++i) {
    text += "  " + SettingName(i) + ": " + ResultText(report.settings[i], report.ntsc) + "\n";
  }
  for (const SetupFileResult& file : report.setupFiles) {
    text += "  " + toUtf8(file.path) + ": " + ResultText(file.result, report.ntsc) + "\n";
  }
  text += report.complete ? std::string("Switched to ") + standard + ".\n"
                          : std::string("Partly switched to ") + standard + ": the parts marked FAILED were left as they were.\n";
  if (report.restart) text += "Restarting Windows.\n";
  if (report.restartAsked && !report.restart) text += "Windows is not restarted: the switch is not complete.\n";
  return text;
}

}  // namespace vsflip::console
