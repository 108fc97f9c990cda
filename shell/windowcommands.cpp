// Captions of statement windows and the Window and Section commands.
#include "shell/windowcommands.h"

#include "core/paths.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>

namespace karvo {

namespace {
// Keeps statement captions distinct and carries out the commands that close, select or page
// through windows. The commands ask the shell for its current windows, check that a suitable one
// exists, and open a numbered error otherwise. Selecting by caption ends in selecting by pointer,
// and turning a page goes through the lookup of the statement in front.
const int maxCaptionNumber = 999;
}

void assignCaption(QMdiSubWindow *window, bool opening)
{
    if (!window)
        return;
    const QString c = Shell::caption(window);
    // For the moment the window does not count as a holder of its own caption.
    Shell::setCaption(window, QStringLiteral("Assigning Caption"));
    QStringList taken;
    for (QMdiSubWindow *w : Shell::instance().statementWindows())
        taken.append(Shell::caption(w));
    // The old caption is the fallback: it returns when it is unique, when no rule applies, or when
    // every number is taken.
    QString result = c;
    if (taken.contains(c)) {
        // With Untitled and Untitled1 open, a further Untitled becomes Untitled2.
        if (c == QLatin1String("Untitled")) {
            for (int i = 1; i <= maxCaptionNumber; ++i) {
                const QString candidate = c + QString::number(i);
                if (!taken.contains(candidate)) {
                    result = candidate;
                    break;
                }
            }
        } else if (opening) {
            // Counting starts at 2 because the window already holding the plain caption is the
            // first: a second Smith becomes Smith (2).
            for (int i = 2; i <= maxCaptionNumber; ++i) {
                const QString candidate = c + QStringLiteral(" (") + QString::number(i) + QLatin1Char(')');
                if (!taken.contains(candidate)) {
                    result = candidate;
                    break;
                }
            }
        }
    }
    Shell::setCaption(window, result);
}

void assignNewcaption() { assignCaption(Shell::instance().activeWindow(), false); }

void assignopencaption() { assignCaption(Shell::instance().activeWindow(), true); }

void closeAllWindow()
{
    Shell &shell = Shell::instance();
    if (shell.openWindowCount() == 0) {
        kvoError(4);
        return;
    }
    const QList<QMdiSubWindow *> windows = shell.statementWindows();
    if (windows.isEmpty()) {
        kvoError(4);
        return;
    }
    // Closing one window may destroy others in the list; a guarded pointer turns null then, and
    // the loop skips it.
    QList<QPointer<QMdiSubWindow>> snapshot;
    for (QMdiSubWindow *w : windows)
        snapshot.append(w);
    // A window that stays open (Cancel) stays; the others still get their turn.
    for (const QPointer<QMdiSubWindow> &w : snapshot)
        if (w)
            if (StatementController *c = Shell::controller(w))
                c->exitBtnClick(true);
}

void selectWindow(const QString &entryCaption)
{
    Shell &shell = Shell::instance();
    // Drops the first three characters of the entry, whatever they are, before comparing trimmed
    // captions.
    const QString wanted = entryCaption.mid(3).trimmed();
    QMdiSubWindow *found = nullptr;
    // There is no early exit, so among equal captions the last one wins. Without a match the null
    // pointer leads to error 21 in the overload.
    for (QMdiSubWindow *w : shell.windowList())
        if (Shell::caption(w).trimmed() == wanted)
            found = w;
    selectWindow(found);
}

void selectWindow(QMdiSubWindow *window)
{
    Shell &shell = Shell::instance();
    // The pointer is only compared with the open windows before use, so one left over from a
    // closed window is not dereferenced.
    if (!window || !shell.windowList().contains(window)) {
        kvoError(21);
        return;
    }
    shell.playSound(resolvePath(QStringLiteral("\\Click.wav")));
    if (MainWindow *main = shell.mainWindow())
        main->mdiArea()->setActiveSubWindow(window);
    window->raise();
    window->setFocus();
}

StatementController *statementInFront()
{
    Shell &shell = Shell::instance();
    if (shell.openWindowCount() == 0) {
        kvoError(4);
        return nullptr;
    }
    QMdiSubWindow *active = shell.activeWindow();
    StatementController *c = Shell::isStatementWindow(active) ? Shell::controller(active) : nullptr;
    if (!c)
        kvoError(5);
    return c;
}

void showSection(int page)
{
    // A null result needs no message here, since the lookup has already opened its error.
    if (StatementController *c = statementInFront())
        c->setActivePage(page);
}

} // namespace karvo
