// Value stepping and conversion: the invisible member Incdec1 of the labelled controls.
// Stepping moves a logical, a date, a number (by a picture rule) or a text (an odometer over
// eight character groups) one unit up or down; conversion is the stored value text with "1"
// also reading as true.
#pragma once

#include "framework/oxbase.h"

#include <QVariantList>

namespace karvo {

class incdec : public oxbase {
    Q_OBJECT

public:
    explicit incdec(QWidget *parent = nullptr);

    // incit(data[, p1[, p2]]): the data stepped up, in its own type; unusable arguments give the
    // data back unchanged. args holds the arguments as given, data first.
    QVariant incit(const QVariantList &args) const { return step(args, true); }
    QVariant decit(const QVariantList &args) const { return step(args, false); }
    Q_INVOKABLE QVariant incit(const QVariant &data) const { return step({data}, true); }
    Q_INVOKABLE QVariant incit(const QVariant &data, const QVariant &p1) const { return step({data, p1}, true); }
    Q_INVOKABLE QVariant incit(const QVariant &data, const QVariant &p1, const QVariant &p2) const
    {
        return step({data, p1, p2}, true);
    }
    Q_INVOKABLE QVariant decit(const QVariant &data) const { return step({data}, false); }
    Q_INVOKABLE QVariant decit(const QVariant &data, const QVariant &p1) const { return step({data, p1}, false); }
    Q_INVOKABLE QVariant decit(const QVariant &data, const QVariant &p1, const QVariant &p2) const
    {
        return step({data, p1, p2}, false);
    }

    // The stored value text of a value; the optional type letter changes nothing.
    Q_INVOKABLE QString dToString(const QVariant &value, const QVariant &type = QVariant()) const
    {
        Q_UNUSED(type);
        return dataToText(value);
    }
    // A text read as a value of the type letter; with "L" the text "1" is true as well as "T".
    Q_INVOKABLE QVariant sToData(const QString &text, const QString &type) const { return textToData(text, type); }
    // The two conversions without a stepper object (the controls convert every value).
    static QString dataToText(const QVariant &value);
    static QVariant textToData(const QString &text, const QString &type);

    static bool isRule(const QVariant &text);
    static bool isType(const QVariant &text);
    // Leap year by the last two digits alone; args as given (exactly one is used).
    static bool isLeap(const QVariantList &args);

    // One addition or subtraction pass over the places text of a number (steps and picture
    // give each place's step; '.' is the point). A carry or borrow left at the end is dropped.
    static QString incNum(const QString &places, const QString &steps, const QString &picture);
    static QString decNum(const QString &places, const QString &steps, const QString &picture);

private:
    QVariant step(const QVariantList &args, bool up) const;
    static QString stepLogical(const QString &text);
    static QString stepDate(const QString &text, bool up, bool *ok);
    static QString stepNumber(const QString &text, const QString &rule, bool up, bool *ok);
    static QString stepText(const QString &text, const QString &rule, bool up, bool *ok);
};

} // namespace karvo
