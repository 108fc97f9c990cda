// What a command text can reach in the running program: the probes that once wrote files,
// cleared changed marks, rewrote hooks or crashed the program are refused on the status line,
// and every command text the program ships still runs.
#include "tests/statement/runningprogram.h"

#include "framework/ccmndbtn.h"
#include "framework/labelledcontrol.h"
#include "framework/commandrunner.h"
#include "framework/statusline.h"
#include "core/settingsstore.h"
#include "shell/searchform.h"
#include "statement/statementfields.h"

#include <QFileInfo>

#include <functional>

namespace karvo::test {
namespace {

// Keeps every text the status line is given and passes it on to the program's.
class StatusRecorder : public StatusLine {
public:
    // The current status line is remembered before this one takes its place; taken afterwards,
    // next_ would point to the recorder itself and setText() would call itself without end.
    StatusRecorder() : next_(StatusLine::current()) { StatusLine::install(this); }
    // Puts the former status line back, so the program is not left with a pointer to a destroyed
    // recorder. Recorders must therefore go in the reverse order of their creation.
    ~StatusRecorder() override { StatusLine::install(next_); }
    void setText(const QString &text) override
    {
        history.append(text);
        next_->setText(text);
    }
    QString text() const override { return next_->text(); }
    QStringList history;

private:
    // Not owned; it has to outlive the recorder, which passes texts to it and installs it again at
    // the end.
    StatusLine *next_;
};

class CommandReachTest : public RunningProgramTest {};

// Each probe is set as the lost-focus hook of line104, then run by typing into the box and leaving
// it. Three things must follow: the window stays open, the probe's own check holds, and exactly
// one refusal is noted.
TEST_F(CommandReachTest, ProbesFromAHookAreRefusedOnTheStatusLineAndChangeNothing)
{
    statement::KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    // Gives the form a change worth losing: the probes that reset, reload or replace the statement
    // are judged by whether line6 still holds "F-1" and the changed mark is still set.
    typeInto(box(form, 1, "line6"), "F-1");
    leave();
    ASSERT_TRUE(form->property("imDirty").toBool());
    const QString elsewhere = folder.file("Statements/elsewhere.dbf");
    // The driver is noted both in memory and in the settings table, since a probe could change one
    // without the other.
    const QString driver = globals().currentPrintDriver;
    const QString storedDriver = readCFG(globals().fName, "currentPrintDriver");
    const QString settingsBefore = readCFG(globals().fName, "mainmessagetext");
    ceditbox *line102 = box(form, 2, "line102");
    const QString line102Hook = line102->property("myLostFocus").toString();

    struct Probe {
        QString text;
        std::function<bool()> unchanged;
    };
    // Looks for the file under both endings, because names differ by case on some file systems:
    // chopped(4) cuts ".dbf" off and ".DBF" is put in its place.
    const auto noFile = [&] { return !QFileInfo::exists(elsewhere) && !QFileInfo::exists(elsewhere.chopped(4) + ".DBF"); };
    // The changed mark lives in two places, the form's property and the global flag, and a probe
    // must clear neither.
    const auto stillChanged = [&] { return form->property("imDirty").toBool() && globals().formDirty; };
    const Probe probes[] = {
        {QStringLiteral("thisform.oxForm1.saveIt(\"%1\")").arg(elsewhere), noFile},
        {QStringLiteral("thisform.oxForm1.saveAsCFG(\"%1\")").arg(elsewhere), noFile},
        {QStringLiteral("this.parent.saveCFG(\"%1\", \"line104\")").arg(elsewhere), noFile},
        {"thisform.oxForm1.saveAsFile()", [&] { return noFile() && chooser.asked == 0; }},
        {"thisform.oxForm1.openBtnClick(.F.)", [&] { return chooser.asked == 0; }},
        {"thisform.oxForm1.newBtnClick(.F.)", [&] { return chooser.asked == 0 && form->controller()->getField("line6") == "F-1"; }},
        {"thisform.currentPrintDriver = \"/usr/bin/xterm\"",
         [&] { return globals().currentPrintDriver == driver && readCFG(globals().fName, "currentPrintDriver") == storedDriver; }},
        {"thisform.oxForm1.currentPrintDriver = \"/usr/bin/xterm\"", [&] { return globals().currentPrintDriver == driver; }},
        {"thisform.oxForm1.resetAllDirty()", stillChanged},
        {"thisform.imDirty = .F.", stillChanged},
        {"this.parent.imDirty = .F.", [&] { return box(form, 2, "line104")->property("imDirty").toBool(); }},
        {"this.parent.parent.line102.myLostFocus = \"thisform.release()\"",
         [&] { return line102->property("myLostFocus").toString() == line102Hook; }},
        {"thisform.oxForm1.readAsCFG(\"\\Inis\\karvo.dbf\")", [&] { return form->controller()->getField("line6") == "F-1"; }},
        {"this.parent.loadCFG(\"\\Inis\\karvo.dbf\", \"mainmessagetext\")",
         [&] { return form->controller()->getField("line104") != settingsBefore; }},
        {"thisform.caption = \"Probe\"", [&] { return Shell::caption(Shell::instance().activeWindow()) == "Untitled"; }},
        {"thisform.oxPageset1.Pageframe1.PageCount = 1", [&] { return form->pageFrame()->pageCount() == statement::StatementFields::pageCount; }},
        {"thisform.oxForm1.deleteLater()", [&] { return active() == form; }},
        {"thisform.oxForm1.Sounds.soundopen()", [&] { return active() == form; }},
    };
    StatusRecorder status;
    for (const Probe &probe : probes) {
        SCOPED_TRACE(qPrintable(probe.text));
        // Cleared for every probe, so that a file dialog or a note from an earlier one can't be
        // counted against this one.
        chooser.asked = 0;
        status.history.clear();
        ceditbox *target = box(form, 2, "line104");
        // Replaces the hook the field normally has, so the probe runs as a real hook would, with
        // this box as "this".
        target->setProperty("myLostFocus", probe.text);
        typeInto(target, "5");
        leave();
        settle(5);
        // An ASSERT, because the checks after it use the form and its boxes, which would be gone
        // if the probe had closed the window.
        ASSERT_EQ(active(), form) << "the window is still open";
        EXPECT_TRUE(probe.unchanged());
        const QStringList notes = status.history.filter("Command not carried out");
        ASSERT_EQ(notes.size(), 1) << qPrintable(status.history.join(" | "));
        // The note must end with the full command text in square brackets, which ties the refusal
        // to this probe and not to some other command.
        EXPECT_TRUE(notes.front().endsWith("[" + probe.text + "]")) << qPrintable(notes.front());
    }

    // The window still does its own work: its Save As writes the statement the agent typed.
    box(form, 2, "line104")->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.compMatrix()"));
    const QString saved = folder.file("Statements/kept.dbf");
    chooser.answers = {saved};
    form->barButton("saveAsBtn")->click();
    settle();
    EXPECT_EQ(readCFG(saved, "line6"), "F-1");
    // The box was typed into once per probe, and the file holds the last typing, not a value that
    // a probe loaded.
    EXPECT_EQ(readCFG(saved, "line104"), "5");
    EXPECT_TRUE(noFile());
}

TEST_F(CommandReachTest, AChangeHookWritingTheBoxsOwnTextLeavesTheTypingAsTyped)
{
    // This change hook once recursed until the program crashed.
    statement::KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    ceditbox *target = box(form, 2, "line104");
    // The hook writes to the very box whose change started it. If the write were carried out, it
    // would count as a change and start the hook again.
    target->setProperty("myIChangeCommand", QStringLiteral("this.plainText = \"x\""));
    StatusRecorder status;
    // Two keys are two changes, so the hook is refused twice, and the field still ends up as "12"
    // and not "x".
    typeInto(target, "12");
    leave();
    EXPECT_EQ(form->controller()->getField("line104"), "12");
    EXPECT_EQ(status.history.filter("Command not carried out").size(), 2) << "one note per typed key";
    EXPECT_EQ(active(), form);
}

TEST_F(CommandReachTest, EveryCommandTextTheProgramShipsStillRuns)
{
    QStringList failed;
    // Collects failed commands from here to the end of the test, so the hooks, the button clicks
    // and the search dialog are judged together by the last check. A failure does not stop the
    // run, and each entry names its hook, text and message.
    CommandRunner::ErrorScope scope([&failed](const CommandResult &result, const QString &text, const QString &hook) {
        failed.append(hook + ": " + text + ": " + result.message);
    });
    statement::KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    // Queued in advance for message boxes that the hooks may bring up, as nobody is there to
    // answer them.
    boxes.answers = QList<MessageBoxes::Answer>(20, MessageBoxes::Answer::Ok);

    // The hooks of the field table, each on the part that runs it.
    int ran = 0;
    for (int page = 1; page <= statement::StatementFields::pageCount; ++page)
        for (oxbase *c : form->pageControls(page)) {
            QObject *inner = static_cast<karvo::LabelledControl *>(c)->inner();
            for (const char *hook : {"myIChangeCommand", "myLostFocus", "myGotFocus", "myKCCommand"}) {
                const QString text = c->property(hook).toString();
                if (text.isEmpty())
                    continue;
                // Run on the inner control where there is one, so that "this" in the text means
                // the same object as in real use; otherwise the control itself serves.
                CommandRunner::runHook(text, inner ? inner : c, QString::fromLatin1(hook));
                ++ran;
            }
        }
    // Guards against an empty pass: if the pages gave no controls or the hook properties were
    // renamed, the loops would run nothing and no failure would be recorded.
    EXPECT_GT(ran, 400);

    // The window's bar buttons, clicked: Save and Save As ask for a name, Exit closes.
    const QString saved = folder.file("Statements/every.dbf");
    // One name for Save and one for Save As, as a new statement has no file yet. Both give the
    // same path.
    chooser.answers = {saved, saved};
    boxes.answers = {MessageBoxes::Answer::Yes, MessageBoxes::Answer::Yes};
    for (const char *name : {"saveBtn", "saveAsBtn", "printbtn", "reviewBtn"}) {
        ASSERT_TRUE(form->barButton(name)) << name;
        form->barButton(name)->click();
        settle(5);
    }
    EXPECT_TRUE(QFileInfo::exists(saved));
    form->barButton("exitBtn")->click();
    settle();
    EXPECT_EQ(active(), nullptr) << "Exit closed the window";

    // The search dialog's three buttons.
    for (const char *name : {"searchBtn", "searchAgainBtn", "cancelBtn"}) {
        // A new dialog for each button, since a click closes it and the next button needs an open
        // one.
        SearchForm search;
        search.begin({QStringLiteral("s1Fprice")});
        auto *button = qobject_cast<ccmndbtn *>(ObjectTree::child(&search, QString::fromLatin1(name)));
        ASSERT_TRUE(button) << name;
        button->click();
        EXPECT_FALSE(search.isVisible()) << name << ": its button answers and closes the dialog";
    }

    // The windows a command text may open, and the one command oxlib sends.
    for (const char *text : {"do form pleaseBePatient with \"\"", "set message to \"Downloading File....\""})
        EXPECT_TRUE(CommandRunner::run(QString::fromLatin1(text), Shell::instance().mainWindow()).ok()) << text;
    // Joined into the message one per line, so a single run shows each command that failed.
    EXPECT_TRUE(failed.isEmpty()) << qPrintable(failed.join("\n"));
}

} // namespace
} // namespace karvo::test
