#pragma once
// The privilege every restart request needs.

namespace vsflip {

/// Enables SeShutdownPrivilege in this process's token, if the token holds
/// it. Windows refuses the restart itself when it does not, which is where
/// the caller learns of it; so nothing is reported here.
void EnableShutdownPrivilege();

}  // namespace vsflip
