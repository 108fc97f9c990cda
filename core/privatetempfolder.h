// A folder of this run's own below the temporary folder, readable by its owner only, for files
// that other users must not see or replace (print job files). Earlier runs' folders are
// removed once they are older than a day, and only when they are this user's own folders.
#pragma once

#include <QString>

#include <chrono>

namespace karvo {

class PrivateTempFolder {
public:
    // Names of the folders this class makes begin with this text.
    static QString namePrefix();

    // The folder of this run below base (created 0700 on first use, and made anew when it has
    // gone or base has changed), without a trailing slash; "" with *error set when none could
    // be made. The first call of a process also removes earlier runs' stale folders below base.
    static QString folderBelow(const QString &base, QString *error = nullptr);

    // Removes this user's folders of namePrefix() below base whose last change is older than
    // maxAge, never following a symbolic link and never touching keep. Gives the number removed.
    static int removeStale(const QString &base, std::chrono::seconds maxAge, const QString &keep = QString());

    // How old a folder must be before removeStale takes it.
    static constexpr std::chrono::seconds staleAge{24 * 60 * 60};

    // Forgets this run's folder (tests start afresh; the folder itself stays).
    static void forget();
};

} // namespace karvo
