// The clock wrapper: the elapsed-time clock as a framework control, whose value is the clock
// text, so it loads and saves like any other value and can run a command on every tick.
#pragma once

#include "framework/oxbase.h"

namespace karvo {

class ClockSource;
class supertimer;

class csupertimer : public oxbase {
    Q_OBJECT
    Q_PROPERTY(QString myTicCommand MEMBER m_myTicCommand)
    Q_PROPERTY(QObject *Supertimer1 READ clockObject CONSTANT)

public:
    explicit csupertimer(QWidget *parent = nullptr, ClockSource *source = nullptr);

    supertimer *clock() const { return clock_; }
    QObject *clockObject() const;

    QVariant value() const override;
    void setValue(const QVariant &value) override;
    QString valueType() const override { return QStringLiteral("C"); }

private:
    supertimer *clock_;
    QString m_myTicCommand;
};

} // namespace karvo
