// Puts fetched bytes in place: written as a new file (mode 0644) beside the destination, flushed
// to the disk, checked for its size and only then renamed over the destination entry, so that a
// failed write leaves what was there and a link at the destination is replaced, never written
// through.
#pragma once

#include <QByteArray>
#include <QString>

namespace karvo::update {

class DownloadWriter {
public:
    // False when any step failed (nothing is left behind then).
    static bool write(const QString &destination, const QByteArray &bytes);
};

} // namespace karvo::update
