// The road between the time objects and oxlib's work buffers.
#include "classes/win32_datetime.h"

#include "classes/conversions.h"
#include "classes/errorfamilies.h"
#include "classes/filetime.h"
#include "classes/systemtime.h"
#include "classes/timebuffers.h"
#include "core/paths.h"

#include <QFileInfo>

#include <cmath>

namespace karvo {

namespace {

// Moves file times and system times as hex text between the shared work buffers and the time
// objects held by this class, and converts one kind into the other. The lib_ methods work on
// TimeBuffers::current(), while the dat_ methods start from the member objects or a given text and
// go through the same buffers when they convert. Each call first clears the error code and then
// leaves a failure in it, so the code is to be read right after the call. The buffers keep their
// contents between calls, so the order of calls matters.
bool tagIs(const QObject *object, const char *tag)
{
    return object && object->property("oxclass").toString() == QLatin1String(tag);
}

// The type flag is tested first, so a number, a text or an empty variant gives null instead of a
// forced conversion. A pointer to a class derived from QObject has the flag too.
QObject *objectOf(const QVariant &value)
{
    return value.metaType().flags().testFlag(QMetaType::PointerToQObject) ? value.value<QObject *>() : nullptr;
}

bool isNonEmptyText(const QVariant &value) { return isTextValue(value) && !value.toString().isEmpty(); }

// These must equal the tags that the time classes give themselves with setOxclass; an object whose
// tag differs is refused even when its class is right.
constexpr const char *kFiletimeTag = "win32_datetime.filetime";
constexpr const char *kSystemtimeTag = "win32_datetime.systemtime";

// The time object an argument names, when it is one of class T with T's tag; else null.
template <typename T>
T *taggedObject(const QVariant &value, const char *tag)
{
    QObject *object = objectOf(value);
    // The tag alone is not enough: it is a property value that an object of another class could
    // carry, so the cast decides whether T's methods may be called.
    return tagIs(object, tag) ? qobject_cast<T *>(object) : nullptr;
}

// The hex text an argument gives: a text as it is, or the text of a tagged time object of class T.
template <typename T>
QString argumentText(const QVariant &value, const char *tag, QString (T::*asText)() const)
{
    if (isTextValue(value))
        return value.toString();
    const T *object = taggedObject<T>(value, tag);
    // Null becomes an empty text, which the callers treat as a refused argument.
    return object ? (object->*asText)() : QString();
}

} // namespace

win32_datetime::win32_datetime(QObject *parent) : win32datetimebase(parent)
{
    setOxclass(QStringLiteral("codebase.win32_datetime"));
    // The five objects are children of this one and are deleted with it, even after a property has
    // been pointed at another object.
    for (auto &slot : m_slots)
        slot = new filetime(this);
    m_buffer = new filetime(this);
    m_systemtime = new systemtime(this);
}

bool win32_datetime::isFiletimeObject(const QObject *object) { return tagIs(object, kFiletimeTag); }
bool win32_datetime::isSystemtimeObject(const QObject *object) { return tagIs(object, kSystemtimeTag); }
bool win32_datetime::isFiletimeObject(const QVariant &value) { return isFiletimeObject(objectOf(value)); }
bool win32_datetime::isSystemtimeObject(const QVariant &value) { return isSystemtimeObject(objectOf(value)); }

// The property accepts any object and its QPointer turns null when that object is deleted, so the
// cast is made afresh at each use and callers must expect null.
systemtime *win32_datetime::systemtimeMember() const { return qobject_cast<systemtime *>(m_systemtime.data()); }
filetime *win32_datetime::slotMember(int slot) const
{
    // Slots count from 1 and the array from 0: slot 3 is m_slots[2], while 0 and 4 give null.
    return slot >= 1 && slot <= 3 ? qobject_cast<filetime *>(m_slots[slot - 1].data()) : nullptr;
}
filetime *win32_datetime::bufferMember() const { return qobject_cast<filetime *>(m_buffer.data()); }

void win32_datetime::setFiletimeObject(QPointer<QObject> &property, QObject *object)
{
    // Null has no tag and is refused as well, so a property cannot be cleared this way. A refused
    // object leaves the old one in place; an accepted one is not taken into ownership.
    if (!isFiletimeObject(object)) {
        setLasterrorcode(errfam::DATETIME_ERROR_DATA_OBJECT_BAD_PARAMETERS);
        return;
    }
    property = object;
}

void win32_datetime::refuse() { setLasterrorcode(errfam::DATETIME_ERROR_DATETIME_PARAMETER_ERROR); }

int win32_datetime::slotArgument(const QVariant &slot)
{
    if (isNumberValue(slot)) {
        const double n = slot.toDouble();
        // Compared as doubles so that 2.0 passes while 2.5 is refused rather than cut to 2.
        if (n == 1 || n == 2 || n == 3)
            return static_cast<int>(n);
    }
    refuse();
    // Zero is no slot, so callers can test the result directly in their if and do nothing more on
    // a refusal.
    return 0;
}

void win32_datetime::lib_filedateandtime()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    readFileTimes(m_filename);
}

void win32_datetime::lib_filedateandtime(const QVariant &fileName)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (!isNonEmptyText(fileName)) {
        refuse();
        return;
    }
    readFileTimes(fileName.toString());
}

// Does not clear the error code itself; both callers do so before coming here.
void win32_datetime::readFileTimes(const QString &stored)
{
    const QString name = resolvePath(stored);
    // A folder fails this test as well as a missing name, and the time objects then keep their
    // values.
    if (!QFileInfo(name).isFile()) {
        setLasterrorcode(errfam::DATETIME_ERROR_FILE_NOT_FOUND);
        return;
    }
    TimeBuffers &buffers = TimeBuffers::current();
    if (!buffers.getFileTime(name)) {
        setLasterrorcode(errfam::DATETIME_ERROR_GETFILETIME_FAILED);
        return;
    }
    for (int slot = 1; slot <= 3; ++slot) {
        // Text can be read from the work buffer but not from a numbered slot, so each slot is
        // moved there first. This replaces whatever time the work buffer held before the call.
        buffers.filetimeToBuffer(slot);
        // A slot whose object was deleted or is not a filetime is passed over, and the other slots
        // are still filled.
        if (filetime *target = slotMember(slot))
            target->setdatetimeasstring(buffers.filetimeBufferGet());
    }
}

void win32_datetime::lib_movefiletimetobuffer(const QVariant &slot)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (const int n = slotArgument(slot))
        TimeBuffers::current().filetimeToBuffer(n);
}

void win32_datetime::lib_movebuffertofiletime(const QVariant &slot)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (const int n = slotArgument(slot))
        TimeBuffers::current().bufferToFiletime(n);
}

QString win32_datetime::lib_filetimebufferget()
{
    // The pointer is wrapped as a QObject * so that the other overload recognises it. If the
    // buffer object has been deleted, the null pointer is refused there.
    return lib_filetimebufferget(QVariant::fromValue<QObject *>(m_buffer.data()));
}

QString win32_datetime::lib_filetimebufferget(const QVariant &filetimeObject)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    filetime *target = taggedObject<filetime>(filetimeObject, kFiletimeTag);
    if (!target) {
        refuse();
        return QString();
    }
    const QString text = TimeBuffers::current().filetimeBufferGet();
    // The marker is handed back to the caller but kept out of the object, which stays as it was.
    if (text == QLatin1String("ERROR")) {
        setLasterrorcode(errfam::DATETIME_ERROR_FILETIMEBUFFERGET_FAILED);
        return text;
    }
    target->setdatetimeasstring(text);
    return text;
}

void win32_datetime::lib_filetimebufferset()
{
    lib_filetimebufferset(QVariant::fromValue<QObject *>(m_buffer.data()));
}

void win32_datetime::lib_filetimebufferset(const QVariant &textOrObject)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    // Takes a hex text or a filetime object; any other value comes back empty and is refused
    // before the buffer is touched.
    const QString text = argumentText(textOrObject, kFiletimeTag, &filetime::getdatetimeasstring);
    if (text.isEmpty()) {
        refuse();
        return;
    }
    TimeBuffers::current().filetimeBufferSet(text);
}

// A null pointer means "convert what the work buffer already holds"; otherwise the text is put
// there first. Success sets no code, so callers must clear it beforehand, and
// dat_filetime2systemtime relies on that to tell success from failure.
QString win32_datetime::filetimeToSystemtimeText(const QString *filetimeText)
{
    TimeBuffers &buffers = TimeBuffers::current();
    // A text the buffer refuses would leave an old time there to be converted instead.
    if (filetimeText && !buffers.filetimeBufferSet(*filetimeText)) {
        refuse();
        return QString();
    }
    const QString text = buffers.filetimeToSystemtime();
    // The prefix test covers both "ERROR01" and "ERROR02". Callers get an empty text and the error
    // code, not the marker.
    if (text.startsWith(QLatin1String("ERROR"))) {
        setLasterrorcode(errfam::DATETIME_ERROR_TOSYSTEMTIME_FAILED);
        return QString();
    }
    return text;
}

QString win32_datetime::lib_filetime2systemtime()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    return filetimeToSystemtimeText(nullptr);
}

QString win32_datetime::lib_filetime2systemtime(const QVariant &filetimeText)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    // Tested here because the helper would pass an empty text on to the buffer.
    if (!isNonEmptyText(filetimeText)) {
        refuse();
        return QString();
    }
    const QString text = filetimeText.toString();
    return filetimeToSystemtimeText(&text);
}

QString win32_datetime::dat_filetime2systemtime()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    filetime *buffer = bufferMember();
    if (!buffer) {
        refuse();
        return QString();
    }
    const QString source = buffer->getdatetimeasstring();
    const QString text = filetimeToSystemtimeText(&source);
    // The code decides, so a failed conversion does not overwrite the earlier text. The result
    // goes into st_string; the object's eight fields are not changed by it.
    if (lasterrorcode() == errfam::DATETIME_ERROR_NO_ERROR) {
        if (systemtime *target = systemtimeMember())
            target->setSt_string(text);
    }
    return text;
}

QString win32_datetime::dat_filetime2systemtime(const QVariant &filetimeText)
{
    // With a text given, no member object takes part, so this is the same as the lib_ call and the
    // result is just returned.
    return lib_filetime2systemtime(filetimeText);
}

void win32_datetime::lib_systemtime2filetime()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    TimeBuffers::current().systemTimeToFiletime();
}

QString win32_datetime::dat_systemtime2filetime()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    systemtime *source = systemtimeMember();
    if (!source) {
        refuse();
        return QString();
    }
    // The text is built from the eight fields, not from st_string. The overload called here clears
    // and sets the error code, which is why the code can be tested straight after it.
    const QString result = dat_systemtime2filetime(source->getsystemtimeasstring());
    if (lasterrorcode() == errfam::DATETIME_ERROR_NO_ERROR) {
        if (filetime *buffer = bufferMember())
            buffer->setdatetimeasstring(result);
    }
    return result;
}

QString win32_datetime::dat_systemtime2filetime(const QVariant &systemtimeText)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (!isNonEmptyText(systemtimeText)) {
        refuse();
        return QString();
    }
    TimeBuffers &buffers = TimeBuffers::current();
    // The order is fixed: fill the system-time buffer, convert, then read the file-time buffer.
    // Stopping at a refused text keeps an older time in the buffer from being converted in its
    // place.
    if (!buffers.systemtimeBufferSet(systemtimeText.toString())) {
        refuse();
        return QString();
    }
    if (!buffers.systemTimeToFiletime()) {
        setLasterrorcode(errfam::DATETIME_ERROR_TOFILETIME_FAILED);
        return QString();
    }
    return buffers.filetimeBufferGet();
}

QString win32_datetime::lib_systemtimeget()
{
    return lib_systemtimeget(QVariant::fromValue<QObject *>(m_systemtime.data()));
}

QString win32_datetime::lib_systemtimeget(const QVariant &systemtimeObject)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    systemtime *target = taggedObject<systemtime>(systemtimeObject, kSystemtimeTag);
    if (!target) {
        refuse();
        return QString();
    }
    // The text is made by converting the file-time buffer, so that buffer must already hold the
    // wanted time when this is called.
    const QString text = TimeBuffers::current().filetimeToSystemtime();
    if (text.startsWith(QLatin1String("ERROR"))) {
        setLasterrorcode(errfam::DATETIME_ERROR_FILETIMEBUFFERGET_FAILED);
        return text;
    }
    target->setsystemtimeasstring(text);
    return text;
}

void win32_datetime::lib_systemtimeset()
{
    lib_systemtimeset(QVariant::fromValue<QObject *>(m_systemtime.data()));
}

void win32_datetime::lib_systemtimeset(const QVariant &textOrObject)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    // A systemtime object gives 32 digits even when none of its fields has a value, so a valid
    // object is not refused for being empty.
    const QString text = argumentText(textOrObject, kSystemtimeTag, &systemtime::getsystemtimeasstring);
    if (text.isEmpty()) {
        refuse();
        return;
    }
    TimeBuffers::current().systemtimeBufferSet(text);
}

void win32_datetime::dat_movefiletimetobuffer(const QVariant &slot)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (const int n = slotArgument(slot))
        m_buffer = m_slots[n - 1];
}

void win32_datetime::dat_movebuffertofiletime(const QVariant &slot)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    if (const int n = slotArgument(slot))
        m_slots[n - 1] = m_buffer;
}

void win32_datetime::dat_filetimebufferset(const QVariant &text)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    filetime *buffer = bufferMember();
    // The object is checked together with the text, because the property may have lost its object
    // since the last call.
    if (!isNonEmptyText(text) || !buffer) {
        refuse();
        return;
    }
    buffer->setdatetimeasstring(text);
}

QString win32_datetime::dat_filetimebufferget()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    filetime *buffer = bufferMember();
    // A missing buffer object gives an empty text, and the error code stays at no error.
    return buffer ? buffer->getdatetimeasstring() : QString();
}

void win32_datetime::dat_systemtimeset(const QVariant &text)
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    systemtime *target = systemtimeMember();
    if (!isNonEmptyText(text) || !target) {
        refuse();
        return;
    }
    // Range checks are made field by field inside the object, so a partly valid text changes the
    // fields that pass and leaves the others.
    target->setsystemtimeasstring(text);
}

QString win32_datetime::dat_systemtimeget()
{
    setLasterrorcode(errfam::DATETIME_ERROR_NO_ERROR);
    systemtime *target = systemtimeMember();
    return target ? target->getsystemtimeasstring() : QString();
}

} // namespace karvo
