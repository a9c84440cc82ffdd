#include "console/text_output.h"

#include "console/program_version.h"
#include "console/utf8_text.h"
#include "settings/settings_map.h"
#include "settings/standard.h"

namespace vsflip::console {
namespace {

std::string SetupFileText(const SetupFileReading& file) {
  if (!file.exists) return "not found";
  if (file.tokens.status != FileStatus::Ok) return std::string("cannot be read: ") + StatusWords(file.tokens.status);
  return std::to_string(file.tokens.ntsc) + " \"NTSC\", " + std::to_string(file.tokens.pal) + " \"PAL\" (" +
         StandardWords(file.standard) + "), backup " + (file.backup ? "kept" : "not made yet");
}

// A setting's text cut to keep `test`'s lines short; a blank-frame path may
// run to 255 bytes. Cut between UTF-8 characters only.
std::string Shortened(const std::string& text) {
  constexpr std::size_t kMost = 80;
  if (text.size() <= kMost) return text;
  std::size_t cut = kMost - 3;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

// `shortened`: a text cut as `test`'s lines are.
std::string SettingLine(const PartsReading& reading, std::size_t row, const AnsiToUtf8& toUtf8, bool shortened) {
  const SettingValue& value = reading.settings[row];
  const std::string name = "  " + SettingName(row) + ": ";
  if (!value.found) return name + "not found\n";
  std::string held = std::to_string(value.number);
  if (kSettingsMap[row].kind == ValueKind::Text) {
    const std::string text = ValueUtf8(value, toUtf8);
    held = "\"" + EscapeControlCharacters(shortened ? Shortened(text) : text) + "\"";
  }
  return name + held + " (" + StandardWords(reading.settingStandards[row]) + ")\n";
}

std::string StatusVerdict(const PartsReading& reading) {
  if (!reading.Installed()) return NothingFoundText();
  if (!reading.Agree()) return "The parts disagree.";
  const PartStandard agreed = reading.Agreed();
  if (agreed == PartStandard::None) return "The parts agree, but none of them names a standard.";
  return std::string("All parts agree: ") + StandardWords(agreed) + ".";
}

}  // namespace

std::string UsageErrorText(const std::string& error) {
  return "vsflipcmd: " + error + ". Type \"vsflipcmd /?\" for the usage.\n";
}

std::string VersionText() { return std::string("vsflipcmd ") + kProgramVersion + "\n"; }

// Written as Windows' own tools write their help: within 79 columns, so that
// no line wraps in a default console; {a | b} one of them, <name> a value,
// [...] optional.
std::string UsageText() {
  return "vsflipcmd " + std::string(kProgramVersion) +
         ": switches Telvio and its DV recorder's driver\n"
         "between NTSC and PAL, for scripts.\n"
         "\n"
         "Syntax:\n"
         "  vsflipcmd status [/json]\n"
         "  vsflipcmd test {ntsc | pal} [/detect | /json]\n"
         "  vsflipcmd set {ntsc | pal} [/restart [/restart-delay <seconds>]\n"
         "                [/force-apps-closed]] [/msi-exit-codes] [/json]\n"
         "  vsflipcmd /version [/json]\n"
         "  vsflipcmd /?\n"
         "\n"
         "Commands:\n"
         "  status  Shows each setting and setup file and the standard it is on.\n"
         "          Reads only.\n"
         "  test    Tells whether every setting and setup file found is on the\n"
         "          standard, and names each one that is not. Reads only.\n"
         "  set     Switches every setting and setup file to the standard, as the\n"
         "          dialog's OK does; needs administrator rights. Does nothing\n"
         "          where test passes.\n"
         "\n"
         "Options:\n"
         "  /json                     One JSON document instead of text, errors\n"
         "                            included, with vsflipcmd's version.\n"
         "  /detect                   test: exit code 0 always; one line when on the\n"
         "                            standard, nothing otherwise (the form of a\n"
         "                            detection rule).\n"
         "  /restart                  set: asks Windows to restart after a complete\n"
         "                            switch that changed something.\n"
         "  /restart-delay <seconds>  The restart comes 0 to 600 seconds after it is\n"
         "                            asked (default 0).\n"
         "  /force-apps-closed        Programs with unsaved work are closed without\n"
         "                            saving rather than holding the restart up.\n"
         "  /msi-exit-codes           set: exit code 3010 or 1641 after a switch that\n"
         "                            changed something, 0 when nothing changed.\n"
         "  /version                  Prints vsflipcmd and its version.\n"
         "  /?                        Prints this help.\n"
         "\n"
         "Options may also be written --name (--json), in any letter case. Output is\n"
         "UTF-8 unless it goes to a console window.\n"
         "\n"
         "Exit codes:\n"
         "  0     done: set switched every part or found it there; status found all\n"
         "        parts agree; test found every part on the standard\n"
         "  1     set switched some parts only; test found a part off the standard\n"
         "  2     status found parts that disagree, or a setup file it cannot read\n"
         "  3     Telvio is not installed: its common key was not found\n"
         "  4     set: access refused; start vsflipcmd as an administrator. Nothing\n"
         "        was changed\n"
         "  5     usage error: an unknown command or option\n"
         "  6     set /restart: switched, but Windows refused the restart, or a\n"
         "        shutdown was already under way\n"
         "  7     out of memory; nothing was changed (set exits 1 instead: its\n"
         "        switch may be partly made)\n"
         "  8     set: another switch or program held the switch lock; nothing was\n"
         "        changed\n"
         "  3010  set /msi-exit-codes: switched; a restart finishes the switch (also\n"
         "        when Windows refused /restart)\n"
         "  1641  set /msi-exit-codes /restart: switched; Windows accepted the\n"
         "        restart\n"
         "  0xC000013A\n"
         "        set was interrupted (Ctrl+C, console closed, log-off): the switch\n"
         "        was finished and reported first; no restart was asked\n"
         "\n"
         "Examples:\n"
         "  vsflipcmd status\n"
         "  vsflipcmd test pal /detect\n"
         "  vsflipcmd set pal /msi-exit-codes\n"
         "  vsflipcmd set ntsc /restart /restart-delay 600 /json\n";
}

std::string StatusText(const PartsReading& reading, const AnsiToUtf8& toUtf8) {
  std::string text = "Settings:\n";
  for (std::size_t i = 0; i < reading.settings.size(); ++i) text += SettingLine(reading, i, toUtf8, false);
  text += "Setup files:\n";
  if (reading.setupFiles.empty()) text += "  the Windows directory is not known\n";
  for (const SetupFileReading& file : reading.setupFiles) {
    text += "  " + EscapeControlCharacters(toUtf8(file.path)) + ": " + SetupFileText(file) + "\n";
  }
  return text + StatusVerdict(reading) + "\n";
}

std::string SetError(const SetReport& report) {
  if (report.result.Refused()) return RefusalText(report.result);
  if (report.restartError == kRestartCancelled) {
    return "The restart was not asked for: vsflipcmd was interrupted; restart Windows yourself to finish the switch.";
  }
  if (report.restartError == kShutdownInProgress) {
    return "A shutdown or restart of Windows was already under way (error 1115): it finishes the switch only if "
           "it restarts Windows; should it shut Windows down or be called off, restart Windows yourself to finish "
           "the switch.";
  }
  if (report.restartError != 0) {
    return "Windows refused the restart (error " + std::to_string(report.restartError) +
           "); restart it yourself to finish the switch.";
  }
  return {};
}

std::string TestText(const TestReport& report, bool detect, const AnsiToUtf8& toUtf8) {
  const std::string standard = StandardName(report.ntsc);
  if (report.OnStandard()) return "On " + standard + ": every setting and setup file found is on " + standard + ".\n";
  if (detect) return {};
  if (!report.reading.Installed()) return std::string(NothingFoundText()) + "\n";
  std::string text = "Not on " + standard + ":\n";
  for (std::size_t row : report.settingsOff) text += SettingLine(report.reading, row, toUtf8, true);
  for (std::size_t i : report.filesOff) {
    const SetupFileReading& file = report.reading.setupFiles[i];
    text += "  " + EscapeControlCharacters(SetupFileName(file.path)) + ": " + SetupFileText(file) + "\n";
  }
  return text;
}

std::string SetText(const SetReport& report, const AnsiToUtf8& toUtf8) {
  const SwitchResult& result = report.result;
  const std::string standard = StandardName(result.ntsc);
  if (result.Refused()) return SetError(report) + "\n";
  if (result.end == SwitchEnd::NothingToDo) return "Already on " + standard + "; nothing changed.\n";
  std::string text;
  for (const PartResult& part : result.parts) {
    text += "  " + (part.IsSetting() ? SettingName(part.row) : EscapeControlCharacters(toUtf8(part.path))) + ": " +
            OutcomeText(part, result.ntsc) + "\n";
  }
  if (!result.Complete()) {
    text += "Partly switched to " + standard + ": the parts marked FAILED were left as they were.\n";
    if (report.restartAsked) text += "Windows is not restarted: the switch is not complete.\n";
    return text;
  }
  text += "Switched to " + standard + ".\n";
  if (report.restartStarted) {
    text += report.restartDelay == 0 ? std::string("Windows restarts now.\n")
                                     : "Windows restarts in " + std::to_string(report.restartDelay) + " seconds.\n";
  }
  if (report.restartError != 0) text += SetError(report) + "\n";
  if (!report.restartAsked) text += "Restart Windows to finish the switch.\n";
  return text;
}

}  // namespace vsflip::console
