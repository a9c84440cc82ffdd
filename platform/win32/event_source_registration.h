#pragma once
// The registration that lets Event Viewer show the text of vsflip's events:
// HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\vsflip names
// the file holding the message table (either program carries it).

namespace vsflip {

/// The source's name in the Application log.
inline constexpr wchar_t kEventSourceName[] = L"vsflip";

/// Registers the running program as the source's message file when the
/// source has no registration or its message file no longer exists; a
/// registration that still names an existing file is left as it is. Writing
/// it needs an elevated process. False when it is needed and could not be
/// written; events are still reported then, shown without their text.
bool RegisterEventSourceWhereNeeded();

}  // namespace vsflip
