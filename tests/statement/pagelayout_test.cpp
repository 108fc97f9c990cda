// The statement window as the agent sees it in the program's first window of 1024 x 768: every
// control of every page in sight without scrolling, the amount columns where the form has them,
// the totals in the columns they total, nothing on top of anything else.
#include "tests/statement/qtprinters.h"
#include "tests/statement/runningprogram.h"

#include "statement/karvoform.h"
#include "statement/oxkarvo.h"
#include "statement/statementfields.h"
#include "statement/statementgrid.h"

#include "framework/ccmndbtn.h"
#include "framework/ccmndgroup.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/csupertimer.h"
#include "framework/labelledcontrol.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "core/globals.h"
#include "shell/filecommands.h"
#include "shell/karvostartup.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"
#include "tests/support/scriptedboxes.h"
#include "tests/support/settle.h"
#include "tests/support/startfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace karvo;
using karvo::statement::KarvoForm;
using karvo::statement::StatementFields;
using karvo::statement::StatementGrid;
using karvo::test::settle;

namespace {

// A visible part of a control: its caption or its box, in the window's coordinates.
struct Part {
    QString control;
    QRect rect;
};

class PageLayoutTest : public karvo::test::RunningProgramTest {
protected:
    static void showPage(KarvoForm *form, int page)
    {
        form->controller()->setActivePage(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    // Where a widget stands, in the coordinates of what the area shows.
    QRect inView(const QWidget *w) const { return QRect(w->mapTo(area()->viewport(), QPoint(0, 0)), w->size()); }
    // The parts of a control that the agent sees: a shown caption and the box, button or options.
    static QList<QWidget *> visibleParts(oxbase *control)
    {
        QList<QWidget *> parts;
        auto *labelled = qobject_cast<LabelledControl *>(control);
        if (!labelled) {
            parts.append(control);
            return parts;
        }
        if (labelled->label() && labelled->label()->isVisible())
            parts.append(labelled->label());
        if (labelled->inner() && labelled->inner()->isVisible())
            parts.append(labelled->inner());
        return parts;
    }
};

// The amount boxes of a page by the column they stand in: on the summaries the lines of the
// borrower (100 to 303) and of the seller (400 to 603), on the charges the Borrower and Seller boxes.
enum class Column { None, Borrower, Seller };

Column columnOf(int page, const QString &name)
{
    if (page >= 6 && page <= 12) {
        if (name.endsWith(QLatin1String("Borrower")))
            return Column::Borrower;
        if (name.endsWith(QLatin1String("Seller")))
            return Column::Seller;
        return Column::None;
    }
    static const QRegularExpression line(QStringLiteral("^line([1-6])\\d\\d(b)?$"));
    const auto m = line.match(name);
    if (page < 2 || page > 5 || !m.hasMatch())
        return Column::None;
    return m.captured(1).toInt() <= 3 ? Column::Borrower : Column::Seller;
}

TEST_F(PageLayoutTest, EveryPageShowsAllItsControlsOnTheGridOfItsKind)
{
    ASSERT_EQ(mainWindow()->size(), QSize(1024, 768)) << "the shipped first placement";
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    const QRect view = area()->viewport()->rect();

    // The amount boxes' columns: x and width in the window, per kind of page.
    std::map<std::pair<bool, Column>, QSet<std::pair<int, int>>> columns;
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        SCOPED_TRACE(page);
        showPage(form, page);
        EXPECT_FALSE(area()->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area()->verticalScrollBar()->isVisible());

        QList<Part> parts;
        for (oxbase *control : form->pageControls(page)) {
            SCOPED_TRACE(control->objectName().toStdString());
            ASSERT_TRUE(control->isVisible());
            const QList<QWidget *> shown = visibleParts(control);
            ASSERT_FALSE(shown.isEmpty());
            for (QWidget *w : shown) {
                EXPECT_FALSE(w->size().isEmpty());
                EXPECT_TRUE(view.contains(inView(w))) << "outside the area: " << qPrintable(w->objectName());
                EXPECT_TRUE(form->rect().contains(QRect(w->mapTo(form, QPoint(0, 0)), w->size())));
                parts.append({control->objectName(), QRect(w->mapTo(form, QPoint(0, 0)), w->size())});
            }
            const Column column = columnOf(page, control->objectName());
            if (auto *box = qobject_cast<ceditbox *>(control); box && column != Column::None) {
                const QRect r(box->inner()->mapTo(form, QPoint(0, 0)), box->inner()->size());
                columns[std::pair{page >= 6, column}].insert({r.x(), r.width()});
            }
        }
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                if (parts[i].control != parts[j].control) {
                    EXPECT_FALSE(parts[i].rect.intersects(parts[j].rect))
                        << qPrintable(parts[i].control) << " and " << qPrintable(parts[j].control);
                }
    }
    // The window's own bar: the page buttons, the command buttons and the clock.
    QList<QWidget *> bar{form->clockControl()};
    for (int page = 1; page <= StatementFields::pageCount; ++page)
        bar.append(form->pageButtons()->group()->button(page));
    for (const char *name : {"saveBtn", "saveAsBtn", "printbtn", "reviewBtn", "exitBtn"})
        bar.append(form->barButton(QString::fromLatin1(name))->button());
    for (QWidget *w : bar)
        EXPECT_TRUE(view.contains(inView(w))) << "outside the area: " << qPrintable(w->objectName());

    for (bool charges : {false, true})
        for (Column column : {Column::Borrower, Column::Seller}) {
            SCOPED_TRACE(charges ? "pages 6 to 12" : "pages 2 to 5");
            const auto &seen = columns[std::pair{charges, column}];
            EXPECT_EQ(seen.size(), 1u) << "one x and width for every amount of the column";
        }
    const auto only = [&](bool charges, Column column) { return *columns[std::pair{charges, column}].begin(); };
    EXPECT_LT(only(true, Column::Borrower).first, only(true, Column::Seller).first);
    EXPECT_EQ(only(true, Column::Borrower).second, only(true, Column::Seller).second) << "columns of equal width";

    // Every total stands in the amount column it totals.
    struct Total {
        int page;
        const char *name;
        bool charges;
        Column column;
    };
    for (const Total &t : {Total{2, "Clabel8", false, Column::Borrower}, Total{2, "Clabel10", false, Column::Seller},
                           Total{4, "line220", false, Column::Borrower}, Total{4, "line520", false, Column::Seller},
                           Total{5, "line303b", false, Column::Borrower}, Total{5, "line603b", false, Column::Seller},
                           Total{12, "line1400Borrower", true, Column::Borrower},
                           Total{12, "line1400Seller", true, Column::Seller}}) {
        SCOPED_TRACE(t.name);
        auto *control = qobject_cast<LabelledControl *>(ObjectTree::child(form->pageFrame()->page(t.page), QString::fromLatin1(t.name)));
        ASSERT_TRUE(control);
        QWidget *box = qobject_cast<clabel *>(control) ? static_cast<QWidget *>(control->label()) : control->inner();
        const QRect r(box->mapTo(form, QPoint(0, 0)), box->size());
        const auto [x, width] = only(t.charges, t.column);
        EXPECT_GE(r.left(), x - 1);
        EXPECT_LE(r.right(), x + width);
    }
}

TEST_F(PageLayoutTest, TheWindowOpensCentredWithoutAMaximiseButtonAndLaterOnesStepAside)
{
    KarvoForm *first = newStatement();
    ASSERT_TRUE(first);
    QMdiSubWindow *sub = Shell::subWindowOf(first);
    const QRect view = area()->viewport()->rect();
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    for (QAction *action : sub->systemMenu()->actions())
        if (action->text().contains(QLatin1String("Max"), Qt::CaseInsensitive)) {
            EXPECT_FALSE(action->isVisible() && action->isEnabled()) << qPrintable(action->text());
        }
    EXPECT_LE(std::abs(sub->geometry().center().x() - view.center().x()), 1);
    EXPECT_LE(std::abs(sub->geometry().center().y() - view.center().y()), 1);

    KarvoForm *second = newStatement();
    ASSERT_TRUE(second && second != first);
    QMdiSubWindow *other = Shell::subWindowOf(second);
    EXPECT_TRUE(view.contains(other->geometry()));
    // The first window's title bar, with its buttons, stays in sight above the second one.
    const int firstTitleBottom = sub->geometry().top() + first->geometry().top();
    EXPECT_GE(other->geometry().top(), firstTitleBottom);
    EXPECT_GT(other->geometry().left(), sub->geometry().left());
}

// A pixel of a widget as the screen shows it.
QColor pixel(QWidget *w, QPoint at)
{
    return w->grab().toImage().pixelColor(at);
}

TEST_F(PageLayoutTest, HeadingsAndTotalsReadAsTextAndAmountsStandRight)
{
    KarvoForm *form = newStatement();
    ASSERT_TRUE(form);
    const auto page = [&](int n) { return form->pageFrame()->page(n); };
    const QColor boxColour = QApplication::palette().color(QPalette::Base);

    // Captions and headings carry no outline: their edges show the page, not a line.
    for (const auto &[n, name] : {std::pair{2, "Clabel4"}, {7, "line800"}, {7, "Clabel7"}, {7, "Clabel8"}, {2, "Clabel7"}}) {
        SCOPED_TRACE(name);
        showPage(form, n);
        auto *label = qobject_cast<clabel *>(ObjectTree::child(page(n), QString::fromLatin1(name)));
        ASSERT_TRUE(label);
        const QColor background = pixel(label, QPoint(label->width() / 2, 1));
        for (QPoint edge : {QPoint(0, label->height() / 2), QPoint(label->width() - 1, label->height() / 2),
                            QPoint(label->width() / 2, 0), QPoint(label->width() / 2, label->height() - 1)})
            EXPECT_EQ(pixel(label, edge), background) << edge.x() << "," << edge.y();
    }
    // The boxes the totals write are not white boxes to fill; a line's amount box is.
    showPage(form, 12);
    auto *total = qobject_cast<ceditbox *>(ObjectTree::child(page(12), QStringLiteral("line1400Borrower")));
    auto *amount = qobject_cast<ceditbox *>(ObjectTree::child(page(12), QStringLiteral("line1301Seller")));
    ASSERT_TRUE(total && amount);
    EXPECT_NE(pixel(total->inner(), QPoint(4, total->inner()->height() / 2)), boxColour);
    EXPECT_EQ(pixel(amount->inner(), QPoint(4, amount->inner()->height() / 2)), boxColour);

    // An amount typed into a box stands at its right edge; a description at its left.
    auto *description = qobject_cast<ceditbox *>(ObjectTree::child(page(12), QStringLiteral("line1301")));
    ASSERT_TRUE(description);
    for (const auto &[box, right] : {std::pair<ceditbox *, bool>{amount, true}, {description, false}}) {
        box->inner()->setFocus();
        QTest::keyClicks(box->inner(), QStringLiteral("125.00"));
        QTest::keyClick(box->inner(), Qt::Key_End);
        const QRect cursor = box->inner()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (right)
            EXPECT_GT(cursor.x(), box->inner()->width() * 3 / 4) << qPrintable(box->objectName());
        else
            EXPECT_LT(cursor.x(), box->inner()->width() / 4) << qPrintable(box->objectName());
    }

    // The shown page's button looks pressed, and only that one.
    for (int n : {1, 9, 13}) {
        showPage(form, n);
        for (int b = 1; b <= StatementFields::pageCount; ++b)
            EXPECT_EQ(form->pageButtons()->group()->button(b)->isChecked(), b == n) << n << " " << b;
    }
    // Pressing the shown page's button again leaves it pressed.
    form->pageButtons()->group()->button(13)->click();
    EXPECT_TRUE(form->pageButtons()->group()->button(13)->isChecked());
}

TEST(StatementGrid, EveryFieldsPlaceIsKnownToTheGridOfItsPage)
{
    const QFontMetrics metrics{QFont()};
    for (const auto &f : StatementFields::all()) {
        const StatementGrid grid(StatementGrid::kindOf(f.page), StatementGrid::preferredWidth(metrics), metrics);
        EXPECT_TRUE(grid.place(QString::fromUtf8(f.place))) << f.page << " " << f.name << " " << f.place;
    }
}

TEST(StatementGrid, PartsOfAnAreaFillItWithGapsAndNothingElse)
{
    const QFontMetrics metrics{QFont()};
    const StatementGrid grid(StatementGrid::Kind::Charges, 1000, metrics);
    const auto whole = grid.area(u"inline");
    ASSERT_TRUE(whole);
    const auto first = grid.place(u"inline:1/3")->box;
    const auto second = grid.place(u"inline:2/3")->box;
    const auto last = grid.place(u"inline:3/3")->box;
    EXPECT_EQ(first.x, whole->x);
    EXPECT_EQ(second.x, first.right() + StatementGrid::gap());
    EXPECT_EQ(last.right(), whole->right());
    EXPECT_EQ(grid.place(u"inline:2-3/3")->box, (StatementGrid::Span{second.x, last.right() - second.x}));
    const auto split = grid.place(u"caption|inline:1/3");
    ASSERT_TRUE(split && split->label);
    EXPECT_EQ(*split->label, *grid.area(u"caption"));
    for (const char *wrong : {"b.amount", "inline:0/3", "inline:4/3", "inline:3-2/3", "inline:1", "inline|caption", ""})
        EXPECT_FALSE(grid.place(QString::fromLatin1(wrong))) << wrong;
    // Wider pages widen the descriptions, never move the amounts apart from the right edge.
    const StatementGrid wider(StatementGrid::Kind::Charges, 1200, metrics);
    EXPECT_EQ(wider.sellerAmounts().right() - grid.sellerAmounts().right(), 200);
    EXPECT_EQ(wider.sellerAmounts().width, grid.sellerAmounts().width);
}

} // namespace
