// A fake of the internet library: records every function called with its value and answers
// with what the test set (a call succeeds unless told otherwise).
#pragma once

#include "update/wininetlibrary.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

namespace karvo::test {

// Stands in for the internet library while it lives: the constructor passes itself to install and
// the destructor passes null. Setters, getters and conversions each add one line to a shared call
// list, such as name(5), name("text") or name(), so a test can compare both the order and the
// values of calls.
class FakeWininet : public wininet::WininetLibrary {
public:
    using Fn = wininet::Fn;

    FakeWininet() { install(this); }
    ~FakeWininet() override { install(nullptr); }

    void setNumber(Fn fn, qint64 value) override { calls.append(name(fn) + "(" + QString::number(value) + ")"); }
    void setText(Fn fn, const QByteArray &text) override
    {
        calls.append(name(fn) + "(\"" + QString::fromUtf8(text) + "\")");
    }
    qint64 number(Fn fn) override
    {
        calls.append(name(fn) + "()");
        // Asking whether the key is present, not whether its value is nonzero, lets a test set 0
        // to make a call fail.
        if (numbers.contains(fn))
            return numbers.value(fn);
        return kindOf(fn) == wininet::FnKind::CALL ? 1 : 0;
    }
    QByteArray text(Fn fn) override
    {
        calls.append(name(fn) + "()");
        return texts.value(fn);
    }
    qint64 textToNumber(Fn fn, const QByteArray &text) override
    {
        calls.append(name(fn) + "(\"" + QString::fromUtf8(text) + "\")");
        // 77 is the answer when the test has set none for this function.
        return numbers.value(fn, 77);
    }
    bool isLoaded(QString *error) const override
    {
        if (error)
            *error = loadable ? QString() : QStringLiteral("libwininet.so: cannot open shared object file");
        return loadable;
    }

    static QString name(Fn fn) { return QString::fromLatin1(nameOf(fn)); }

    QStringList calls;
    QMap<Fn, qint64> numbers;
    QMap<Fn, QByteArray> texts;
    bool loadable = true;
};

} // namespace karvo::test
