// A small RIFF chunk walker: "fmt " gives the byte rate, "data" the size.
#include "classes/wavinfo.h"

#include <QFile>

namespace karvo {

namespace {

// Finds out whether a file is a RIFF/WAVE sound and works out its playing time from the chunk
// headers, without reading the samples. The walk needs a usable "fmt " chunk before "data",
// because the length is the data size divided by the byte rate found there. Numbers are put
// together byte by byte from little-endian order, each byte made unsigned first so that a negative
// char cannot spill into the higher bits. An early return can leave channels or rate filled in, so
// callers must ask isValid() first.
quint32 le32(const char *p)
{
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16
           | quint32(quint8(p[3])) << 24;
}

quint16 le16(const char *p) { return quint16(quint8(p[0]) | quint8(p[1]) << 8); }

} // namespace

WavInfo WavInfo::read(const QString &path)
{
    WavInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    char header[12];
    // Bytes 4 to 7 hold the RIFF size, which is read but not compared with the file.
    if (file.read(header, 12) != 12 || memcmp(header, "RIFF", 4) != 0 || memcmp(header + 8, "WAVE", 4) != 0)
        return info;
    quint32 byteRate = 0;
    bool haveFormat = false;
    // Walk the chunks; a damaged size ends the walk.
    for (int chunks = 0; chunks < 64; ++chunks) {
        char chunk[8];
        if (file.read(chunk, 8) != 8)
            return info;
        const quint32 size = le32(chunk + 4);
        if (memcmp(chunk, "fmt ", 4) == 0) {
            // The fields used below reach up to byte 15, so fewer than 16 bytes cannot be decoded;
            // the upper bound keeps a damaged size from causing a large read.
            if (size < 16 || size > 1024)
                return info;
            QByteArray fmt = file.read(size);
            if (fmt.size() != qsizetype(size))
                return info;
            info.m_channels = le16(fmt.constData() + 2);
            info.m_sampleRate = static_cast<int>(le32(fmt.constData() + 4));
            byteRate = le32(fmt.constData() + 8);
            info.m_bits = le16(fmt.constData() + 14);
            // A byte rate of zero must not get past here, since the length is divided by it. A
            // sample rate too large for int turns negative and fails as well.
            haveFormat = info.m_channels > 0 && info.m_sampleRate > 0 && byteRate > 0;
        } else if (memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return info;
            const qint64 available = file.size() - file.pos();
            // A file cut short, or a size larger than the file, counts just the bytes present.
            // With a byte rate of 176400, 441000 bytes give 2500 ms.
            const qint64 bytes = std::min<qint64>(size, available);
            info.m_lengthMs = bytes * 1000 / byteRate;
            info.m_valid = true;
            return info;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return info;
        }
        // The seek above already skipped the padding of other chunks; "fmt " was read instead, so
        // its padding byte is skipped here.
        if (size & 1 && memcmp(chunk, "fmt ", 4) == 0)
            file.seek(file.pos() + 1);
    }
    return info;
}

} // namespace karvo
