#pragma once
// The switch's record in Windows' Application log, under the source "vsflip",
// and the registration that lets Event Viewer show its text:
// HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\vsflip names
// the file holding the message table (either program carries it).

#include "platform/event_log.h"

namespace vsflip {

/// The source's name in the Application log.
inline constexpr wchar_t kEventSourceName[] = L"vsflip";

/// Registers the running program as the source's message file when the
/// registration is missing, names no existing file, or names a file outside
/// the Program Files folders (which only administrators change), and only
/// when the program itself runs from one of them; a copy run from anywhere
/// else leaves the registration as it is. A registration naming an existing
/// file, each of its files under Program Files, is left as it is. Writing it
/// needs an elevated process. False when the registration is not one to keep
/// and was not written (a copy elsewhere, or the write refused); events are
/// still reported then, each with its text, which Event Viewer shows after
/// its note that the description was not found.
bool RegisterEventSourceWhereNeeded();

class Win32EventLog : public EventLog {
 public:
  /// Registers the source first where that is needed and allowed (see
  /// RegisterEventSourceWhereNeeded), then reports one event of the level's
  /// type and ID whose one insertion string is the text. Never throws.
  bool Report(EventLevel level, const std::string& utf8Text) override;
};

}  // namespace vsflip
