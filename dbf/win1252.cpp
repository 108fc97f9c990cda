// Our own Windows-1252 table: 0x80..0x9F differ from Latin-1, five of them are undefined.
#include "dbf/win1252.h"

namespace karvo::dbf {

namespace {

// Characters of bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr char16_t high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98-9F
};

// The byte of a character; with `undefinedToo`, the five undefined bytes' own code points too.
int byteFor(char16_t c, bool undefinedToo)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    if (c < 0xA0) // C1 controls have no place in 1252 text, but for what the reader made of the holes
        return undefinedToo && high[c - 0x80] == 0 ? c : -1;
    for (int i = 0; i < 32; ++i) {
        if (high[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

bool toWin1252(const QString &text, QByteArray &out)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const int b = byteFor(ch.unicode(), true);
        if (b < 0)
            return false;
        bytes.append(static_cast<char>(b));
    }
    out = bytes;
    return true;
}

bool isWin1252(const QString &text)
{
    for (const QChar ch : text) {
        if (byteFor(ch.unicode(), false) < 0)
            return false;
    }
    return true;
}

QString fromWin1252(QByteArrayView bytes)
{
    // Latin-1 agrees everywhere but 0x80..0x9F; those few are patched afterwards.
    QString text = QString::fromLatin1(bytes);
    bool patch = false;
    for (const char b : bytes)
        patch |= (static_cast<unsigned char>(b) & 0xE0) == 0x80;
    if (!patch)
        return text;
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = out[i];
        if (c >= 0x80 && c < 0xA0 && high[c - 0x80] != 0)
            out[i] = high[c - 0x80];
    }
    return text;
}

} // namespace karvo::dbf
