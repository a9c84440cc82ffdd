#pragma once
// A switch through the real dialog, the PAL suite and setup files the switch
// cases start from, and what a switch makes of them.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/end_session_watch.h"
#include "tests/e2e/registry_snapshot.h"
#include "tests/e2e/tool_test.h"

namespace vsflip::e2e {

using Values = std::map<std::string, StoredValue>;
using Files = std::map<std::string, std::string>;

/// "key path\\value name", as ReadValues keys a value.
std::string Setting(const char* keyPath, const char* valueName);

/// A suite set to PAL with every setting present. Row 5's path names a file
/// of its own, which a switch replaces by the standard's.
void LayOutPalSuite();

/// Every value of the suite and the driver after a switch of that suite:
/// each setting in its own type, and VideoMode beside row 5's path.
Values SwitchedSuite(bool ntsc);

/// Every value under the suite's and the driver's roots.
Values SuiteValues();

/// Setup file `number` (1 to 3) before any switch. Each is told apart by its
/// first line, so a mix-up between them shows; one line ends in a lone LF,
/// the last has no line end, and look-alikes of the tokens stay as they are.
std::string OriginalSetupText(std::size_t number);
/// The same file after a switch to the standard of `token` ("\"PAL\"").
std::string RewrittenSetupText(std::size_t number, const std::string& token);
/// The same file after a switch to the standard `ntsc` selects.
std::string SwitchedSetupText(std::size_t number, bool ntsc);

void LayOutOriginalSetupFiles();

/// The setup files and everything beside them after a switch: each
/// rewritten, its backup still the original, no temporary file left.
Files SwitchedSetupFiles(bool ntsc);

/// The lines of the warning after an incomplete switch, one a part not
/// switched, as "INF\\ORVANEDVCR.INF: read-only".
using WarnedParts = std::vector<std::string>;

class SwitchingTest : public ToolTest {
 protected:
  /// One run: the dialog opens with `shownButton` checked, `chosenButton` is
  /// clicked, `beforeOk` runs, then OK. Without `warned` no warning may come
  /// after OK; with it, a warning may, and the parts it names go there
  /// (nothing when none came). The restart question is checked, `whileAsked`
  /// runs while it is open, and it is answered No; the program must then end
  /// at once, with nothing restarted.
  void Switch(int shownButton, int chosenButton, const std::function<void()>& whileAsked = {},
              const std::function<void()>& beforeOk = {}, WarnedParts* warned = nullptr);

  /// Opens `run`'s dialog, chooses NTSC and presses OK, as the cases that
  /// watch a switch under way begin; the dialog, or null when a step failed.
  HWND PressOkOnNtsc(const ToolRun& run);

  /// A setup file's line in the warning, with the module's reason `reasonId`.
  std::string WarnedPart(const std::string& path, UINT reasonId) const;

  EndSessionWatch m_endSessionWatch;
};

}  // namespace vsflip::e2e
