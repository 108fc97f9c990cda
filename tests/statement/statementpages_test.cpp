// The pages built from the field table carry its controls, and its hook texts work on them.
#include "tests/statement/qtprinters.h"
#include "statement/statementpagebuilder.h"

#include "statement/statementfields.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/coptiongroup.h"
#include "framework/objecttree.h"

#include <QAbstractButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace karvo;
using karvo::statement::FieldClass;
using karvo::statement::StatementFields;
using karvo::statement::StatementPageBuilder;

namespace {

// Text from the field table is taken as UTF-8; a null pointer gives an empty string, so it
// compares equal to a property that was never set.
QString text(const char *s) { return QString::fromUtf8(s); }

// Turns the real type of a control into the class name used in the field table. An unknown type
// gives "?", so it shows as a mismatch in the comparison.
const char *classOf(const QObject *o)
{
    if (qobject_cast<const clabel *>(o)) return "clabel";
    if (qobject_cast<const ceditbox *>(o)) return "ceditbox";
    if (qobject_cast<const coptiongroup *>(o)) return "coptiongroup";
    if (qobject_cast<const ccmndbtn *>(o)) return "ccmndbtn";
    if (qobject_cast<const ccheckbox *>(o)) return "ccheckbox";
    return "?";
}

TEST(StatementPages, EachPageHoldsItsRowsAsControls)
{
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        SCOPED_TRACE(page);
        QWidget container;
        const auto controls = StatementPageBuilder::build(&container, page);
        const auto rows = StatementFields::page(page);
        // Rows and controls are matched by index from here on, so a difference in number must stop
        // the test before the loop.
        ASSERT_EQ(controls.size(), qsizetype(rows.size()));
        // Two orders are checked against the table: the list that build() returns and the children
        // as ObjectTree reports them.
        EXPECT_EQ(ObjectTree::children(&container).size(), controls.size()) << "the page's control order";
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto &f = rows[i];
            oxbase *c = controls[qsizetype(i)];
            SCOPED_TRACE(f.name);
            EXPECT_EQ(c->objectName(), text(f.name));
            EXPECT_EQ(ObjectTree::children(&container).at(qsizetype(i)), c);
            EXPECT_STREQ(classOf(c), f.className);
            EXPECT_EQ(c->property("hasStorage").toBool(), f.stored);
            EXPECT_EQ(c->property("myHelpText").toString(), text(f.help));
            EXPECT_EQ(c->property("myIChangeCommand").toString(), text(f.changeHook));
            EXPECT_EQ(c->property("myLostFocus").toString(), text(f.leaveHook));
            EXPECT_EQ(c->property("myGotFocus").toString(), text(f.focusHook));
            EXPECT_EQ(c->property("myKCCommand").toString(), text(f.clickHook));
            auto *labelled = static_cast<LabelledControl *>(c);
            if (f.fieldClass == FieldClass::Label) {
                // A label shows its caption with the hot key mark \< taken out, whereas the other
                // controls have it turned into Qt's own mark by qtCaption().
                EXPECT_EQ(c->value().toString(), text(f.caption).remove("\\<"));
            } else {
                EXPECT_EQ(labelled->label()->text(), StatementPageBuilder::qtCaption(text(f.caption)));
                EXPECT_EQ(labelled->label()->isHidden(), text(f.caption).isEmpty());
            }
            if (auto *box = qobject_cast<ceditbox *>(c)) {
                EXPECT_EQ(box->property("myRightClick").toString(), text(f.rightClickRule));
                EXPECT_EQ(box->multiLine(), f.multiLine);
                // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone. A
                // field that is no tab stop can thus still be reached with the mouse.
                EXPECT_EQ(box->inner()->focusPolicy(), f.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            }
        }
    }
}

TEST(StatementPages, ButtonsAndOptionsShowTheirTexts)
{
    QWidget page1, page5, page11;
    StatementPageBuilder::build(&page1, 1);
    StatementPageBuilder::build(&page5, 5);
    StatementPageBuilder::build(&page11, 11);
    auto *next = qobject_cast<ccmndbtn *>(ObjectTree::child(&page1, "NextPage1"));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->button()->text(), "--> &Next");
    EXPECT_EQ(next->label()->text(), "Next Page");
    EXPECT_TRUE(next->property("ignoreTabs").toBool());
    // The counterpart to NextPage1: not all buttons of the page are left out of the tab order.
    EXPECT_FALSE(ObjectTree::child(&page1, "noteC")->property("ignoreTabs").toBool());

    auto *loan = qobject_cast<coptiongroup *>(ObjectTree::child(&page1, "Line1"));
    ASSERT_TRUE(loan);
    ASSERT_EQ(loan->group()->buttonCount(), 5);
    // Button ids match the option numbers, so id 3 carries the text that begins with 3.
    EXPECT_EQ(loan->group()->button(3)->text(), "3-Conv. Unins.");
    EXPECT_EQ(loan->value().toInt(), 0) << "no option chosen before loading";

    auto *mode = qobject_cast<coptiongroup *>(ObjectTree::child(&page11, "line1203CalcOption"));
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->group()->button(2)->text(), "Manual");
    // The mark \< becomes &, while an ampersand in the caption itself is doubled, because Qt would
    // otherwise read it as a hot key mark and not show it.
    EXPECT_EQ(StatementPageBuilder::qtCaption("Pr\\<ev <-- & more"), "Pr&ev <-- && more");
}

TEST(StatementPages, TabGoesThroughThePageInItsTabOrder)
{
    QWidget container;
    const auto controls = StatementPageBuilder::build(&container, 6);
    // Holds pointers into the rows of the field table, which therefore must outlive this list.
    QList<const karvo::statement::StatementField *> stops;
    for (const auto &f : StatementFields::page(6))
        if (f.tabStop)
            stops.append(&f);
    // The expected path follows tabIndex, which need not agree with the order of the rows.
    std::sort(stops.begin(), stops.end(), [](auto a, auto b) { return a->tabIndex < b->tabIndex; });
    // The focus lies on the inner widget of a control, so the walk starts there and goes back to
    // the control through logicalParent().
    QWidget *at = static_cast<LabelledControl *>(ObjectTree::child(&container, stops.first()->name))->inner();
    for (const auto *f : stops) {
        ASSERT_TRUE(at);
        EXPECT_EQ(ObjectTree::logicalParent(at)->objectName(), text(f->name));
        // Moves on at least once, then passes over widgets that Tab does not stop at and those
        // that belong to no control, such as helper widgets in the focus chain.
        do
            at = at->nextInFocusChain();
        while (at->focusPolicy() != Qt::StrongFocus || !ObjectTree::logicalParent(at));
    }
    // After the last stop the loop has moved on once more, so it must be back at the first.
    EXPECT_EQ(ObjectTree::logicalParent(at)->objectName(), text(stops.first()->name)) << "the chain closes";
}

TEST(StatementPages, TheCashDirectionsFollowEachOther)
{
    QWidget container;
    StatementPageBuilder::build(&container, 5);
    auto *from = qobject_cast<coptiongroup *>(ObjectTree::child(&container, "line303a"));
    auto *to = qobject_cast<coptiongroup *>(ObjectTree::child(&container, "line603a"));
    ASSERT_TRUE(from && to);
    // The hook is run by hand from its property, with the inner widget as its context, as the test
    // does not rely on setValue() to start it.
    from->setValue(2);
    const CommandResult result = CommandRunner::run(from->property("myIChangeCommand").toString(), from->inner());
    EXPECT_TRUE(result.ok()) << qPrintable(result.message);
    EXPECT_EQ(to->value().toInt(), 2);
    // The way back uses another value: with 2 again, line303a would already hold it and the check
    // would pass even if the hook did nothing.
    to->setValue(1);
    EXPECT_TRUE(CommandRunner::run(to->property("myIChangeCommand").toString(), to->inner()).ok());
    EXPECT_EQ(from->value().toInt(), 1);
}

} // namespace
