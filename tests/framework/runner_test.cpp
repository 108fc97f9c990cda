// The command runner: every hook form, names without regard to case, the failures it reports,
// and a hook that closes its own window.
#include "tests/framework/fixture.h"

#include "framework/ccmndbtn.h"
#include "framework/ccmndgroup.h"
#include "framework/ceditbox.h"
#include "framework/ccspinner.h"
#include "framework/commandrunner.h"
#include "framework/coptiongroup.h"
#include "framework/objecttree.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <functional>
#include <new>

namespace karvo::test {
namespace {

// Gives each test three controls with known contents, plus one validator, one form opener and one
// controller operation. These leave visible marks, so a test can tell from the outside which
// command ran and with what arguments.
class RunnerTest : public FrameworkTest {
public:
    void SetUp() override
    {
        // The base fixture goes first, because the lines below work with its members, the
        // controller among them.
        FrameworkTest::SetUp();
        line101 = place<ceditbox>(QStringLiteral("line101"));
        other = place<ceditbox>(QStringLiteral("other"));
        spin = place<ccspinner>(QStringLiteral("spin"));
        line101->setValue(QStringLiteral("125.50"));
        spin->setValue(5);
        // The added "!" shows that a value really passed through the validator and was not just
        // copied: "125.50" becomes "125.50!".
        CommandRunner::registerValidator(QStringLiteral("verifyDate"), [](const QVariant &v) {
            return QVariant(v.toString().trimmed() + QStringLiteral("!"));
        });
        // The opener captures this fixture, and its registration is made by name and not tied to
        // an object. It has to be removed in TearDown, or a later lookup would call into a
        // destroyed fixture.
        CommandRunner::registerWindow(QStringLiteral("script"), [this](const QString &argument) {
            opened.append(argument);
            return CommandResult::success();
        });
        // The operation belongs to the controller and goes away with it, so TearDown has no
        // matching call. It records only the number of arguments received.
        CommandRunner::registerOperation(controller, QStringLiteral("recalc"), [this](const QVariantList &args) {
            controller->calls.append(QStringLiteral("recalc/%1").arg(args.size()));
            return CommandResult::success();
        });
    }
    void TearDown() override
    {
        // The names are removed while the fixture is still whole, before the base class takes down
        // its own part.
        CommandRunner::unregisterValidator(QStringLiteral("verifyDate"));
        CommandRunner::unregisterWindow(QStringLiteral("script"));
        FrameworkTest::TearDown();
    }

    ceditbox *line101 = nullptr;
    ceditbox *other = nullptr;
    ccspinner *spin = nullptr;
    // Arguments handed to the "script" opener, in order. Refused commands must leave it empty.
    QStringList opened;
};

// Each case runs one command and then looks at its effect, since a success result alone would not
// show that the right object was reached. Names match in any case, and a logical may be written
// .T. or as the word false.
TEST_F(RunnerTest, CarriesOutEveryHookForm)
{
    struct Case {
        const char *text;
        std::function<bool(RunnerTest &)> check;
    };
    const Case cases[] = {
        {"thisform.oxForm1.exitBtnClick(.T.)", [](RunnerTest &t) { return t.controller->calls.contains("exitBtnClick(T)"); }},
        {"THISFORM.OXFORM1.EXITBTNCLICK(false)", [](RunnerTest &t) { return t.controller->calls.contains("exitBtnClick(F)"); }},
        {"thisform.oxForm1.note(\"a b\", -12.5)", [](RunnerTest &t) { return t.controller->calls.contains("note(a b,-12.5)"); }},
        {"thisform.oxForm1.compMatrix()", [](RunnerTest &t) { return t.controller->calls.contains("compMatrix()"); }},
        {"thisform.oxForm1.recalc(\"x\", 2)", [](RunnerTest &t) { return t.controller->calls.contains("recalc/2"); }},
        {"this.parent.value = 7", [](RunnerTest &t) { return t.line101->value() == QVariant(QStringLiteral("7")); }},
        {"this.value = \"typed\"", [](RunnerTest &t) { return t.line101->value() == QVariant(QStringLiteral("typed")); }},
        {"parent.oldValue = this.parent.value", [](RunnerTest &t) { return t.line101->property("oldValue") == QVariant(QStringLiteral("125.50")); }},
        {"thisform.spin.value = thisform.spin.value + 1", [](RunnerTest &t) { return t.spin->value().toDouble() == 6; }},
        {"thisform.Spin.Value = thisform.spin.VALUE - 1", [](RunnerTest &t) { return t.spin->value().toDouble() == 4; }},
        {"thisform.other.value = thisform.line101.value", [](RunnerTest &t) { return t.other->value() == QVariant(QStringLiteral("125.50")); }},
        {"this.value = verifyDate(this.value)", [](RunnerTest &t) { return t.line101->value() == QVariant(QStringLiteral("125.50!")); }},
        {"do form script with \"line701\"", [](RunnerTest &t) { return t.opened == QStringList{QStringLiteral("line701")}; }},
        {"set message to \"Downloading File....\"", [](RunnerTest &t) { return t.status.text() == QStringLiteral("Downloading File...."); }},
    };
    // The cases share one window, so the call log and both values are put back first. Otherwise
    // the step from 5 to 6 would spoil the next case, which expects 5 to become 4.
    for (const Case &c : cases) {
        controller->calls.clear();
        line101->setValue(QStringLiteral("125.50"));
        spin->setValue(5);
        // The command starts from the inner edit widget, as a hook would. "this" is therefore that
        // widget and "this.parent" is line101; assigning to either changes the value that line101
        // reports.
        const CommandResult result = CommandRunner::run(QString::fromLatin1(c.text), line101->editWidget());
        EXPECT_TRUE(result.ok()) << c.text << ": " << result.message.toStdString();
        EXPECT_TRUE(c.check(*this)) << c.text;
    }
}

// A refused command must have no partial effect. The line with two statements joined by a
// semicolon shows this best: its first half would be valid alone, yet the value stays "125.50" and
// the window stays open.
TEST_F(RunnerTest, ReportsBadCommandsOnTheStatusLineAndChangesNothing)
{
    // Some entries differ from an accepted form in one detail only. A step of 1 is carried out in
    // the test above, while 2 and 0.5 are refused; compMatrix() works, but not with an argument,
    // without its parentheses or with a leading "=".
    const char *texts[] = {
        "thisform.nosuch.value = 1",
        "thisform.oxForm1.nosuch()",
        "thisform.line101.nosuch = 1",
        "delete file karvo.dbf",
        "this.value = this.value * 2",
        "thisform.spin.value = thisform.other.value + 1",
        "thisform.spin.value = thisform.spin.value + thisform.spin.value",
        "do form unknownWindow with \"x\"",
        "do form script",
        "this.value = nosuch(this.value)",
        "thisform.oxForm1.exitBtnClick(\"yes\")",
        "thisform.oxForm1.exitBtnClick()",
        "thisform.oxForm1.deleteLater()",
        // Methods that no controller registered, invokable or not.
        "thisform.oxForm1.unregistered()",
        "thisform.line101.loadCFG(\"\\Inis\\karvo.dbf\", \"mainmessagetext\")",
        "thisform.line101.saveCFG(\"/tmp/probe.dbf\", \"x\")",
        "thisform.line101.setToDefault()",
        "this.parent.resetDirty()",
        "thisform.oxForm1.setVisible(.T.)",
        "thisform.close()",
        "thisform.oxForm1.compMatrix(1)",
        "thisform.oxForm1.note(this.value, 1)",
        "thisform.line101.value =",
        "thisform.line101.value = \"unterminated",
        "this.parent.value = 1; thisform.release()",
        // Only the forms the windows use: no other call syntax, quotes, start or step.
        "=thisform.oxForm1.compMatrix()",
        "thisform.oxForm1.compMatrix",
        "oxForm1.compMatrix()",
        "line101.value = 1",
        "this.value = 'typed'",
        "this.value = [typed]",
        "this.parent.value = .Y.",
        "thisform.spin.value = thisform.spin.value + 2",
        "thisform.spin.value = thisform.spin.value - 0.5",
        "set message to",
    };
    for (const char *text : texts) {
        // Cleared for each text so that the size check below proves exactly one message per
        // failure, neither silence nor a repeat.
        status.history.clear();
        controller->calls.clear();
        EXPECT_FALSE(CommandRunner::runHook(QString::fromLatin1(text), line101->editWidget(), QStringLiteral("myLostFocus"))) << text;
        ASSERT_EQ(status.history.size(), 1) << text;
        // The message quotes the hook's own text, which lets a reader of the status line find the
        // command that failed.
        EXPECT_TRUE(status.text().contains(QString::fromLatin1(text).trimmed())) << status.text().toStdString();
        EXPECT_TRUE(controller->calls.isEmpty()) << text;
        EXPECT_EQ(line101->value(), QVariant(QStringLiteral("125.50"))) << text;
        EXPECT_EQ(spin->value().toDouble(), 5) << text;
        EXPECT_TRUE(opened.isEmpty()) << text;
        // Guards against the release and close texts, which would otherwise hide or destroy the
        // window that the remaining cases need.
        EXPECT_TRUE(window->isVisible()) << text;
    }
    // Blank text counts as success, so a control without a hook puts nothing on the status line.
    EXPECT_TRUE(CommandRunner::runHook(QStringLiteral("   "), line101->editWidget())) << "a blank hook is no hook";
}

// Commands reach properties by a fixed set of names, not by whatever the Qt property system
// offers. Both directions are tested: writing a property outside the set, and reading one into a
// value that may itself be written.
TEST_F(RunnerTest, OnlyTheKnownFrameworkPropertiesAreReachable)
{
    // Each property gets a starting value that differs from what the commands below try to write.
    // An assignment that slipped through would therefore show.
    window->setWindowTitle(QStringLiteral("Form"));
    window->setProperty("imDirty", true);
    window->setProperty("currentPrintDriver", QStringLiteral("/opt/driver"));
    line101->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.compMatrix()"));
    struct Case {
        const char *text;
        // Returns true when the property still holds its starting value.
        std::function<bool(RunnerTest &)> unchanged;
    };
    const Case cases[] = {
        // Qt's own properties, whatever object they are on.
        {"thisform.caption = \"Renamed\"", [](RunnerTest &t) { return t.window->windowTitle() == QStringLiteral("Form"); }},
        {"thisform.windowTitle = \"Renamed\"", [](RunnerTest &t) { return t.window->windowTitle() == QStringLiteral("Form"); }},
        {"this.plainText = \"x\"", [](RunnerTest &t) { return t.line101->value() == QVariant(QStringLiteral("125.50")); }},
        {"thisform.line101.enabled = .F.", [](RunnerTest &t) { return t.line101->isEnabled(); }},
        {"this.parent.visible = .F.", [](RunnerTest &t) { return t.line101->isVisible(); }},
        {"thisform.line101.Edit1.readOnly = .T.", [](RunnerTest &t) { return !t.line101->edit()->isReadOnly(); }},
        // Framework properties that no hook of the program writes.
        {"thisform.imDirty = .F.", [](RunnerTest &t) { return t.window->property("imDirty").toBool(); }},
        {"thisform.currentPrintDriver = \"/usr/bin/xterm\"",
         [](RunnerTest &t) { return t.window->property("currentPrintDriver") == QVariant(QStringLiteral("/opt/driver")); }},
        {"thisform.line101.myLostFocus = \"thisform.release()\"",
         [](RunnerTest &t) { return t.line101->property("myLostFocus") == QVariant(QStringLiteral("thisform.oxForm1.compMatrix()")); }},
        {"thisform.line101.hasStorage = .F.", [](RunnerTest &t) { return t.line101->property("hasStorage").toBool(); }},
        {"thisform.line101.myCFGPath = \"/tmp/elsewhere.dbf\"", [](RunnerTest &t) { return t.line101->property("myCFGPath").toString().isEmpty(); }},
        {"thisform.line101.action = \"\"save\"", [](RunnerTest &t) { return t.line101->property("imDirty") == QVariant(false); }},
        {"thisform.line101.name = \"line102\"", [](RunnerTest &t) { return t.line101->objectName() == QStringLiteral("line101"); }},
        // Nor are they read into a value.
        {"this.parent.value = thisform.line101.myLostFocus", [](RunnerTest &t) { return t.line101->value() == QVariant(QStringLiteral("125.50")); }},
        {"this.parent.value = thisform.windowTitle", [](RunnerTest &t) { return t.line101->value() == QVariant(QStringLiteral("125.50")); }},
    };
    // Nothing but the status history is reset between cases: a refused command changes nothing, so
    // each case finds the window as the first one did.
    for (const Case &c : cases) {
        status.history.clear();
        EXPECT_FALSE(CommandRunner::runHook(QString::fromLatin1(c.text), line101->editWidget(), QStringLiteral("myLostFocus"))) << c.text;
        EXPECT_TRUE(c.unchanged(*this)) << c.text;
        ASSERT_EQ(status.history.size(), 1) << c.text;
        // The opening words are checked as well, so the single message must be the refusal and not
        // some other status text.
        EXPECT_TRUE(status.text().startsWith(QStringLiteral("Command not carried out"))) << status.text().toStdString();
    }
}

// The click is still being handled by the button when its hook releases the window. Deleting at
// once would destroy the button under its own handler, so the window is only hidden, and the
// deletion waits for the event queue. Three spellings of the command must behave alike.
TEST_F(RunnerTest, HookThatClosesItsOwnWindowDefersTheDeletion)
{
    for (const char *text : {"thisform.release()", "THISFORM.Release()", "release thisform"}) {
        // No smart pointer owns the form, because the release command itself is what deletes it.
        auto *form = new QWidget;
        ObjectTree::adopt(nullptr, form);
        auto *exit = new ccmndbtn(form);
        exit->setObjectName(QStringLiteral("exitBtn"));
        exit->setProperty("myKCCommand", QString::fromLatin1(text));
        form->show();
        // A QPointer turns null when its object is destroyed, so it can be tested after the
        // deletion where a raw pointer could not.
        QPointer<QWidget> watch(form);
        QPointer<ccmndbtn> button(exit);
        QTest::mouseClick(exit->button(), Qt::LeftButton);
        // An assertion and not an expectation, because the next line uses the form and would crash
        // if it were already gone.
        ASSERT_TRUE(watch) << text << ": still alive while the click is handled";
        EXPECT_FALSE(form->isVisible()) << text;
        // No event loop runs here to carry out the deferred deletion, so its events are delivered
        // by hand.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(watch.isNull()) << text;
        EXPECT_TRUE(button.isNull()) << text;
    }
}

// Two separate rules. An operation registered on the window under the name "Release" replaces the
// built-in closing, and a form inside an MDI area is released together with the frame around it.
TEST_F(RunnerTest, AWindowsOwnReleaseWinsAndAFramedWindowGoesWithItsFrame)
{
    int released = 0;
    CommandRunner::registerOperation(window.get(), QStringLiteral("Release"), [&released](const QVariantList &) {
        ++released;
        return CommandResult::success();
    });
    EXPECT_TRUE(CommandRunner::run(QStringLiteral("thisform.release()"), line101->editWidget()).ok());
    EXPECT_EQ(released, 1);
    // Still visible, because the registered operation only counts. The built-in closing must not
    // run in addition to it.
    EXPECT_TRUE(window->isVisible());

    QMdiArea area;
    auto *form = new QWidget;
    ObjectTree::adopt(nullptr, form);
    // The area wraps the form in a QMdiSubWindow and makes that its parent. Deleting the form
    // alone would leave an empty frame behind in the area.
    auto *frame = area.addSubWindow(form);
    area.show();
    frame->show();
    QPointer<QMdiSubWindow> watch(frame);
    EXPECT_TRUE(CommandRunner::run(QStringLiteral("release thisform"), form).ok());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Watching the frame, not the form, shows that the wrapper itself was deleted; the area must
    // then list no windows.
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

// Both hooks write a name into a probe box, which makes visible what "this" and "this.parent"
// meant when they ran. The change hook sees the inner "Edit1", and its parent is the outer
// "line101".
TEST_F(RunnerTest, HooksRunWithTheInnerControlAsThisAndTheLabelledControlAsParent)
{
    auto *probe = place<ceditbox>(QStringLiteral("probe"));
    auto *probe2 = place<ceditbox>(QStringLiteral("probe2"));
    line101->setProperty("myIChangeCommand", QStringLiteral("thisform.probe.value = this.name"));
    line101->setProperty("myLostFocus", QStringLiteral("thisform.probe2.value = this.parent.name"));
    // line101 must hold the focus first, or moving it to the probe below would not count as
    // leaving line101 and the second hook would not run.
    line101->editWidget()->setFocus();
    QTest::keyClicks(line101->editWidget(), QStringLiteral("9"));
    probe->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(probe->value(), QVariant(QStringLiteral("Edit1")));
    EXPECT_EQ(probe2->value(), QVariant(QStringLiteral("line101")));
}

// Clicking button n must give the hook the value n. The order 3, 13, 1 covers a middle button, the
// last one with its two digits, and the first, so the numbers count from 1 to 13.
TEST_F(RunnerTest, ButtonGroupHookReadsThePressedButtonsNumber)
{
    auto *probe = place<ceditbox>(QStringLiteral("probe"));
    auto *pages = place<ccmndgroup>(QStringLiteral("pageButtons"));
    pages->group()->setButtonCount(13);
    // Lets the group finish any pending work after the change of count before its buttons are
    // clicked.
    QApplication::processEvents();
    pages->setProperty("myKCCommand", QStringLiteral("thisform.probe.value = this.value"));
    for (int n : {3, 13, 1}) {
        QTest::mouseClick(pages->group()->button(n), Qt::LeftButton);
        // The probe is a text box, so the number arrives as text: 13 is compared as "13".
        EXPECT_EQ(probe->value(), QVariant(QString::number(n)));
    }
}

// The two hooks of one control run on different objects. The click hook has the inner
// "Optiongroup1" as "this", while the lost-focus hook has the outer "loanType", so "this.name"
// tells them apart.
TEST_F(RunnerTest, OptionGroupLostFocusHookRunsOnTheControlItself)
{
    auto *probe = place<ceditbox>(QStringLiteral("probe"));
    auto *loanType = place<coptiongroup>(QStringLiteral("loanType"));
    loanType->group()->setButtonCount(3);
    loanType->resize(300, 120);
    QApplication::processEvents(); // lay the options out
    loanType->setProperty("myLostFocus", QStringLiteral("thisform.probe.value = this.name"));
    loanType->setProperty("myKCCommand", QStringLiteral("thisform.other.value = this.name"));
    clickIndicator(loanType->group()->button(2));
    EXPECT_EQ(other->value(), QVariant(QStringLiteral("Optiongroup1"))) << "the click runs on the inner group";
    // Focus moves from option 2 to option 3 of the same group. That is no loss of focus for the
    // group as a whole, so the probe must still be empty.
    loanType->group()->button(2)->setFocus(Qt::OtherFocusReason);
    loanType->group()->button(3)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(probe->value(), QVariant(QString())) << "moving between options stays inside the group";
    // Only this move leaves the group, and it runs the lost-focus hook once the focus is on the
    // probe.
    probe->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(probe->value(), QVariant(QStringLiteral("loanType"))) << status.history.join("\n").toStdString();
}

// A running hook blocks its own restart, but not other hooks and not its own later runs. Without
// the block, a hook that changes the box it belongs to would call itself without end.
TEST_F(RunnerTest, AHookThatFiresItselfDoesNotRunAgainInsideItself)
{
    // The operation types into the box as the agent would, which fires the box's change hook.
    int runs = 0;
    // The counter is captured by reference and goes up on each entry, so a nested run would show
    // as a count above 1.
    CommandRunner::registerOperation(controller, QStringLiteral("typeAgain"), CommandRunner::noArguments([&] {
        ++runs;
        line101->edit()->replaceSelection(QStringLiteral("x"));
    }));
    line101->setValue(QString());
    line101->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.typeAgain()"));
    line101->editWidget()->setFocus();
    // The typed "7" starts the hook, which adds "x". That second change finds the hook still
    // running and starts nothing, leaving "7x" and a count of 1.
    QTest::keyClicks(line101->editWidget(), QStringLiteral("7"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(line101->value(), QVariant(QStringLiteral("7x")));
    // The block ends with the run it belongs to, so a new keystroke counts again and the total
    // becomes 2.
    QTest::keyClicks(line101->editWidget(), QStringLiteral("8"));
    EXPECT_EQ(runs, 2) << "the next change runs the hook again";

    // Two boxes whose hooks change each other stop where the first would run again.
    int ping = 0;
    CommandRunner::registerOperation(controller, QStringLiteral("changeOther"), CommandRunner::noArguments([&] {
        ++ping;
        other->edit()->replaceSelection(QStringLiteral("o"));
    }));
    CommandRunner::registerOperation(controller, QStringLiteral("changeFirst"), CommandRunner::noArguments([&] {
        ++ping;
        line101->edit()->replaceSelection(QStringLiteral("f"));
    }));
    line101->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.changeOther()"));
    other->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.changeFirst()"));
    // Typing in line101 runs changeOther, whose edit of the other box runs changeFirst. That edits
    // line101 again, but its hook is still in progress, so the chain ends after two operations.
    QTest::keyClicks(line101->editWidget(), QStringLiteral("9"));
    EXPECT_EQ(ping, 2);
    EXPECT_TRUE(window->isVisible());
}

// Operations must end with the object they were registered on. If they were looked up by address
// alone, a new controller at a reused address would answer to the calls of the dead one.
TEST(RegisteredOperationsTest, GoWithTheirObjectAndPassToNoObjectAtItsAddress)
{
    QWidget window;
    ObjectTree::adopt(nullptr, &window);
    int calls = 0;
    // One storage for every controller, so that each new one is born at the address of the one
    // before (an allocator does that only now and then, and never under AddressSanitizer).
    alignas(QObject) unsigned char storage[sizeof(QObject)];
    for (int i = 0; i < 2000; ++i) {
        // Placement new puts each controller in the same storage, which makes the reuse of the
        // address certain on each pass.
        auto *controller = new (storage) QObject(&window);
        controller->setObjectName(QStringLiteral("oxForm1"));
        // The window must know the new controller by name, or the lookup below would fail for the
        // wrong reason: no "oxForm1" at all, and not a missing operation.
        ObjectTree::adopt(&window, controller);
        if (i > 0) {
            // The new object at a dead one's address has none of its operations.
            const CommandResult inherited = CommandRunner::run(QStringLiteral("thisform.oxForm1.leftBehind()"), &window);
            ASSERT_FALSE(inherited.ok()) << i;
            // The error number is checked too, since it separates an unknown member on a found
            // object from other failures.
            ASSERT_EQ(inherited.errorNumber, CommandRunner::UnknownMember) << i;
        }
        CommandRunner::registerOperation(controller, QStringLiteral("leftBehind"), CommandRunner::noArguments([&calls] { ++calls; }));
        ASSERT_TRUE(CommandRunner::run(QStringLiteral("thisform.oxForm1.leftBehind()"), &window).ok()) << i;
        // Even an object that lost every connection of its signals takes its operations along.
        if (i % 2)
            controller->disconnect();
        // The destructor is called directly, because the storage did not come from the heap and
        // must not be deleted. It also takes the controller off the window's child list, so the
        // window will not try to delete it later.
        controller->~QObject();
    }
    // One successful call per pass. The refused calls at the start of each later pass must have
    // added none.
    EXPECT_EQ(calls, 2000);
}

// The same rule for the tree: entries must not outlive their object. A leftover entry would give a
// fresh object, placed by chance at an old address, a parent it was never given.
TEST(ObjectTreeTest, ADestroyedObjectLeavesNoTraceForTheNextAtItsAddress)
{
    QObject container;
    ObjectTree::adopt(nullptr, &container);
    // Enough objects that addresses are taken again and dead entries are swept.
    for (int i = 0; i < 5000; ++i) {
        auto *child = new QObject;
        child->setObjectName(QStringLiteral("line101"));
        // Before adoption a new object has no logical parent and is its own window. These checks
        // come first because they are the ones a stale entry would break.
        ASSERT_EQ(ObjectTree::logicalParent(child), nullptr) << i;
        ASSERT_EQ(ObjectTree::windowOf(child), child) << i;
        // The child was created without a Qt parent, so the container is linked to it through the
        // tree alone, and the test deletes it itself.
        ObjectTree::adopt(&container, child);
        // The name is looked up in capitals although it was set in small letters; the case must
        // not matter.
        ASSERT_EQ(ObjectTree::child(&container, QStringLiteral("LINE101")), child) << i;
        ASSERT_EQ(ObjectTree::windowOf(child), &container) << i;
        delete child;
        ASSERT_EQ(ObjectTree::child(&container, QStringLiteral("line101")), nullptr) << i;
    }
    EXPECT_TRUE(ObjectTree::children(&container).isEmpty());
}

} // namespace
} // namespace karvo::test
