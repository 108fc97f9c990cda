// Windows-1252 at the table boundary: our table checked against Python's codec, refusals, and
// the table engine refusing what it cannot store.
#include "tests/dbf/dbftestutil.h"

#include "dbf/win1252.h"

#include <QProcess>

namespace karvo::dbf::test {
namespace {

// The five byte values to which Windows-1252 gives no character. For these the codec test expects
// U+FFFD from Python, but the code point with the byte's own number from fromWin1252.
constexpr unsigned char undefinedBytes[] = {0x81, 0x8D, 0x8F, 0x90, 0x9D};

// Takes the byte as an int from 0 to 255. Where char is signed, a char holding 0x81 would arrive
// as -127 and match nothing.
bool isUndefined(int b) { return std::find(std::begin(undefinedBytes), std::end(undefinedBytes), b) != std::end(undefinedBytes); }

TEST(Win1252Test, DecodingMatchesAnIndependentCodec)
{
    QProcess python;
    // Each byte is decoded by itself, with 'replace' so that an undefined byte gives U+FFFD
    // instead of stopping the script. The utf-16-le codec writes no byte order mark, which makes
    // the output 256 * 2 = 512 bytes.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys; sys.stdout.buffer.write(''.join(bytes([b]).decode('cp1252', 'replace')"
                                 " for b in range(256)).encode('utf-16-le'))")});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QByteArray utf16 = python.readAllStandardOutput();
    ASSERT_EQ(utf16.size(), 512);
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString ours = fromWin1252(all);
    ASSERT_EQ(ours.size(), 256);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Low byte first: for b = 0x80 the output holds AC 20, giving 0xAC | 0x20 << 8 = 0x20AC.
        // Without the quint8 casts a signed char of 0xAC would be sign-extended and spoil the high
        // half.
        const char16_t theirs = char16_t(quint8(utf16[2 * b]) | quint8(utf16[2 * b + 1]) << 8);
        if (isUndefined(b)) {
            EXPECT_EQ(theirs, 0xFFFD);
            EXPECT_EQ(ours[b].unicode(), b); // read without loss
            QByteArray back;
            ASSERT_TRUE(toWin1252(QString(ours[b]), back)) << "and written back as it was read";
            EXPECT_EQ(back, QByteArray(1, static_cast<char>(b)));
            EXPECT_FALSE(isWin1252(QString(ours[b]))) << "but no character to type";
            continue;
        }
        EXPECT_EQ(ours[b].unicode(), theirs);
        QByteArray back;
        ASSERT_TRUE(toWin1252(QString(ours[b]), back));
        EXPECT_EQ(back, QByteArray(1, static_cast<char>(b)));
    }
}

TEST(Win1252Test, CharactersWithoutAByteAreRefused)
{
    const QString refused[] = {
        QStringLiteral("\u0080"),        // a C1 control, not the euro sign
        QStringLiteral("\u0099"),        // another: 0x99 is the trade mark sign
        QStringLiteral("\u0100"),        // just past Latin-1
        QStringLiteral("abc \u0436"),    // Cyrillic
        QStringLiteral("\u2013\u20ad"),  // a dash 1252 has, then a sign it has not
        QStringLiteral("\U0001F600"),    // outside the basic plane
    };
    for (const QString &text : refused) {
        QByteArray out = "untouched";
        EXPECT_FALSE(toWin1252(text, out)) << text.toStdString();
        EXPECT_FALSE(isWin1252(text));
        EXPECT_EQ(out, QByteArray("untouched"));
    }
    QByteArray out;
    ASSERT_TRUE(toWin1252(QStringLiteral("\u20ac\u2122 \u00e9\u00ff"), out));
    EXPECT_EQ(out, QByteArray("\x80\x99 \xe9\xff"));
}

using Win1252TableTest = DbfTest;

TEST_F(Win1252TableTest, TableHoldsBytesAndRefusesWhatItCannotHold)
{
    const QString path = file("t.dbf");
    ASSERT_EQ(DbfTable::create(path, keyValueFields()), Status::Ok);
    DbfTable t;
    ASSERT_EQ(t.open(path), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("theKey"), QStringLiteral("\u201cq\u201d")}}).status, Status::Ok);
    const QByteArray bytes = readBytes(path);
    // Record 1 starts at offset 97, after the header, with a one-byte deletion flag, so theKey
    // begins at 98.
    EXPECT_EQ(bytes.mid(97 + 1, 3), QByteArray("\x93q\x94"));
    EXPECT_EQ(t.replace(1, QStringLiteral("theData"), QStringLiteral("\u0436")), Status::NotEncodable);
    EXPECT_EQ(t.append({{QStringLiteral("theData"), QStringLiteral("ok")}, {QStringLiteral("theKey"), QStringLiteral("\u0436")}}).status,
              Status::NotEncodable);
    // theKey is 40 bytes wide, so 41 letters are one too many.
    EXPECT_EQ(t.replace(1, QStringLiteral("theKey"), QString(41, QLatin1Char('k'))), Status::ValueTooLong);
    EXPECT_EQ(readBytes(path), bytes) << "a refused value writes nothing";
    // The bytes 1252 leaves undefined, written by another program, read back without loss and
    // are written back as the same bytes.
    QByteArray foreign = bytes;
    // theData follows the flag and the 40 bytes of theKey, at 97 + 1 + 40 = 138. The file changes
    // while t is open, so the value read next must come from the new bytes.
    foreign.replace(97 + 1 + 40, 5, "\x81\x8D\x8F\x90\x9D");
    ASSERT_TRUE(writeBytes(path, foreign));
    const QString read = t.value(1, QStringLiteral("theData")).value;
    EXPECT_EQ(read.left(5), QStringLiteral("\u0081\u008D\u008F\u0090\u009D"));
    ASSERT_EQ(t.replace(1, QStringLiteral("theData"), read), Status::Ok);
    ASSERT_EQ(t.append({{QStringLiteral("theData"), read.left(5)}}).status, Status::Ok);
    const QByteArray after = readBytes(path);
    EXPECT_EQ(after.mid(97 + 1 + 40, 5), QByteArray("\x81\x8D\x8F\x90\x9D"));
    // Records are 295 bytes long, so the second starts at 97 + 295 = 392 and its theData at 433.
    EXPECT_EQ(after.mid(97 + 295 + 1 + 40, 5), QByteArray("\x81\x8D\x8F\x90\x9D"));
}

} // namespace
} // namespace karvo::dbf::test
