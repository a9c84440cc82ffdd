#pragma once
// The driver's three setup files under the Windows directory of the test
// prefix, and the companions (backups, temporary files) that may appear
// beside them.

#include <map>
#include <string>
#include <vector>

namespace vsflip::e2e {

/// The Windows directory of the test prefix.
std::string WindowsDirectory();

/// The three setup files, in the order the tool rewrites them.
std::vector<std::string> SetupFilePaths();

/// Writes the bytes as they are, creating missing folders.
void WriteSetupFile(const std::string& path, const std::string& bytes);

/// Removes the three setup files and every companion of theirs.
void RemoveSetupFiles();

/// Every file beside a setup file whose name begins with that setup file's
/// name (the file itself, a ".VSTGL-BK" backup, a ".tempfile"), with its
/// bytes, as text that compares byte for byte.
std::string SnapshotSetupFiles();

/// The same files as SnapshotSetupFiles, by full path, with their bytes.
std::map<std::string, std::string> ReadSetupFiles();

/// Text in the style of a setup file that any rewrite would change: both
/// tokens, and line ends that a text-mode rewrite turns into CR LF.
std::string SampleSetupText();

}  // namespace vsflip::e2e
