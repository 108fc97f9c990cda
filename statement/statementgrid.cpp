// The column grid of the statement pages.
//
// Areas by page kind (every kind also has "full", the page inside its margins, and the foot's
// "pageno", "prev" and "next"):
// - Summary (pages 2 to 5): the borrower's half "b" and the seller's half "s", each with its
//   amount column at its right edge ("b.amount"), the line's text before it ("b.text"), and that
//   text split into the caption ("b.caption") and the period box of a tax line ("b.to").
// - Charges (pages 6 to 12): the description "desc", split into the line's caption "caption"
//   and its own inputs "inline", then the amount columns "borrower" and "seller".
// - Identification (pages 1 and 13): "full" in equal parts.
#include "statement/statementgrid.h"

#include <algorithm>

namespace karvo::statement {

namespace {

// Widths in digits of the page's font, so that a larger font widens the columns with it.
constexpr int amountDigits = 19;
constexpr int captionDigits = 27;
constexpr int periodDigits = 14;
constexpr int footDigits = 27;
constexpr int pageNumberDigits = 8;
constexpr int inlineBoxDigits = 12;
constexpr int summaryCaptionDigits = 14;
constexpr int identificationColumnDigits = 32;
constexpr int preferredDigits = 120;

int amountWidth(int digit) { return std::max(130, amountDigits * digit); }

bool parseNumber(QStringView text, int *out)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 1)
        return false;
    *out = n;
    return true;
}

} // namespace

StatementGrid::Kind StatementGrid::kindOf(int page)
{
    if (page >= 2 && page <= 5)
        return Kind::Summary;
    if (page >= 6 && page <= 12)
        return Kind::Charges;
    return Kind::Identification;
}

StatementGrid::StatementGrid(Kind kind, int width, const QFontMetrics &metrics)
    : kind_(kind), width_(width), digit_(std::max(1, metrics.horizontalAdvance(u'0')))
{
}

int StatementGrid::minimumWidth(Kind kind, const QFontMetrics &metrics)
{
    const int digit = std::max(1, metrics.horizontalAdvance(u'0'));
    const int m = margin(), g = gap();
    switch (kind) {
    case Kind::Summary: {
        const int half = summaryCaptionDigits * digit + g + periodDigits * digit + g + amountWidth(digit);
        return 2 * m + 2 * half + 3 * g;
    }
    case Kind::Charges: {
        const int inputs = 3 * inlineBoxDigits * digit + 2 * g;
        return 2 * m + captionDigits * digit + g + inputs + 2 * g + 2 * amountWidth(digit) + g;
    }
    case Kind::Identification:
        break;
    }
    return 2 * m + 3 * identificationColumnDigits * digit + 2 * g;
}

int StatementGrid::preferredWidth(const QFontMetrics &metrics)
{
    const int digit = std::max(1, metrics.horizontalAdvance(u'0'));
    int widest = preferredDigits * digit;
    for (Kind kind : {Kind::Identification, Kind::Summary, Kind::Charges})
        widest = std::max(widest, minimumWidth(kind, metrics));
    return widest;
}

int StatementGrid::boxHeight(const QFontMetrics &metrics) { return metrics.height() + 10; }

std::optional<StatementGrid::Span> StatementGrid::area(QStringView name) const
{
    const int m = margin(), g = gap();
    const Span full{m, width_ - 2 * m};
    const int amount = amountWidth(digit_);
    const int footButton = footDigits * digit_;
    if (name == u"full")
        return full;
    if (name == u"next")
        return Span{full.right() - footButton, footButton};
    if (name == u"prev")
        return Span{full.right() - 2 * footButton - g, footButton};
    if (name == u"pageno")
        return Span{m, pageNumberDigits * digit_};

    if (kind_ == Kind::Summary) {
        const int halfWidth = (full.width - 3 * g) / 2;
        const bool seller = name.startsWith(u's');
        if (!name.startsWith(u'b') && !seller)
            return std::nullopt;
        const Span half = seller ? Span{full.right() - halfWidth, halfWidth} : Span{m, halfWidth};
        const QStringView rest = name.mid(1);
        const Span amounts{half.right() - amount, amount};
        const Span text{half.x, amounts.x - g - half.x};
        const int period = periodDigits * digit_;
        const Span to{text.right() - period, period};
        if (rest.isEmpty())
            return half;
        if (rest == u".amount")
            return amounts;
        if (rest == u".text")
            return text;
        if (rest == u".to")
            return to;
        if (rest == u".caption")
            return Span{half.x, to.x - g - half.x};
        return std::nullopt;
    }
    if (kind_ == Kind::Charges) {
        const Span seller{full.right() - amount, amount};
        const Span borrower{seller.x - g - amount, amount};
        const Span desc{m, borrower.x - 2 * g - m};
        const int caption = std::min(captionDigits * digit_, desc.width / 3);
        if (name == u"seller")
            return seller;
        if (name == u"borrower")
            return borrower;
        if (name == u"desc")
            return desc;
        if (name == u"caption")
            return Span{desc.x, caption};
        if (name == u"inline")
            return Span{desc.x + caption + g, desc.width - caption - g};
    }
    return std::nullopt;
}

std::optional<StatementGrid::Span> StatementGrid::part(QStringView spec) const
{
    const qsizetype colon = spec.indexOf(u':');
    const std::optional<Span> whole = area(colon < 0 ? spec : spec.left(colon));
    if (!whole || colon < 0)
        return whole;
    // "k/n" or "k-l/n"
    const QStringView fraction = spec.mid(colon + 1);
    const qsizetype slash = fraction.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    const QStringView parts = fraction.left(slash);
    const qsizetype dash = parts.indexOf(u'-');
    int first = 0, last = 0, count = 0;
    if (!parseNumber(fraction.mid(slash + 1), &count)
        || !parseNumber(dash < 0 ? parts : parts.left(dash), &first)
        || !parseNumber(dash < 0 ? parts : parts.mid(dash + 1), &last) || first > last || last > count)
        return std::nullopt;
    // Edges of n equal parts with a gap between each two; the last part ends at the area's edge.
    const int g = gap();
    const auto edge = [&](int i) { return whole->x + int((qint64(i) * (whole->width + g)) / count); };
    return Span{edge(first - 1), edge(last) - g - edge(first - 1)};
}

std::optional<StatementGrid::Place> StatementGrid::place(QStringView spec) const
{
    const qsizetype bar = spec.indexOf(u'|');
    if (bar < 0) {
        const std::optional<Span> box = part(spec);
        if (!box)
            return std::nullopt;
        return Place{std::nullopt, *box};
    }
    const std::optional<Span> label = part(spec.left(bar));
    const std::optional<Span> box = part(spec.mid(bar + 1));
    if (!label || !box || label->right() > box->x)
        return std::nullopt;
    return Place{label, *box};
}

StatementGrid::Span StatementGrid::borrowerAmounts() const
{
    return area(kind_ == Kind::Summary ? u"b.amount" : u"borrower").value_or(Span{});
}

StatementGrid::Span StatementGrid::sellerAmounts() const
{
    return area(kind_ == Kind::Summary ? u"s.amount" : u"seller").value_or(Span{});
}

} // namespace karvo::statement
