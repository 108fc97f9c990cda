// Reads tables with pread in chunks; every offset is checked against the header's sizes.
#include "shell/core/recordarea.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace karvo {

namespace {

// Bytes read at once: the header and the first records come in the first read.
constexpr qint64 chunkSize = 8192;

// Reads a little-endian number of up to 4 bytes, last byte first: 0x21 0x01 gives 0x0121 = 289.
// The quint8 cast keeps bytes from 0x80 up from being sign-extended.
quint32 le(const char *p, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(p[i]);
    return v;
}

// True when the field, without blanks at both ends, is the key (which has none).
bool matches(QByteArrayView field, QByteArrayView key)
{
    qsizetype begin = 0;
    while (begin < field.size() && field[begin] == ' ')
        ++begin;
    // Also keeps the loop below from reading past the end of the field.
    if (field.size() - begin < key.size())
        return false;
    // Keys are short and most differ early: a plain loop beats a library compare here.
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (field[begin + i] != key[i])
            return false;
    }
    // Anything but blanks after the key means a longer value: key "12" does not match "123".
    for (qsizetype i = begin + key.size(); i < field.size(); ++i) {
        if (field[i] != ' ')
            return false;
    }
    return !key.isEmpty() || begin == field.size();
}

} // namespace

// Also closes the descriptor when open() failed after getting one, as its error returns leave it
// open.
RecordArea::~RecordArea()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecordArea::readAt(qint64 offset, char *data, qint64 size) const
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd_, data + done, size_t(size - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 means the file ended before size bytes came, so a short file counts as a failure;
        // partial reads just go round again.
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool RecordArea::open(const QString &path)
{
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    buffer_.resize(chunkSize);
    ssize_t got;
    do {
        got = ::pread(fd_, buffer_.data(), size_t(buffer_.size()), 0);
    } while (got < 0 && errno == EINTR);
    if (got < 32)
        return false;
    buffer_.resize(got);
    const char *head = buffer_.constData();
    recordCount_ = le(head + 4, 4);
    headerSize_ = le(head + 8, 2);
    recordSize_ = le(head + 10, 2);
    // The least possible table: 32 fixed header bytes plus a terminator, and a deletion flag plus
    // one data byte.
    if (headerSize_ < 33 || recordSize_ < 2)
        return false;
    // A table of 255 fields needs 32 + 255 * 32 + 1 = 8193 bytes, one more than the first read.
    // Resizing may move the buffer, so head is taken again.
    if (headerSize_ > buffer_.size()) {
        buffer_.resize(headerSize_);
        if (!readAt(0, buffer_.data(), headerSize_))
            return false;
        head = buffer_.constData();
    }
    // Byte 0 of a record is its deletion flag. Widths 10 and 5 give offsets 1 and 11 and end at
    // 16, which must equal the header's record size.
    int offset = 1;
    for (qint64 pos = 32; pos + 32 <= headerSize_ && head[pos] != '\x0D'; pos += 32) {
        const char *d = head + pos;
        int nameLength = 0;
        while (nameLength < 11 && d[nameLength] != '\0')
            ++nameLength;
        const int width = quint8(d[16]);
        fields_.append(dbf::Field{QString::fromLatin1(d, nameLength), static_cast<dbf::FieldType>(d[11]), width,
                                  quint8(d[17])});
        offsets_.append(offset);
        offset += width;
    }
    return !fields_.isEmpty() && offset == recordSize_;
}

qint64 RecordArea::find(int keyField, QByteArrayView key)
{
    if (keyField < 0 || keyField >= fields_.size())
        return 0;
    const int keyOffset = offsets_.at(keyField);
    const int keyWidth = fields_.at(keyField).width;
    qint64 bufferStart = 0; // file offset of buffer_[0]
    for (qint64 n = 1; n <= recordCount_; ++n) {
        const qint64 at = headerSize_ + (n - 1) * recordSize_;
        if (at + recordSize_ > bufferStart + buffer_.size()) {
            // Whole records only: with 100-byte records a chunk holds 81. At least one is read
            // even if wider than a chunk, and none past the last record.
            const qint64 records = qMin(qMax<qint64>(1, chunkSize / recordSize_), recordCount_ - n + 1);
            buffer_.resize(records * recordSize_);
            bufferStart = at;
            if (!readAt(at, buffer_.data(), buffer_.size()))
                return -1;
        }
        const char *bytes = buffer_.constData() + (at - bufferStart) + keyOffset;
        if (matches(QByteArrayView(bytes, keyWidth), key)) {
            // Copied out whole, so that fieldBytes() does not depend on the chunk buffer.
            record_ = QByteArray(bytes - keyOffset, recordSize_);
            return n;
        }
    }
    return 0;
}

// The view points into record_ and holds until find() matches again; before a first match record_
// is empty, and so is the result.
QByteArrayView RecordArea::fieldBytes(int field) const
{
    if (field < 0 || field >= fields_.size() || offsets_.at(field) + fields_.at(field).width > record_.size())
        return {};
    return QByteArrayView(record_.constData() + offsets_.at(field), fields_.at(field).width);
}

} // namespace karvo
