// Reading, checking and building the dBASE header: 32 bytes, 32 per field, 0x0D terminator.
#include "dbf/dbfheader.h"

#include "dbf/rawfile.h"

#include <QDate>

namespace karvo::dbf {

namespace {

// Four bytes, lowest first: 10 27 00 00 gives 0x2710, that is 10000. They are read as unsigned
// char because a plain char may be signed, and a byte such as 0xFF would then spread its sign over
// the higher bits.
quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

// Two bytes, lowest first: 21 01 gives 0x0121, that is 289, the header size of a table with eight
// fields (32 + 8 * 32 + 1).
quint16 le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}

bool knownVersion(quint8 v)
{
    // A version listed here but not in fptVersion can still be read as long as the table has no
    // memo field; read answers Unsupported when it meets one.
    switch (v) {
    case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x83: case 0x8B: case 0xF5: case 0xFB:
        return true;
    default:
        return false;
    }
}

// Versions whose memo file is FoxPro's FPT; the others keep memos in a .dbt we do not read.
bool fptVersion(quint8 v) { return v == 0xF5 || v == 0xFB || v == 0x30 || v == 0x31; }

// isLetterOrNumber also accepts letters outside ASCII, which is why checkFields tests for codes
// above 0x7F first.
bool validNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

// The rules for a structure about to be written. read does not use them and takes more from
// existing files, such as a memo width of 4 or other printable characters in names.
Status DbfHeader::checkFields(const FieldList &fields)
{
    if (fields.isEmpty() || fields.size() > maxFields)
        return Status::BadStructure;
    // Starts at 1 for the deletion mark in front of the fields of each record.
    qint64 recordSize = 1;
    for (int i = 0; i < fields.size(); ++i) {
        const Field &f = fields[i];
        if (f.name.isEmpty() || f.name.size() > 10 || f.name[0].unicode() > 0x7F || !f.name[0].isLetter())
            return Status::BadStructure;
        for (const QChar c : f.name) {
            if (c.unicode() > 0x7F || !validNameChar(c))
                return Status::BadStructure;
        }
        // Compares with the earlier fields only, which is enough to find each pair once. Letter
        // case is ignored, so "Name" and "NAME" clash, as a lookup could reach only the first.
        if (indexOfField(fields.mid(0, i), f.name) >= 0)
            return Status::BadStructure;
        switch (f.type) {
        case FieldType::Character:
            if (f.width < 1 || f.width > 254 || f.decimals != 0)
                return Status::BadStructure;
            break;
        case FieldType::Numeric:
        case FieldType::Float:
            // Decimals need room for the point and one digit before it: width 5 allows at most 3
            // (9.999), and width 2 allows none.
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                return Status::BadStructure;
            break;
        case FieldType::Logical:
            if (f.width != 1 || f.decimals != 0)
                return Status::BadStructure;
            break;
        case FieldType::Date:
            if (f.width != 8 || f.decimals != 0)
                return Status::BadStructure;
            break;
        case FieldType::Memo:
            if (f.width != 10 || f.decimals != 0)
                return Status::BadStructure;
            break;
        default:
            return Status::BadStructure;
        }
        recordSize += f.width;
    }
    // The header keeps the record size in two bytes, so 65535 is the largest that can be stored.
    return recordSize <= 65535 ? Status::Ok : Status::BadStructure;
}

QByteArray DbfHeader::todayBytes()
{
    const QDate today = QDate::currentDate();
    QByteArray b(3, '\0');
    // The year is one byte counted from 1900: 2025 is stored as 125, and years after 2155 stay at
    // 255.
    b[0] = static_cast<char>(qBound(0, today.year() - 1900, 255));
    b[1] = static_cast<char>(today.month());
    b[2] = static_cast<char>(today.day());
    return b;
}

// Expects fields that have passed checkFields and does not check again: a longer name would run
// into the bytes behind it, and a width above 255 would lose its high bits.
QByteArray DbfHeader::build(const FieldList &fields)
{
    bool memo = false;
    qint64 recordSize = 1;
    for (const Field &f : fields) {
        memo = memo || f.type == FieldType::Memo;
        recordSize += f.width;
    }
    const qint64 headerSize = 32 + 32 * fields.size() + 1;
    // The zero fill also ends the names: at most 10 characters are copied into the 11 bytes, so a
    // zero follows, which read takes as the end.
    QByteArray h(headerSize, '\0');
    h[0] = static_cast<char>(memo ? versionMemo : versionPlain);
    h.replace(1, 3, todayBytes());
    // record count (4..7) stays 0
    h[8] = static_cast<char>(headerSize & 0xFF);
    // Sizes are stored low byte first, as le16 reads them. Three fields make 32 + 96 + 1 = 129
    // bytes, stored as 81 00.
    h[9] = static_cast<char>(headerSize >> 8);
    h[10] = static_cast<char>(recordSize & 0xFF);
    h[11] = static_cast<char>(recordSize >> 8);
    h[29] = static_cast<char>(codePage1252);
    for (int i = 0; i < fields.size(); ++i) {
        char *d = h.data() + 32 + 32 * i;
        const QByteArray name = fields[i].name.toLatin1();
        std::copy(name.begin(), name.end(), d);
        d[11] = static_cast<char>(fields[i].type);
        d[16] = static_cast<char>(fields[i].width);
        d[17] = static_cast<char>(fields[i].decimals);
    }
    h[headerSize - 1] = '\x0D';
    return h;
}

// Checks run from the cheap to the detailed, and out is assigned only at the end, so a failed read
// leaves the caller's header as it was.
Status DbfHeader::read(const RawFile &file, DbfHeader &out)
{
    const qint64 fileSize = file.size();
    if (fileSize < 0)
        return Status::ReadFailed;
    if (fileSize < 32)
        return Status::NotATable;
    char head[32];
    if (!file.readAt(0, head, 32))
        return Status::ReadFailed;
    const auto version = static_cast<quint8>(head[0]);
    if (!knownVersion(version))
        return Status::NotATable;
    DbfHeader h;
    h.version = version;
    h.recordCount = le32(head + 4);
    h.headerSize = le16(head + 8);
    h.recordSize = le16(head + 10);
    // The smallest header is the 32 bytes and the terminator; the smallest record is the deletion
    // mark and a field of one byte.
    if (h.headerSize < 33 || h.headerSize > fileSize || h.recordSize < 2)
        return Status::Damaged;
    QByteArray all;
    if (!file.readAt(0, all, h.headerSize))
        return Status::ReadFailed;

    qint64 pos = 32;
    qint64 offset = 1;
    bool terminated = false;
    // Walks the descriptors up to the first 0x0D at a descriptor's start. Bytes between it and
    // headerSize are not looked at, so a header may be longer than its fields need.
    while (pos < h.headerSize) {
        if (all[pos] == '\x0D') {
            terminated = true;
            break;
        }
        if (pos + 32 > h.headerSize || h.fields.size() >= maxFields)
            return Status::Damaged;
        const char *d = all.constData() + pos;
        int nameLength = 0;
        while (nameLength < 11 && d[nameLength] != '\0')
            ++nameLength;
        while (nameLength > 0 && d[nameLength - 1] == ' ')
            --nameLength; // some writers pad names with blanks
        // Eleven bytes without a zero or a trailing blank give length 11 and are refused, as is a
        // name of blanks only.
        if (nameLength == 0 || nameLength > 10)
            return Status::Damaged;
        Field f;
        for (int i = 0; i < nameLength; ++i) {
            const auto c = static_cast<unsigned char>(d[i]);
            if (c < 0x21 || c > 0x7E)
                return Status::Damaged;
            f.name.append(QChar(c));
        }
        // Read as unsigned, so that a width of 200 does not turn negative.
        f.width = static_cast<unsigned char>(d[16]);
        f.decimals = static_cast<unsigned char>(d[17]);
        const char type = d[11];
        switch (type) {
        case 'C': case 'N': case 'F': case 'L': case 'D': case 'M':
            f.type = static_cast<FieldType>(type);
            break;
        default:
            return Status::Unsupported;
        }
        if (f.width == 0)
            return Status::Damaged;
        if (f.type == FieldType::Date && f.width != 8)
            return Status::Damaged;
        if (f.type == FieldType::Memo) {
            if (f.width != 10 && f.width != 4)
                return Status::Damaged;
            if (!fptVersion(version))
                return Status::Unsupported;
            h.hasMemo = true;
        }
        h.fields.append(f);
        // Each field begins where the one before ended: widths 10 and 5 give the offsets 1 and 11
        // and leave offset at 16.
        h.offsets.append(static_cast<int>(offset));
        offset += f.width;
        pos += 32;
    }
    if (!terminated || h.fields.isEmpty())
        return Status::Damaged;
    // The widths and the deletion mark must add up to the stored record size exactly, or the
    // offsets would point into the wrong bytes.
    if (offset != h.recordSize)
        return Status::Damaged;
    // A file may be longer than its records need but not shorter: a header of 97 bytes and 10
    // records of 16 need 257 bytes, so 256 is Damaged while 258 passes.
    if (h.headerSize + h.recordCount * h.recordSize > fileSize)
        return Status::Damaged;
    out = h;
    return Status::Ok;
}

} // namespace karvo::dbf
