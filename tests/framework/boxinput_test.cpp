// What a box holds, for the three text editors (a one-line and a multi-line edit box and the
// text box): every way text comes in refuses what a table cannot hold, a value comes back
// exactly as it was given until the agent edits it, and a hook's logical is stored as T or F.
#include "tests/framework/fixture.h"

#include "framework/ceditbox.h"
#include "framework/commandrunner.h"
#include "framework/ctextbox.h"
#include "framework/edittext.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace karvo::test {
namespace {

// Puts one set of input rules to three editors, each built by a factory that places it in the
// running test's window. The tests load a control with setValue, send real Qt events to its inner
// widget, and then compare the text, the stored value and the hook calls. Where QTest has no
// fitting call, as for drops and input method commits, the events are built by hand. Each control
// is hidden when its turn is over.
struct Editor {
    const char *name;
    std::function<LabelledControl *(FrameworkTest &)> make;
};

const Editor editors[] = {
    {"one-line edit box", [](FrameworkTest &t) { return t.place<ceditbox>(QStringLiteral("line101")); }},
    {"multi-line edit box",
     [](FrameworkTest &t) {
         auto *box = t.place<ceditbox>(QStringLiteral("lineD"));
         box->setMultiLine(true);
         return box;
     }},
    {"text box", [](FrameworkTest &t) { return t.place<ctextbox>(QStringLiteral("text1")); }},
};

// The inner widget and EditText are separate bases, so this is a cross cast, and it gives null
// when the widget is no EditText.
EditText *editorOf(LabelledControl *c) { return dynamic_cast<EditText *>(c->inner()); }

// Where a drop lands: a plain-text box takes it on its viewport.
QWidget *dropTarget(QWidget *editor)
{
    auto *area = qobject_cast<QPlainTextEdit *>(editor);
    return area ? area->viewport() : editor;
}

// Sends the text as part of a raw key event with an unknown key, so characters without a key of
// their own can be typed and the editor has only text and modifiers to go by.
void typeText(QWidget *w, const QString &text, Qt::KeyboardModifiers mods, Qt::Key key = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

void drop(QWidget *editor, const QString &text)
{
    QWidget *target = dropTarget(editor);
    auto *mime = new QMimeData;
    mime->setText(text);
    // Close to the right edge, so the text lands behind short content.
    const QPointF at(target->width() - 4, target->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    // The events only point to the data and do not own it, so it may go only after the last one
    // was delivered.
    delete mime;
}

using BoxInputTest = FrameworkTest;

TEST_F(BoxInputTest, EveryInputPathRefusesWhatATableCannotHold)
{
    // The notes flag does a second job below: paths without it are left out when accepted
    // characters are tried, because Alt combinations type nothing.
    struct Path {
        const char *name;
        std::function<void(QWidget *, const QString &)> enter;
        bool notes; // a refusal says so on the status line (an Alt key types nothing at all)
    };
    const Path paths[] = {
        {"typed", [](QWidget *w, const QString &t) { typeText(w, t, Qt::NoModifier); }, true},
        {"typed with Shift", [](QWidget *w, const QString &t) { typeText(w, t, Qt::ShiftModifier); }, true},
        {"typed with Ctrl+Alt", [](QWidget *w, const QString &t) { typeText(w, t, Qt::ControlModifier | Qt::AltModifier); }, false},
        {"typed with Alt", [](QWidget *w, const QString &t) { typeText(w, t, Qt::AltModifier); }, false},
        {"an input method's text",
         [](QWidget *w, const QString &t) {
             QInputMethodEvent composed;
             composed.setCommitString(t);
             QApplication::sendEvent(w, &composed);
         },
         true},
        {"a dead key and its letter",
         [](QWidget *w, const QString &t) {
             // The accent is first shown as uncommitted text and then replaced by the committed
             // one, so the editor is in the middle of a composition when the character has to be
             // refused.
             QInputMethodEvent pending(QStringLiteral("\u00B4"), {});
             QApplication::sendEvent(w, &pending);
             QInputMethodEvent composed;
             composed.setCommitString(t);
             QApplication::sendEvent(w, &composed);
         },
         true},
        {"pasted with Ctrl+V",
         [](QWidget *w, const QString &t) {
             QApplication::clipboard()->setText(t);
             QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
         },
         true},
        {"dropped", [](QWidget *w, const QString &t) { drop(w, t); }, true},
    };
    // The two halves of U+1F600: 0x3D times 0x400 plus 0x200 plus 0x10000. The closing zero is
    // needed because fromUtf16 gets no length.
    const char16_t emoji[] = {0xD83D, 0xDE00, 0};
    // The second entry surrounds the bad character with good ones. The box must stay as it was, so
    // a text is refused as a whole and a and b do not slip in.
    const QString refused[] = {
        QStringLiteral("\u0142"),             // ł: no Windows-1252 byte
        QStringLiteral("a\u200Db"),           // a zero-width joiner
        QStringLiteral("\uE000"),             // a private-use character
        QString::fromUtf16(emoji),            // an emoji, two UTF-16 units
        QStringLiteral("\u0081"),             // a byte Windows-1252 leaves undefined (no key types it)
    };
    for (const Editor &e : editors) {
        LabelledControl *control = e.make(*this);
        EditText *editor = editorOf(control);
        ASSERT_TRUE(editor) << e.name;
        QWidget *w = editor->widget();
        w->setFocus();
        for (const Path &p : paths) {
            for (const QString &text : refused) {
                // Prints only the last UTF-16 unit, so the joiner row shows up as U+62, its
                // closing b, and the emoji as U+de00.
                SCOPED_TRACE(std::string(e.name) + ", " + p.name + ", U+" + QString::number(text.back().unicode(), 16).toStdString());
                control->setValue(QStringLiteral("kept"));
                // A caret behind the four letters of kept with nothing selected, so a character
                // let through would add to the text and not replace it.
                editor->setSelection(4, 0);
                // Cleared after the setup, so that only what the entry itself causes is counted.
                status.history.clear();
                controller->calls.clear();
                control->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.compMatrix()"));
                p.enter(w, text);
                EXPECT_EQ(editor->text(), QStringLiteral("kept"));
                EXPECT_EQ(hookRuns(), 0) << "nothing changed, no change hook";
                // U+0081 is the one control character in the list. As a key event it counts as a
                // key that types nothing, so no note is expected, but pasted, dropped or committed
                // it is refused with one.
                const bool isControl = text.size() == 1 && text.at(0).category() == QChar::Other_Control;
                if (p.notes && !(isControl && std::string(p.name).starts_with("typed"))) {
                    EXPECT_TRUE(status.history.contains(EditText::refusedCharacterNote()));
                }
            }
        }
        // What Windows-1252 holds comes in on the same paths (Alt keys aside).
        for (const Path &p : paths) {
            if (!p.notes)
                continue;
            SCOPED_TRACE(std::string(e.name) + ", " + p.name + " accepted");
            control->setValue(QString());
            // The euro sign is the telling one: Windows-1252 has a byte for it although its code
            // point, U+20AC, lies far above 255, so a check for small code points would turn it
            // away.
            p.enter(w, QStringLiteral("\u00E9\u20AC\u00A0"));
            EXPECT_EQ(editor->text(), QStringLiteral("\u00E9\u20AC\u00A0"));
        }
        control->hide();
    }
}

TEST_F(BoxInputTest, ABoxGivesBackWhatItWasLoadedWithUntilTheAgentEditsIt)
{
    // Adds up to 120 + 2 + 129 + 3 = 254 characters, which the assertion below ties to the limit.
    // Both characters of the line break count, so a box that counted a pair as one would be off.
    const QString longest = QString(120, QLatin1Char('x')) + QStringLiteral("\r\n") + QString(129, QLatin1Char('y'))
                          + QStringLiteral("\r\u00A0z");
    const QString values[] = {
        QStringLiteral("Smith\u00A0& Jones"), // a no-break space, which a plain-text box turns into a blank
        QStringLiteral("first\nsecond"),      // a lone line feed
        QStringLiteral("first\rsecond"),      // a lone carriage return
        QStringLiteral("first\r\nsecond"),
        QStringLiteral("a\rb\nc\r\nd\n\r"),
        QStringLiteral("  blanks around  "),
        QStringLiteral("\u0081 from an older file"),
        longest,
    };
    ASSERT_EQ(longest.size(), EditText::maxChars);
    for (const Editor &e : editors) {
        LabelledControl *control = e.make(*this);
        EditText *editor = editorOf(control);
        // A second control for the focus to move to, so the editor really loses it.
        QLineEdit *next = place<ctextbox>(QStringLiteral("next"))->text();
        for (const QString &value : values) {
            SCOPED_TRACE(std::string(e.name) + " \"" + value.toStdString() + '"');
            control->setValue(value);
            EXPECT_EQ(control->value().toString(), value);
            // Through the box and out again, by the keyboard: no edit.
            editor->widget()->setFocus(Qt::TabFocusReason);
            // Home and End only move the caret; a box that took a handled key for an edit would
            // give back its own, converted text.
            QTest::keyClick(editor->widget(), Qt::Key_Home);
            QTest::keyClick(editor->widget(), Qt::Key_End);
            next->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(control->value().toString(), value);
            EXPECT_FALSE(windowDirty());
        }
        // Positions count the characters of the value: a lone break is one, a pair two.
        control->setValue(QStringLiteral("a\rbc\r\nd"));
        editor->widget()->setFocus();
        // In a, CR, b, c, CR, LF, d the c is at position 3, and four characters from there run to
        // the d. The widget may show the pair as a single break, so positions are translated both
        // ways.
        editor->setSelection(3, 4);
        EXPECT_EQ(editor->selectedText(), QStringLiteral("c\r\nd"));
        EXPECT_EQ(editor->selStart(), 3);
        EXPECT_EQ(editor->selLength(), 4);
        control->hide();
        next->parentWidget()->hide();
    }
}

TEST_F(BoxInputTest, AnEditOfAMultiLineBoxStoresTheAgentsLineBreaksAsCarriageReturnLineFeed)
{
    auto *box = place<ceditbox>(QStringLiteral("lineD"));
    box->setMultiLine(true);
    // The lone carriage return loaded here was never typed by the user, yet the edit at the end of
    // the text turns it into a pair as well.
    box->setValue(QStringLiteral("Ann\u00A0Smith\rMain Street"));
    box->editWidget()->setFocus();
    box->edit()->setSelection(int(box->edit()->text().size()), 0);
    QTest::keyClick(box->editWidget(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box->editWidget(), QStringLiteral("12"));
    EXPECT_EQ(box->value().toString(), QStringLiteral("Ann\u00A0Smith\r\nMain Street\r\n12"))
        << "the no-break space stays; every line break the box shows is a pair once edited";
}

TEST_F(BoxInputTest, AHookWritingALogicalIntoItsBoxStoresTOrF)
{
    struct Case {
        const char *hook;
        const char *stored;
    };
    const Case cases[] = {{"this.value = .T.", "T"}, {"this.value = .F.", "F"}, {"this.value = true", "T"}};
    for (const Editor &e : editors) {
        LabelledControl *control = e.make(*this);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(e.name) + ": " + c.hook);
            // Neither T nor F, so a write that was ignored shows up in each row.
            control->setValue(QStringLiteral("before"));
            // The hook runs with the inner widget as this, but its assignment has to reach the
            // value of the surrounding control.
            ASSERT_TRUE(CommandRunner::run(QString::fromLatin1(c.hook), control->inner()).ok());
            EXPECT_EQ(dynamic_cast<EditText *>(control->inner())->text(), QString::fromLatin1(c.stored));
            EXPECT_EQ(control->dataToString(control->value()), QString::fromLatin1(c.stored));
        }
        control->hide();
    }
}

} // namespace
} // namespace karvo::test
