// Root of the code components: the error convention (lasterrorcode), the class tag, the busy
// flag, the shared conversions and the error event with its box and log.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <exception>
#include <new>
#include <stdexcept>

namespace karvo {

class oxbaseclass : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(QString oxclass READ oxclass WRITE setOxclass)
    Q_PROPERTY(int lasterrorcode READ lasterrorcode WRITE setLasterrorcode)
    Q_PROPERTY(bool imbusy READ imbusy)
    Q_PROPERTY(bool errorlogerrors READ errorlogerrors WRITE setErrorlogerrors)
    Q_PROPERTY(QString errorlogfile READ errorlogfile WRITE setErrorlogfile)
    Q_PROPERTY(QString ErrorLine READ errorLine WRITE setErrorLine)
    Q_PROPERTY(QVariant value MEMBER m_value)
    Q_PROPERTY(QVariant dequotelevel MEMBER m_dequotelevel)
    Q_PROPERTY(bool hasstorage MEMBER m_hasstorage)

public:
    explicit oxbaseclass(QObject *parent = nullptr);
    ~oxbaseclass() override;

    QString oxclass() const { return m_oxclass; }
    void setOxclass(const QString &tag) { m_oxclass = tag; }

    // Every store passes lasterrorcode_assign, which a class may replace.
    int lasterrorcode() const { return m_lasterrorcode; }
    void setLasterrorcode(int value) { lasterrorcode_assign(value); }

    bool imbusy() const { return m_imbusy; }
    bool errorlogerrors() const { return m_errorlogerrors; }
    void setErrorlogerrors(bool on) { m_errorlogerrors = on; }
    QString errorlogfile() const { return m_errorlogfile; }
    void setErrorlogfile(const QString &name) { m_errorlogfile = name; }
    QString errorLine() const { return m_errorLine; }
    void setErrorLine(const QString &text) { m_errorLine = text; }

    // Conversions (conversions.h); only convertbase touches lasterrorcode.
    Q_INVOKABLE QString dataToString(const QVariant &value) const;
    Q_INVOKABLE QVariant stringToData(const QString &text, const QString &typeLetter) const;
    Q_INVOKABLE QVariant setCharacterProperty(const QVariant &value, const QVariant &defaultValue) const;
    Q_INVOKABLE double setNumericProperty(const QVariant &value, const QVariant &defaultValue) const;
    Q_INVOKABLE QVariant convertbase(const QVariant &value, const QVariant &alphabet);
    Q_INVOKABLE QVariant convertbase(const QVariant &value, const QVariant &alphabet, const QVariant &width);
    QVariant convertbase(const QVariantList &args);
    // Fills the caller's array with the pieces of the text between delimiters.
    void str2array(const QString &text, QStringList &array, const QString &delimiter) const;
    Q_INVOKABLE QStringList str2array(const QString &text, const QString &delimiter) const;
    Q_INVOKABLE QString errorExplanation(int number) const;

    Q_INVOKABLE void setbusyon() { m_imbusy = true; }
    Q_INVOKABLE void setbusyoff() { m_imbusy = false; }

    // The write hook of lasterrorcode: here the value is stored unchanged (the small code).
    virtual void lasterrorcode_assign(int value);

    // The error event: builds the box, appends the log line when errorlogerrors is on, shows
    // the box and returns; the program goes on.
    Q_INVOKABLE void Error(int number, const QString &method, int line);

    // Runs one operation's work; an exception it throws is turned into the error event for
    // method and line and never leaves here. The work stops at the failing step (going on could
    // write into the wrong place): false tells the caller to return its refusal result.
    template <typename Work>
    bool guarded(const QString &method, int line, Work &&work) noexcept
    {
        try {
            work();
            return true;
        } catch (const std::bad_alloc &) {
            Error(notEnoughMemoryNumber(), method, line);
        } catch (...) {
            Error(invalidArgumentNumber(), method, line);
        }
        return false;
    }

    // Whether any component made sure oxlib is loaded, and how often it was really loaded.
    static bool oxlibLoaded();

protected:
    enum class StartUp { LoadOxlib, OwnStartUp };
    // A class that replaces the start-up (the sound layer binds its own services) passes OwnStartUp.
    oxbaseclass(QObject *parent, StartUp startUp);

    // The root start-up: makes sure oxlib is loaded, in addition to whatever else is loaded.
    void Init();
    // Stores a value without the hook, for classes whose hook adds a base.
    void storeLasterrorcode(int value) { m_lasterrorcode = value; }

private:
    static int notEnoughMemoryNumber();
    static int invalidArgumentNumber();

    QString m_oxclass = QStringLiteral("oxbase");
    int m_lasterrorcode = 0;
    bool m_imbusy = false;
    bool m_errorlogerrors = false;
    QString m_errorlogfile = QStringLiteral("errorlog.txt");
    QString m_errorLine;
    QVariant m_value = false;
    QVariant m_dequotelevel = QStringLiteral("");
    bool m_hasstorage = false;
};

} // namespace karvo
