// The layout of a statement page on its column grid.
#include "statement/statementpagelayout.h"

#include "statement/statementpagerules.h"

#include "framework/labelledcontrol.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidgetItem>

#include <algorithm>

namespace karvo::statement {

// Places a page's controls by row and by named column. addControl records each control with its
// row, place spec and role; a grid is then computed from the width and the page's font whenever it
// is needed, and gives the spans for those specs. The size hints and setGeometry both take their
// row heights from rowHeights, so the height asked for is the height used. setGeometry also notes
// which rows hold amount boxes or headings while it places them, and hands the ruling to rules_ at
// the end if one is set.
StatementPageLayout::StatementPageLayout(QWidget *page, int pageNumber)
    : QLayout(page), kind_(StatementGrid::kindOf(pageNumber))
{
    setContentsMargins(0, 0, 0, 0);
}

StatementPageLayout::~StatementPageLayout()
{
    // The layout owns the items, not the widgets in them: a QWidgetItem leaves its widget alone
    // when deleted, and the controls belong to their parent widget.
    for (const Entry &e : std::as_const(entries_))
        delete e.item;
}

void StatementPageLayout::addControl(LabelledControl *control, int row, const QString &place, Role role,
                                     bool multiLine)
{
    // Makes the control a child of the page's widget, as a layout must do for the widgets it
    // manages, since its geometry is set in that widget's coordinates.
    addChildWidget(control);
    entries_.append({new QWidgetItem(control), control, row, multiLine ? StatementGrid::multiLineRows() : 1, place, role});
    invalidate();
}

// The layout takes ownership of the item. With no control, it is skipped when columns and bands
// are worked out, yet it counts as an entry of row 0.
void StatementPageLayout::addItem(QLayoutItem *item)
{
    // Controls come with their place through addControl; anything else stands at the top left.
    entries_.append({item, nullptr, 0, 1, QStringLiteral("full"), Role::Plain});
}

QLayoutItem *StatementPageLayout::itemAt(int index) const
{
    // Qt walks a layout by raising the index until it gets null, so an index past the end must
    // give null and not assert.
    return index >= 0 && index < entries_.size() ? entries_.at(index).item : nullptr;
}

QLayoutItem *StatementPageLayout::takeAt(int index)
{
    if (index < 0 || index >= entries_.size())
        return nullptr;
    // The entry goes and its item passes to the caller, who must delete it; the destructor no
    // longer sees it.
    return entries_.takeAt(index).item;
}

QFontMetrics StatementPageLayout::metrics() const
{
    return parentWidget() ? parentWidget()->fontMetrics() : QFontMetrics(QFont());
}

StatementGrid StatementPageLayout::grid(int width) const { return StatementGrid(kind_, width, metrics()); }

// Just a wrapping caption can need more than one box height. Its height depends on the column's
// width, which is why the grid is passed in. A spec the grid does not know falls back to the plain
// box height.
int StatementPageLayout::entryHeight(const Entry &e, const StatementGrid &grid) const
{
    const int box = StatementGrid::boxHeight(metrics());
    if (e.role != Role::Wraps || !e.control || !e.control->captionShown())
        return box;
    const auto where = grid.place(e.place);
    if (!where)
        return box;
    const QMargins m = LabelledControl::partMargins();
    const int text = e.control->label()->heightForWidth(where->box.width - m.left() - m.right());
    return std::max(box, text + m.top() + m.bottom() + 4);
}

QList<int> StatementPageLayout::rowHeights(const StatementGrid &grid) const
{
    int rows = 0;
    // The row count comes from the furthest row reached: a three-row box at row 5 makes 8 rows.
    // Rows without an entry keep the plain box height. Foot entries stand outside the rows and
    // must not add any.
    for (const Entry &e : entries_)
        if (e.row != footRow)
            rows = std::max(rows, e.row + e.rows);
    QList<int> heights(rows, StatementGrid::boxHeight(metrics()));
    // A box over several rows does not stretch them; it takes whatever height they have.
    for (const Entry &e : entries_)
        if (e.row != footRow && e.rows == 1)
            heights[e.row] = std::max(heights[e.row], entryHeight(e, grid));
    return heights;
}

int StatementPageLayout::heightFor(int width) const
{
    const QList<int> heights = rowHeights(grid(width));
    // Must add up to what setGeometry uses. With a box height of 26 and ten plain rows: 16 + 26 +
    // 10 * 30 + 8 = 350.
    int h = 2 * StatementGrid::margin() + StatementGrid::boxHeight(metrics());
    for (int row : heights)
        h += row + StatementGrid::rowGap();
    // The foot keeps a little distance from the last row.
    return h + 2 * StatementGrid::rowGap();
}

QSize StatementPageLayout::sizeHint() const
{
    const int width = StatementGrid::preferredWidth(metrics());
    return {width, heightFor(width)};
}

QSize StatementPageLayout::minimumSize() const
{
    const int width = StatementGrid::minimumWidth(kind_, metrics());
    return {width, heightFor(width)};
}

void StatementPageLayout::place(LabelledControl *control, const StatementGrid::Place &where, int y, int height)
{
    // Caption and box are one widget, so it spans from the label's left edge to the box's right
    // edge and is told how to divide itself. A label at 8 of width 100 and a box at 114 of width
    // 50 give a spacing of 6 and a control 156 wide. If the caption is hidden or there is no inner
    // editor, the control gets the box part alone.
    if (where.label && control->captionShown() && control->inner()) {
        // The caption fills its part of the grid and the box begins exactly where its column does.
        const QMargins m = LabelledControl::partMargins();
        const int labelWidth = std::max(0, where.label->width - m.left());
        const int spacing = std::max(0, where.box.x - where.label->right());
        control->setCaptionRoom(labelWidth, spacing);
        control->setGeometry(QRect(where.label->x, y, where.box.right() - where.label->x, height));
        return;
    }
    control->setGeometry(QRect(where.box.x, y, where.box.width, height));
}

void StatementPageLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const StatementGrid grid = this->grid(rect.width());
    const QList<int> heights = rowHeights(grid);
    const int gap = StatementGrid::rowGap();
    const int box = StatementGrid::boxHeight(metrics());
    QList<int> tops;
    int y = rect.y() + StatementGrid::margin();
    for (int h : heights) {
        tops.append(y);
        y += h + gap;
    }
    // The foot stands at the page's bottom, or right below the rows when the page is too short.
    const int footTop = std::max(y + 2 * gap, rect.bottom() + 1 - StatementGrid::margin() - box);
    // Adds the gaps inside the span but not the one after it: three rows of 26 give 86. Rows past
    // the end are ignored.
    const auto spanHeight = [&](int row, int rows) {
        int h = 0;
        for (int r = row; r < row + rows && r < heights.size(); ++r)
            h += heights[r] + (r > row ? gap : 0);
        return h;
    };

    const StatementGrid::Span borrower = grid.borrowerAmounts();
    const StatementGrid::Span seller = grid.sellerAmounts();
    QList<bool> lineRows(heights.size(), false), bandRows(heights.size(), false);
    for (const Entry &e : std::as_const(entries_)) {
        std::optional<StatementGrid::Place> where = grid.place(e.place);
        // Without a control or a known place, the item gets its hinted size in the corner and
        // marks no row.
        if (!e.control || !where) {
            e.item->setGeometry(QRect(rect.topLeft(), e.item->sizeHint()));
            continue;
        }
        where->box.x += rect.x();
        if (where->label)
            where->label->x += rect.x();
        if (e.row == footRow) {
            place(e.control, *where, footTop, box);
            continue;
        }
        place(e.control, *where, tops[e.row], spanHeight(e.row, e.rows));
        // Back to grid coordinates, as the box was shifted by rect.x() above. The whole span must
        // match, so half an amount column does not make a ruled row. An identification page has
        // empty amount spans at 0, which a box inside its margins cannot equal.
        const StatementGrid::Span inGrid{where->box.x - rect.x(), where->box.width};
        if (inGrid == borrower || inGrid == seller)
            lineRows[e.row] = true;
        if (e.role != Role::Plain)
            bandRows[e.row] = true;
    }
    if (!rules_)
        return;

    // The ruling: bands behind the heading rows, a rule above the first line and under each line,
    // and rules left of the amount columns (on the summaries also between the two halves).
    rules_->setGeometry(rect);
    const int left = StatementGrid::margin() / 2;
    const int right = rect.width() - StatementGrid::margin() / 2 - 1;
    QList<QRect> bands;
    QList<QLine> lines;
    int firstLine = -1, lastLine = -1;
    for (int r = 0; r < heights.size(); ++r) {
        // Relative to the ruling widget, which covers rect. Edges lie halfway into the row gap, so
        // neighbours meet: a row at 8 of height 26 runs from 6 to 36, and the next, at 38, starts
        // at 36.
        const int top = tops[r] - rect.y() - gap / 2;
        const int bottom = tops[r] - rect.y() + heights[r] + gap / 2;
        if (bandRows[r])
            bands.append(QRect(left, top, right - left + 1, bottom - top));
        if (!lineRows[r])
            continue;
        if (firstLine < 0) {
            firstLine = top;
            lines.append(QLine(left, top, right, top));
        }
        lastLine = bottom;
        lines.append(QLine(left, bottom, right, bottom));
    }
    // Without an amount row there are no lines, just the bands.
    if (firstLine >= 0) {
        for (const StatementGrid::Span &column : {borrower, seller}) {
            const int x = column.x - StatementGrid::gap() / 2;
            lines.append(QLine(x, firstLine, x, lastLine));
        }
        if (kind_ == StatementGrid::Kind::Summary) {
            const auto b = grid.area(u"b"), s = grid.area(u"s");
            if (b && s && !tops.isEmpty()) {
                const int x = (b->right() + s->x) / 2;
                // Starts at the page's first row, above the first amount line, so it also divides
                // the headings of the two halves.
                lines.append(QLine(x, tops.first() - rect.y() - gap / 2, x, lastLine));
            }
        }
    }
    rules_->setRules(bands, lines);
}

} // namespace karvo::statement
