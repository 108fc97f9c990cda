// The error event: the log line, and the box chosen by the object's kind.
#include "classes/errorevent.h"

#include "classes/errorboxpresenter.h"
#include "classes/oxbaseclass.h"
#include "classes/oxframeerror.h"
#include "classes/runtimeerrors.h"

#include <QObject>

namespace karvo {

namespace {

ErrorEvent::FrameworkBox frameworkBox = nullptr;
bool boxShowing = false;

// The nearest code component at or above where.
const oxbaseclass *componentOf(const QObject *where)
{
    for (const QObject *o = where; o; o = o->parent())
        if (auto *component = qobject_cast<const oxbaseclass *>(o))
            return component;
    return nullptr;
}

OxframeError reportFor(const QObject *where, const QString &method, int number, const QString &detail)
{
    OxframeError report;
    report.number = number;
    report.moduleName = ErrorEvent::moduleName(where);
    report.method = method;
    QString extra = detail;
    if (const oxbaseclass *component = componentOf(where); component && !component->errorLine().isEmpty())
        extra = component->errorLine() + (detail.isEmpty() ? QString() : QStringLiteral(" ") + detail);
    report.errorLine = extra;
    return report;
}

} // namespace

void ErrorEvent::setFrameworkBox(FrameworkBox box) { frameworkBox = box; }

int ErrorEvent::notEnoughMemory() { return runtimeerror::NotEnoughMemory; }
int ErrorEvent::unexpectedFailure() { return runtimeerror::InvalidArgument; }

QString ErrorEvent::moduleName(const QObject *where)
{
    for (const QObject *o = where; o; o = o->parent())
        if (!o->objectName().isEmpty())
            return o->objectName();
    return where ? QString::fromLatin1(where->metaObject()->className()) : QString();
}

QString ErrorEvent::logLine(const QObject *where, const QString &method, int number, const QString &detail)
{
    return reportFor(where, method, number, detail).logLine();
}

void ErrorEvent::raise(QObject *where, const QString &method, int number, const QString &detail) noexcept
{
    try {
        const OxframeError report = reportFor(where, method, number, detail);
        // Support needs the line whatever the component's own logging switch says; a log that
        // cannot be written stays silent.
        const oxbaseclass *component = componentOf(where);
        report.appendToLog(OxframeError::logFolder(), component ? component->errorlogfile() : QString());
        if (boxShowing)
            return;
        boxShowing = true;
        struct Reset {
            ~Reset() { boxShowing = false; }
        } reset;
        OxframeError shown = report;
        shown.errorLine = component ? component->errorLine() : QString();
        if (!(frameworkBox && frameworkBox(where, number, method, 0)))
            ErrorBoxPresenter::current().showErrorBox(OxframeError::boxTitle(), shown.boxText());
    } catch (...) {
        // The event itself must not fail into Qt; what it could not show is lost.
    }
}

} // namespace karvo
