#include "console/text_output.h"

#include "console/control_characters.h"
#include "console/program_version.h"
#include "console/utf8_text.h"
#include "settings/settings_map.h"
#include "switching/status_words.h"

namespace vsflip::console {
namespace {

std::string ValueText(std::size_t row, const SettingValue& value, const AnsiToUtf8& toUtf8) {
  if (kSettingsMap[row].kind == ValueKind::Number) return std::to_string(value.number);
  return "\"" + EscapeControlCharacters(ValueUtf8(value, toUtf8)) + "\"";
}

std::string SetupFileText(const SetupFileStatus& file) {
  if (!file.exists) return "not found";
  if (file.tokens.status != FileStatus::Ok) return std::string("cannot be read: ") + Words(file.tokens.status);
  return std::to_string(file.tokens.ntsc) + " \"NTSC\", " + std::to_string(file.tokens.pal) + " \"PAL\" (" +
         Name(file.standard) + "), backup " + (file.backup ? "kept" : "not made yet");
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

std::string StatusVerdict(const StatusReport& report) {
  if (!report.Installed()) return NothingFoundText();
  if (!report.Agree()) return "The parts disagree.";
  const PartStandard agreed = report.Agreed();
  if (agreed == PartStandard::None) return "The parts agree, but none of them names a standard.";
  return std::string("All parts agree: ") + Name(agreed) + ".";
}

}  // namespace

std::string VersionText() { return std::string("vsflipcmd ") + kProgramVersion + "\n"; }

std::string UsageText() {
  return "vsflipcmd " + std::string(kProgramVersion) +
         ": switches Telvio and its DV recorder's driver between NTSC and PAL, for scripts.\n"
         "\n"
         "Usage:\n"
         "  vsflipcmd status [--json]\n"
         "      Shows each setting and setup file and the standard it is on. Reads only.\n"
         "  vsflipcmd test ntsc|pal [--detect] [--json]\n"
         "      Tells whether every setting and setup file found is on that standard, and\n"
         "      names each one that is not. Reads only. --detect: exit code 0 always; one\n"
         "      line when on the standard, nothing otherwise (a detection rule's form; not\n"
         "      with --json, whose document would always read as detected).\n"
         "  vsflipcmd set ntsc|pal [--restart [--restart-delay SECONDS] [--force-apps-closed]]\n"
         "                [--msi-exit-codes] [--json]\n"
         "      Does nothing where test passes. Otherwise switches every setting and setup\n"
         "      file as the dialog's OK does; needs administrator rights. --restart asks\n"
         "      Windows to restart after a complete switch, SECONDS (0 to 600, default 0)\n"
         "      after asking; programs with unsaved work may hold it up unless\n"
         "      --force-apps-closed, which closes them without saving.\n"
         "      --msi-exit-codes: exit 3010 (restart needed, or refused) or 1641 (restart\n"
         "      asked and accepted) after a switch, 0 when nothing changed.\n"
         "  vsflipcmd --version [--json]\n"
         "      Prints vsflipcmd and its version.\n"
         "  vsflipcmd /?\n"
         "\n"
         "Options are written /name or --name, in any letter case. --json prints one JSON\n"
         "document instead of text, errors included, each with vsflipcmd's version. All\n"
         "output is UTF-8 unless it goes to a console window.\n"
         "\n"
         "Exit codes:\n"
         "  0  done: set switched every part or found them there; status found all parts\n"
         "     agree; test found every part on the standard\n"
         "  1  set switched some parts only; test found a part not on the standard\n"
         "  2  status found parts that disagree, or a setup file it cannot read\n"
         "  3  Telvio is not installed: its common key was not found (status, test, set)\n"
         "  4  set: access refused; start vsflipcmd as an administrator. Nothing was changed\n"
         "  5  usage error: an unknown command or option\n"
         "  6  set --restart: switched, but Windows refused the restart (3010 with\n"
         "     --msi-exit-codes)\n"
         "  7  out of memory (set exits 1 then: its switch may be partly made)\n"
         "  8  set: another switch or program held the switch lock; nothing was changed\n"
         "  3010, 1641  set --msi-exit-codes: switched; restart needed, restart asked and\n"
         "     accepted\n";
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
  for (const SetupFileStatus& file : report.setupFiles) {
    text += "  " + EscapeControlCharacters(toUtf8(file.path)) + ": " + SetupFileText(file) + "\n";
  }
  return text + StatusVerdict(report) + "\n";
}

std::string SetError(const SetReport& report) {
  if (report.access == RegStatus::NotFound) return NotInstalledText();
  if (report.Blocked()) return AnotherSwitchText(report.lock);
  if (report.Refused()) return AccessRefusedText();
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

const char* NothingFoundText() {
  return "Telvio is not installed: its common key HKLM\\SOFTWARE\\Orvane Corporation\\Telvio\\2.0\\Common "
         "(32-bit view) was not found.";
}

std::string TestText(const TestReport& report, bool detect, const AnsiToUtf8& toUtf8) {
  const std::string standard = StandardName(report.ntsc);
  if (report.OnStandard()) return "On " + standard + ": every setting and setup file found is on " + standard + ".\n";
  if (detect) return {};
  if (!report.status.Installed()) return std::string(NothingFoundText()) + "\n";
  std::string text = "Not on " + standard + ":\n";
  for (std::size_t row : report.settingsOff) {
    const SettingStatus& setting = report.status.settings[row];
    const std::string held = kSettingsMap[row].kind == ValueKind::Number
                                 ? std::to_string(setting.value.number)
                                 : "\"" + EscapeControlCharacters(Shortened(ValueUtf8(setting.value, toUtf8))) + "\"";
    text += "  " + SettingName(row) + ": " + held + " (" + Name(setting.standard) + ")\n";
  }
  for (std::size_t i : report.filesOff) {
    const SetupFileStatus& file = report.status.setupFiles[i];
    text += "  " + EscapeControlCharacters(FileNameOf(file.path)) + ": " + SetupFileText(file) + "\n";
  }
  return text;
}

std::string SetText(const SetReport& report, const AnsiToUtf8& toUtf8) {
  const std::string standard = StandardName(report.ntsc);
  if (report.Refused()) return SetError(report) + "\n";
  if (report.nothingToDo) return "Already on " + standard + "; nothing changed.\n";
  std::string text;
  for (std::size_t i = 0; i < report.parts.settings.size(); ++i) {
    text += "  " + SettingName(i) + ": " + ResultText(report.parts.settings[i], report.ntsc) + "\n";
  }
  for (const SetupFileResult& file : report.parts.setupFiles) {
    text += "  " + EscapeControlCharacters(toUtf8(file.path)) + ": " + ResultText(file.result, report.ntsc) + "\n";
  }
  if (!report.Complete()) {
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
