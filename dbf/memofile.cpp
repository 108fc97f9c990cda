// FPT memo blocks: reading with every bound checked, appending at the end.
#include "dbf/memofile.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

namespace karvo::dbf {

namespace {

// Bytes go through unsigned char because plain char may be signed: 0xF5 would become -11 and set
// all the upper bits. The bytes 00 00 02 40 give 576.
quint32 be32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) << 24 | quint32(u[1]) << 16 | quint32(u[2]) << 8 | quint32(u[3]);
}

void putBe32(char *p, quint32 v)
{
    p[0] = static_cast<char>(v >> 24);
    p[1] = static_cast<char>(v >> 16);
    p[2] = static_cast<char>(v >> 8);
    p[3] = static_cast<char>(v);
}

} // namespace

QString MemoFile::locate(const QString &tablePath)
{
    const QFileInfo info(tablePath);
    const QString suffix = info.suffix();
    // Upper case counts only when the extension has a letter: DBF gives .FPT, while Dbf or 123
    // gives .fpt.
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    const QString wanted = info.completeBaseName() + (upper ? QStringLiteral(".FPT") : QStringLiteral(".fpt"));
    const QString exact = info.dir().filePath(wanted);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList found = info.dir().entryList({wanted}, QDir::Files | QDir::Hidden | QDir::System,
                                                   QDir::Name | QDir::IgnoreCase);
    for (const QString &name : found) {
        // entryList takes the name as a wildcard pattern, so a * or ? in it can match other files;
        // this comparison drops them.
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(name);
    }
    return exact;
}

QByteArray MemoFile::emptyFile()
{
    QByteArray h(headerSize, '\0');
    // 512 / 64 = 8, the first block behind the header.
    putBe32(h.data(), headerSize / defaultBlockSize);
    h[6] = static_cast<char>(defaultBlockSize >> 8);
    h[7] = static_cast<char>(defaultBlockSize & 0xFF);
    return h;
}

Status MemoFile::open(const QString &path, bool write)
{
    const Status st = file_.open(path, write);
    if (st == Status::FileNotFound)
        return Status::MemoMissing;
    if (st != Status::Ok)
        return st == Status::NotATable ? Status::MemoDamaged : st;
    size_ = file_.size();
    char head[8];
    if (size_ < headerSize || !file_.readAt(0, head, 8))
        return Status::MemoDamaged;
    nextFree_ = be32(head);
    blockSize_ = quint32(static_cast<unsigned char>(head[6])) << 8 | static_cast<unsigned char>(head[7]);
    // append divides by the block size, so zero must not get past here.
    if (blockSize_ == 0)
        return Status::MemoDamaged;
    return Status::Ok;
}

Status MemoFile::read(quint32 block, QByteArray &out) const
{
    out.clear();
    if (block == 0)
        return Status::Ok;
    // Widened first, since the product can pass 32 bits. With 64-byte blocks, block 8 lies at 512,
    // the first offset allowed; block 7 would fall inside the header.
    const qint64 at = qint64(block) * blockSize_;
    if (at < headerSize || at + 8 > size_)
        return Status::MemoDamaged;
    char head[8];
    if (!file_.readAt(at, head, 8))
        return Status::ReadFailed;
    const qint64 length = be32(head + 4);
    // The check above keeps the room left from being negative; a length beyond it is refused
    // before out is resized.
    if (length > size_ - at - 8)
        return Status::MemoDamaged;
    if (!file_.readAt(at + 8, out, length))
        return Status::ReadFailed;
    return Status::Ok;
}

Status MemoFile::append(const QByteArray &bytes, quint32 &block)
{
    // Never trust a next-free pointer that would overwrite blocks in use; one past the end of
    // the file is damage (one wrong byte there would make the file gigabytes long).
    const qint64 firstFree = (qMax<qint64>(size_, headerSize) + blockSize_ - 1) / blockSize_;
    if (nextFree_ > firstFree)
        return Status::MemoDamaged;
    const qint64 at = firstFree;
    // Whole blocks, counting the 8 bytes of type and length. With 64-byte blocks and a 600-byte
    // file, 100 bytes start at block 10 (offset 640), take 2 blocks and make 12 the next free one.
    const qint64 used = (8 + qint64(bytes.size()) + blockSize_ - 1) / blockSize_;
    const qint64 next = at + used;
    if (next > std::numeric_limits<quint32>::max())
        return Status::WriteFailed;
    QByteArray data(used * blockSize_, '\0');
    putBe32(data.data(), 1);
    putBe32(data.data() + 4, static_cast<quint32>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.begin() + 8);
    char head[4];
    putBe32(head, static_cast<quint32>(next));
    if (!file_.writeAt(at * blockSize_, data)) {
        file_.truncate(size_);
        return Status::WriteFailed;
    }
    // The header goes last: a pointer stored ahead of its blocks would lie past the end if their
    // write failed, and later appends would give MemoDamaged.
    if (!file_.writeAt(0, head, 4))
        return Status::WriteFailed;
    nextFree_ = static_cast<quint32>(next);
    size_ = next * blockSize_;
    block = static_cast<quint32>(at);
    return Status::Ok;
}

} // namespace karvo::dbf
