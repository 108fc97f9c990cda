// The one place where stored path texts become file paths, and the start folder is found.
#pragma once

#include <QString>

namespace karvo {

// The start folder: KARVO_HOME when set, else the folder of the running executable.
// No trailing separator.
QString startFolder();

// Turns a stored path text into a file path, against globals().cwd.
// "C:\x" and "\x" and "x" are below cwd; "/x" is an absolute path. Backslashes become
// slashes, and a component missing in its exact spelling is matched ignoring letter case.
QString resolvePath(const QString &stored);
// The same against an explicit start folder.
QString resolvePath(const QString &stored, const QString &cwd);

// True for a text that names an absolute path by the rule above (it begins with "/").
bool isAbsolutePath(const QString &stored);

// True when the text holds a folder part (a backslash or a slash).
bool hasFolderPart(const QString &stored);

// True when the path ends in the given extension (".dbf"), ignoring letter case.
bool hasExtension(const QString &path, const QString &extension);

// True when path lies in the start folder's Inis/ (the program's own tables), links followed; a
// file not there yet counts by its folder.
bool isInProgramTablesFolder(const QString &path);

// The stored form of a folder: below cwd it is "\" and the relative part with backslashes
// ("\Statements"); cwd itself is "\"; anything else stays as it is.
QString storedFolder(const QString &folder);
QString storedFolder(const QString &folder, const QString &cwd);

} // namespace karvo
