// The link controls' click: the shell opens the address, or a message says it could not.
#include "framework/weblink.h"

#include "framework/messageboxes.h"
#include "oxlib/host/oxfunctions.h"

#include <QApplication>
#include <QMainWindow>
#include <QUrl>

namespace karvo {

namespace {

int oxlibShellExecute(const QString &verb, const QString &file, const QString &parameters, const QString &folder, int show)
{
    return ox::OXL_shellexecute(verb, file, parameters, folder, show);
}

// The function-local static is built on first use, so the order of static initialisation does not
// matter. The returned reference lets installShellExecute replace what open calls.
WebLink::ShellExecute &installed()
{
    static WebLink::ShellExecute execute = oxlibShellExecute;
    return execute;
}

QString mainWindowCaption()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w))
            return w->windowTitle();
    return QString();
}

} // namespace

void WebLink::installShellExecute(ShellExecute execute)
{
    // Calling an empty std::function throws, so the default goes back in its place and installed()
    // stays callable.
    installed() = execute ? std::move(execute) : ShellExecute(oxlibShellExecute);
}

bool WebLink::isWebAddress(const QString &url)
{
    // StrictMode rejects malformed addresses where the tolerant mode would repair them.
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == u"http" || scheme == u"https") && !parsed.host().isEmpty();
}

QString WebLink::failureText()
{
    return QStringLiteral("This operation was not completed sucessfully.\rPlease report the error (x01) to support");
}

void WebLink::open(const QString &url)
{
    if (url.isEmpty())
        return;
    // A refused address yields 0 without reaching the shell, so it shares the failure branch: 32
    // still fails, 33 succeeds. Text of blanks alone is not empty and therefore ends in the
    // message.
    const int result = isWebAddress(url) ? installed()(QStringLiteral("open"), url.trimmed(), QString(), QString(), 9) : 0;
    if (result <= 32)
        MessageBoxes::current()->show(failureText(), mainWindowCaption(), MessageBoxes::Buttons::Ok,
                                      MessageBoxes::Icon::Exclamation);
}

} // namespace karvo
