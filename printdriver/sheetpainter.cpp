// Text fitting, check boxes and rules on the page.
#include "printdriver/sheetpainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace karvo::printdriver {

namespace {

// Text shrinks to fit its box down to this size before it is cut.
constexpr double kSmallestFont = 6.0;
// In points, and an upper limit: text() takes less in narrow boxes.
constexpr double kTextInset = 1.5;
const QColor kShade(0xE4, 0xE4, 0xE4);

} // namespace

// The painter is kept by reference and must outlive this object. The scale is device units per
// point: 1200 dpi gives 16.67.
SheetPainter::SheetPainter(QPainter &painter, double dotsPerInch, const QString &fontName, double fontSize)
    : painter_(painter), scale_(dotsPerInch / 72.0), fontName_(fontName), fontSize_(fontSize)
{
}

QRectF SheetPainter::device(const QRectF &points) const
{
    return QRectF(points.x() * scale_, points.y() * scale_, points.width() * scale_, points.height() * scale_);
}

QFont SheetPainter::font(const FieldStyle &style, double size) const
{
    QFont f(style.sans ? QStringLiteral("Arial") : fontName_);
    // The hint guides Qt's choice of a substitute when the named family is not installed.
    f.setStyleHint(style.sans ? QFont::SansSerif : QFont::Serif);
    // Without hinting, glyph widths follow the size evenly, which the fitting in text() relies on
    // as it shrinks in half points.
    f.setHintingPreference(QFont::PreferNoHinting);
    // The first positive size wins: the caller's, then the field style's, then the job's.
    f.setPointSizeF(size > 0 ? size : (style.size > 0 ? style.size : fontSize_));
    f.setBold(style.bold);
    f.setItalic(style.italic);
    return f;
}

void SheetPainter::background(const QImage &image, const QSizeF &pagePoints)
{
    // The picture is stretched over the whole page; its own proportions are not kept.
    painter_.drawImage(device(QRectF(QPointF(0, 0), pagePoints)), image);
}

void SheetPainter::paint(const QList<SheetItem> &items, const QString &pageNumber, QList<printjob::JobNote> &notes)
{
    for (const SheetItem &item : items) {
        const QRectF rect = device(item.rect);
        const double weight = device(item.style.weight);
        // Shading comes before frame and content, since it is opaque and would hide them.
        if (item.style.shade)
            painter_.fillRect(rect, kShade);
        // A check box draws its own square in checkBox(), and a rule without height or width has
        // no box to frame.
        if (item.style.box && item.kind != SheetItem::Kind::CheckBox && !item.rect.isEmpty()) {
            painter_.setPen(QPen(Qt::black, weight));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(rect);
        }
        switch (item.kind) {
        case SheetItem::Kind::Text:
        case SheetItem::Kind::WrappedText:
            if (!text(item))
                notes.append({item.line, QStringLiteral("page %1, field \"%2\": the text does not fit its box: cut")
                                             .arg(pageNumber, item.name)});
            break;
        case SheetItem::Kind::CheckBox:
            checkBox(item);
            break;
        case SheetItem::Kind::HorizontalLine:
        case SheetItem::Kind::VerticalLine:
            rule(item);
            break;
        }
    }
}

bool SheetPainter::text(const SheetItem &item)
{
    // Nothing to draw counts as fitting, so an empty field brings no "cut" note.
    if (item.text.isEmpty())
        return true;
    const bool wrapped = item.kind == SheetItem::Kind::WrappedText;
    // Text keeps off its box's sides, as it does in a form's box.
    const double inset = std::min(kTextInset, item.rect.width() / 10);
    const QRectF rect = device(item.rect.adjusted(inset, 0, -inset, 0));
    Qt::Alignment vertical = item.style.vertical;
    // Without an alignment from the style, wrapped text that has line breaks starts at the top,
    // and other text is centred.
    if (!vertical)
        vertical = wrapped && item.text.contains(QLatin1Char('\n')) ? Qt::AlignTop : Qt::AlignVCenter;
    const int flags = (item.style.horizontal | vertical).toInt() | (wrapped ? Qt::TextWordWrap : Qt::TextSingleLine);

    QFont f = font(item.style);
    const double start = f.pointSizeF();
    // A font that starts below 6 points is not enlarged; it is tried once at its own size.
    const double smallest = std::min(start, kSmallestFont);
    // Half a point of tolerance, so rounding in the measured size does not shrink text that really
    // fits.
    const double slack = device(0.5);
    bool fits = false;
    // From 7.3 the sizes tried are 7.3, 6.8, 6.3 and 6.0. The max() lands the last step exactly on
    // the smallest size, which ends the loop.
    for (double size = start;; size = std::max(smallest, size - 0.5)) {
        f.setPointSizeF(size);
        // Measured on the painter's device, so the result is in the same units as rect.
        const QRectF need = QFontMetricsF(f, painter_.device()).boundingRect(rect, flags, item.text);
        // Width alone decides for a single line; wrapped text must fit in height as well.
        fits = need.width() <= rect.width() + slack && (!wrapped || need.height() <= rect.height() + slack);
        if (fits || size <= smallest)
            break;
    }
    painter_.setFont(f);
    painter_.setPen(Qt::black);
    if (fits) {
        painter_.drawText(rect, flags, item.text);
        return true;
    }
    // Cut at the box's sides; a single line keeps its full height.
    painter_.save();
    const double lineHeight = QFontMetricsF(f, painter_.device()).height();
    // Intersecting keeps the page clip in force; replacing it would let cut text run past the
    // sheet.
    painter_.setClipRect(wrapped ? rect : rect.adjusted(0, -lineHeight, 0, lineHeight), Qt::IntersectClip);
    painter_.drawText(rect, flags, item.text);
    painter_.restore();
    return false;
}

void SheetPainter::checkBox(const SheetItem &item)
{
    const QRectF rect = device(item.rect);
    // The largest square that fits, centred in the field: a field of 20 by 12 gets a square of 12.
    const double side = std::min(rect.width(), rect.height());
    const QRectF square(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter_.setPen(QPen(Qt::black, device(item.style.weight)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(square);
    if (!item.marked)
        return;
    const QRectF inner = square.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    // The cross is at least a tenth of the side thick, so it stays visible in a large box with a
    // thin frame.
    painter_.setPen(QPen(Qt::black, std::max(device(item.style.weight), side * 0.1)));
    painter_.drawLine(inner.topLeft(), inner.bottomRight());
    painter_.drawLine(inner.topRight(), inner.bottomLeft());
}

void SheetPainter::rule(const SheetItem &item)
{
    const QRectF rect = device(item.rect);
    // Flat caps end the rule exactly at its box; square caps would lengthen it by half the pen's
    // width at both ends.
    painter_.setPen(QPen(Qt::black, device(item.style.weight), Qt::SolidLine, Qt::FlatCap));
    if (item.kind == SheetItem::Kind::HorizontalLine) {
        // The rule runs through the middle of its box: a height of 4 puts it 2 points below the
        // top, a height of 0 on the top itself.
        const double y = rect.center().y();
        painter_.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    } else {
        const double x = rect.center().x();
        painter_.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
}

void SheetPainter::analysisHeading(const QString &title)
{
    FieldStyle heading;
    heading.bold = true;
    painter_.setPen(Qt::black);
    painter_.setFont(font(heading, 16));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter_.drawText(device(QRectF(54, 54, 504, 24)), flags, QStringLiteral("Analysis"));
    if (title.isEmpty())
        return;
    painter_.setFont(font(FieldStyle(), 12));
    // The title starts at 82 points, below the heading's box, which ends at 54 + 24 = 78.
    painter_.drawText(device(QRectF(54, 82, 504, 18)), flags, title);
}

} // namespace karvo::printdriver
