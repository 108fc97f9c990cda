// The elapsed-time clock. Time is taken from a monotonic source and added whenever the
// clock ticks, stops or is read, so no stretch of running time is dropped.
#include "framework/supertimer.h"

#include "classes/errorevent.h"
#include "framework/clocksource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <cmath>

namespace karvo {

namespace {
// The value of the digits at the start of a field, as the clock text holds it (0 when none).
int leadingNumber(QStringView field)
{
    int i = 0;
    while (i < field.size() && field[i] == QLatin1Char(' '))
        ++i;
    int value = 0;
    bool any = false;
    // Reading stops at the first character that is not a digit: " 12" gives 12, "1:2" gives 1 and
    // "abc" gives 0.
    for (; i < field.size() && field[i].isDigit(); ++i) {
        value = value * 10 + field[i].digitValue();
        any = true;
    }
    return any ? value : 0;
}

QString twoDigits(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }
} // namespace

supertimer::supertimer(QWidget *parent, ClockSource *source)
    : QWidget(parent), source_(source ? source : ClockSource::system()), timer_(new QTimer(this)),
      label_(new QLabel(QStringLiteral("999:99:99"), this))
{
    setObjectName(QStringLiteral("Supertimer1"));
    timer_->setObjectName(QStringLiteral("Timer1"));
    label_->setObjectName(QStringLiteral("Label1"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    // A tick that fails is the error event; the clock goes on ticking.
    connect(timer_, &QTimer::timeout, this, [this] { ErrorEvent::guard(this, QStringLiteral("tick"), [this] { tick(); }); });
    stopClock();
    setVisible(true);
    resetClock();
    setMask(QStringLiteral("HMS:"));
}

// Running time is first added up with the old source. The start mark is then taken anew, because
// readings of two sources need not share a zero point.
void supertimer::setTimeSource(ClockSource *source)
{
    updateTime();
    source_ = source ? source : ClockSource::system();
    currentTime_ = source_->msecs();
}

void supertimer::startClock()
{
    // Starting a running clock again must not lose the stretch since the last reading. For a
    // stopped clock nothing is added, and the new mark below keeps the pause out of the count.
    if (counting_)
        updateTime();
    counting_ = true;
    currentTime_ = source_->msecs();
    timer_->setInterval(duration_);
    timer_->start();
}

void supertimer::stopClock()
{
    // This has to come before counting_ is cleared, since updateTime adds time only while the
    // clock counts.
    updateTime();
    counting_ = false;
    timer_->stop();
}

void supertimer::setValue(const QVariant &text)
{
    if (text.typeId() != QMetaType::QString)
        return;
    const QString value = text.toString().trimmed();
    // Length is the only check of the format; the characters at positions 3 and 6 are skipped
    // unread. "012:34:56" gives 12, 34 and 56, while " 12:34:56" trims to eight characters and is
    // ignored. Parts above 59 are accepted here and carried by the next updateTime, so "000:90:00"
    // reads back as one hour thirty.
    if (value.size() != 9)
        return;
    currentHours_ = leadingNumber(QStringView(value).mid(0, 3));
    currentMinutes_ = leadingNumber(QStringView(value).mid(4, 2));
    currentSeconds_ = leadingNumber(QStringView(value).mid(7, 2));
    // Time before the new count belongs to the old one.
    currentTime_ = source_->msecs();
}

QString supertimer::getValue()
{
    makeDisplay();
    return elapsedTime_;
}

// Letter case and order do not matter, and a mask that is not a string or is blank changes
// nothing. The label is not redrawn here; the new mask shows at the next updateDisplay.
void supertimer::setMask(const QVariant &maskValue)
{
    if (maskValue.typeId() != QMetaType::QString)
        return;
    const QString mask = maskValue.toString();
    const QString trimmed = mask.trimmed();
    if (trimmed.isEmpty())
        return;
    updateTime();
    showHours_ = showMinutes_ = showSeconds_ = zeroSupress_ = false;
    QChar separator;
    bool hasSeparator = false;
    for (QChar c : trimmed) {
        switch (c.toUpper().unicode()) {
        case 'H': showHours_ = true; break;
        case 'M': showMinutes_ = true; break;
        case 'S': showSeconds_ = true; break;
        case 'Z': zeroSupress_ = true; break;
        default:
            // Any other character is taken as the separator, and the last one wins.
            separator = c.toUpper();
            hasSeparator = true;
        }
    }
    // Hours and seconds without minutes would leave a gap, so "HS" shows all three parts, as does
    // a mask naming none.
    if ((!showHours_ && !showMinutes_ && !showSeconds_) || (showHours_ && showSeconds_ && !showMinutes_))
        showHours_ = showMinutes_ = showSeconds_ = true;
    if (hasSeparator)
        markCharacter_ = separator.isSpace() ? QLatin1Char(':') : separator;
    // The tick comes twice per smallest unit shown: half a second, 30 seconds or 30 minutes. It
    // affects only how often the label refreshes, as the time itself comes from the source.
    duration_ = showSeconds_ ? 500 : showMinutes_ ? 30000 : 1800000;
    mask_ = mask;
    if (counting_)
        timer_->setInterval(duration_);
}

void supertimer::setVisible(bool visible)
{
    amIVisible_ = visible;
    QWidget::setVisible(visible);
}

void supertimer::setAllOn()
{
    setVisible(true);
    setDisplayOn();
    startClock();
}

void supertimer::setAllOff()
{
    setDisplayOff();
    stopClock();
}

// A running clock is not stopped; it goes on counting from zero.
void supertimer::resetClock()
{
    setValue(QStringLiteral("000:00:00"));
    updateDisplay();
}

void supertimer::updateTime()
{
    if (counting_) {
        const qint64 now = source_->msecs();
        // A reading that went backwards adds nothing, but still becomes the new mark. Fractions
        // stay in currentSeconds_, so short stretches add up: two of 500 ms make one second.
        if (now > currentTime_)
            currentSeconds_ += double(now - currentTime_) / 1000.0;
        currentTime_ = now;
    }
    normalise();
}

// Seconds must be carried before minutes, since they can push the minutes over 60: 59 minutes and
// 125.5 seconds become 61 minutes and 5.5 seconds, then one hour, 1 minute and 5.5 seconds. Past
// the cap the clock stays at maxHours:59:59.
void supertimer::normalise()
{
    if (currentSeconds_ >= 60) {
        const double minutes = std::floor(currentSeconds_ / 60);
        currentSeconds_ -= minutes * 60;
        // Far beyond the cap anyway; keeps the sum in range.
        currentMinutes_ += minutes > 1e8 ? 100000000 : int(minutes);
    }
    if (currentMinutes_ >= 60) {
        currentHours_ += currentMinutes_ / 60;
        currentMinutes_ %= 60;
    }
    if (currentHours_ > maxHours) {
        currentHours_ = maxHours;
        currentMinutes_ = 59;
        currentSeconds_ = 59;
    }
}

QString supertimer::composeText() const
{
    // Rounding down keeps 59.9 at 59, so 60 is not shown. The remainders below hold the text at
    // nine characters, the layout displayText picks from by position.
    const int seconds = int(std::floor(currentSeconds_));
    return QString::number(currentHours_ % 1000).rightJustified(3, QLatin1Char('0')) + markCharacter_
        + twoDigits(currentMinutes_ % 100) + markCharacter_ + twoDigits(seconds % 100);
}

void supertimer::makeDisplay()
{
    updateTime();
    elapsedTime_ = composeText();
}

QString supertimer::displayText() const
{
    const QString text = elapsedTime_.isEmpty() ? composeText() : elapsedTime_;
    std::array<bool, 9> flags{};
    // One flag per character of "HHH:MM:SS". A separator shows only when the parts on both sides
    // of it do.
    flags[0] = flags[1] = flags[2] = showHours_;
    flags[3] = showHours_ && showMinutes_;
    flags[4] = flags[5] = showMinutes_;
    flags[6] = showMinutes_ && showSeconds_;
    flags[7] = flags[8] = showSeconds_;
    QString display;
    for (int i = 0; i < 9 && i < text.size(); ++i) {
        if (!flags[size_t(i)])
            continue;
        const QChar c = text[i];
        // Suppression ends at the first character kept: with "MSZ:", "001:05:09" shows as "5:09".
        // A count of zero shows as empty text.
        if (display.isEmpty() && zeroSupress_ && (c == QLatin1Char('0') || c == markCharacter_))
            continue;
        display += c;
    }
    return display;
}

void supertimer::updateDisplay()
{
    if (!enableDisplay_)
        return;
    makeDisplay();
    // These flags follow the same rule as the local ones in displayText, which does not read a_; a
    // change to one belongs in both.
    a_[0] = a_[1] = a_[2] = showHours_;
    a_[3] = showHours_ && showMinutes_;
    a_[4] = a_[5] = showMinutes_;
    a_[6] = showMinutes_ && showSeconds_;
    a_[7] = a_[8] = showSeconds_;
    label_->setText(displayText());
}

void supertimer::tick()
{
    // updateDisplay returns early when the display is off, so the time is added here first. ticked
    // comes last, so its receivers find the count and the label up to date.
    updateTime();
    updateDisplay();
    emit ticked();
}

} // namespace karvo
