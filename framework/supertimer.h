// The elapsed-time clock: counts running time as hours, minutes and seconds and shows it.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>
#include <array>

class QLabel;
class QTimer;

namespace karvo {

class ClockSource;

// The six properties have a READ accessor and neither WRITE nor NOTIFY, so readers of the property
// system have to poll, and changes go through the invokable methods.
class supertimer : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool counting READ counting)
    Q_PROPERTY(int duration READ duration)
    Q_PROPERTY(QString elapsedTime READ elapsedTime)
    Q_PROPERTY(QString markCharacter READ markCharacter)
    Q_PROPERTY(bool enableDisplay READ getDisplay)
    Q_PROPERTY(bool amIVisible READ getVisible)

public:
    // The count stops here instead of wrapping round to zero.
    static constexpr int maxHours = 999;

    explicit supertimer(QWidget *parent = nullptr, ClockSource *source = nullptr);

    // Replaces the time source (tests); the clock keeps its count.
    void setTimeSource(ClockSource *source);

    Q_INVOKABLE void startClock();
    Q_INVOKABLE void stopClock();
    Q_INVOKABLE void setValue(const QVariant &text);
    Q_INVOKABLE QString getValue();
    Q_INVOKABLE void setMask(const QVariant &mask);
    Q_INVOKABLE QString getMask() const { return mask_; }
    // Overrides the QWidget virtual that show() and hide() also go through, so those calls arrive
    // here too.
    Q_INVOKABLE void setVisible(bool visible) override;
    // Declared beside the override so that a call without an argument shows the clock. Both forms
    // end in the one-argument version, which keeps a single place for the work.
    Q_INVOKABLE void setVisible() { setVisible(true); }
    Q_INVOKABLE void setInvisible() { setVisible(false); }
    // Answers from the clock's own flag, not from QWidget::isVisible(), which is also false while
    // a parent window is hidden.
    Q_INVOKABLE bool getVisible() const { return amIVisible_; }
    // This and setDisplayOff only flip the flag. Neither touches the label or the count.
    Q_INVOKABLE void setDisplayOn() { enableDisplay_ = true; }
    Q_INVOKABLE void setDisplayOff() { enableDisplay_ = false; }
    Q_INVOKABLE bool getDisplay() const { return enableDisplay_; }
    Q_INVOKABLE void setAllOn();
    Q_INVOKABLE void setAllOff();
    Q_INVOKABLE void resetClock();
    Q_INVOKABLE void updateTime();
    Q_INVOKABLE void makeDisplay();
    Q_INVOKABLE void updateDisplay();

    bool counting() const { return counting_; }
    int duration() const { return duration_; }
    QString elapsedTime() const { return elapsedTime_; }
    QString markCharacter() const { return QString(markCharacter_); }
    int currentHours() const { return currentHours_; }
    int currentMinutes() const { return currentMinutes_; }
    double currentSeconds() const { return currentSeconds_; }
    bool showHours() const { return showHours_; }
    bool showMinutes() const { return showMinutes_; }
    bool showSeconds() const { return showSeconds_; }
    bool zeroSupress() const { return zeroSupress_; }
    QLabel *label() const { return label_; }
    QTimer *timer() const { return timer_; }
    // The text the label shows (the units of the mask, zeros suppressed when asked).
    QString displayText() const;

signals:
    // After the clock's own work on each tick.
    void ticked();

private:
    void tick();
    void normalise();
    QString composeText() const;

    // The three pointers have no initialiser here, unlike the numbers and flags below, so the
    // constructor must set each one before anything reads it.
    ClockSource *source_;
    QTimer *timer_;
    QLabel *label_;
    bool counting_ = false;
    int duration_ = 500;
    qint64 currentTime_ = 0;
    int currentHours_ = 0;
    int currentMinutes_ = 0;
    // A double where hours and minutes are int, so it can hold part of a second.
    double currentSeconds_ = 0;
    bool showHours_ = true;
    bool showMinutes_ = true;
    bool showSeconds_ = true;
    bool zeroSupress_ = false;
    // A QChar, so the mark is a single UTF-16 unit; markCharacter() wraps it in a QString for the
    // property.
    QChar markCharacter_ = QLatin1Char(':');
    QString mask_;
    bool enableDisplay_ = false;
    bool amIVisible_ = true;
    QString elapsedTime_;
    std::array<bool, 9> a_{};
};

} // namespace karvo
