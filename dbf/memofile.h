// The FoxPro FPT memo file beside a table (engine internal).
//
// A 512-byte header holds the next free block (big-endian 32 bits at 0) and the block size
// (big-endian 16 bits at 6). Block n starts at n * block size with a big-endian type (1: text)
// and length, then the bytes. New texts always go to fresh blocks at the end.
#pragma once

#include "dbf/dbfstatus.h"
#include "dbf/rawfile.h"

#include <QByteArray>
#include <QString>

namespace karvo::dbf {

class MemoFile {
public:
    static constexpr int headerSize = 512;
    static constexpr int defaultBlockSize = 64;

    // The memo file of a table as it exists on disk (letter case of the extension ignored), or
    // the name it gets when it does not exist yet.
    static QString locate(const QString &tablePath);
    // The header of a new, empty memo file.
    static QByteArray emptyFile();

    // MemoMissing when the file is not there, MemoDamaged when its header is unusable.
    Status open(const QString &path, bool write);
    // The bytes of block `block` (0 means no memo: empty).
    Status read(quint32 block, QByteArray &out) const;
    // Stores the bytes in fresh blocks at the end and gives the first block's number.
    // MemoDamaged (nothing written) when the header's next free block lies past the end.
    Status append(const QByteArray &bytes, quint32 &block);
    // Reports whether everything written reached the file.
    bool close() { return file_.close(); }

private:
    RawFile file_;
    qint64 size_ = 0;
    quint32 blockSize_ = defaultBlockSize;
    quint32 nextFree_ = 0;
};

} // namespace karvo::dbf
