// The installer of an update: copied into a private folder of its own (0700), checked there
// against the SHA-256 and the detached signature that the verified version file lists for it,
// and started from there as a program of its own, without arguments and without a shell.
#pragma once

#include <QString>

namespace karvo::update {

class InstallerLauncher {
public:
    struct Prepared {
        bool ok = false;
        QString folder;  // the private folder
        QString program; // the checked copy
    };

    static Prepared prepare(const QString &installer, const QString &sha256, const QString &signatureHex,
                            const QString &signer);
    // Starts the copy without waiting for it; false when it could not be started.
    static bool start(const Prepared &prepared, const QString &workingFolder);
    // Removes the private folder and the copy.
    static void discard(const Prepared &prepared);
};

} // namespace karvo::update
