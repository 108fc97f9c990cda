// File dates and times through the win32_datetime member and oxlib's buffers.
#include "classes/filedatesandtimes.h"

#include "classes/conversions.h"
#include "classes/errorfamilies.h"
#include "classes/hexbytes.h"
#include "classes/systemtime.h"
#include "classes/win32_datetime.h"
#include "core/paths.h"

#include <QFileInfo>

namespace karvo {

// Reads a file's three times through the Win32_datetime1 member and gives out single elements of
// them. action() resolves the name, loads the times and passes them one by one through the
// member's buffer into the creation, access and modify texts. creation_get, access_get and
// modify_get hand those texts to datetime_elementget, which has the member convert them and picks
// one field of its systemtime; a text still without a value is refused. The static dateTimeOf and
// localElementGet work on the hex text alone and touch neither the member nor the error code.
filedatesandtimes::filedatesandtimes(QObject *parent) : codebase(parent)
{
    setOxclass(QStringLiteral("oxcode.filedatesandtimes"));
    m_win32 = new win32_datetime(this);
    m_win32->setObjectName(QStringLiteral("Win32_datetime1"));
}

void filedatesandtimes::action()
{
    setLasterrorcode(errfam::FDAT_ERROR_NO_ERROR);
    // The busy test comes before the file name is looked at, so a repeated call reports IM_BUSY
    // and leaves the three stored texts as they are.
    if (imbusy()) {
        setLasterrorcode(errfam::IM_BUSY);
        return;
    }
    const QString path = isTextValue(m_filename) ? m_filename.toString() : QString();
    const QString file = path.isEmpty() ? QString() : resolvePath(path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        setLasterrorcode(errfam::FDAT_ERROR_FILENAME_ERROR);
        return;
    }
    m_win32->lib_filedateandtime(file);
    if (m_win32->lasterrorcode() != errfam::DATETIME_ERROR_NO_ERROR)
        setLasterrorcode(errfam::FDAT_ERROR_WIN32DATETIME_ERROR);  // and go on with the slots
    // Slots 1, 2 and 3 are creation, last access and last write. Each move is followed by its own
    // read of the buffer, before the next slot is moved in.
    QVariant *targets[3] = {&m_creation, &m_access, &m_modify};
    for (int slot = 1; slot <= 3; ++slot) {
        m_win32->lib_movefiletimetobuffer(slot);
        *targets[slot - 1] = m_win32->lib_filetimebufferget();
    }
    // Reached only when the file was found; a refused name returns earlier, so a corrected name
    // can be tried on the same object.
    setbusyon();
}

QVariant filedatesandtimes::datetime_elementget() { return datetime_elementget(QVariantList{}); }
QVariant filedatesandtimes::datetime_elementget(const QVariant &text) { return datetime_elementget(QVariantList{text}); }
QVariant filedatesandtimes::datetime_elementget(const QVariant &text, const QVariant &element)
{
    return datetime_elementget(QVariantList{text, element});
}

QVariant filedatesandtimes::datetime_elementget(const QVariantList &args)
{
    setLasterrorcode(errfam::FDAT_ERROR_NO_ERROR);
    const auto refuse = [this]() {
        setLasterrorcode(errfam::FDAT_ERROR_PARAMETER_ERROR);
        return QVariant();
    };
    if (args.size() != 2 || !isTextValue(args[0]) || args[0].toString().isEmpty() || !isNumberValue(args[1]))
        return refuse();
    const double element = args[1].toDouble();
    // A fraction within the range is cut off by the cast below: 2.9 gives index 1, the month,
    // while 8.5 is refused here.
    if (element < errfam::FDAT_SYSTEMTIME_YEAR || element > errfam::FDAT_SYSTEMTIME_MILLISECONDS)
        return refuse();
    const QString text = m_win32->lib_filetime2systemtime(args[0]);
    systemtime *fields = m_win32->systemtimeMember();
    if (!fields)
        return refuse();
    fields->setsystemtimeasstring(text);  // a failed conversion leaves the previous fields
    static const systemtime::Field byElement[] = {
        systemtime::Year,   systemtime::Month,  systemtime::DayOfWeek, systemtime::Day,
        systemtime::Hour,   systemtime::Minute, systemtime::Second,    systemtime::Milliseconds,
    };
    return fields->field(byElement[static_cast<int>(element) - 1]);
}

QVariant filedatesandtimes::creation_get(const QVariant &element)
{
    return datetime_elementget(QVariantList{m_creation, element});
}

QVariant filedatesandtimes::access_get(const QVariant &element)
{
    setLasterrorcode(errfam::FDAT_ERROR_NO_ERROR);
    if (!isNumberValue(element) || element.toDouble() < 1 || element.toDouble() > 8) {
        setLasterrorcode(errfam::FDAT_ERROR_PARAMETER_ERROR);
        return QVariant();
    }
    return datetime_elementget(QVariantList{m_access, element});
}

QVariant filedatesandtimes::modify_get(const QVariant &element)
{
    return datetime_elementget(QVariantList{m_modify, element});
}

QDateTime filedatesandtimes::dateTimeOf(const QString &filetimeText)
{
    const auto ticks = readLittleEndianHex(filetimeText, 8);
    if (!ticks)
        return QDateTime();
    // 100-ns ticks since 1601-01-01 UTC; 11644473600 s lie between 1601 and 1970.
    const qint64 msecs = static_cast<qint64>(*ticks / 10000) - Q_INT64_C(11644473600000);
    // The division runs on the unsigned count, so its result fits a signed 64-bit number whatever
    // the 16 digits are. 116444736000000000 ticks give 11644473600000 ms, and less the offset 0,
    // the start of 1970.
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}

QVariant filedatesandtimes::localElementGet(const QString &filetimeText, int element)
{
    const QDateTime utc = dateTimeOf(filetimeText);
    if (!utc.isValid())
        return QVariant();
    const QDateTime local = utc.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    switch (element) {
    case errfam::FDAT_SYSTEMTIME_YEAR: return d.year();
    case errfam::FDAT_SYSTEMTIME_MONTH: return d.month();
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1 and Saturday 6 % 7 + 1
    // = 7.
    case errfam::FDAT_SYSTEMTIME_DAYOFWEEK: return d.dayOfWeek() % 7 + 1;  // Sunday is 1
    case errfam::FDAT_SYSTEMTIME_DAY: return d.day();
    case errfam::FDAT_SYSTEMTIME_HOUR: return t.hour();
    case errfam::FDAT_SYSTEMTIME_MINUTE: return t.minute();
    case errfam::FDAT_SYSTEMTIME_SECOND: return t.second();
    case errfam::FDAT_SYSTEMTIME_MILLISECONDS: return t.msec();
    default: return QVariant();
    }
}

} // namespace karvo
