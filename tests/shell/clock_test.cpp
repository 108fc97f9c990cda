// The elapsed-time clock with a time source the test moves by hand.
#include "framework/clocksource.h"
#include "framework/supertimer.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace karvo::test {
namespace {

// Drives the elapsed-time clock without real waiting: the tests move a millisecond count by hand
// and fire the timer's timeout themselves. The clock adds up differences between source readings,
// so a test first advances the source and then ticks, reads or stops. The mask tests reuse the
// same fixture to check how a mask shapes the label and sets the tick interval.
class FakeSource final : public ClockSource {
public:
    qint64 now = 1000;
    qint64 msecs() const override { return now; }
    void advance(double seconds) { now += qint64(seconds * 1000); }
};

class ClockTest : public ::testing::Test {
protected:
    // Declared before the clock, which is given its address, so that it is built first and
    // destroyed last.
    FakeSource source;
    supertimer clock{nullptr, &source};
    // A tick as the timer gives it.
    void tick() { QMetaObject::invokeMethod(clock.timer(), "timeout", Qt::DirectConnection); }
};

TEST_F(ClockTest, NewClockIsStoppedAtZero)
{
    EXPECT_EQ(clock.getValue(), QStringLiteral("000:00:00"));
    EXPECT_FALSE(clock.counting());
    EXPECT_EQ(clock.duration(), 500);
    // The label still holds its starting text although the count is already zero.
    EXPECT_EQ(clock.label()->text(), QStringLiteral("999:99:99"));
    source.advance(30);
    EXPECT_EQ(clock.getValue(), QStringLiteral("000:00:00"));
}

TEST_F(ClockTest, SetValueAcceptsOnlyNineCharacterTexts)
{
    clock.setValue(QStringLiteral("012:34:56"));
    EXPECT_EQ(clock.getValue(), QStringLiteral("012:34:56"));
    // Eight characters, a number, a null value and ten characters are each refused, and the
    // earlier count stays.
    for (const QVariant &bad : {QVariant(QStringLiteral("12:34:56")), QVariant(123456), QVariant(),
                                QVariant(QStringLiteral("0123:45:67"))}) {
        clock.setValue(bad);
        EXPECT_EQ(clock.getValue(), QStringLiteral("012:34:56"));
    }
    // Blanks round the text are trimmed first.
    clock.setValue(QStringLiteral(" 001:02:03 "));
    EXPECT_EQ(clock.getValue(), QStringLiteral("001:02:03"));
}

TEST_F(ClockTest, OverflowingFieldsCarryOnTheNextTick)
{
    // Minutes and seconds above 59 are accepted: 3600 + 4500 + 90 is 8190 seconds, and two more
    // make 8192, or 002:16:32.
    clock.setValue(QStringLiteral("001:75:90"));
    clock.startClock();
    source.advance(2);
    tick();
    EXPECT_EQ(clock.getValue(), QStringLiteral("002:16:32"));
    EXPECT_TRUE(clock.counting());
}

TEST_F(ClockTest, NoTimeIsLostBetweenTicks)
{
    clock.startClock();
    source.advance(0.4);
    tick();
    source.advance(0.4);
    tick();
    // Stopped 0.3 s after the last tick: those count too.
    source.advance(0.3);
    clock.stopClock();
    source.advance(0.9);
    clock.startClock();
    source.advance(0.9);
    // The running stretches are 0.4, 0.4, 0.3 and 0.9 seconds, exactly 2 in all; the 0.9 spent
    // stopped is left out. Dropping fractions at each tick would show zero. The last stretch had
    // no tick, so reading must count it.
    EXPECT_EQ(clock.getValue(), QStringLiteral("000:00:02"));
    // Reading keeps a running clock running and a stopped one stopped.
    EXPECT_TRUE(clock.counting());
    clock.stopClock();
    source.advance(5);
    EXPECT_EQ(clock.getValue(), QStringLiteral("000:00:02"));
    EXPECT_FALSE(clock.counting());
}

TEST_F(ClockTest, StopsAtTheLastTextInsteadOfWrapping)
{
    clock.setValue(QStringLiteral("999:59:58"));
    clock.startClock();
    source.advance(1);
    tick();
    EXPECT_EQ(clock.getValue(), QStringLiteral("999:59:59"));
    source.advance(3600);
    tick();
    EXPECT_EQ(clock.getValue(), QStringLiteral("999:59:59"));
    // Carrying 99 minutes and 99 seconds would pass 1000 hours, so this too is held at the last
    // text.
    clock.setValue(QStringLiteral("999:99:99"));
    EXPECT_EQ(clock.getValue(), QStringLiteral("999:59:59"));
}

TEST_F(ClockTest, MidnightDoesNotMatterToAMonotonicSource)
{
    // A day's worth of milliseconds on the source: the count only grows.
    source.now = 86399000;
    // The source stands one second short of 24 hours, so the next two seconds cross that mark.
    clock.startClock();
    source.advance(2);
    EXPECT_EQ(clock.getValue(), QStringLiteral("000:00:02"));
}

struct MaskCase {
    const char *mask;
    const char *count;
    const char *display;
    int duration;
};

class MaskTest : public ClockTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskTest, Displays)
{
    const MaskCase &c = GetParam();
    clock.setDisplayOn();
    clock.setMask(QString::fromLatin1(c.mask));
    clock.setValue(QString::fromLatin1(c.count));
    // The clock is not running, so no tick would refresh the label.
    clock.updateDisplay();
    EXPECT_EQ(clock.label()->text(), QString::fromLatin1(c.display));
    EXPECT_EQ(clock.duration(), c.duration);
}

// The smallest unit shown sets the interval to half its length, except that seconds and Z masks
// tick every 500 ms. Z drops leading zeros and empty fields, leaving nothing at zero. HS fills in
// the minutes between, and M shows the minutes within the hour, not the total of 62.
INSTANTIATE_TEST_SUITE_P(Masks, MaskTest,
                         ::testing::Values(MaskCase{"MSZ", "000:00:05", "5", 500},
                                           MaskCase{"MSZ", "000:01:05", "1:05", 500},
                                           MaskCase{"MSZ", "000:00:00", "", 500},
                                           MaskCase{"HS", "001:02:03", "001:02:03", 500},
                                           MaskCase{"HM", "001:02:03", "001:02", 30000},
                                           MaskCase{"H", "001:02:03", "001", 1800000},
                                           MaskCase{"M", "001:02:03", "02", 30000},
                                           MaskCase{"HMS-", "012:34:56", "012-34-56", 500}));

TEST_F(ClockTest, SeparatorStaysUntilAnotherIsGiven)
{
    clock.setMask(QStringLiteral("HMS-"));
    EXPECT_EQ(clock.getValue(), QStringLiteral("000-00-00"));
    clock.setMask(QStringLiteral("HM"));
    // The mask limits the display, not getValue, which keeps all three fields and takes over only
    // the separator.
    EXPECT_EQ(clock.getValue(), QStringLiteral("000-00-00"));
    EXPECT_EQ(clock.getMask(), QStringLiteral("HM"));
    clock.setMask(QStringLiteral("   "));
    EXPECT_EQ(clock.getMask(), QStringLiteral("HM"));
    // A trailing blank is not taken as a separator.
    clock.setMask(QStringLiteral("HMS "));
    EXPECT_EQ(clock.markCharacter(), QStringLiteral("-"));
}

TEST_F(ClockTest, ReMaskingAStoppedClockDoesNotStartIt)
{
    clock.setMask(QStringLiteral("HM"));
    EXPECT_FALSE(clock.counting());
    clock.startClock();
    clock.setMask(QStringLiteral("HMS"));
    EXPECT_TRUE(clock.counting());
    // The running clock's timer must change too, from the 30000 ms of HM.
    EXPECT_EQ(clock.timer()->interval(), 500);
}

} // namespace
} // namespace karvo::test
