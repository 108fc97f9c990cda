// A plain POSIX file descriptor with exact reads and writes at offsets (engine internal).
#pragma once

#include "dbf/dbfstatus.h"

#include <QByteArray>
#include <QString>

namespace karvo::dbf {

class RawFile {
public:
    RawFile() = default;
    ~RawFile();
    RawFile(const RawFile &) = delete;
    RawFile &operator=(const RawFile &) = delete;

    // FileNotFound when missing, ReadFailed/WriteFailed when the system refuses.
    Status open(const QString &path, bool write);
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    qint64 size() const;

    // True only when exactly n bytes were transferred.
    bool readAt(qint64 offset, char *data, qint64 n) const;
    bool readAt(qint64 offset, QByteArray &out, qint64 n) const;
    bool writeAt(qint64 offset, const char *data, qint64 n);
    bool writeAt(qint64 offset, const QByteArray &data) { return writeAt(offset, data.constData(), data.size()); }
    // Best effort: cuts the file back to n bytes after a failed write.
    void truncate(qint64 n);
    // Closes and reports whether the close succeeded (a failed close may mean lost writes).
    bool close();

private:
    int fd_ = -1;
};

// Writes a file that must not exist yet: the data goes to a temporary file beside it first, which
// is then linked under the name, so the file appears whole or not at all.
Status writeNewFile(const QString &path, const QByteArray &data);

// Replaces an existing file by new contents, keeping its permissions: the data goes to a temporary
// file beside it, reaches the disk, and is then renamed over the old file.
Status replaceFile(const QString &path, const QByteArray &data);

// Reads a whole file (FileNotFound, ReadFailed).
Status readWholeFile(const QString &path, QByteArray &out);

bool fileExists(const QString &path);

} // namespace karvo::dbf
