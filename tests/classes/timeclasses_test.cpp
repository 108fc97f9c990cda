// SYSTEMTIME and FILETIME components and the win32_datetime driver over oxlib's buffers.
#include "classes/errorfamilies.h"
#include "classes/filetime.h"
#include "classes/systemtime.h"
#include "classes/win32_datetime.h"

#include "oxlib/host/oxfunctions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/classes/fakebuffers.h"

using namespace karvo;
using namespace karvo::errfam;

// A field takes a number or four hex digits with the low byte first: E907 is 0x07E9, 2025, and
// E703 is 0x03E7, 999, while E803 would be 1000 and is refused. The day of week is stored as 1 to
// 7 but written in hex as 0 to 6, so 0600 is stored as 7 and 0700 is out of range.
TEST(SystemTime, FieldWrites)
{
    struct Case {
        systemtime::Field field;
        QVariant value;
        bool accepted;
        QVariant stored;
    };
    const Case cases[] = {
        {systemtime::Month, 13, false, {}},
        {systemtime::Month, 0, true, 0},
        {systemtime::Month, 12, true, 12},
        {systemtime::Minute, 60, false, {}},
        {systemtime::Minute, 59, true, 59},
        {systemtime::Year, 1600, false, {}},
        {systemtime::Year, 32000, true, 32000},
        {systemtime::Year, QStringLiteral("E907"), true, qint64(2025)},
        {systemtime::Year, QStringLiteral("e907"), true, qint64(2025)},
        {systemtime::DayOfWeek, 0, false, {}},
        {systemtime::DayOfWeek, 7, true, 7},
        {systemtime::DayOfWeek, QStringLiteral("0000"), true, qint64(1)},  // Sunday
        {systemtime::DayOfWeek, QStringLiteral("0600"), true, qint64(7)},  // Saturday
        {systemtime::DayOfWeek, QStringLiteral("0700"), false, {}},
        {systemtime::Milliseconds, QStringLiteral("E703"), true, qint64(999)},
        {systemtime::Milliseconds, QStringLiteral("E803"), false, {}},
        {systemtime::Day, QString(), false, {}},
        {systemtime::Day, QStringLiteral("0G00"), false, {}},
        {systemtime::Day, QStringLiteral("01"), false, {}},
        {systemtime::Day, true, false, {}},
        {systemtime::Hour, QVariant(), false, {}},
    };
    for (const Case &c : cases) {
        // A new object for each row, so that a refused write shows as a field that is still unset.
        systemtime st;
        EXPECT_EQ(st.setField(c.field, c.value), c.accepted) << c.field << " " << c.value.toString().toStdString();
        EXPECT_EQ(st.lasterrorcode(), c.accepted ? DATETIME_ERROR_NO_ERROR : DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR);
        EXPECT_EQ(st.field(c.field), c.stored) << c.field;
    }
    systemtime st;
    st.setProperty("st_month", 5);
    st.setProperty("st_month", 13);  // refused: keeps 5
    EXPECT_EQ(st.property("st_month"), QVariant(5));
}

// The text is eight fields of four digits in the order year, month, day of week, day, hour,
// minute, second, milliseconds. Day of week 0000 reads as 1 and must go back out as 0000, or the
// round trip would shift the day by one.
TEST(SystemTime, HexText)
{
    systemtime st;
    // 2025-07-06 (a Sunday) 14:05:09.250
    st.setsystemtimeasstring(QStringLiteral("E9070700000006000E0005000900FA00"));
    EXPECT_EQ(st.lasterrorcode(), DATETIME_ERROR_NO_ERROR);
    const QVariant expected[] = {2025, 7, 1, 6, 14, 5, 9, 250};
    for (int f = 0; f < systemtime::FieldCount; ++f)
        EXPECT_EQ(st.field(static_cast<systemtime::Field>(f)).toInt(), expected[f].toInt()) << f;
    EXPECT_EQ(st.getsystemtimeasstring(), QStringLiteral("E9070700000006000E0005000900FA00"));

    // Seven fields of the eight are there. The fields present are stored even though the call
    // reports an error, and the milliseconds keep the 250 of the earlier text; an error here does
    // not mean that nothing changed.
    st.setsystemtimeasstring(QStringLiteral("E9070700060006000E0005000900"));  // 28 digits, Saturday
    EXPECT_EQ(st.lasterrorcode(), DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR);
    EXPECT_EQ(st.st_dayofweek().toInt(), 7);
    EXPECT_EQ(st.st_milliseconds().toInt(), 250);  // kept
    EXPECT_EQ(st.getsystemtimeasstring().mid(8, 4), QStringLiteral("0600"));

    for (const QVariant &bad : {QVariant(QString()), QVariant(5), QVariant()}) {
        st.setsystemtimeasstring(bad);
        EXPECT_EQ(st.lasterrorcode(), DATETIME_ERROR_SYSTEMTIME_PARAMETER_ERROR);
    }
}

// The low half comes first in the text, each half with its lowest byte first, so low 1 and high 0
// give 01000000 00000000. An untouched object reads as zeros, not as an empty text.
TEST(FileTime, HalvesAndHexText)
{
    filetime ft;
    EXPECT_EQ(ft.getdatetimeasstring(), QStringLiteral("0000000000000000"));
    ft.setSt_low(1);
    ft.setSt_high(0);
    EXPECT_EQ(ft.getdatetimeasstring(), QStringLiteral("0100000000000000"));
    filetime back;
    back.setdatetimeasstring(QStringLiteral("0100000000000000"));
    EXPECT_EQ(back.lasterrorcode(), DATETIME_ERROR_NO_ERROR);
    EXPECT_EQ(back.st_low().toLongLong(), 1);
    EXPECT_EQ(back.st_high().toLongLong(), 0);

    back.setdatetimeasstring(QStringLiteral("78563412FFFFFFFF"));
    EXPECT_EQ(back.st_low().toLongLong(), 0x12345678);
    EXPECT_EQ(back.st_high().toLongLong(), 0xFFFFFFFFLL);
    // ticks joins the halves with the high one in the upper 32 bits: 78563412 is low 0x12345678,
    // and the eight F digits are the high half.
    EXPECT_EQ(back.ticks(), 0xFFFFFFFF12345678ULL);

    struct Case {
        QVariant value;
        bool accepted;
    };
    // A half holds 0 to 4294967295. A double is fine when it is whole and in range, so the first
    // row passes and one more fails; hex text must have exactly eight digits.
    const Case cases[] = {
        {4294967295.0, true}, {4294967296.0, false}, {-1, false}, {1.5, false},
        {QStringLiteral("01000000"), true}, {QStringLiteral("0100"), false}, {QString(), false}, {true, false},
    };
    for (const Case &c : cases) {
        filetime f;
        // Seeded with 7 so that a refused write can be told from one that stored zero.
        f.setSt_low(7);
        EXPECT_EQ(f.setSt_low(c.value), c.accepted) << c.value.toString().toStdString();
        EXPECT_EQ(f.lasterrorcode(), c.accepted ? DATETIME_ERROR_NO_ERROR : DATETIME_ERROR_FILETIME_PARAMETER_ERROR);
        if (!c.accepted) {
            EXPECT_EQ(f.st_low().toLongLong(), 7);
        }
    }
    filetime f;
    f.setdatetimeasstring();
    // A bad text for the whole value has its own code, different from the one for a bad single
    // half.
    EXPECT_EQ(f.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
    f.setdatetimeasstring(12);
    EXPECT_EQ(f.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
}

// The two kinds of slot differ. A FILETIME slot checks the type and keeps its old object on a
// mismatch. The SYSTEMTIME slot stores any object, so the typed accessor has to answer null for a
// wrong one and the readers have to cope with that.
TEST(Win32Datetime, ObjectSetters)
{
    win32_datetime w;
    QObject *slot2 = w.filetime2Object();
    systemtime other;
    w.setLasterrorcode(0);
    w.setProperty("filetime2_object", QVariant::fromValue<QObject *>(&other));
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATA_OBJECT_BAD_PARAMETERS);
    EXPECT_EQ(w.filetime2Object(), slot2);
    filetime mine;
    w.setFiletime2Object(&mine);
    EXPECT_EQ(w.filetime2Object(), &mine);
    w.setSystemtimeObject(&mine);  // stores anything
    EXPECT_EQ(w.systemtimeObject(), &mine);
    EXPECT_EQ(w.systemtimeMember(), nullptr);
    EXPECT_EQ(w.dat_systemtimeget(), QString());

    win32_datetime d;
    d.dat_movefiletimetobuffer(2);
    // The buffer now refers to the very object in slot 2 and is no copy; that is why the text set
    // through the buffer next appears in slot 2.
    EXPECT_EQ(d.filetimebufferObject(), d.filetime2Object());
    d.dat_filetimebufferset(QStringLiteral("0100000000000000"));
    EXPECT_EQ(d.slotMember(2)->getdatetimeasstring(), QStringLiteral("0100000000000000"));
    d.dat_movefiletimetobuffer(4);
    EXPECT_EQ(d.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
}

TEST(Win32Datetime, BufferRoadsThroughOxlib)
{
    win32_datetime w;
    // Slot moves: bad numbers leave the buffer.
    w.lib_filetimebufferset(QStringLiteral("1111111111111111"));
    // Slot 2 gets the ones and the buffer is then filled with twos, so a move that should have
    // been refused would show at once.
    w.lib_movebuffertofiletime(2);
    w.lib_filetimebufferset(QStringLiteral("2222222222222222"));
    for (const QVariant &bad : {QVariant(0), QVariant(4), QVariant(QStringLiteral("2")), QVariant(1.5)}) {
        w.lib_movefiletimetobuffer(bad);
        EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
        EXPECT_EQ(w.lib_filetimebufferget(), QStringLiteral("2222222222222222"));
    }
    w.lib_movefiletimetobuffer(2);
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_NO_ERROR);
    EXPECT_EQ(w.lib_filetimebufferget(), QStringLiteral("1111111111111111"));
    // The move fills oxlib's buffer and the driver's own buffer object alike; the two must not
    // drift apart.
    EXPECT_EQ(w.bufferMember()->getdatetimeasstring(), QStringLiteral("1111111111111111"));

    // FILETIME 0 is 1601-01-01, a Monday; the top bit of the high half is refused.
    EXPECT_EQ(w.lib_filetime2systemtime(QStringLiteral("0000000000000000")),
              QStringLiteral("41060100010001000000000000000000"));
    // The last byte, 80, is the top byte of the high half. The text is well formed, so the
    // conversion is what fails, whereas an empty or 17-digit text is refused earlier with the
    // parameter code.
    EXPECT_EQ(w.lib_filetime2systemtime(QStringLiteral("0000000000000080")), QString());
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_TOSYSTEMTIME_FAILED);
    EXPECT_EQ(w.lib_filetime2systemtime(QString()), QString());
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
    EXPECT_EQ(w.lib_filetime2systemtime(QStringLiteral("00000000000000000")), QString());  // 17 digits
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);

    // SYSTEMTIME to FILETIME and back.
    const QString moment = QStringLiteral("E8070300000003000E0005000900FA00");  // 2024-03-03 14:05:09.250
    const QString ft = w.dat_systemtime2filetime(moment);
    ASSERT_EQ(w.lasterrorcode(), DATETIME_ERROR_NO_ERROR);
    ASSERT_EQ(ft.size(), 16);
    w.dat_filetimebufferset(ft);
    // Without an argument the conversion takes its input from the buffer set just before, and the
    // result also lands in the SYSTEMTIME member.
    const QString back = w.dat_filetime2systemtime();
    EXPECT_EQ(back, QStringLiteral("E8070300000003000E0005000900FA00"));  // day of week 0: Sunday
    EXPECT_EQ(w.systemtimeMember()->st_string(), back);
    // Correct in length and digits, but month 0 and day 0 make no date, so the failure comes from
    // the conversion and not from the argument check.
    EXPECT_EQ(w.dat_systemtime2filetime(QStringLiteral("00000000000000000000000000000000")), QString());
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_TOFILETIME_FAILED);

    w.lib_systemtimeset(moment);
    EXPECT_EQ(ox::SYSTEMTIME_SystemtimeBufferGet(), moment);
    w.lib_filetimebufferset(ft);
    EXPECT_EQ(w.lib_systemtimeget(), moment);
    EXPECT_EQ(w.systemtimeMember()->st_day().toInt(), 3);
    EXPECT_EQ(w.systemtimeMember()->st_dayofweek().toInt(), 1);
    w.lib_systemtimeset(QVariant::fromValue<QObject *>(w.filetime1Object()));
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
}

TEST(Win32Datetime, FailuresOfTheBuffers)
{
    // Declared before the driver, so it is in place when the driver is built and outlives it.
    test::FakeBuffers fake;
    win32_datetime w;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    // 42 marks slot 1; a failed read of the file times must leave it standing.
    w.filetime1Object()->setProperty("st_low", 42);
    w.lib_filedateandtime(missing);
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(w.slotMember(1)->st_low().toInt(), 42);
    w.lib_filedateandtime(QString());
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
    // Leaving the argument out falls back to the filename property, so an unset name ends as file
    // not found, while an empty text passed in is a bad parameter.
    w.lib_filedateandtime();  // no filename set
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_FILE_NOT_FOUND);

    // The file is there but its times cannot be read.
    w.setFilename(QStringLiteral(KARVO_SOURCE_DIR "/CMakeLists.txt"));
    w.lib_filedateandtime();
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_GETFILETIME_FAILED);
    EXPECT_EQ(w.slotMember(1)->st_low().toInt(), 42);

    fake.failBufferGet = true;
    EXPECT_EQ(w.lib_filetimebufferget(), QStringLiteral("ERROR"));
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_FILETIMEBUFFERGET_FAILED);
    filetime notMine;
    systemtime wrong;
    // The buffer is still set to fail, yet the answer is empty and not "ERROR": the target
    // object's type is checked before the buffer is read.
    EXPECT_EQ(w.lib_filetimebufferget(QVariant::fromValue<QObject *>(&wrong)), QString());
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
    const int before = fake.calls;
    w.lib_filetimebufferset(5);
    EXPECT_EQ(w.lasterrorcode(), DATETIME_ERROR_DATETIME_PARAMETER_ERROR);
    EXPECT_EQ(fake.calls, before);  // nothing was set
}
