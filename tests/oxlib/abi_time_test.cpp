// The FILETIME and SYSTEMTIME work buffers and slots through the library's C interface.
#include <gtest/gtest.h>

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

#include "tests/oxlib/testhost.h"

using karvo::test::Arg;
using karvo::test::Result;
using karvo::test::TestHost;

namespace {

// Calls the library by entry name through TestHost and compares its hex texts with values worked
// out here, mostly from Qt's calendar. The library keeps one work buffer for each time format and
// three numbered FILETIME slots, so state carries over from call to call and from test to test.
// Conversions read a buffer, and slot copies pass through the FILETIME buffer, so looking at a
// slot overwrites that buffer. The fixture's tests begin from known contents, while the file time
// tests at the end do without the fixture and set up what they need themselves.
constexpr std::uint64_t epochTicks = 116444736000000000ULL; // 1970-01-01 in FILETIME ticks

// Bytes least significant first, each as two upper-case digits, high digit first.
std::string hexOf(std::uint64_t value, int bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < bytes; ++i, value >>= 8) {
        s += digits[(value >> 4) & 0xF];
        s += digits[value & 0xF];
    }
    return s;
}

// Joins eight 16-bit fields of four digits each into the 32 digits of a full SYSTEMTIME buffer.
// The day of week stands between month and day, and 2004 (0x07D4) comes out as "D407".
std::string systemTimeHex(int y, int mo, int dow, int d, int h, int mi, int s, int ms)
{
    std::string out;
    for (int v : {y, mo, dow, d, h, mi, s, ms})
        out += hexOf(static_cast<std::uint64_t>(v), 2);
    return out;
}

// One millisecond is 10000 ticks. The sum is made in signed arithmetic because dates before 1970
// have negative milliseconds; 1601-01-01 brings it to exactly 0, and only then is it cast to
// unsigned.
std::uint64_t ticksOf(const QDateTime &utc)
{
    return static_cast<std::uint64_t>(utc.toMSecsSinceEpoch() * 10000 + static_cast<qint64>(epochTicks));
}

// A wrong result kind marks the test as failed but does not stop it, so callers still get a string
// to compare. The name is printed to tell which entry answered wrongly.
std::string text(const char *name, std::vector<Arg> args = {})
{
    const Result r = TestHost::instance().call(name, args);
    EXPECT_EQ(r.kind, Result::Text) << name;
    return r.text;
}

bool logical(const char *name, std::vector<Arg> args = {})
{
    const Result r = TestHost::instance().call(name, args);
    EXPECT_EQ(r.kind, Result::Logical) << name;
    return r.logical;
}

bool setFileTime(const std::string &hex) { return logical("FILETIME_FiletimeBufferSet", {Arg::text(hex)}); }
std::string fileTime() { return text("FILETIME_FiletimeBufferGet"); }
bool setSystemTime(const std::string &hex) { return logical("SYSTEMTIME_SystemtimeBufferSet", {Arg::text(hex)}); }
std::string systemTime() { return text("SYSTEMTIME_SystemtimeBufferGet"); }

// Loads slot n into the FILETIME work buffer and reads it there. Whatever the buffer held is lost,
// so a test that still needs it must read it first.
std::string slot(int n)
{
    EXPECT_TRUE(logical("FILETIME_FiletimeToBuffer", {Arg::num(n)}));
    return fileTime();
}

// The buffers are global to the process: each test starts from zeros whatever ran before it, and
// the start itself is seen in a process of its own (set in its environment), where nothing ran.
class OxlibTimeBuffers : public ::testing::Test {
protected:
    static bool freshProcess() { return qEnvironmentVariableIsSet("KARVO_TEST_FRESH_TIME_BUFFERS"); }
    // Clears the buffer first, then copies it into the three slots, which leaves both at zero. In
    // the fresh process nothing is written, because clearing would hide the very start values that
    // are to be checked.
    void SetUp() override
    {
        ASSERT_TRUE(TestHost::instance().loaded());
        if (freshProcess())
            return;
        // All 16 digits are needed: a shorter text would leave the remaining bytes as an earlier
        // test left them.
        ASSERT_TRUE(setFileTime(std::string(16, '0')));
        for (int n = 1; n <= 3; ++n)
            ASSERT_TRUE(logical("FILETIME_BufferToFiletime", {Arg::num(n)}));
        ASSERT_TRUE(setSystemTime(std::string(32, '0')));
    }
};

} // namespace

TEST_F(OxlibTimeBuffers, AStartAllZero)
{
    // The ordinary run only starts this same program again with the variable set and a filter for
    // this one test. The child takes the path below the block, and its exit code carries the
    // outcome back. As the child sees the variable, it does not start another process.
    if (!freshProcess()) {
        QProcess fresh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KARVO_TEST_FRESH_TIME_BUFFERS"), QStringLiteral("1"));
        fresh.setProcessEnvironment(env);
        // Puts both output streams in one, so that readAll below can show all that a failing child
        // printed.
        fresh.setProcessChannelMode(QProcess::MergedChannels);
        fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OxlibTimeBuffers.AStartAllZero")});
        ASSERT_TRUE(fresh.waitForFinished(60000));
        EXPECT_EQ(fresh.exitCode(), 0) << fresh.readAll().toStdString();
        return;
    }
    // The work buffer has to be read before the loop, since each slot() call replaces its
    // contents.
    EXPECT_EQ(fileTime(), std::string(16, '0'));
    EXPECT_EQ(systemTime(), std::string(32, '0'));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(slot(n), std::string(16, '0'));
}

TEST_F(OxlibTimeBuffers, FiletimeOfOneIsWrittenLowByteFirstHighDigitFirst)
{
    EXPECT_TRUE(setFileTime("0100000000000000"));
    EXPECT_EQ(fileTime(), "0100000000000000");
    EXPECT_TRUE(setFileTime("00803ed5deb19d01")); // lower case is read
    EXPECT_EQ(fileTime(), "00803ED5DEB19D01");
    // The bytes set above are epochTicks, least significant first, so the date is 1970-01-01. That
    // was a Thursday, which is day 4 when Sunday is 0.
    EXPECT_EQ(text("FILETIME_FiletimeToSystemtime"), systemTimeHex(1970, 1, 4, 1, 0, 0, 0, 0));
}

TEST_F(OxlibTimeBuffers, SettersRefuseBadTextsAndKeepTheBuffer)
{
    // Both buffers get contents that are not zero, so a refused text that was partly written, or
    // that cleared the buffer, would show in the comparison at the end.
    ASSERT_TRUE(setFileTime("1122334455667788"));
    ASSERT_TRUE(setSystemTime(systemTimeHex(2004, 2, 0, 29, 1, 2, 3, 4)));
    const std::string ft = fileTime();
    const std::string st = systemTime();
    // Each row goes to both setters, so it must be wrong for both lengths: 33 digits exceed the 32
    // of SYSTEMTIME as well as the 16 of FILETIME. The last two rows pass a number in place of a
    // text and no argument at all.
    const struct {
        std::vector<Arg> args;
    } bad[] = {
        {{Arg::text("")}},
        {{Arg::text(std::string(33, '0'))}}, // past both buffers
        {{Arg::text("GG00000000000000")}},
        {{Arg::text("12 4")}},
        {{Arg::text("123")}}, // a lone last digit
        {{Arg::num(5)}},
        {{}},
    };
    for (const auto &b : bad) {
        EXPECT_FALSE(logical("FILETIME_FiletimeBufferSet", b.args));
        EXPECT_FALSE(logical("SYSTEMTIME_SystemtimeBufferSet", b.args));
    }
    // Tried on the FILETIME setter alone, as its limit of 16 digits is half that of the other
    // buffer.
    EXPECT_FALSE(setFileTime(std::string(17, '0')));
    EXPECT_EQ(fileTime(), ft);
    EXPECT_EQ(systemTime(), st);
    // At the limit: 16 and 32 digits are taken.
    EXPECT_TRUE(setFileTime(std::string(16, 'A')));
    EXPECT_EQ(fileTime(), std::string(16, 'A'));
    EXPECT_TRUE(setSystemTime(std::string(32, 'b')));
    EXPECT_EQ(systemTime(), std::string(32, 'B'));
}

TEST_F(OxlibTimeBuffers, AShortTextSetsOnlyTheBytesItReaches)
{
    ASSERT_TRUE(setFileTime("1122334455667788"));
    EXPECT_TRUE(setFileTime("AABB"));
    // Four digits replace the first two bytes, 11 and 22; the other six keep their old values.
    EXPECT_EQ(fileTime(), "AABB334455667788");
}

TEST_F(OxlibTimeBuffers, FiletimeToSystemtimeMatchesTheCalendar)
{
    // The rows include the zero of the tick count (1601), a century year with a leap day (2000)
    // and two without (1700, 2100). The last row ends the final whole year whose ticks fit in 63
    // bits; the count runs out during 30828.
    const QDateTime dates[] = {
        QDateTime(QDate(1601, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(1700, 2, 28), QTime(23, 59, 59, 999), QTimeZone::utc()),
        QDateTime(QDate(1899, 12, 31), QTime(12, 0), QTimeZone::utc()),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()),
        QDateTime(QDate(2000, 2, 29), QTime(12, 34, 56, 789), QTimeZone::utc()),
        QDateTime(QDate(2004, 12, 31), QTime(23, 0), QTimeZone::utc()),
        QDateTime(QDate(2100, 3, 1), QTime(6, 7, 8, 9), QTimeZone::utc()),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc()),
        QDateTime(QDate(30827, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc()),
    };
    for (const QDateTime &dt : dates) {
        const std::string ft = hexOf(ticksOf(dt), 8);
        const QDate d = dt.date();
        const QTime t = dt.time();
        // Qt numbers the days from Monday 1 to Sunday 7, and the remainder turns Sunday into 0
        // while leaving the others as they are.
        const std::string st = systemTimeHex(d.year(), d.month(), d.dayOfWeek() % 7, d.day(), t.hour(), t.minute(),
                                             t.second(), t.msec());
        ASSERT_TRUE(setFileTime(ft)) << dt.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(text("FILETIME_FiletimeToSystemtime"), st) << dt.toString(Qt::ISODateWithMs).toStdString();
        // And back: the SYSTEMTIME buffer converts to the same FILETIME.
        ASSERT_TRUE(setFileTime("0000000000000000"));
        // The FILETIME buffer was zeroed just before. Otherwise it would still hold ft, and the
        // check below would pass even if the conversion wrote nothing.
        ASSERT_TRUE(setSystemTime(st));
        EXPECT_TRUE(logical("FILETIME_SystemTimeToFiletime"));
        EXPECT_EQ(fileTime(), ft) << dt.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST_F(OxlibTimeBuffers, ConversionsRefuseOutOfRangeValues)
{
    // An all-zero SYSTEMTIME has month 0 and day 0, which is no date, so the state left by the
    // fixture cannot be converted.
    ASSERT_TRUE(setSystemTime(std::string(32, '0')));
    EXPECT_FALSE(logical("FILETIME_SystemTimeToFiletime"));
    // Each row breaks one rule: month 13, day 32, 29 February in 1900 (not a leap year), 31 April,
    // hour 24, minute 60, second 60, millisecond 1000, the last day before 1601, month 0 and day
    // 0.
    const std::string refused[] = {
        systemTimeHex(2004, 13, 0, 1, 0, 0, 0, 0), systemTimeHex(2004, 1, 0, 32, 0, 0, 0, 0),
        systemTimeHex(1900, 2, 0, 29, 0, 0, 0, 0), systemTimeHex(2004, 4, 0, 31, 0, 0, 0, 0),
        systemTimeHex(2004, 1, 0, 1, 24, 0, 0, 0), systemTimeHex(2004, 1, 0, 1, 0, 60, 0, 0),
        systemTimeHex(2004, 1, 0, 1, 0, 0, 60, 0), systemTimeHex(2004, 1, 0, 1, 0, 0, 0, 1000),
        systemTimeHex(1600, 12, 0, 31, 0, 0, 0, 0), systemTimeHex(2004, 0, 0, 1, 0, 0, 0, 0),
        systemTimeHex(2004, 1, 0, 0, 0, 0, 0, 0),
    };
    for (const std::string &st : refused) {
        ASSERT_TRUE(setSystemTime(st));
        EXPECT_FALSE(logical("FILETIME_SystemTimeToFiletime")) << st;
    }
    // The day of week is not checked.
    ASSERT_TRUE(setSystemTime(systemTimeHex(2004, 2, 6, 29, 0, 0, 0, 0)));
    EXPECT_TRUE(logical("FILETIME_SystemTimeToFiletime"));

    // Every field gets a different value, so a conversion that wrote into this buffer would be
    // noticed at the end.
    ASSERT_TRUE(setSystemTime(systemTimeHex(2001, 2, 3, 4, 5, 6, 7, 8)));
    const std::string kept = systemTime();
    // The last byte of the text is the most significant one, so this is 0x8000000000000000. The
    // refusal comes back as the text ERROR01, not as another kind of result.
    ASSERT_TRUE(setFileTime("0000000000000080")); // the top bit of the high half
    EXPECT_EQ(text("FILETIME_FiletimeToSystemtime"), "ERROR01");
    ASSERT_TRUE(setFileTime("FFFFFFFFFFFFFF7F")); // the largest that converts
    // The year is the first field, four digits long: 30828 reads "6C78".
    EXPECT_EQ(text("FILETIME_FiletimeToSystemtime").substr(0, 4), hexOf(30828, 2));
    EXPECT_EQ(systemTime(), kept) << "converting does not touch the SYSTEMTIME buffer";
}

TEST_F(OxlibTimeBuffers, SlotsCopyOnlyForOneToThree)
{
    ASSERT_TRUE(setFileTime("0102030405060708"));
    // The numbers next to the valid range, a negative one and one wider than 16 bits are refused
    // in both directions.
    for (int n : {0, 4, -1, 65536}) {
        EXPECT_FALSE(logical("FILETIME_FiletimeToBuffer", {Arg::num(n)}));
        EXPECT_FALSE(logical("FILETIME_BufferToFiletime", {Arg::num(n)}));
    }
    EXPECT_EQ(fileTime(), "0102030405060708");
    EXPECT_TRUE(logical("FILETIME_BufferToFiletime", {Arg::num(2)}));
    // Empties the buffer between storing and loading, so the value read next can only have come
    // from slot 2.
    ASSERT_TRUE(setFileTime("0000000000000000"));
    EXPECT_EQ(slot(2), "0102030405060708");
}

TEST(OxlibFileTimes, ReadsCreationAccessAndWriteIntoSlots)
{
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/times.txt").toStdString();
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // Two past dates that differ from each other and from today, so a swapped slot would be seen.
    // The access time is also older than the write time, a state in which even a relatime mount
    // would update it if the content were read.
    const QDateTime access(QDate(2001, 1, 1), QTime(1, 2, 3), QTimeZone::utc());
    const QDateTime write(QDate(2010, 6, 15), QTime(12, 0, 0, 500), QTimeZone::utc());
    // The half second of the write time is given in nanoseconds, since toSecsSinceEpoch drops it.
    // In the slot it has to appear as 5000000 ticks.
    timespec times[2] = {{access.toSecsSinceEpoch(), 0}, {write.toSecsSinceEpoch(), 500'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    // Taken right after the file was made, as the reference for its birth year.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Result r = TestHost::instance().call("FILETIME_GetFileTime", {Arg::text(path)});
    EXPECT_EQ(r.kind, Result::Integer);
    EXPECT_EQ(r.integer, OXLIB_OPERATION_SUCCESS);
    EXPECT_EQ(slot(2), hexOf(ticksOf(access), 8));
    EXPECT_EQ(slot(3), hexOf(ticksOf(write), 8));
    // Creation: the birth time where the file system keeps one (just now), else the write time.
    const std::string created = slot(1);
    // A creation slot equal to the write time is the fallback and needs no further check.
    // Otherwise only the year is compared, because the exact moment of birth is not known here.
    if (created != hexOf(ticksOf(write), 8)) {
        ASSERT_TRUE(setFileTime(created));
        const std::string st = text("FILETIME_FiletimeToSystemtime");
        const std::string year = st.substr(0, 4);
        EXPECT_EQ(year, hexOf(static_cast<std::uint64_t>(QDateTime::fromSecsSinceEpoch(before, QTimeZone::utc()).date().year()), 2));
    }
    // Reading the times left the access time alone.
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, access.toSecsSinceEpoch());
}

TEST(OxlibFileTimes, FailuresLeaveTheSlotsAlone)
{
    // Seeds the slots with 1111, 2222 and 3333, so that a failing call that cleared, filled or
    // exchanged them would be found by the last loop.
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(setFileTime(hexOf(static_cast<std::uint64_t>(n) * 1111, 8)));
        ASSERT_TRUE(logical("FILETIME_BufferToFiletime", {Arg::num(n)}));
    }
    QTemporaryDir dir;
    const std::string missing = (dir.path() + "/missing.txt").toStdString();
    // A file that does not exist, an empty name, a name one byte over the limit of 255, a number
    // in place of a name, and no argument.
    const std::vector<std::vector<Arg>> bad = {
        {Arg::text(missing)}, {Arg::text("")}, {Arg::text(std::string(256, 'a'))}, {Arg::num(1)}, {},
    };
    for (const auto &args : bad) {
        const Result r = TestHost::instance().call("FILETIME_GetFileTime", args);
        EXPECT_EQ(r.kind, Result::Integer);
        EXPECT_EQ(r.integer, OXLIB_OPERATION_FAILURE);
    }
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(slot(n), hexOf(static_cast<std::uint64_t>(n) * 1111, 8));
}

TEST(OxlibFileTimes, NameOf255BytesIsTakenAnd256Refused)
{
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    // Each round adds 61 bytes, so a folder that starts below 140 ends between 140 and 200. That
    // leaves 53 to 113 bytes for the file name.
    while (folder.size() < 140) {
        folder += "/" + std::string(60, 'd');
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    }
    // The count allows for two slashes: folder, "//" and name make exactly 255 bytes, and a third
    // slash makes 256. Repeated slashes lead to the same file, so only the length can cause the
    // refusal.
    const std::string name(253 - folder.size(), 'f');
    QFile f(QString::fromStdString(folder + "/" + name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The same file, named with more slashes.
    const std::string at255 = folder + "//" + name;
    const std::string at256 = folder + "///" + name;
    ASSERT_EQ(at255.size(), 255u);
    EXPECT_EQ(TestHost::instance().call("FILETIME_GetFileTime", {Arg::text(at255)}).integer, OXLIB_OPERATION_SUCCESS);
    EXPECT_EQ(TestHost::instance().call("FILETIME_GetFileTime", {Arg::text(at256)}).integer, OXLIB_OPERATION_FAILURE);
}
