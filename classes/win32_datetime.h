// Drives oxlib's time buffers: reads a file's three times into filetime objects and converts a
// FILETIME into a SYSTEMTIME, all as hex text. Times stay as the file system keeps them (UTC).
#pragma once

#include "classes/win32datetimebase.h"

#include <QPointer>

namespace karvo {

class filetime;
class systemtime;

class win32_datetime : public win32datetimebase {
    Q_OBJECT
    Q_PROPERTY(QObject *systemtime_object READ systemtimeObject WRITE setSystemtimeObject)
    Q_PROPERTY(QObject *filetime1_object READ filetime1Object WRITE setFiletime1Object)
    Q_PROPERTY(QObject *filetime2_object READ filetime2Object WRITE setFiletime2Object)
    Q_PROPERTY(QObject *filetime3_object READ filetime3Object WRITE setFiletime3Object)
    Q_PROPERTY(QObject *filetimebuffer_object READ filetimebufferObject WRITE setFiletimebufferObject)
    Q_PROPERTY(QString filename MEMBER m_filename)

public:
    explicit win32_datetime(QObject *parent = nullptr);

    QObject *systemtimeObject() const { return m_systemtime; }
    QObject *filetime1Object() const { return m_slots[0]; }
    QObject *filetime2Object() const { return m_slots[1]; }
    QObject *filetime3Object() const { return m_slots[2]; }
    QObject *filetimebufferObject() const { return m_buffer; }
    // Stores anything.
    void setSystemtimeObject(QObject *object) { m_systemtime = object; }
    // Only a filetime object is taken; anything else sets DATETIME_ERROR_DATA_OBJECT_BAD_PARAMETERS.
    void setFiletime1Object(QObject *object) { setFiletimeObject(m_slots[0], object); }
    void setFiletime2Object(QObject *object) { setFiletimeObject(m_slots[1], object); }
    void setFiletime3Object(QObject *object) { setFiletimeObject(m_slots[2], object); }
    void setFiletimebufferObject(QObject *object) { setFiletimeObject(m_buffer, object); }

    QString filename() const { return m_filename; }
    void setFilename(const QString &name) { m_filename = name; }

    // The typed members (null when the property names something else).
    systemtime *systemtimeMember() const;
    filetime *slotMember(int slot) const;  // 1 to 3
    filetime *bufferMember() const;

    Q_INVOKABLE void lib_filedateandtime();
    Q_INVOKABLE void lib_filedateandtime(const QVariant &fileName);
    Q_INVOKABLE void lib_movefiletimetobuffer(const QVariant &slot);
    Q_INVOKABLE void lib_movebuffertofiletime(const QVariant &slot);
    Q_INVOKABLE QString lib_filetimebufferget();
    Q_INVOKABLE QString lib_filetimebufferget(const QVariant &filetimeObject);
    Q_INVOKABLE void lib_filetimebufferset();
    Q_INVOKABLE void lib_filetimebufferset(const QVariant &textOrObject);
    Q_INVOKABLE QString lib_filetime2systemtime();
    Q_INVOKABLE QString lib_filetime2systemtime(const QVariant &filetimeText);
    Q_INVOKABLE QString dat_filetime2systemtime();
    Q_INVOKABLE QString dat_filetime2systemtime(const QVariant &filetimeText);
    Q_INVOKABLE void lib_systemtime2filetime();
    Q_INVOKABLE QString dat_systemtime2filetime();
    Q_INVOKABLE QString dat_systemtime2filetime(const QVariant &systemtimeText);
    Q_INVOKABLE QString lib_systemtimeget();
    Q_INVOKABLE QString lib_systemtimeget(const QVariant &systemtimeObject);
    Q_INVOKABLE void lib_systemtimeset();
    Q_INVOKABLE void lib_systemtimeset(const QVariant &textOrObject);
    Q_INVOKABLE void dat_movefiletimetobuffer(const QVariant &slot);
    Q_INVOKABLE void dat_movebuffertofiletime(const QVariant &slot);
    Q_INVOKABLE void dat_filetimebufferset(const QVariant &text);
    Q_INVOKABLE QString dat_filetimebufferget();
    Q_INVOKABLE void dat_systemtimeset(const QVariant &text);
    Q_INVOKABLE QString dat_systemtimeget();

    // True for an object whose class tag is "win32_datetime.filetime" / ".systemtime".
    static bool isFiletimeObject(const QObject *object);
    static bool isSystemtimeObject(const QObject *object);
    static bool isFiletimeObject(const QVariant &value);
    static bool isSystemtimeObject(const QVariant &value);

private:
    void setFiletimeObject(QPointer<QObject> &property, QObject *object);
    // A slot number 1 to 3 from an argument; 0 (and the parameter error set) for anything else.
    int slotArgument(const QVariant &slot);
    QString filetimeToSystemtimeText(const QString *filetimeText);
    void refuse();
    void readFileTimes(const QString &stored);

    QPointer<QObject> m_systemtime;
    QPointer<QObject> m_slots[3];
    QPointer<QObject> m_buffer;
    QString m_filename;
};

} // namespace karvo
