// The column grid of the statement pages: the one place that says where each kind of box stands,
// so that an amount column has the same x and width on every page of its kind and the pages read
// like the federal form (two halves on the summaries, a description and two amount columns on the
// charges, three columns on the identification page).
#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringView>

#include <optional>

namespace karvo::statement {

class StatementGrid {
public:
    // The kind of page a grid serves; pages of one kind share every column.
    enum class Kind { Identification, Summary, Charges };
    static Kind kindOf(int page);

    // A stretch of the page's width.
    struct Span {
        int x = 0;
        int width = 0;
        int right() const { return x + width; }
        friend bool operator==(const Span &, const Span &) = default;
    };
    // Where a control goes: its caption (label) and its box. Without a caption part the whole
    // control, caption and box, fills `box`.
    struct Place {
        std::optional<Span> label;
        Span box;
    };

    // The grid of a page of that kind and width, sized for the page's font.
    StatementGrid(Kind kind, int width, const QFontMetrics &metrics);

    // The smallest width at which every column still holds what it must show.
    static int minimumWidth(Kind kind, const QFontMetrics &metrics);
    // The width a page is laid out for when the window has its first size.
    static int preferredWidth(const QFontMetrics &metrics);

    // Heights: of a one-line box, and the gap between two rows.
    static int boxHeight(const QFontMetrics &metrics);
    static int rowGap() { return 4; }
    static int margin() { return 8; }
    static int gap() { return 6; }
    // How many rows a box of several lines takes.
    static int multiLineRows() { return 3; }

    // The place a field's spec names: "area", "area:k/n" (the k-th of n equal parts of the area),
    // "area:k-l/n" (parts k to l), or "caption-spec|box-spec". Nothing for a spec the page's
    // kind does not know.
    std::optional<Place> place(QStringView spec) const;
    // One area by name (see the .cpp for the names of each kind).
    std::optional<Span> area(QStringView name) const;

    // The amount columns of the page (charges: borrower and seller; summaries: the halves'
    // amount columns).
    Span borrowerAmounts() const;
    Span sellerAmounts() const;

private:
    std::optional<Span> part(QStringView spec) const;

    Kind kind_;
    int width_;
    int digit_;
};

} // namespace karvo::statement
