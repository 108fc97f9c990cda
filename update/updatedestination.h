// Where an update may put a file. A path names its folder by a leading token in braces, in any
// letter case: "{cwd}" the start folder, "{desktop}" the desktop folder of the user-dirs settings,
// "{temp}" the temporary folder. A destination is refused when it has no token, when its rest
// holds "..", a component that begins with ".", a control character or NUL, when it resolves
// (letter case ignored for a name that is not there in its exact spelling) outside the real token
// folder or onto a symbolic link or a folder, when it names one of the program's own files (the
// program, its libraries, the print driver, the main settings, the update leftovers, the guide or
// the version file), and when the desktop folder is missing or is the home folder itself.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::update {

class UpdateDestination {
public:
    // The path with its leading token replaced by the folder (with a trailing "/"); the rest loses
    // one leading separator and its backslashes become slashes. A path that does not begin with
    // "{", or whose token is unknown, comes back unchanged.
    static QString expandFileName(const QString &path);

    struct Resolved {
        bool allowed = false;
        QString path; // the file it names, when allowed
        QString why;  // why it was refused
    };
    static Resolved resolve(const QString &path);

    // The program's own files, which no update may overwrite (absolute paths).
    static QStringList protectedFiles();
};

} // namespace karvo::update
