// The MCI command layer over our MCI engine.
#include "classes/mci.h"

#include "classes/conversions.h"
#include "classes/mciengine.h"

namespace karvo {

namespace {

// Passes a command string to the shared MciEngine and reports the outcome in lasterrorcode and in
// a stored error number and text. mciexecute hands the engine's result to mcigetlasterror after
// each command it sends, success included, so that pair is refreshed even when the number is 0.
// Answers and error texts get the same trimming before they are returned.
QString cleaned(QString text)
{
    // NULs go first, so that blanks in front of a closing NUL are trimmed as well.
    text.remove(QChar(0));
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace

mci::mci(QObject *parent) : codebase(parent, StartUp::OwnStartUp)
{
    MciEngine::instance();  // binds the multimedia service
}

QString mci::mciexecute()
{
    setLasterrorcode(0);
    setLasterrorcode(1);
    return QString();
}

QString mci::mciexecute(const QVariant &command)
{
    setLasterrorcode(0);
    if (!isTextValue(command)) {
        setLasterrorcode(1);
        return QString();
    }
    QString answer;
    const int error = MciEngine::instance().sendString(command.toString(), &answer, answerBufferSize);
    const QString text = mcigetlasterror(error);
    if (error != 0) {
        // mcigetlasterror has just set the code to 0, so the failure must be stored after that
        // call.
        setLasterrorcode(1);
        return text;
    }
    return cleaned(answer);
}

QString mci::mcigetlasterror() { return mcigetlasterror(QVariantList{}); }
QString mci::mcigetlasterror(const QVariant &error) { return mcigetlasterror(QVariantList{error}); }

QString mci::mcigetlasterror(const QVariantList &args)
{
    setLasterrorcode(0);
    if (args.size() != 1) {
        setLasterrorcode(1);
        return QString();
    }
    int number = 0;
    const QVariant &error = args[0];
    if (isNumberValue(error)) {
        number = static_cast<int>(error.toDouble());
    } else if (isTextValue(error) && error.toString().startsWith(QLatin1String("*ERROR*"))) {
        // The marker is seven characters long: of "*ERROR*263" the part "263" is read.
        number = static_cast<int>(readNumber(QStringView(error.toString()).mid(7)));
    } else {
        // The stored error number and text stay as they were.
        setLasterrorcode(2);
        return QString();
    }
    const QString text = cleaned(MciEngine::errorString(number, errorBufferSize));
    m_mcierror = number;
    m_mcierrorstring = text;
    return text;
}

} // namespace karvo
