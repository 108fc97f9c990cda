// File dates and times of a real file, read through oxlib: creation, access and write apart.
#include "classes/errorfamilies.h"
#include "classes/filedatesandtimes.h"
#include "classes/filetime.h"
#include "classes/win32_datetime.h"
#include "core/globals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

#include <gtest/gtest.h>

#include "tests/classes/fakebuffers.h"
#include "tests/support/environmentguard.h"

using namespace karvo;
using namespace karvo::errfam;

namespace {

timespec at(const QDateTime &utc)
{
    timespec t{};
    t.tv_sec = utc.toSecsSinceEpoch();
    // timespec wants nanoseconds beside the whole seconds, so 600 ms becomes 600000000.
    t.tv_nsec = static_cast<long>(utc.time().msec()) * 1000000L;
    return t;
}

// A file whose last access and last write are set apart.
QString fileWithTimes(const QTemporaryDir &dir, const QDateTime &access, const QDateTime &write)
{
    const QString path = dir.filePath(QStringLiteral("statement.dbf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("x") != 1)
        return QString();
    // The file is closed before its times are set, since data written out later would change the
    // write time again.
    f.close();
    // utimensat takes the access time first and the write time second. An empty path returned from
    // here means that the setup failed, and callers assert on it.
    const timespec times[2] = {at(access), at(write)};
    if (utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        return QString();
    return path;
}

// The two moments differ in year, day, weekday and milliseconds, so a mix-up of access and write
// cannot go unnoticed.
const QDateTime kAccess(QDate(2020, 1, 2), QTime(3, 4, 5, 600), Qt::UTC);
const QDateTime kWrite(QDate(2024, 3, 3), QTime(14, 5, 9, 250), Qt::UTC);  // a Sunday

} // namespace

TEST(FileDates, ActionReadsTheThreeTimesInSlotOrder)
{
    QTemporaryDir dir;
    const QString path = fileWithTimes(dir, kAccess, kWrite);
    ASSERT_FALSE(path.isEmpty());
    filedatesandtimes dates;
    dates.setFilename(path);
    // After a successful action the component stays busy, and the three times remain in it as
    // texts.
    dates.action();
    ASSERT_EQ(dates.lasterrorcode(), FDAT_ERROR_NO_ERROR);
    EXPECT_TRUE(dates.imbusy());

    const QString modify = dates.datetimeModifyString().toString();
    const QString access = dates.datetimeAccessString().toString();
    const QString creation = dates.datetimeCreationString().toString();
    // Sixteen hex digits are the eight bytes of one file time.
    EXPECT_EQ(modify.size(), 16);
    EXPECT_EQ(filedatesandtimes::dateTimeOf(modify), kWrite);
    EXPECT_EQ(filedatesandtimes::dateTimeOf(access), kAccess);
    // Creation is the birth time (now) or, where the file system keeps none, the write time.
    const QDateTime born = filedatesandtimes::dateTimeOf(creation);
    // The birth time comes from the real clock and cannot be set by the test, so an hour of
    // difference is allowed.
    EXPECT_TRUE(born == kWrite || qAbs(born.secsTo(QDateTime::currentDateTimeUtc())) < 3600)
        << born.toString(Qt::ISODateWithMs).toStdString();

    struct Case {
        int element;
        int value;
    };
    // Here weekdays run from 1 for Sunday, one more than in a Windows SYSTEMTIME, where Sunday is
    // 0. 3 March 2024 therefore gives 1.
    const Case write[] = {{FDAT_SYSTEMTIME_YEAR, 2024}, {FDAT_SYSTEMTIME_MONTH, 3},  {FDAT_SYSTEMTIME_DAYOFWEEK, 1},
                          {FDAT_SYSTEMTIME_DAY, 3},     {FDAT_SYSTEMTIME_HOUR, 14}, {FDAT_SYSTEMTIME_MINUTE, 5},
                          {FDAT_SYSTEMTIME_SECOND, 9},  {FDAT_SYSTEMTIME_MILLISECONDS, 250}};
    for (const Case &c : write) {
        EXPECT_EQ(dates.modify_get(c.element).toInt(), c.value) << c.element;
        EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_NO_ERROR);
    }
    EXPECT_EQ(dates.access_get(FDAT_SYSTEMTIME_YEAR).toInt(), 2020);
    EXPECT_EQ(dates.access_get(FDAT_SYSTEMTIME_DAYOFWEEK).toInt(), 5);  // 2020-01-02: a Thursday
    EXPECT_EQ(dates.access_get(FDAT_SYSTEMTIME_MILLISECONDS).toInt(), 600);

    // Shown in local time, kept in UTC.
    EXPECT_EQ(filedatesandtimes::dateTimeOf(modify).toLocalTime().toUTC(), kWrite);

    // A second action is refused and changes nothing.
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), nullptr, 0);
    dates.action();
    EXPECT_EQ(dates.lasterrorcode(), IM_BUSY);
    EXPECT_EQ(dates.datetimeModifyString().toString(), modify);
}

TEST(FileDates, StoredPathsAreResolved)
{
    // A stored path below the start folder, with backslashes and another letter case.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Kvoforms")));
    QTemporaryDir scratch;
    const QString made = fileWithTimes(scratch, kAccess, kWrite);
    ASSERT_FALSE(made.isEmpty());
    // The file is made elsewhere and moved into place, because the helper always uses the same
    // file name. Renaming leaves the access and write times as they were set.
    ASSERT_TRUE(QFile::rename(made, dir.filePath(QStringLiteral("Kvoforms/Smith.dbf"))));
    // The start folder is a program-wide setting that stored paths are resolved against, so it is
    // saved and put back at the end.
    const QString before = globals().cwd;
    globals().cwd = dir.path();
    for (const char *stored : {"\\KVOFORMS\\smith.DBF", "Kvoforms/Smith.dbf"}) {
        filedatesandtimes dates;
        dates.setFilename(QString::fromUtf8(stored));
        dates.action();
        EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_NO_ERROR) << stored;
        EXPECT_EQ(filedatesandtimes::dateTimeOf(dates.datetimeModifyString().toString()), kWrite) << stored;
        // win32_datetime is called directly with the same stored text, so it has to resolve the
        // path for itself.
        win32_datetime w;
        w.lib_filedateandtime(QString::fromUtf8(stored));
        EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_NO_ERROR) << stored;
    }
    globals().cwd = before;
}

TEST(FileDates, FileNameRefusals)
{
    QTemporaryDir dir;
    // The refused names are a missing value, an empty text, a number, a file that does not exist
    // and a folder.
    const QVariant names[] = {QVariant(), QVariant(QString()), QVariant(12), QVariant(dir.filePath(QStringLiteral("gone.dbf"))),
                              QVariant(dir.path())};
    for (const QVariant &name : names) {
        filedatesandtimes dates;
        // The marker shows that a refused name leaves earlier results alone. The component also
        // stays free, unlike after a read that fails.
        dates.setProperty("datetime_modify_string", QStringLiteral("keep"));
        dates.setFilename(name);
        dates.action();
        EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_FILENAME_ERROR) << name.toString().toStdString();
        EXPECT_EQ(dates.datetimeModifyString(), QVariant(QStringLiteral("keep")));
        EXPECT_FALSE(dates.imbusy());
    }
}

TEST(FileDates, ElementRefusals)
{
    filedatesandtimes dates;
    // Zero ticks stand for 1 January 1601, a Monday, so the expected fields can be worked out by
    // hand.
    const QString zero = QStringLiteral("0000000000000000");
    struct Case {
        QVariantList args;
    };
    // The call needs exactly two arguments, a non-empty text and then a number from 1 to 8. The
    // text "1" is not accepted as a number.
    const Case cases[] = {
        {{zero, 0}}, {{zero, 9}}, {{zero}}, {{}}, {{QString(), 1}}, {{5, 1}}, {{zero, QStringLiteral("1")}},
        {{zero, 1, 2}},
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(dates.datetime_elementget(c.args).isValid());
        EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_PARAMETER_ERROR);
    }
    EXPECT_EQ(dates.datetime_elementget(zero, 1).toInt(), 1601);
    EXPECT_EQ(dates.datetime_elementget(zero, 3).toInt(), 2);  // a Monday
    EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_NO_ERROR);
    // A time that cannot be converted leaves the fields of the previous one.
    EXPECT_EQ(dates.datetime_elementget(QStringLiteral("0000000000000080"), 1).toInt(), 1601);
    dates.access_get(0);
    EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_PARAMETER_ERROR);
}

TEST(FileDates, FailedReadStillTakesTheSlots)
{
    test::FakeBuffers fake;  // reads no file times
    // Distinct values show which slot feeds which result: 1 comes back as the creation time and 3
    // as the modify time, written with the low byte first.
    fake.fileSlots = {1, 2, 3};
    filedatesandtimes dates;
    // The name has to belong to a real file, since a missing one would be refused before the time
    // buffers are used.
    dates.setFilename(QStringLiteral(KARVO_SOURCE_DIR "/CMakeLists.txt"));
    dates.action();
    EXPECT_EQ(dates.lasterrorcode(), FDAT_ERROR_WIN32DATETIME_ERROR);
    EXPECT_EQ(dates.datetimeCreationString(), QVariant(QStringLiteral("0100000000000000")));
    EXPECT_EQ(dates.datetimeModifyString(), QVariant(QStringLiteral("0300000000000000")));
    // A failed read still leaves the component busy, in contrast to a refused file name.
    EXPECT_TRUE(dates.imbusy());
}

TEST(FileDates, LocalTimeForShowing)
{
    // Shown in the zone the program runs in; the texts themselves stay UTC.
    struct Zone {
        karvo::test::EnvironmentGuard env;
        // tzset makes the C library take up the new TZ value. EST5 means five hours behind UTC,
        // without summer time.
        Zone() { env.set("TZ", "EST5"); tzset(); } // a fixed zone that needs no zone files
        // The variable is restored first and tzset called after it; the other order would leave
        // the test zone in force for later tests.
        ~Zone() { env.restore(); tzset(); }
    } zone;
    const QString text = QStringLiteral("0000000000000000");
    filedatesandtimes probe;
    // This getter stays in UTC. In the test zone the same moment is 19:00 on 31 December 1600, so
    // a local reading would give 1600.
    EXPECT_EQ(probe.datetime_elementget(text, FDAT_SYSTEMTIME_YEAR).toInt(), 1601);
    // 2024-03-03 14:05:09.250 UTC is 09:05 in New York (EST, UTC-5).
    const QString hex = [] {
        filetime ft;
        const auto ticks = test::FakeBuffers::ticksOf(kWrite);
        // The 64-bit tick count is handed over as two 32-bit halves. Each half fits exactly in a
        // double, while the whole count could lose its low digits.
        ft.setSt_low(static_cast<double>(ticks & 0xFFFFFFFFu));
        ft.setSt_high(static_cast<double>(ticks >> 32));
        return ft.getdatetimeasstring();
    }();
    EXPECT_EQ(filedatesandtimes::dateTimeOf(hex), kWrite);
    // 14:05 UTC minus five hours is 09:05 on the same day, so only the hour differs from the UTC
    // fields.
    EXPECT_EQ(filedatesandtimes::localElementGet(hex, FDAT_SYSTEMTIME_HOUR).toInt(), 9);
    EXPECT_EQ(filedatesandtimes::localElementGet(hex, FDAT_SYSTEMTIME_DAY).toInt(), 3);
    EXPECT_EQ(filedatesandtimes::localElementGet(hex, FDAT_SYSTEMTIME_DAYOFWEEK).toInt(), 1);
    EXPECT_EQ(filedatesandtimes::localElementGet(hex, FDAT_SYSTEMTIME_MILLISECONDS).toInt(), 250);
    // An element outside 1 to 8 and a text that is not hex both give an invalid variant, not a
    // zero that could pass for a field value.
    EXPECT_FALSE(filedatesandtimes::localElementGet(hex, 9).isValid());
    EXPECT_FALSE(filedatesandtimes::localElementGet(QStringLiteral("zz"), 1).isValid());
}
