// The root component: error convention, conversions and the error event.
#include "classes/oxbaseclass.h"

#include "classes/conversions.h"
#include "classes/errorboxpresenter.h"
#include "classes/oxframeerror.h"
#include "classes/oxlibbinding.h"
#include "classes/runtimeerrors.h"

namespace karvo {

// Gives components their start-up, their error code and their error event, and forwards the
// conversions to the free functions of the namespace. The public constructor loads oxlib, while a
// class passing OwnStartUp skips that and binds what it needs itself. Error codes pass through one
// virtual hook; failures caught by guarded arrive at Error, which may log them and then shows the
// box.
oxbaseclass::oxbaseclass(QObject *parent) : oxbaseclass(parent, StartUp::LoadOxlib) {}

oxbaseclass::oxbaseclass(QObject *parent, StartUp startUp) : QObject(parent)
{
    if (startUp == StartUp::LoadOxlib)
        Init();
}

oxbaseclass::~oxbaseclass() = default;

void oxbaseclass::Init() { OxlibBinding::ensureLoaded(); }

bool oxbaseclass::oxlibLoaded() { return OxlibBinding::isLoaded(); }

// Derived classes may replace this. An override that stores through setLasterrorcode would call
// itself without end; storeLasterrorcode avoids that.
void oxbaseclass::lasterrorcode_assign(int value) { m_lasterrorcode = value; }

// The namespace must be named: the plain name would find this member and call itself.
QString oxbaseclass::dataToString(const QVariant &value) const { return karvo::dataToString(value); }

QVariant oxbaseclass::stringToData(const QString &text, const QString &typeLetter) const
{
    return karvo::stringToData(text, typeLetter);
}

QVariant oxbaseclass::setCharacterProperty(const QVariant &value, const QVariant &defaultValue) const
{
    return karvo::setCharacterProperty(value, defaultValue);
}

double oxbaseclass::setNumericProperty(const QVariant &value, const QVariant &defaultValue) const
{
    return karvo::setNumericProperty(value, defaultValue);
}

QVariant oxbaseclass::convertbase(const QVariantList &args)
{
    int code = 0;
    const QVariant result = karvo::convertbase(args, &code);
    // Stored on success as well, so an old error code does not outlive the call.
    setLasterrorcode(code);
    return result;
}

QVariant oxbaseclass::convertbase(const QVariant &value, const QVariant &alphabet)
{
    return convertbase(QVariantList{value, alphabet});
}

QVariant oxbaseclass::convertbase(const QVariant &value, const QVariant &alphabet, const QVariant &width)
{
    return convertbase(QVariantList{value, alphabet, width});
}

void oxbaseclass::str2array(const QString &text, QStringList &array, const QString &delimiter) const
{
    // The caller's array is replaced, not added to.
    array = karvo::str2array(text, delimiter);
}

QStringList oxbaseclass::str2array(const QString &text, const QString &delimiter) const
{
    return karvo::str2array(text, delimiter);
}

QString oxbaseclass::errorExplanation(int number) const { return karvo::errorExplanation(number); }

// guarded calls this from its catch blocks and is noexcept, so an exception that escapes from here
// ends the program.
void oxbaseclass::Error(int number, const QString &method, int line)
{
    OxframeError report;
    report.number = number;
    report.moduleName = objectName();
    report.method = method;
    report.line = line;
    report.errorLine = m_errorLine;
    // Logged before the box is shown, so the line does not depend on the box being closed.
    if (m_errorlogerrors)
        report.appendToLog(OxframeError::logFolder(), m_errorlogfile);  // a failed log stays silent
    ErrorBoxPresenter::current().showErrorBox(OxframeError::boxTitle(), report.boxText());
}

// guarded is a template in the header and gets its numbers through these two, which keeps
// runtimeerrors.h out of the header.
int oxbaseclass::notEnoughMemoryNumber() { return runtimeerror::NotEnoughMemory; }
int oxbaseclass::invalidArgumentNumber() { return runtimeerror::InvalidArgument; }

} // namespace karvo
