// What a statement file looked like on disk when a window last read or wrote it, so that a save
// notices another program (or window) having changed the file in between.
#pragma once

#include <QtGlobal>
#include <QString>

namespace karvo::statement {

struct FileFingerprint {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // modification time, nanoseconds since the epoch
    size_t hash = 0;       // a hash of the bytes (it tells apart two saves in one clock tick)

    // The file as it is now (a symbolic link is followed).
    static FileFingerprint of(const QString &path);

    bool operator==(const FileFingerprint &) const = default;
};

} // namespace karvo::statement
