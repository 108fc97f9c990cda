// A file's creation, last-access and last-write times, each broken into year ... millisecond
// (as the file system keeps them, UTC); dateTimeOf() gives one as a QDateTime for showing in local time.
#pragma once

#include "classes/codebase.h"

#include "classes/win32_datetime.h"

#include <QDateTime>

namespace karvo {


class filedatesandtimes : public codebase {
    Q_OBJECT
    Q_PROPERTY(QVariant filename READ filename WRITE setFilename)
    Q_PROPERTY(QVariant datetime_creation_string MEMBER m_creation)
    Q_PROPERTY(QVariant datetime_access_string MEMBER m_access)
    Q_PROPERTY(QVariant datetime_modify_string MEMBER m_modify)
    Q_PROPERTY(QObject *Win32_datetime1 READ win32DatetimeMember)

public:
    explicit filedatesandtimes(QObject *parent = nullptr);

    QVariant filename() const { return m_filename; }
    void setFilename(const QVariant &name) { m_filename = name; }
    QVariant datetimeCreationString() const { return m_creation; }
    QVariant datetimeAccessString() const { return m_access; }
    QVariant datetimeModifyString() const { return m_modify; }
    win32_datetime *win32DatetimeMember() const { return m_win32; }

    // Reads the three times of `filename` once; the object then stays busy.
    Q_INVOKABLE void action();
    // One element (FDAT_SYSTEMTIME_YEAR 1 ... FDAT_SYSTEMTIME_MILLISECONDS 8) of a FILETIME hex
    // text; a refusal (FDAT_ERROR_PARAMETER_ERROR) gives no value.
    Q_INVOKABLE QVariant datetime_elementget();
    Q_INVOKABLE QVariant datetime_elementget(const QVariant &text);
    Q_INVOKABLE QVariant datetime_elementget(const QVariant &text, const QVariant &element);
    QVariant datetime_elementget(const QVariantList &args);
    Q_INVOKABLE QVariant creation_get(const QVariant &element);
    Q_INVOKABLE QVariant access_get(const QVariant &element);
    Q_INVOKABLE QVariant modify_get(const QVariant &element);

    // The moment a FILETIME hex text names, in UTC; invalid for a text that is not one.
    static QDateTime dateTimeOf(const QString &filetimeText);
    // One element (1 year ... 8 millisecond, day of week 1 for Sunday) of that moment in local
    // time, for showing to the user; no value for a refused text or element.
    static QVariant localElementGet(const QString &filetimeText, int element);

private:
    QVariant m_filename;
    QVariant m_creation;
    QVariant m_access;
    QVariant m_modify;
    win32_datetime *m_win32 = nullptr;
};

} // namespace karvo
