// Reading and laying out the report layout source.
#include "tools/reportgen/reportlayout.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace karvo::reportgen {

namespace {

constexpr double choiceBox = 7; // the side of a check box's value box, unless the place says

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// "text{style words}": the text and the words.
std::pair<QString, QString> splitStyle(const QString &cell)
{
    if (!cell.endsWith(QLatin1Char('}')))
        return {cell, QString()};
    // The last opening brace counts, so earlier braces stay in the text: "a:Total{bold}" gives
    // "a:Total" and "bold", and without a closing brace at the end the whole cell is text.
    const qsizetype open = cell.lastIndexOf(QLatin1Char('{'));
    if (open < 0)
        return {cell, QString()};
    return {cell.left(open).trimmed(), cell.mid(open + 1, cell.size() - open - 2).trimmed()};
}

// Joins with one blank, but only when both sides hold something, so an empty result still means
// that no style was given.
QString joinStyle(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char(' ') + b;
}

} // namespace

// Carries the state of one parse: line() is called for each source line in order, then finish()
// once. Results go straight into the layout, so a failed parse leaves it partly filled. Each step
// returns false after setting the error, and the caller stops there.
class ReportLayout::Parser {
public:
    // Keeps references to the layout and to the field kinds, so both must outlive the parser.
    Parser(ReportLayout &out, const QString &name, const QHash<QString, FieldKind> &kinds, QString *error)
        : out_(out), name_(name), kinds_(kinds), error_(error)
    {
    }

    // Needs at least one word in t. The report-wide lines come first and may stand anywhere, even
    // between pages; all others need a current page of type "ocx".
    bool line(int n, const QStringList &t)
    {
        line_ = n;
        const QString &d = t.first();
        if (d == QLatin1String("report"))
            return text(t, 2, &out_.report_);
        if (d == QLatin1String("images"))
            return text(t, 2, &out_.images_);
        if (d == QLatin1String("menus"))
            return text(t, 2, &out_.menus_);
        if (d == QLatin1String("matrix"))
            return text(t, 2, &out_.matrix_);
        if (d == QLatin1String("amounts"))
            return text(t, 2, &amounts_);
        if (d == QLatin1String("page"))
            return page(t);
        if (!page_)
            return fail(QStringLiteral("\"%1\" before the first page").arg(d));
        if (page_->type != QLatin1String("ocx"))
            return fail(QStringLiteral("only an \"ocx\" page has items"));
        if (d == QLatin1String("column"))
            return column(t);
        if (d == QLatin1String("span"))
            return span(t);
        if (d == QLatin1String("top"))
            return at(t);
        if (d == QLatin1String("gap"))
            return gap(t);
        if (d == QLatin1String("mark"))
            return mark(t);
        if (d == QLatin1String("row"))
            return row(t);
        if (d == QLatin1String("hline") || d == QLatin1String("vline"))
            return rule(t);
        if (d == QLatin1String("box"))
            return box(t);
        if (d == QLatin1String("text"))
            return absoluteText(t);
        return fail(QStringLiteral("unknown line \"%1\"").arg(d));
    }

    // Must follow the last line, because the last page has no following page line that would check
    // its check boxes. The "images" and "menus" lines may be absent.
    bool finish()
    {
        if (out_.report_.isEmpty() || out_.matrix_.isEmpty())
            return fail(QStringLiteral("the report needs its \"report\" and \"matrix\" lines"));
        return endPage();
    }

private:
    // A named strip of the page. Its style and format are the defaults for cells placed in it.
    struct Column {
        double left = 0;
        double width = 0;
        QString style;
        QString format;
    };
    // A cell's position after its offset, width and height are applied. height stays unset when
    // the cell gives none, so a text can take the row's height and a check box its own default.
    struct Place {
        double left = 0;
        double width = 0;
        std::optional<double> height;
        // Tells a width written in the cell from one taken from the column; a check box uses only
        // the former.
        bool ownWidth = false;
    };

    // Writes the message with the current line and returns false. A second call replaces the first
    // message, which is why the lookups below stop at the first failure.
    bool fail(const QString &message)
    {
        *error_ = QStringLiteral("%1:%2: %3").arg(name_).arg(line_).arg(message);
        return false;
    }

    // count includes the leading word, so 2 means exactly one value. A repeated line replaces the
    // earlier value.
    bool text(const QStringList &t, int count, QString *into)
    {
        if (t.size() != count)
            return fail(QStringLiteral("\"%1\" takes one value").arg(t.first()));
        *into = t.at(1);
        return true;
    }

    bool page(const QStringList &t)
    {
        // The page before is checked while page_ still points to it; the append below may move the
        // pages in memory.
        if (!endPage())
            return false;
        if (t.size() < 3 || t.size() > 4)
            return fail(QStringLiteral("a page line is: page, number, type, table"));
        const std::optional<double> n = number(t.at(1));
        // With two pages stored, only 3 is accepted.
        if (!n || *n != out_.pages_.size() + 1)
            return fail(QStringLiteral("pages are numbered 1, 2, 3 ... in order"));
        LayoutPage p;
        p.number = static_cast<int>(*n);
        p.type = t.at(2);
        p.table = t.value(3);
        if (p.type != QLatin1String("ocx") && p.type != QLatin1String("opocx") && p.type != QLatin1String("wex"))
            return fail(QStringLiteral("a page is \"ocx\", \"opocx\" or \"wex\""));
        // Both sides must agree: "wex" with a table fails, and so does "ocx" or "opocx" without
        // one.
        if ((p.type == QLatin1String("wex")) != p.table.isEmpty())
            return fail(QStringLiteral("an \"ocx\" or \"opocx\" page names its table, a \"wex\" page none"));
        out_.pages_.append(p);
        // Taken anew after each append, since growing the list may move its elements.
        page_ = &out_.pages_.last();
        // Columns, marks and check boxes belong to one page. The check box map holds positions in
        // the page's item list, which would point to wrong items on the next page. The "amounts"
        // value is kept.
        columns_.clear();
        marks_.clear();
        choices_.clear();
        top_ = 0;
        spanLeft_ = 0;
        spanRight_ = pageWidth;
        return true;
    }

    // A page's check boxes must have every value from 1 on.
    bool endPage()
    {
        if (!page_)
            return true;
        for (const LayoutItem &item : page_->items) {
            for (qsizetype k = 0; k < item.values.size(); ++k) {
                // A width of 0 marks a number that was skipped. If only #1 and #3 were placed,
                // value 2 is reported here.
                if (item.values[k].width <= 0) {
                    // Points the message at the line that first placed the check box, not at the
                    // line being read.
                    line_ = item.line;
                    return fail(QStringLiteral("check box \"%1\" has no value %2").arg(item.name).arg(k + 1));
                }
            }
        }
        return true;
    }

    // Words from the fifth on are style, except one that starts with "format=". A second line with
    // the same name replaces the column for the cells after it.
    bool column(const QStringList &t)
    {
        if (t.size() < 4)
            return fail(QStringLiteral("a column line is: column, name, left, width, style words"));
        const std::optional<double> left = number(t.at(2));
        const std::optional<double> width = number(t.at(3));
        if (!left || !width || *width <= 0)
            return fail(QStringLiteral("a column needs a left edge and a width"));
        Column c{*left, *width, QString(), QString()};
        for (const QString &word : t.mid(4)) {
            if (word.startsWith(QLatin1String("format=")))
                c.format = word.mid(7);
            else
                c.style = joinStyle(c.style, word);
        }
        columns_.insert(t.at(1), c);
        return true;
    }

    // Reads a horizontal position. For a column with left 100 and width 80, "name" gives 100 and
    // "name>" gives 180. Numbers are tried first, so a column whose name reads as a number cannot
    // be reached here.
    std::optional<double> x(const QString &text)
    {
        if (const std::optional<double> n = number(text))
            return n;
        const bool right = text.endsWith(QLatin1Char('>'));
        const QString name = right ? text.chopped(1) : text;
        if (!columns_.contains(name)) {
            fail(QStringLiteral("\"%1\" is no number and no column").arg(text));
            return std::nullopt;
        }
        const Column &c = columns_.value(name);
        return right ? c.left + c.width : c.left;
    }

    // Reads a vertical position: a number, or "@name" for a mark set earlier on the same page.
    std::optional<double> y(const QString &text)
    {
        if (text.startsWith(QLatin1Char('@'))) {
            if (!marks_.contains(text.mid(1))) {
                fail(QStringLiteral("no mark \"%1\"").arg(text.mid(1)));
                return std::nullopt;
            }
            return marks_.value(text.mid(1));
        }
        const std::optional<double> n = number(text);
        if (!n)
            fail(QStringLiteral("\"%1\" is no number and no mark").arg(text));
        return n;
    }

    // Sets the ends of plain "rule" cells in the rows that follow, until the next span or page
    // line.
    bool span(const QStringList &t)
    {
        if (t.size() != 3)
            return fail(QStringLiteral("a span line is: span, left, right"));
        const std::optional<double> l = x(t.at(1));
        // Looked up only when the left end was found, so the message about the left end is kept.
        const std::optional<double> r = l ? x(t.at(2)) : std::nullopt;
        if (!r)
            return false;
        spanLeft_ = *l;
        spanRight_ = *r;
        return true;
    }

    bool at(const QStringList &t)
    {
        const std::optional<double> v = t.size() == 2 ? y(t.at(1)) : std::nullopt;
        // With two words y() has already set the message; only a wrong count needs one here.
        if (!v)
            return t.size() == 2 ? false : fail(QStringLiteral("a top line is: top, y"));
        top_ = *v;
        return true;
    }

    bool gap(const QStringList &t)
    {
        const std::optional<double> v = t.size() == 2 ? number(t.at(1)) : std::nullopt;
        if (!v)
            return fail(QStringLiteral("a gap line is: gap, height"));
        // A negative height moves the next row up.
        top_ += *v;
        return true;
    }

    bool mark(const QStringList &t)
    {
        if (t.size() != 2)
            return fail(QStringLiteral("a mark line is: mark, name"));
        // Remembers the current height, so that a later line can refer back to it, for instance to
        // draw a vertical rule along rows already placed. A repeated name takes the new height.
        marks_.insert(t.at(1), top_);
        return true;
    }

    // Reads "column+offset/width^height", where all but the column may be left out. With a column
    // at 100 of width 80, "c+10/40^8" gives left 110, width 40 and height 8.
    std::optional<Place> place(const QString &text)
    {
        static const QRegularExpression pattern(
            QStringLiteral("^([A-Za-z][A-Za-z0-9_]*)(?:\\+(-?[0-9.]+))?(?:/([0-9.]+))?(?:\\^([0-9.]+))?$"));
        const QRegularExpressionMatch m = pattern.match(text);
        if (!m.hasMatch() || !columns_.contains(m.captured(1))) {
            fail(QStringLiteral("\"%1\" is no place (column, +offset, /width, ^height)").arg(text));
            return std::nullopt;
        }
        const Column &c = columns_.value(m.captured(1));
        Place p;
        p.left = c.left + (m.captured(2).isEmpty() ? 0 : m.captured(2).toDouble());
        p.ownWidth = !m.captured(3).isEmpty();
        // Without a width of its own the place ends at the column's right edge: offset 10 in a
        // column of width 80 leaves 70, offset -5 gives 85.
        p.width = p.ownWidth ? m.captured(3).toDouble() : c.width - (p.left - c.left);
        if (!m.captured(4).isEmpty())
            p.height = m.captured(4).toDouble();
        return p;
    }

    // Every item enters the page through here, so this is where the line is recorded and the
    // bounds are checked.
    bool add(LayoutItem item)
    {
        item.line = line_;
        auto inside = [](const BoxGeometry &b) {
            // The small allowance lets sums of fractions end on the page edge despite rounding.
            // Negative sizes are refused, so a rule drawn from right to left or from bottom to top
            // fails.
            return b.left >= 0 && b.top >= 0 && b.width >= 0 && b.height >= 0 && b.left + b.width <= pageWidth + 0.001
                   && b.top + b.height <= pageHeight + 0.001;
        };
        if (!inside(item.box))
            return fail(QStringLiteral("\"%1\" lies outside the Letter page").arg(item.name));
        if (item.kind == QLatin1String("comment") && (item.name.isEmpty() || item.name.size() > 254))
            return fail(QStringLiteral("a fixed text holds 1 to 254 characters"));
        page_->items.append(item);
        return true;
    }

    // Records a printed field's format; one field prints with one format.
    bool useField(const QString &name, const QString &format)
    {
        // The list spans all pages, so a field printed on pages 1 and 3 must have the same format
        // on both. Fields are listed in the order of their first use.
        for (const MatrixField &f : out_.matrixFields_) {
            if (f.name == name)
                return f.format == format ? true
                                          : fail(QStringLiteral("\"%1\" is printed with two formats").arg(name));
        }
        out_.matrixFields_.append({name, format});
        return true;
    }

    // A given "n" is completed with the value of the "amounts" line, which therefore has to come
    // before the rows that use it. Other given formats are taken as they stand; without one the
    // kind of the field decides.
    QString formatOf(const QString &given, FieldKind kind) const
    {
        if (given == QLatin1String("n"))
            return QStringLiteral("n") + amounts_;
        if (!given.isEmpty())
            return given;
        switch (kind) {
        case FieldKind::Choice: return QStringLiteral("c");
        case FieldKind::MultiLineText: return QStringLiteral("m");
        case FieldKind::Text: break;
        }
        return QStringLiteral("s");
    }

    bool row(const QStringList &t)
    {
        const std::optional<double> height = t.size() >= 2 ? number(t.at(1)) : std::nullopt;
        if (!height || *height <= 0)
            return fail(QStringLiteral("a row line is: row, height, cells"));
        // All cells of a row share the same top; top_ moves on only after the last one. A row
        // without cells just leaves space.
        for (const QString &cell : t.mid(2)) {
            if (!this->cell(cell, *height))
                return false;
        }
        top_ += *height;
        return true;
    }

    bool cell(const QString &whole, double rowHeight)
    {
        // The style is cut off first, so a ':' or '=' within the braces does not affect how the
        // cell is read.
        const auto [cell, style] = splitStyle(whole);
        if (cell == QLatin1String("rule") || cell.startsWith(QLatin1String("rule:")))
            return ruleCell(cell, style, rowHeight);
        const qsizetype colon = cell.indexOf(QLatin1Char(':'));
        const qsizetype equals = cell.indexOf(QLatin1Char('='));
        if (colon < 0 && equals < 0)
            return fail(QStringLiteral("\"%1\" is no cell (place:text, place=field, rule)").arg(whole));
        // The separator that comes first decides: "a:x=1" is the text "x=1" in column a, while
        // "a=total|f:2" is the field total with format "f:2".
        const bool isText = equals < 0 || (colon >= 0 && colon < equals);
        const qsizetype split = isText ? colon : equals;
        const std::optional<Place> p = place(cell.left(split));
        if (!p)
            return false;
        // Takes the column's name up to the first '+', '/' or '^', so "c+10/40" gives "c". place()
        // has already made sure that this column exists.
        const Column &c = columns_.value(cell.left(split).section(QRegularExpression(QStringLiteral("[+/^]")), 0, 0));
        const double h = p->height.value_or(rowHeight);
        if (isText) {
            LayoutItem item;
            item.kind = QStringLiteral("comment");
            item.name = cell.mid(split + 1).trimmed();
            item.box = {top_, p->left, p->width, h};
            item.extra = joinStyle(c.style, style);
            return add(item);
        }
        return valueCell(cell.mid(split + 1).trimmed(), *p, c, style, rowHeight);
    }

    // Places a field. An ordinary field becomes one item; a choice field becomes one check box
    // item that gathers a box for each value over several cells.
    bool valueCell(const QString &spec, const Place &p, const Column &c, const QString &style, double rowHeight)
    {
        const double h = p.height.value_or(rowHeight);
        static const QRegularExpression pattern(QStringLiteral("^([A-Za-z][A-Za-z0-9_]*)(?:#([0-9]+))?(?:\\|(.+))?$"));
        const QRegularExpressionMatch m = pattern.match(spec);
        if (!m.hasMatch())
            return fail(QStringLiteral("\"%1\" is no field (name, #value, |format)").arg(spec));
        const QString name = m.captured(1);
        if (!kinds_.contains(name))
            return fail(QStringLiteral("\"%1\" is no stored field of the statement").arg(name));
        const FieldKind kind = kinds_.value(name);
        const bool choice = kind == FieldKind::Choice;
        // A choice field must have a value number and any other field must not, so either mismatch
        // fails.
        if (choice != !m.captured(2).isEmpty())
            return fail(choice ? QStringLiteral("place each value of \"%1\" with #1, #2 ...").arg(name)
                               : QStringLiteral("\"%1\" has no values to place").arg(name));
        // The cell's format goes before the column's, and both go before the default for the kind.
        // The completed format is what useField compares.
        const QString format = formatOf(m.captured(3).isEmpty() ? c.format : m.captured(3), kind);
        if (!useField(name, format))
            return false;
        if (!choice) {
            LayoutItem item;
            item.kind = kind == FieldKind::MultiLineText ? QStringLiteral("multilineeditbox")
                                                         : QStringLiteral("singlelineeditbox");
            item.name = name;
            item.box = {top_, p.left, p.width, h};
            item.extra = joinStyle(c.style, style);
            if (item.kind == QLatin1String("multilineeditbox") && item.extra.isEmpty())
                item.extra = QStringLiteral("top"); // a multi-line field's extra may not be empty
            item.format = format;
            return add(item);
        }
        // A number too large for an int turns into 0 and is refused with the rest.
        const int k = m.captured(2).toInt();
        if (k < 1 || k > 20)
            return fail(QStringLiteral("a value number runs from 1 to 20"));
        const double boxHeight = p.height.value_or(choiceBox);
        // Centres the box in the row: in a row of height 12 the usual side of 7 leaves 2.5 above
        // it. Only a width written in the cell changes the box's width.
        const BoxGeometry box{top_ + (rowHeight - boxHeight) / 2, p.left, p.ownWidth ? p.width : choiceBox, boxHeight};
        // The first value placed makes the item, whichever number it has, and gives it its
        // position and style; later cells only add their boxes.
        if (!choices_.contains(name)) {
            LayoutItem item;
            item.kind = QStringLiteral("checkbox");
            item.name = name;
            item.format = format;
            item.extra = joinStyle(c.style, style);
            if (item.extra.isEmpty())
                item.extra = QStringLiteral("weight=0.5");
            item.box = box;
            if (!add(item))
                return false;
            choices_.insert(name, static_cast<int>(page_->items.size()) - 1);
        }
        LayoutItem &item = page_->items[choices_.value(name)];
        // Values may come in any order. Placing #3 first adds empty boxes for 1 and 2, which later
        // cells must fill before the page ends.
        while (item.values.size() < k)
            item.values.append(BoxGeometry{0, 0, 0, 0});
        if (item.values[k - 1].width > 0)
            return fail(QStringLiteral("value %1 of \"%2\" is placed twice").arg(k).arg(name));
        item.values[k - 1] = box;
        return true;
    }

    // Draws along the bottom of the row, across the current span or, for "rule:a-c", from the left
    // edge of column a to the right edge of column c.
    bool ruleCell(const QString &cell, const QString &style, double rowHeight)
    {
        double left = spanLeft_, right = spanRight_;
        if (cell.startsWith(QLatin1String("rule:"))) {
            const QStringList ends = cell.mid(5).split(QLatin1Char('-'));
            if (ends.size() != 2 || !columns_.contains(ends[0]) || !columns_.contains(ends[1]))
                return fail(QStringLiteral("a rule cell is rule or rule:column-column"));
            left = columns_.value(ends[0]).left;
            right = columns_.value(ends[1]).left + columns_.value(ends[1]).width;
        }
        return hline(left, top_ + rowHeight, right, style);
    }

    // A horizontal rule is a box of height 0, a vertical one a box of width 0. Boxes are filled in
    // the order top, left, width, height.
    bool hline(double left, double y, double right, const QString &style)
    {
        LayoutItem item;
        item.kind = QStringLiteral("hline");
        item.name = QStringLiteral("hline");
        item.box = {y, left, right - left, 0};
        item.extra = style;
        return add(item);
    }

    bool vline(double xPos, double top, double bottom, const QString &style)
    {
        LayoutItem item;
        item.kind = QStringLiteral("vline");
        item.name = QStringLiteral("vline");
        item.box = {top, xPos, 0, bottom - top};
        item.extra = style;
        return add(item);
    }

    // An hline line gives left, y and right; a vline line gives x, top and bottom. Each position
    // is looked up only when the one before was found.
    bool rule(const QStringList &t)
    {
        if (t.size() < 4)
            return fail(QStringLiteral("%1 takes three positions").arg(t.first()));
        const QString style = t.mid(4).join(QLatin1Char(' '));
        if (t.first() == QLatin1String("hline")) {
            const std::optional<double> l = x(t[1]), yy = l ? y(t[2]) : std::nullopt, r = yy ? x(t[3]) : std::nullopt;
            return r && hline(*l, *yy, *r, style);
        }
        const std::optional<double> xx = x(t[1]), a = xx ? y(t[2]) : std::nullopt, b = a ? y(t[3]) : std::nullopt;
        return b && vline(*xx, *a, *b, style);
    }

    // Stored as four separate rules in the same style: top, bottom, left and right. The right and
    // bottom edges must not lie before the left and top ones, or add() refuses the rule.
    bool box(const QStringList &t)
    {
        if (t.size() < 5)
            return fail(QStringLiteral("a box line is: box, left, top, right, bottom, style words"));
        const QString style = t.mid(5).join(QLatin1Char(' '));
        const std::optional<double> l = x(t[1]), tp = l ? y(t[2]) : std::nullopt, r = tp ? x(t[3]) : std::nullopt,
                                    b = r ? y(t[4]) : std::nullopt;
        return b && hline(*l, *tp, *r, style) && hline(*l, *b, *r, style) && vline(*l, *tp, *b, style)
               && vline(*r, *tp, *b, style);
    }

    // Places a fixed text without reference to a row, so top_ stays where it is. The sizes must be
    // plain numbers, while left and top may name a column or a mark.
    bool absoluteText(const QStringList &t)
    {
        if (t.size() < 6)
            return fail(QStringLiteral("a text line is: text, left, top, width, height, text, style words"));
        const std::optional<double> l = x(t[1]), tp = l ? y(t[2]) : std::nullopt, w = number(t[3]), h = number(t[4]);
        if (!tp || !w || !h)
            return fail(QStringLiteral("a text needs its left, top, width and height"));
        LayoutItem item;
        item.kind = QStringLiteral("comment");
        item.name = t[5];
        item.box = {*tp, *l, *w, *h};
        item.extra = t.mid(6).join(QLatin1Char(' '));
        return add(item);
    }

    ReportLayout &out_;
    QString name_;
    const QHash<QString, FieldKind> &kinds_;
    QString *error_;
    int line_ = 0;
    // Points into the layout's page list and is null until the first page line.
    LayoutPage *page_ = nullptr;
    QString amounts_;
    QHash<QString, Column> columns_;
    QHash<QString, double> marks_;
    // Maps a choice field to the position of its check box in the page's items. A position stays
    // right when the list grows, where a pointer might not.
    QHash<QString, int> choices_;
    // The top of the next row; the row, gap and top lines move it.
    double top_ = 0;
    double spanLeft_ = 0;
    double spanRight_ = pageWidth;
};

// The path also serves as the source name in messages from the parser.
bool ReportLayout::load(const QString &path, const QHash<QString, FieldKind> &kinds, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": cannot be read");
        return false;
    }
    return parse(QString::fromUtf8(file.readAll()), path, kinds, error);
}

bool ReportLayout::parse(const QString &text, const QString &name, const QHash<QString, FieldKind> &kinds,
                         QString *error)
{
    *this = ReportLayout();
    Parser parser(*this, name, kinds, error);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Only a '#' at the start makes a comment, so "#2" within a cell is kept. Lines skipped
        // here still count, so messages give the real line number.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        QStringList tokens;
        // Only tabs separate words, so a text may hold blanks. Empty words are dropped, which lets
        // several tabs align the source; a value can therefore not be left empty to hold its
        // position.
        for (const QString &token : line.split(QLatin1Char('\t'))) {
            if (!token.trimmed().isEmpty())
                tokens.append(token.trimmed());
        }
        if (!parser.line(i + 1, tokens))
            return false;
    }
    // Some mistakes show only at the end, such as a missing "matrix" line or a gap in the last
    // page's check box values.
    return parser.finish();
}

} // namespace karvo::reportgen
