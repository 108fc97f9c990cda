// The Edit and Help commands. The text commands work on the inner edit of an edit box or text
// box (or a plain Qt edit) that has the focus; the undo snapshot goes back only into the control
// it was taken from.
#include "shell/editcommands.h"

#include "framework/commandrunner.h"
#include "framework/editkeys.h"
#include "framework/edittext.h"
#include "framework/messageboxes.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "shell/inputvalidators.h"
#include "shell/kvoerrorwindow.h"
#include "shell/scripterrors.h"
#include "shell/searchform.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QUrl>

#include <charconv>

namespace karvo {

namespace {

QPointer<QWidget> undoOwner;
HelpOpener helpOpener;

// The text control with the focus: the inner editor of an edit box or a text box, a one-line
// or plain-text edit of the toolkit, not the edit part of a spinner or a combo box.
class TextControl {
public:
    explicit TextControl(QWidget *focus)
    {
        if (auto *own = dynamic_cast<EditText *>(focus)) {
            own_ = own;
        } else if (auto *line = qobject_cast<QLineEdit *>(focus)) {
            QWidget *owner = line->parentWidget();
            if (!qobject_cast<QAbstractSpinBox *>(owner) && !qobject_cast<QComboBox *>(owner))
                line_ = line;
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
            plain_ = plain;
        }
    }

    explicit operator bool() const { return own_ || line_ || plain_; }
    QWidget *widget() const
    {
        if (own_)
            return own_->widget();
        return line_ ? static_cast<QWidget *>(line_) : plain_;
    }
    bool readOnly() const
    {
        if (own_)
            return own_->isReadOnly();
        return line_ ? line_->isReadOnly() : plain_->isReadOnly();
    }

    // The value, with line breaks as the control stores them.
    QString value() const
    {
        if (own_)
            return own_->text();
        return line_ ? line_->text() : plain_->toPlainText();
    }
    int selStart() const
    {
        if (own_)
            return own_->selStart();
        if (line_)
            return line_->hasSelectedText() ? line_->selectionStart() : line_->cursorPosition();
        return plain_->textCursor().selectionStart();
    }
    int selLength() const
    {
        if (own_)
            return own_->selLength();
        if (line_)
            return int(line_->selectedText().size());
        const QTextCursor c = plain_->textCursor();
        return c.selectionEnd() - c.selectionStart();
    }
    // The selection as clipboard text: its line breaks as line feeds.
    QString selectedText() const
    {
        if (own_)
            return QString(own_->selectedText()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (line_)
            return line_->selectedText();
        QString t = plain_->textCursor().selectedText();
        t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return t;
    }
    void setSelection(int start, int length)
    {
        start = std::max(start, 0);
        length = std::max(length, 0);
        if (own_) {
            own_->setSelection(start, length);
        } else if (line_) {
            if (length == 0)
                line_->setCursorPosition(start);
            else
                line_->setSelection(start, length);
        } else {
            const int size = int(plain_->toPlainText().size());
            QTextCursor c = plain_->textCursor();
            c.setPosition(std::min(start, size));
            c.setPosition(std::min(start + length, size), QTextCursor::KeepAnchor);
            plain_->setTextCursor(c);
        }
    }
    // Puts text in place of the selection as a user edit, so the window sees the change; false
    // when the box refused it (its note is on the status line).
    bool replaceSelection(const QString &text)
    {
        if (own_)
            return own_->replaceSelection(text);
        if (line_) {
            line_->insert(text);
            return true;
        }
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        plain_->insertPlainText(t);
        return true;
    }
    // Removes the character just after the cursor; at the end of the text nothing.
    void removeNextCharacter()
    {
        if (own_) {
            own_->removeNextCharacter();
        } else if (line_) {
            line_->del();
        } else {
            QTextCursor c = plain_->textCursor();
            c.clearSelection();
            if (!c.atEnd()) {
                c.deleteChar();
                plain_->setTextCursor(c);
            }
        }
    }
    void replaceAll(const QString &text)
    {
        setSelection(0, int(value().size()));
        replaceSelection(text);
    }

private:
    EditText *own_ = nullptr;
    QLineEdit *line_ = nullptr;
    QPlainTextEdit *plain_ = nullptr;
};

// The guard of the text commands: no window at all gives error 4.
TextControl guardedTextControl()
{
    if (Shell::instance().openWindowCount() == 0) {
        kvoError(errors::NO_WINDOW_OPEN);
        return TextControl(nullptr);
    }
    return TextControl(QApplication::focusWidget());
}

QString tenWide(qsizetype n) { return QString::number(n).rightJustified(10, QLatin1Char(' ')); }

void takeSnapshot(const TextControl &control)
{
    globals().theUndoText = control.value() + QChar(1) + tenWide(control.selLength()) + QChar(2)
                            + tenWide(control.selStart());
    undoOwner = control.widget();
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
        kvoError(errors::NO_WINDOW_OPEN);
        return nullptr;
    }
    QMdiSubWindow *active = shell.activeWindow();
    StatementController *c = Shell::isStatementWindow(active) ? Shell::controller(active) : nullptr;
    if (!c)
        kvoError(errors::NOT_A_STATEMENT_WINDOW);
    return c;
}

void notAvailable(const QString &what)
{
    MessageBoxes::current()->show(what, QStringLiteral("Karvo"), MessageBoxes::Buttons::Ok,
                                  MessageBoxes::Icon::Exclamation);
}

} // namespace

void copyEdit()
{
    const TextControl control = guardedTextControl();
    if (!control)
        return;
    const QString selected = control.selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void cutEdit()
{
    TextControl control = guardedTextControl();
    if (!control || control.readOnly())
        return;
    const QString selected = control.selectedText();
    if (selected.isEmpty())
        return;
    takeSnapshot(control);
    control.replaceSelection(QString());
    QGuiApplication::clipboard()->setText(selected);
}

void pasteEdit()
{
    TextControl control = guardedTextControl();
    if (!control || control.readOnly())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // Text the box may not hold is refused with its note; the snapshot stays as it was.
    const QString before = globals().theUndoText;
    const QPointer<QWidget> owner = undoOwner;
    takeSnapshot(control);
    if (!control.replaceSelection(text)) {
        globals().theUndoText = before;
        undoOwner = owner;
    }
}

void selectEdit()
{
    TextControl control = guardedTextControl();
    if (control)
        control.setSelection(0, int(control.value().size()));
}

void killEdit()
{
    TextControl control = guardedTextControl();
    if (!control || control.readOnly())
        return;
    takeSnapshot(control);
    if (control.selLength() > 0)
        control.replaceSelection(QString());
    else
        control.removeNextCharacter();
}

void undoEdit()
{
    TextControl control = guardedTextControl();
    const QString snapshot = globals().theUndoText;
    // A snapshot goes back only into the control it was taken from.
    if (!control || control.readOnly() || snapshot.isEmpty() || control.widget() != undoOwner)
        return;
    const qsizetype one = snapshot.indexOf(QChar(1));
    const qsizetype two = snapshot.indexOf(QChar(2), one + 1);
    if (one < 0 || two < 0)
        return;
    const int length = snapshotNumber(QStringView(snapshot).mid(one + 1, two - one - 1));
    const int start = snapshotNumber(QStringView(snapshot).mid(two + 1));
    control.replaceAll(snapshot.left(one));
    control.setSelection(start, length);
    // Undo leaves the snapshot in place; replacing the text is no reason to drop it.
    globals().theUndoText = snapshot;
}

void findEdit()
{
    StatementController *c = guardedStatement();
    if (!c)
        return;
    const auto &search = Shell::instance().laterWindows().search;
    const QString request = globals().theSearchText;
    const QString answer = search ? search(request) : runSearchDialog(request);
    if (answer.startsWith(QLatin1Char('s'))) {
        globals().theSearchText = answer;
        c->findinform();
    } else if (answer.startsWith(QLatin1Char('a'))) {
        // The stored request stays, so the next Find opens with the same text and options.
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
    if (const auto &open = Shell::instance().laterWindows().prefrences2)
        open();
    else
        notAvailable(QStringLiteral("The preferences dialog is not part of this build of Karvo."));
}

QString helpFileName() { return QStringLiteral("karvo.html"); }
QString helpFirstTopic() { return QStringLiteral("Welcome To Karvo!  Read This Help First"); }

void setHelpOpener(HelpOpener opener) { helpOpener = std::move(opener); }

void helpHelp()
{
    const QString path = resolvePath(QLatin1Char('\\') + helpFileName());
    if (!QFileInfo(path).isFile()) {
        MessageBoxes::current()->show(QStringLiteral("The help file %1 is missing from the program's folder:")
                                              .arg(helpFileName())
                                          + QLatin1Char('\r') + QFileInfo(path).absolutePath(),
                                      QStringLiteral("Karvo Help"), MessageBoxes::Buttons::Ok,
                                      MessageBoxes::Icon::Exclamation);
        return;
    }
    // The first topic stands at the top of the file; a fragment is left off, as some desktops
    // drop the whole address when a local file comes with one.
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = helpOpener ? helpOpener(url) : QDesktopServices::openUrl(url);
    if (!opened)
        MessageBoxes::current()->show(QStringLiteral("The help file could not be shown:") + QLatin1Char('\r') + path,
                                      QStringLiteral("Karvo Help"), MessageBoxes::Buttons::Ok,
                                      MessageBoxes::Icon::Exclamation);
}

void aboutHelp()
{
    if (const auto &open = Shell::instance().laterWindows().about)
        open();
    else
        notAvailable(QStringLiteral("The About window is not part of this build of Karvo."));
}

void updateProgram()
{
    if (const auto &open = Shell::instance().laterWindows().updateKvo)
        open();
    else
        notAvailable(QStringLiteral("The program update is not part of this build of Karvo."));
}

void fastDoEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void runEditKey(EditKeys::Command command)
{
    switch (command) {
    case EditKeys::Command::Copy: copyEdit(); break;
    case EditKeys::Command::Cut: cutEdit(); break;
    case EditKeys::Command::Paste: pasteEdit(); break;
    case EditKeys::Command::SelectAll: selectEdit(); break;
    case EditKeys::Command::Kill: killEdit(); break;
    case EditKeys::Command::Undo: undoEdit(); break;
    case EditKeys::Command::Redo: break;
    }
}

void installEditServices()
{
    Shell::instance().laterWindows().search = runSearchDialog;
    // The keys of the Edit menu do in a box what the menu does.
    EditKeys::install(runEditKey);
    registerInputValidators();
    CommandRunner::registerWindow(QStringLiteral("scriptErrors"), [](const QString &) {
        scriptErrors();
        return CommandResult();
    });
}

} // namespace karvo
