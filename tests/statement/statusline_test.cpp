// What the statement window says on the status line as the agent moves through it: each control's
// help while the pointer is over it, the page's or the window's text elsewhere, "Start entering
// data" after opening; and the File menu following the windows at once.
#include "tests/statement/runningprogram.h"

#include "statement/karvoform.h"
#include "statement/oxkarvo.h"
#include "statement/statementfields.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccmndgroup.h"
#include "framework/coptiongroup.h"
#include "framework/csupertimer.h"
#include "framework/labelledcontrol.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "shell/karvomenus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>

#include <functional>

using namespace karvo;
using karvo::statement::KarvoForm;
using karvo::statement::StatementFields;
using karvo::test::settle;

namespace {

// The tests drive a real statement window and compare the single status text held by the Shell
// with the help stored in StatementFields or with a fixed sentence. hover() moves the pointer and
// lets the events run, then status() reads the result back, so the two belong together in that
// order. Each test opens its own window with newStatement(). The last test follows the File menu's
// Close entry and globals().numforms through the closing of that window.
class StatusLineTest : public karvo::test::RunningProgramTest {
protected:
    QString status() const { return Shell::instance().statusText(); }
    // The pointer comes to rest over the middle of the widget, as the platform reports it.
    static void hover(QWidget *w, QPoint at = {})
    {
        // A null point stands for the middle; QPoint(0, 0) counts as null too, so the exact top
        // left corner cannot be asked for.
        QTest::mouseMove(w, at.isNull() ? w->rect().center() : at);
        QApplication::processEvents();
    }
    // The name must exist on that page, because the result of find() is dereferenced directly.
    static QString help(int page, const char *name)
    {
        return QString::fromUtf8(StatementFields::find(page, QString::fromLatin1(name))->help);
    }
};

TEST_F(StatusLineTest, ThePointerOverAControlShowsItsOwnHelp)
{
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    // Gives null when the page has no such child or it is no LabelledControl; the table below
    // relies on names that exist.
    const auto control = [&](int page, const char *name) {
        return qobject_cast<LabelledControl *>(ObjectTree::child(form->pageFrame()->page(page), QString::fromLatin1(name)));
    };
    struct Case {
        const char *what;
        int page;
        // Called only when its case runs, after the page has been activated, whereas expected is
        // worked out while the table is built.
        std::function<QWidget *()> widget;
        QString expected;
    };
    // The same name can expect different texts: Clabel8 on page 2 shows its own help, but on page
    // 7 the page's text.
    const QList<Case> cases = {
        {"a heading", 2, [&] { return control(2, "Clabel4")->label(); }, help(2, "Clabel4")},
        {"a total", 2, [&] { return control(2, "Clabel8")->label(); }, help(2, "Clabel8")},
        {"the page number", 7, [&] { return control(7, "Clabel8")->label(); }, QStringLiteral("Page Number 7")},
        {"an option", 1,
         [&] { return static_cast<coptiongroup *>(control(1, "Line1"))->group()->button(3); }, help(1, "Line1")},
        {"a button", 1, [&] { return static_cast<ccmndbtn *>(control(1, "noteC"))->button(); }, help(1, "noteC")},
        {"a button's caption", 1, [&] { return control(1, "NextPage1")->label(); }, help(1, "NextPage1")},
        {"a check box", 11, [&] { return control(11, "Line1203EnableCheckbox")->inner(); },
         help(11, "Line1203EnableCheckbox")},
        {"Auto and Manual", 11,
         [&] { return static_cast<coptiongroup *>(control(11, "line1203CalcOption"))->group()->button(2); },
         help(11, "line1203CalcOption")},
        {"an edit box", 12, [&] { return control(12, "line1301Seller")->inner(); }, help(12, "line1301Seller")},
        {"a page button", 3, [&] { return form->pageButtons()->group()->button(9); },
         QStringLiteral("Click a page number - hold the mouse over a button for a description")},
        {"the clock", 3, [&] { return static_cast<QWidget *>(form->clockControl()); },
         QStringLiteral("Elapsed time in reviewing/editing this form")},
        {"a bar button", 3, [&] { return static_cast<QWidget *>(form->barButton(QStringLiteral("exitBtn"))->button()); },
         QStringLiteral("Exit this form or window and save changes")},
        {"the page around the controls", 13, [&] { return form->pageFrame()->page(13); }, QStringLiteral("Page Number 13")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form->controller()->setActivePage(c.page);
        QApplication::processEvents();
        // A marker no case expects: if the pointer changes nothing, the comparison fails instead
        // of passing on the previous case's text.
        Shell::instance().setStatusText(QStringLiteral("before"));
        QWidget *w = c.widget();
        // A missing or hidden widget ends the whole test here, while a wrong text below lets the
        // remaining cases run.
        ASSERT_TRUE(w && w->isVisible());
        // The page's empty bottom right corner, for the page itself.
        hover(w, w == form->pageFrame()->page(13) ? QPoint(w->width() - 3, w->height() / 2) : QPoint());
        EXPECT_EQ(status(), c.expected);
    }
}

TEST_F(StatusLineTest, AfterOpeningTheStatusLineKeepsTheWindowsWord)
{
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    // The patience notice has gone by now.
    ASSERT_TRUE(QTest::qWaitFor([] { return Shell::instance().openWindowCount() == 1; }, 5000));
    settle();
    const QString firstField = help(1, StatementFields::pageInfo(1)->firstField);
    // Either text passes, and a failure prints the one found.
    EXPECT_TRUE(status() == QStringLiteral("Start entering data") || status() == firstField) << qPrintable(status());
    EXPECT_NE(status(), globals().mainmessagetext);
}

TEST_F(StatusLineTest, FileCloseIsDisabledAsSoonAsTheLastWindowHasClosed)
{
    ASSERT_TRUE(newStatement());
    KarvoMenus *menus = Shell::instance().menus();
    // Evaluates the menu afresh on each call, so every check sees the state of that moment.
    const auto closeEnabled = [&] {
        menus->evaluate(menus->filePop());
        return KarvoMenus::entry(menus->filePop(), QStringLiteral("Close"))->isEnabled();
    };
    // Without this starting point, the later checks for a disabled entry would prove nothing.
    ASSERT_TRUE(closeEnabled());
    closeFile(); // nothing changed: no question
    // Carries out pending deleteLater() calls at once and delivers no other kind of posted event,
    // so the state before settle() can be examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Shell::instance().statementWindows().isEmpty());
    EXPECT_EQ(globals().numforms, 1) << "the count follows when the closing notice goes";
    // The window list is empty while numforms is still 1, so an entry that went by that count
    // alone would fail here.
    EXPECT_FALSE(closeEnabled());
    // Lets the count fall from 1 to 0; Close has to stay disabled across that change.
    settle();
    EXPECT_EQ(globals().numforms, 0);
    EXPECT_FALSE(closeEnabled());
}

} // namespace
