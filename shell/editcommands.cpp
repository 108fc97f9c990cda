// The Edit and Help commands. The clipboard commands work on the line edit that has the focus;
// the undo snapshot goes back only into the control it was taken from.
#include "shell/editcommands.h"

#include "shell/core/globals.h"
#include "shell/core/paths.h"
#include "shell/kvoerrorwindow.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUrl>
#include <charconv>

namespace karvo {

namespace {
QPointer<QLineEdit> undoOwner;

// The text control with the focus, after the guard: no window at all gives error 4.
QLineEdit *guardedTextControl()
{
    if (Shell::instance().openWindowCount() == 0) {
        kvoError(4);
        return nullptr;
    }
    return qobject_cast<QLineEdit *>(QApplication::focusWidget());
}

QString tenWide(qsizetype n) { return QString::number(n).rightJustified(10, QLatin1Char(' ')); }

void takeSnapshot(QLineEdit *edit)
{
    const qsizetype start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    globals().theUndoText = edit->text() + QChar(1) + tenWide(edit->selectedText().size()) + QChar(2)
        + tenWide(start);
    undoOwner = edit;
}

int snapshotNumber(QStringView text)
{
    const QByteArray bytes = text.toString().trimmed().toLatin1();
    int value = 0;
    std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    return value;
}

StatementController *guardedStatement()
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
} // namespace

void copyEdit()
{
    QLineEdit *edit = guardedTextControl();
    if (!edit || edit->selectedText().isEmpty())
        return;
    QGuiApplication::clipboard()->setText(edit->selectedText());
}

void cutEdit()
{
    QLineEdit *edit = guardedTextControl();
    if (!edit || edit->selectedText().isEmpty())
        return;
    takeSnapshot(edit);
    edit->cut();
}

void pasteEdit()
{
    QLineEdit *edit = guardedTextControl();
    if (!edit || QGuiApplication::clipboard()->text().isEmpty())
        return;
    takeSnapshot(edit);
    edit->insert(QGuiApplication::clipboard()->text());
}

void selectEdit()
{
    if (QLineEdit *edit = guardedTextControl())
        edit->selectAll();
}

void killEdit()
{
    QLineEdit *edit = guardedTextControl();
    if (!edit)
        return;
    takeSnapshot(edit);
    edit->del();
}

void undoEdit()
{
    QLineEdit *edit = guardedTextControl();
    const QString snapshot = globals().theUndoText;
    if (!edit || snapshot.isEmpty() || edit != undoOwner)
        return;
    const qsizetype one = snapshot.indexOf(QChar(1));
    const qsizetype two = snapshot.indexOf(QChar(2), one + 1);
    if (one < 0 || two < 0)
        return;
    const int length = snapshotNumber(QStringView(snapshot).mid(one + 1, two - one - 1));
    const int start = snapshotNumber(QStringView(snapshot).mid(two + 1));
    edit->setText(snapshot.left(one));
    edit->setSelection(start, length);
}

void findEdit()
{
    StatementController *c = guardedStatement();
    if (!c)
        return;
    auto &search = Shell::instance().laterWindows().search;
    if (!search) {
        Shell::instance().setStatusText(QStringLiteral("The search dialog is not part of this build."));
        return;
    }
    const QString answer = search(globals().theSearchText);
    if (answer.startsWith(QLatin1Char('s'))) {
        globals().theSearchText = answer;
        c->findinform();
    } else if (answer.startsWith(QLatin1Char('a'))) {
        findAgainEdit();
    }
}

void findAgainEdit()
{
    if (StatementController *c = guardedStatement())
        c->findagaininform();
}

void prefrencesEdit()
{
    if (auto &open = Shell::instance().laterWindows().prefrences2)
        open();
    else
        Shell::instance().setStatusText(QStringLiteral("The preferences dialog is not part of this build."));
}

void helpHelp()
{
    for (const char *name : {"\\karvo.html", "\\Help\\index.html", "\\karvo.chm"}) {
        const QString path = resolvePath(QString::fromLatin1(name));
        if (QFileInfo(path).isFile()) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
            return;
        }
    }
    Shell::instance().setStatusText(QStringLiteral("The help file is missing beside the program."));
}

void aboutHelp()
{
    if (auto &open = Shell::instance().laterWindows().about)
        open();
    else
        Shell::instance().setStatusText(QStringLiteral("The About window is not part of this build."));
}

} // namespace karvo
