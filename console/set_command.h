#pragma once
// `set ntsc` / `set pal`: the switch the dialog's OK makes, after the same
// access check, with what became of each part.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "console/exit_code.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/registry.h"

namespace vsflip::console {

enum class PartOutcome {
  Switched,
  Already,   // it was on the standard before the switch, and was written again
  NotFound,  // not there, so left alone
  Failed,
};

struct PartResult {
  PartOutcome outcome = PartOutcome::NotFound;
  std::string reason;  // of a failure, in words
};

struct SetupFileResult {
  std::string path;
  PartResult result;
};

struct SetReport {
  bool ntsc = false;
  RegStatus access = RegStatus::Ok;  // not Ok: refused, nothing written
  std::array<PartResult, 9> settings{};     // in the order of the settings map
  std::vector<SetupFileResult> setupFiles;  // empty when the Windows directory is not known
  bool complete = false;
  bool restartAsked = false;
  bool restart = false;  // the caller is to restart Windows now

  ExitCode Exit() const;
};

/// Checks full access to the suite's common key; only then detects the
/// settings and switches them to the standard `ntsc` selects, exactly as the
/// dialog's OK does. `restart` is kept only for a complete switch.
/// `switchStarting`, when given, is called just before the first write, and
/// not at all when access is refused: from then on the caller keeps the
/// process from being ended until the report is out (Ctrl+C).
SetReport RunSet(Registry& registry, FileSystem& files, const CodePage& codePage, bool ntsc, bool restart,
                 const std::function<void()>& switchStarting = {});

/// The one line for a refused switch: it names both causes.
const char* AccessRefusedText();

}  // namespace vsflip::console
