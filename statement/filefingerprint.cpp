// Size and time from one stat, then a hash of the bytes: a save of the same size within the
// same clock tick still shows. The hash guards against accident, not against an adversary, and
// runs at every opening: Qt's own hash of the bytes, not a cryptographic one.
#include "statement/filefingerprint.h"

#include <QHash>
#include <QFile>

#include <sys/stat.h>

namespace karvo::statement {

FileFingerprint FileFingerprint::of(const QString &path)
{
    FileFingerprint f;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return f;
    f.exists = true;
    f.size = st.st_size;
    f.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        f.hash = qHash(file.readAll());
    return f;
}

} // namespace karvo::statement
