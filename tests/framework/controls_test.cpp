// The labelled controls on a real window: user changes mark and run the change hook once, code
// writes mark nothing, focus from popups and window switches runs no hook, focus tracking,
// stepping keys, defaults and the members' own value rules.
#include "tests/framework/fixture.h"

#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccmndgroup.h"
#include "framework/ccombobox.h"
#include "framework/ccombotype1.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/clisttype1.h"
#include "framework/coptiongroup.h"
#include "framework/cshape.h"
#include "framework/ctextbox.h"
#include "framework/commandrunner.h"
#include "core/globals.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <functional>

namespace karvo::test {
namespace {

// Drives the labelled controls as a user, as program code and through bare Qt events, and checks
// which marks and hooks follow. A hook is a command text held in a property such as myLostFocus.
// This one leaves a call in controller->calls that hookRuns counts; where a test must tell two
// hooks apart, the other one calls exitBtnClick and is looked up by name. The first three tests
// run over the table from kinds(), and the later ones look at single rules with controls of their
// own.
constexpr const char *changeHook = "thisform.oxForm1.compMatrix()";

// userChange works on the inner widget, as input would, while codeChange goes through setValue. A
// new entry needs a user change that differs from the control's starting value, since picking what
// is already chosen is no change and runs no change hook.
struct Kind {
    const char *name;
    std::function<LabelledControl *(FrameworkTest &)> make;
    std::function<void(LabelledControl *)> userChange;
    std::function<void(LabelledControl *)> codeChange;
};

class ControlsTest : public FrameworkTest {
public:
    // Reached from the table's lambdas, which receive the fixture as its base type and cast it
    // back. The cast holds because the table is used by ControlsTest alone.
    template <typename T>
    T *make(const QString &name) { return place<T>(name); }

    // Static and without captures: each lambda gets the running fixture as an argument. A new
    // control type added here is picked up by the three tests that loop over the table.
    static QList<Kind> kinds()
    {
        return {
            {"ceditbox", [](FrameworkTest &t) { return static_cast<ControlsTest &>(t).make<ceditbox>("line101"); },
             [](LabelledControl *c) { QTest::keyClicks(static_cast<ceditbox *>(c)->editWidget(), QStringLiteral("7")); },
             [](LabelledControl *c) { c->setValue(QStringLiteral("12")); }},
            {"ctextbox", [](FrameworkTest &t) { return static_cast<ControlsTest &>(t).make<ctextbox>("text"); },
             [](LabelledControl *c) { QTest::keyClicks(static_cast<ctextbox *>(c)->text(), QStringLiteral("7")); },
             [](LabelledControl *c) { c->setValue(QStringLiteral("12")); }},
            {"ccspinner", [](FrameworkTest &t) { return static_cast<ControlsTest &>(t).make<ccspinner>("share"); },
             [](LabelledControl *c) { static_cast<ccspinner *>(c)->spinner()->stepUp(); },
             [](LabelledControl *c) { c->setValue(40); }},
            {"ccheckbox", [](FrameworkTest &t) { return static_cast<ControlsTest &>(t).make<ccheckbox>("switch"); },
             [](LabelledControl *c) { clickIndicator(static_cast<ccheckbox *>(c)->box()); },
             [](LabelledControl *c) { c->setValue(true); }},
            {"coptiongroup",
             [](FrameworkTest &t) {
                 auto *g = static_cast<ControlsTest &>(t).make<coptiongroup>("loanType");
                 // A new group starts at option 1, so the user change clicks option 2 and the code
                 // change writes 3; fewer buttons would leave one of them without a target.
                 g->group()->setButtonCount(3);
                 g->resize(300, 120);
                 QApplication::processEvents(); // lay the options out
                 return g;
             },
             [](LabelledControl *c) { clickIndicator(static_cast<coptiongroup *>(c)->group()->button(2)); },
             [](LabelledControl *c) { c->setValue(3); }},
            {"ccombotype1",
             [](FrameworkTest &t) {
                 auto *c = static_cast<ControlsTest &>(t).make<ccombotype1>("action");
                 // Entry 0 is No Action, the user picks Plus as entry 1, and code writes Minus.
                 // The pick is simulated by emitting activated, which Qt itself sends only when
                 // the user chooses, not when code sets the index.
                 c->setListValue(QStringLiteral("No Action,Plus,Minus"));
                 return c;
             },
             [](LabelledControl *c) { emit static_cast<ccombobox *>(c)->combo()->activated(1); },
             [](LabelledControl *c) { c->setValue(QStringLiteral("Minus")); }},
            {"clisttype1",
             [](FrameworkTest &t) {
                 auto *c = static_cast<ControlsTest &>(t).make<clisttype1>("list");
                 // The user change moves to row 1, which is B, and the code change writes C, so
                 // the two end on different rows.
                 c->setListValue(QStringLiteral("A,B,C"));
                 return c;
             },
             [](LabelledControl *c) { static_cast<clistbox *>(c)->list()->setCurrentRow(1); },
             [](LabelledControl *c) { c->setValue(QStringLiteral("C")); }},
        };
    }
};

TEST_F(ControlsTest, UserChangeMarksControlWindowAndProgramAndRunsTheChangeHookOnce)
{
    for (const Kind &kind : kinds()) {
        // The marks on program and window stay set once made, so they are cleared for each kind;
        // otherwise the first control would make the checks pass for the rest.
        globals().formDirty = false;
        window->setProperty("imDirty", QVariant());
        controller->calls.clear();
        LabelledControl *c = kind.make(*this);
        c->setProperty("myIChangeCommand", QString::fromLatin1(changeHook));
        kind.userChange(c);
        // Exactly one run: the inner widget's signal and the control's own handling must not each
        // start the hook.
        EXPECT_EQ(hookRuns(), 1) << kind.name;
        EXPECT_TRUE(c->property("imDirty").toBool()) << kind.name;
        EXPECT_TRUE(windowDirty()) << kind.name;
        EXPECT_TRUE(globals().formDirty) << kind.name;
    }
}

TEST_F(ControlsTest, CodeWritesAndLoadsMarkNothingAndRunNoHook)
{
    // The field names are the object names that kinds() hands out, so each control has an entry to
    // look for. The text box has one too, although it does not load it, as
    // TextBoxStepsOnUpAndTabAndIsNeverLoaded shows.
    const QString table = makeTable(QStringLiteral("Inis/values.dbf"),
                                    {{"line101", "5"}, {"text", "x"}, {"share", "3"}, {"switch", "T"}, {"loanType", "2"}, {"action", "Plus"}, {"list", "B"}});
    for (const Kind &kind : kinds()) {
        globals().formDirty = false;
        controller->calls.clear();
        LabelledControl *c = kind.make(*this);
        c->setProperty("myIChangeCommand", QString::fromLatin1(changeHook));
        kind.codeChange(c);
        // Loading and applying the default are tried after the plain write, so the three ways by
        // which code changes a value share the checks below.
        c->loadCFG(table);
        c->setToDefault();
        EXPECT_EQ(hookRuns(), 0) << kind.name;
        EXPECT_FALSE(c->property("imDirty").toBool()) << kind.name;
        // Not reset inside the loop, because no step may set it; a mark left by one kind also
        // fails the kinds after it.
        EXPECT_FALSE(windowDirty()) << kind.name;
        EXPECT_FALSE(globals().formDirty) << kind.name;
    }
}

TEST_F(ControlsTest, UnstoredControlRunsItsChangeHookAndMarksNothing)
{
    for (const Kind &kind : kinds()) {
        globals().formDirty = false;
        controller->calls.clear();
        LabelledControl *c = kind.make(*this);
        // Turns off the marking but not the hook, so a control that is never saved can still
        // trigger a recalculation.
        c->setProperty("hasStorage", false);
        c->setProperty("myIChangeCommand", QString::fromLatin1(changeHook));
        kind.userChange(c);
        EXPECT_EQ(hookRuns(), 1) << kind.name;
        EXPECT_FALSE(c->property("imDirty").toBool()) << kind.name;
        EXPECT_FALSE(windowDirty()) << kind.name;
        EXPECT_FALSE(globals().formDirty) << kind.name;
    }
}

TEST_F(ControlsTest, PopupAndWindowSwitchRunNoLostFocusHook)
{
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    auto *spin = place<ccspinner>(QStringLiteral("share"));
    box->setProperty("myLostFocus", QString::fromLatin1(changeHook));
    spin->setProperty("myLostFocus", QString::fromLatin1(changeHook));
    struct Case {
        Qt::FocusReason reason;
        int runs;
    };
    // After a popup or a window switch the focus is expected to come back, so the entry does not
    // count as finished. Tab and the mouse really leave the control.
    const Case cases[] = {{Qt::PopupFocusReason, 0}, {Qt::ActiveWindowFocusReason, 0}, {Qt::TabFocusReason, 1}, {Qt::MouseFocusReason, 1}};
    for (QWidget *inner : {box->editWidget(), static_cast<QWidget *>(spin->spinner())}) {
        for (const Case &c : cases) {
            controller->calls.clear();
            // Any non-empty text will do; it only has to be gone exactly when the hook has run.
            globals().theUndoText = QStringLiteral("snapshot");
            // The event goes straight to the widget and the real focus stays where it is, so the
            // four reasons can be tried one after another without focusing the control again.
            QFocusEvent out(QEvent::FocusOut, c.reason);
            QApplication::sendEvent(inner, &out);
            EXPECT_EQ(hookRuns(), c.runs) << inner->objectName().toStdString() << " reason " << c.reason;
            EXPECT_EQ(globals().theUndoText.isEmpty(), c.runs == 1) << "the undo snapshot follows the same rule";
        }
    }

    // A real second window taking the activation.
    controller->calls.clear();
    // Focus has to be inside the first window before the second is activated, or nothing would be
    // lost when the activation moves.
    box->editWidget()->setFocus();
    QWidget second;
    second.show();
    QApplication::setActiveWindow(&second);
    QApplication::processEvents();
    EXPECT_EQ(hookRuns(), 0);
}

TEST_F(ControlsTest, FocusTrackingHelpTextAndGotFocusHook)
{
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    auto *spin = place<ccspinner>(QStringLiteral("share"));
    auto *check = place<ccheckbox>(QStringLiteral("switch"));
    auto *button = place<ccmndbtn>(QStringLiteral("exitBtn"));
    box->setProperty("myHelpText", QStringLiteral("Contract sales price"));
    box->setProperty("myGotFocus", QString::fromLatin1(changeHook));
    EXPECT_FALSE(window->property("currentOXFormControl").isValid()) << "created on first use";

    box->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->property("currentOXFormControl").toString(), QStringLiteral("line101"));
    EXPECT_EQ(status.text(), QStringLiteral("Contract sales price"));
    EXPECT_EQ(hookRuns(), 1);
    spin->spinner()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->property("currentOXFormControl").toString(), QStringLiteral("share"));
    check->box()->setFocus(Qt::TabFocusReason);
    button->button()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(window->property("currentOXFormControl").toString(), QStringLiteral("share")) << "check boxes and buttons are not tracked";

    spin->setProperty("myHelpText", QStringLiteral("Share"));
    // Covers the parts the pointer can be over: the label, the inner editor, the line edit inside
    // the spin box and the control's own area. That line edit is fetched with findChild because
    // QSpinBox does not expose it publicly.
    const struct {
        QWidget *part;
        QString help;
    } moves[] = {{box->label(), QStringLiteral("Contract sales price")},
                 {box->editWidget(), QStringLiteral("Contract sales price")},
                 {spin->spinner()->findChild<QLineEdit *>(), QStringLiteral("Share")},
                 {box, QStringLiteral("Contract sales price")}};
    for (const auto &m : moves) {
        // Three of the four rows expect the same text, so without this a part that writes nothing
        // would pass on the text of the row before.
        status.setText(QString());
        // Sent directly to the part, so it arrives whether or not the widget has mouse tracking
        // switched on.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m.part, &move);
        EXPECT_EQ(status.text(), m.help) << m.part->metaObject()->className();
    }
}

TEST_F(ControlsTest, SelectAllOnFocus)
{
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    auto *spin = place<ccspinner>(QStringLiteral("share"));
    box->setValue(QStringLiteral("125.50"));
    spin->setValue(12);
    box->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->selStart(), 0);
    // All six characters of 125.50 are selected, the point included.
    EXPECT_EQ(box->selLength(), 6);
    spin->spinner()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(spin->spinner()->findChild<QLineEdit *>()->selectedText(), QStringLiteral("12"));
}

TEST_F(ControlsTest, SteppingKeysStepWithARuleAndOtherwiseRunTheKeyHook)
{
    auto *box = place<ceditbox>(QStringLiteral("fileNo"));
    box->setProperty("myKCCommand", QString::fromLatin1(changeHook));
    // Uses a different command from the key hook, so that the empty call list further down rules
    // out both hooks at once.
    box->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.exitBtnClick(.T.)"));
    box->setValue(QStringLiteral("12-A9"));
    box->editWidget()->setFocus();

    QTest::keyClick(box->editWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(hookRuns(), 1) << "no rule: an ordinary key";
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("12-A9")));

    // Stepping treats the digits as one number and passes over the dash and the A: 12-A9 counts as
    // 129, becomes 130 and reads 13-A0. The step down takes 130 back to 129, so the borrow crosses
    // the letter as well.
    box->setProperty("myIncDec", QStringLiteral("~!~a~A~ 9"));
    controller->calls.clear();
    QTest::keyClick(box->editWidget(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("13-A0")));
    // Ctrl+L steps the other way, and holding Shift makes no difference to it.
    QTest::keyClick(box->editWidget(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->value(), QVariant(QStringLiteral("12-A9")));
    EXPECT_TRUE(controller->calls.isEmpty()) << "stepping runs no hook and is no user change" << controller->calls.join(",").toStdString();
    EXPECT_FALSE(box->property("imDirty").toBool());

    auto *spin = place<ccspinner>(QStringLiteral("share"));
    spin->setValue(5);
    // One press of Ctrl+D takes the spinner from 5 to 10; its own step size plays no part.
    spin->setProperty("myIncDec", QStringLiteral("X5"));
    spin->setProperty("myType", QStringLiteral("N"));
    spin->spinner()->setFocus();
    QTest::keyClick(spin->spinner(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(spin->value().toDouble(), 10) << "the picture X5 moves by five units";
    // A control code is the letter's place in the alphabet, and L is the twelfth. The later Ctrl+D
    // went to the spinner, so the edit box still holds the code of its own last key.
    EXPECT_EQ(box->property("myKeypress").toInt(), 12) << "Ctrl+L's code";
}

TEST_F(ControlsTest, SetToDefaultFollowsHasDefault)
{
    struct Case {
        QVariant hasDefault;
        bool applies;
    };
    // The flag may be a logical or a text, and a lower-case t counts as true here, unlike in a
    // check box's value.
    const Case cases[] = {{true, true}, {QStringLiteral("T"), true}, {false, false}, {QStringLiteral("F"), false}, {QStringLiteral("t"), true}};
    for (const Case &c : cases) {
        auto *box = place<ceditbox>(QStringLiteral("line101"));
        box->setValue(QStringLiteral("old"));
        box->setProperty("myDefault", QStringLiteral("new"));
        box->setProperty("hasDefault", c.hasDefault);
        // Writing this property is itself the trigger: the default is applied during the
        // assignment, and the next line already sees the result. The text begins with a quotation
        // mark that is not closed.
        box->setProperty("action", QStringLiteral("\"default"));
        EXPECT_EQ(box->value(), QVariant(c.applies ? QStringLiteral("new") : QStringLiteral("old"))) << c.hasDefault.toString().toStdString();
    }
    auto *pages = place<ccmndgroup>(QStringLiteral("pageButtons"));
    auto *button = place<ccmndbtn>(QStringLiteral("NextPage1"));
    // The list type is spelled out because the two pointers have different types, from which no
    // common element type could be deduced.
    for (oxbase *c : std::initializer_list<oxbase *>{pages, button}) {
        c->setProperty("hasDefault", true);
        c->setProperty("action", QStringLiteral("\"default"));
        EXPECT_EQ(c->value(), QVariant(false)) << "buttons have no default to apply";
    }

    auto *group = place<coptiongroup>(QStringLiteral("loanType"));
    group->group()->setButtonCount(3);
    // Moves away from option 1 first, so the return to it can be seen. No myDefault is set, so the
    // 1 comes from the group itself.
    group->setValue(3);
    group->setProperty("hasDefault", true);
    group->setToDefault();
    EXPECT_EQ(group->value().toDouble(), 1) << "an option group's default is option 1";
}

TEST_F(ControlsTest, CheckBoxValuesLabelClickAndColours)
{
    auto *check = place<ccheckbox>(QStringLiteral("switch"));
    struct Case {
        QVariant written;
        bool checked;
    };
    // Only the logical true and a capital T switch the box on. A 1, as text or as number, and a
    // lower-case t leave it off, which matters for tables that store flags in another form.
    const Case cases[] = {{true, true}, {QStringLiteral("T"), true}, {false, false}, {QStringLiteral("F"), false},
                          {QStringLiteral("t"), false}, {QStringLiteral("1"), false}, {1, false}, {QString(), false}};
    for (const Case &c : cases) {
        check->setValue(c.written);
        EXPECT_EQ(check->box()->isChecked(), c.checked) << c.written.toString().toStdString();
        EXPECT_EQ(check->value(), QVariant(c.checked));
    }
    // With type C the value is read back as the text T or F instead of a logical, while writing
    // still takes a logical.
    check->setProperty("myType", QStringLiteral("C"));
    check->setValue(true);
    EXPECT_EQ(check->value(), QVariant(QStringLiteral("T")));
    check->setValue(false);
    EXPECT_EQ(check->value(), QVariant(QStringLiteral("F")));

    check->setProperty("myKCCommand", QString::fromLatin1(changeHook));
    QTest::mouseClick(check->label(), Qt::LeftButton);
    EXPECT_EQ(hookRuns(), 1);
    EXPECT_FALSE(check->box()->isChecked()) << "the label's click does not toggle";

    QPalette red = check->box()->palette();
    // A colour set from outside, to show that focus replaces it. It does not come back either:
    // once the focus leaves, the box has idleColor and not the red.
    red.setColor(QPalette::Window, Qt::red);
    check->box()->setPalette(red);
    check->box()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(check->box()->palette().color(QPalette::Window), ccheckbox::focusColor());
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    box->editWidget()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(check->box()->palette().color(QPalette::Window), ccheckbox::idleColor());
}

TEST_F(ControlsTest, OptionGroupValuesAndEnabled)
{
    auto *group = place<coptiongroup>(QStringLiteral("loanType"));
    EXPECT_EQ(group->value().toDouble(), 1) << "option 1 at creation";
    group->group()->setButtonCount(3);
    struct Case {
        QVariant written;
        int chosen;
    };
    // Text digits and numbers are both taken as option numbers. A text that is no number gives 0,
    // and 0 means that no option is chosen, which is a state the group can be put in only by code
    // here.
    const Case cases[] = {{QStringLiteral("2"), 2}, {3, 3}, {QStringLiteral("x"), 0}, {0, 0}, {QStringLiteral("1"), 1}};
    for (const Case &c : cases) {
        group->setValue(c.written);
        EXPECT_EQ(group->value().toDouble(), c.chosen) << c.written.toString().toStdString();
        // Buttons are numbered from 1, so for a value of 0 the comparison expects all three to be
        // unchecked.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(group->group()->button(n)->isChecked(), n == c.chosen);
    }
    group->setProperty("myType", QStringLiteral("C"));
    // Leaves option 2 chosen, which the first click below depends on.
    group->setValue(2);
    EXPECT_EQ(group->value(), QVariant(QStringLiteral("2")));

    // A click on the chosen option runs the click hook but is no change; another option is.
    group->setProperty("myIChangeCommand", QString::fromLatin1(changeHook));
    group->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.exitBtnClick(.T.)"));
    // The click aims at the indicator, so the group needs enough room and a finished layout for
    // the button to have its real place.
    group->resize(300, 120);
    QApplication::processEvents();
    clickIndicator(group->group()->button(2));
    EXPECT_EQ(hookRuns(), 0);
    EXPECT_EQ(controller->calls.count(QStringLiteral("exitBtnClick(T)")), 1);
    group->group()->setValue(0); // written straight into the inner group
    clickIndicator(group->group()->button(2));
    EXPECT_EQ(hookRuns(), 1);

    // Disabling the control has to reach its label and the separate buttons inside the group.
    group->setEnabled(false);
    EXPECT_FALSE(group->label()->isEnabled());
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(group->group()->button(n)->isEnabled());
}

TEST_F(ControlsTest, ComboAndListBoxesSelectByText)
{
    auto *combo = place<ccombobox>(QStringLiteral("combo"));
    // The third item is an A with two trailing blanks. It counts as equal to A, so the combo box,
    // which takes the last match, ends on index 2.
    combo->combo()->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A  ")});
    auto *list = place<clistbox>(QStringLiteral("list"));
    list->list()->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    struct Case {
        const char *written;
        int comboIndex;
        int listRow;
    };
    // The order of the rows matters, because a text that is not found leaves the selection as it
    // was. C and the lower-case a follow a B and therefore expect 1, which also shows that case
    // counts. A written with a trailing blank still finds A in both boxes.
    const Case cases[] = {{"A", 2, 0}, {"B", 1, 1}, {"C", 1, 1}, {"A ", 2, 0}, {"B", 1, 1}, {"a", 1, 1}};
    for (const Case &c : cases) {
        combo->setValue(QString::fromLatin1(c.written));
        list->setValue(QString::fromLatin1(c.written));
        EXPECT_EQ(combo->combo()->currentIndex(), c.comboIndex) << c.written << " (combo: the last equal item)";
        EXPECT_EQ(list->list()->currentRow(), c.listRow) << c.written << " (list: the first equal item)";
    }
    auto *type1 = place<ccombotype1>(QStringLiteral("comparison"));
    // The list is split at commas only, so an entry may contain blanks and a slash, and this one
    // gives three items.
    type1->setListValue(QStringLiteral("All/No Lower Limit,Is Equal To,Is Greater Than Or Equal To"));
    EXPECT_EQ(type1->combo()->count(), 3);
    type1->setValue(QStringLiteral("Is Equal To"));
    EXPECT_EQ(type1->value(), QVariant(QStringLiteral("Is Equal To")));
}

TEST_F(ControlsTest, LabelShowsOnlyTextValuesAndRunsItsClickHooks)
{
    auto *caption = place<clabel>(QStringLiteral("Clabel1"));
    // A number is ignored and not converted, so the caption keeps the text it was created with.
    caption->setValue(5);
    EXPECT_EQ(caption->value(), QVariant(QStringLiteral("Label")));
    caption->setValue(QStringLiteral("5"));
    EXPECT_EQ(caption->value(), QVariant(QStringLiteral("5")));
    EXPECT_FALSE(caption->property("hasStorage").toBool());

    caption->setProperty("myKCCommand", QString::fromLatin1(changeHook));
    caption->setProperty("myDblClick", QStringLiteral("thisform.oxForm1.exitBtnClick(.F.)"));
    QTest::mouseClick(caption->label(), Qt::LeftButton);
    EXPECT_EQ(hookRuns(), 1);
    // Sent to the control itself and not to its label, at x 0 and half height. A double click also
    // brings ordinary presses, which is why the call is looked up in the list and not counted.
    QTest::mouseDClick(caption, Qt::LeftButton, {}, QPoint(0, caption->height() / 2)); // the left edge line
    EXPECT_TRUE(controller->calls.contains(QStringLiteral("exitBtnClick(F)"))) << "a double click on an edge";
}

TEST_F(ControlsTest, CommandButtonHooks)
{
    auto *button = place<ccmndbtn>(QStringLiteral("NextPage1"));
    auto *other = place<ccmndbtn>(QStringLiteral("prevPage1"));
    button->setProperty("myKCCommand", QString::fromLatin1(changeHook));
    // Goes to exitBtnClick so that leaving the button does not add to hookRuns, which counts
    // presses in this test.
    button->setProperty("myLostFocus", QStringLiteral("thisform.oxForm1.exitBtnClick(.T.)"));
    QTest::mouseClick(button->label(), Qt::LeftButton);
    EXPECT_EQ(hookRuns(), 0) << "the label's click runs no hook";
    QTest::mouseClick(button->button(), Qt::LeftButton);
    EXPECT_EQ(hookRuns(), 1);
    button->button()->setFocus(Qt::TabFocusReason);
    // Enter presses the focused button, also outside a dialog; with Shift or Ctrl it does not.
    QTest::keyClick(button->button(), Qt::Key_Return);
    // The keypad's Enter arrives with a modifier of its own, which must not be taken for Shift or
    // Ctrl.
    QTest::keyClick(button->button(), Qt::Key_Enter, Qt::KeypadModifier);
    // One run from the mouse click and one from each of the two Enter keys.
    EXPECT_EQ(hookRuns(), 3);
    QTest::keyClick(button->button(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(button->button(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(hookRuns(), 3);
    other->button()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(controller->calls.contains(QStringLiteral("exitBtnClick(T)")));
    EXPECT_EQ(button->value(), QVariant(false)) << "stored as F";
}

TEST_F(ControlsTest, TextBoxStepsOnUpAndTabAndIsNeverLoaded)
{
    // There is an entry under the box's own name, so A5 staying in place shows that loading is
    // skipped and not that nothing was found.
    const QString table = makeTable(QStringLiteral("Inis/values.dbf"), {{"text", "from table"}});
    auto *text = place<ctextbox>(QStringLiteral("text"));
    text->setValue(QStringLiteral("A5"));
    text->loadCFG(table);
    EXPECT_EQ(text->value(), QVariant(QStringLiteral("A5")));
    // The rule covers the last character only, so the A in front stays while the digit moves.
    text->setProperty("myIncDec", QStringLiteral("9"));
    text->setProperty("myKCCommand", QString::fromLatin1(changeHook));
    text->text()->setFocus();
    // With a stepping rule Tab does not leave the box but raises the digit, from 5 to 6.
    QTest::keyClick(text->text(), Qt::Key_Tab);
    EXPECT_EQ(text->value(), QVariant(QStringLiteral("A6")));
    // Up lowers the digit, the opposite of what the key's name suggests: two presses take A6 to
    // A4.
    QTest::keyClick(text->text(), Qt::Key_Up);
    QTest::keyClick(text->text(), Qt::Key_Up);
    EXPECT_EQ(text->value(), QVariant(QStringLiteral("A4")));
    EXPECT_EQ(hookRuns(), 0);
    QTest::keyClick(text->text(), Qt::Key_Down);
    EXPECT_EQ(hookRuns(), 1) << "any other key runs the key hook";
}

TEST_F(ControlsTest, MouseMoveHookGetsThePointerInsideTheControl)
{
    auto *box = place<ceditbox>(QStringLiteral("line101"));
    // The command is written with empty parentheses; the arguments checked below are supplied when
    // the hook runs.
    box->setProperty("myMouseMove", QStringLiteral("thisform.oxForm1.note()"));
    // Adds an operation called note to the controller for this test, which records its arguments
    // joined by commas so that one string shows their number and order.
    CommandRunner::registerOperation(controller, QStringLiteral("note"), [this](const QVariantList &args) {
        QStringList parts;
        for (const QVariant &a : args)
            parts.append(a.toString());
        controller->calls.append(parts.join(QLatin1Char(',')));
        return CommandResult::success();
    });
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 5), QPointF(4, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    // Six arguments arrive. The first prints as nothing, hence the leading comma, and the fourth
    // and fifth are the pointer's 4 and 5, measured inside the control.
    EXPECT_EQ(controller->calls, QStringList{QStringLiteral(",0,0,4,5,F")});
}

TEST_F(ControlsTest, MouseWheelGoesWhereThePropertySays)
{
    auto *picture = place<cshape>(QStringLiteral("arrow"));
    // Only the value 2 lets the wheel through to the controller; its neighbours 1 and 3 are tried
    // so that a test for non-zero or for at least 2 would fail.
    const struct {
        int pass;
        bool reachesController;
    } cases[] = {{2, true}, {0, false}, {1, false}, {3, false}};
    for (const auto &c : cases) {
        controller->calls.clear();
        picture->setProperty("passMouseWheel", c.pass);
        // The vertical angle of -120, one notch on an ordinary wheel, is the first argument the
        // controller is expected to get. The pixel distance is left empty, so the call has to be
        // made from the angle.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ShiftModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the container inside the control, so the control has to catch a wheel event that
        // was not addressed to it directly.
        QApplication::sendEvent(picture->container(), &wheel);
        EXPECT_EQ(controller->calls.contains(QStringLiteral("MouseWheel(-120,1)")), c.reachesController) << c.pass;
    }
}

} // namespace
} // namespace karvo::test
