// Items to control-detail chapters; the driver's style words to label properties.
#include "tools/chaptergen/chapterrecords.h"

#include <QRegularExpression>

#include <cmath>

namespace karvo::chaptergen {

namespace {

using reportgen::BoxGeometry;
using reportgen::LayoutItem;
using reportgen::LayoutPage;
using reportgen::ReportLayout;

// Collects one flat list of label controls from the "ocx" pages and only then writes the chapters.
// chapterRecords walks the pages with a running vertical offset, names each control and asks
// propertyLines for its property text; the shaded bands between pages go through the same
// function. The finished list is numbered pv1, pv2 and so on, and the identification record, the
// control list and the detail chapters are filled from it in one loop, so their names and counts
// agree.
const QString kFormChapter = QStringLiteral("printpreview3");
const QString kListChapter = QStringLiteral("printpreview3controls");

// Rounds to the nearest whole pixel: 18 points give 24, and 10 points, 13.33 pixels, give 13.
QString pixels(double points) { return QString::number(std::lround(points * pixelsPerPoint)); }

QString lines(const QStringList &list) { return list.join(QStringLiteral("\r\n")); }

bool isRule(const LayoutItem &item) { return item.kind == QLatin1String("hline") || item.kind == QLatin1String("vline"); }

struct Control {
    QString name;
    QStringList properties;
};

} // namespace

// The item gives kind and style words while the box comes separately, because a check box passes
// its value boxes in one at a time.
QStringList propertyLines(const LayoutItem &item, const BoxGeometry &box, double offset)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    // An extra of "Bold, size=9;right" becomes "bold", "size=9" and "right"; lower case first,
    // since the comparisons below are exact.
    const QStringList words = item.extra.toLower().split(separators, Qt::SkipEmptyParts);
    const bool rule = isRule(item);
    // A rule's thickness is fixed at 0.75 point, exactly one pixel, whatever its box says; its
    // length still comes from the box.
    const double width = rule && item.kind == QLatin1String("vline") ? 0.75 : box.width;
    const double height = rule && item.kind == QLatin1String("hline") ? 0.75 : box.height;
    // The offset moves the top only, as pages are stacked downwards. A size is at least one pixel:
    // 0.3 point would round to 0 and the label would vanish.
    QStringList p{QStringLiteral("TOP=") + pixels(box.top + offset), QStringLiteral("LEFT=") + pixels(box.left),
                  QStringLiteral("WIDTH=") + QString::number(std::max(1L, std::lround(width * pixelsPerPoint))),
                  QStringLiteral("HEIGHT=") + QString::number(std::max(1L, std::lround(height * pixelsPerPoint)))};
    // Borders are switched off by name; for a framed item no border line is written at all, so the
    // label's own setting stands.
    const bool box_ = words.contains(QLatin1String("box")) || item.kind == QLatin1String("checkbox");
    if (!box_) {
        for (const char *edge : {"TOPBORDER", "BOTTOMBORDER", "LEFTBORDER", "RIGHTBORDER"})
            p << QLatin1String(edge) + QStringLiteral(".VISIBLE=F");
    }
    // Rules leave here, as they have no text for the font and alignment lines to act on.
    if (rule) {
        p << QStringLiteral("BACKCOLOR=0,0,0");
        return p;
    }
    if (words.contains(QLatin1String("shade")))
        p << QStringLiteral("BACKCOLOR=228,228,228");
    // Everything after "size=" is passed on as text, so "size=9" gives LABEL1.FONTSIZE=9.
    for (const QString &word : words) {
        if (word.startsWith(QLatin1String("size=")))
            p << QStringLiteral("LABEL1.FONTSIZE=") + word.mid(5);
    }
    if (words.contains(QLatin1String("bold")))
        p << QStringLiteral("LABEL1.FONTBOLD=T");
    if (words.contains(QLatin1String("italic")))
        p << QStringLiteral("LABEL1.FONTITALIC=T");
    p << QStringLiteral("LABEL1.FONTNAME=") + (words.contains(QLatin1String("sans")) ? QStringLiteral("Arial")
                                                                                       : QStringLiteral("Times New Roman"));
    // "right" is tested first and so wins over "center" and over a check box's own centring; with
    // none of them no alignment line is written.
    if (words.contains(QLatin1String("right")))
        p << QStringLiteral("LABEL1.ALIGNMENT=1");
    else if (words.contains(QLatin1String("center")) || item.kind == QLatin1String("checkbox"))
        p << QStringLiteral("LABEL1.ALIGNMENT=2"); // a check box's mark stands in the middle of its box
    if (item.kind == QLatin1String("multilineeditbox") || item.kind == QLatin1String("comment"))
        p << QStringLiteral("LABEL1.WORDWRAP=T");
    return p;
}

Records chapterRecords(const ReportLayout &layout)
{
    QList<Control> controls;
    // In points, and still 0 until the first "ocx" page is done, so no band is placed above that
    // page. Pages of other types do not move it.
    double offset = 0;
    int fixed = 0;
    for (const LayoutPage &page : layout.pages()) {
        if (page.type != QLatin1String("ocx"))
            continue;
        // A light band between two pages.
        if (offset > 0) {
            LayoutItem band;
            band.kind = QStringLiteral("comment");
            band.extra = QStringLiteral("shade");
            // The offset already includes the gap, so the band starts pageGap higher, right at the
            // end of the page above. This top is absolute, which is why propertyLines gets an
            // offset of 0 next.
            band.box = {offset - pageGap, 0, ReportLayout::pageWidth, pageGap};
            controls.append({QStringLiteral("pagegap%1").arg(page.number), propertyLines(band, band.box, 0)});
        }
        for (const LayoutItem &item : page.items) {
            if (item.kind == QLatin1String("checkbox")) {
                // Each value box becomes its own control: three values of "x" give x, xvalue2 and
                // xvalue3. A check box without values gives none, and its item.box is not used.
                for (qsizetype k = 0; k < item.values.size(); ++k) {
                    const QString name = k == 0 ? item.name : item.name + QStringLiteral("value%1").arg(k + 1);
                    controls.append({name, propertyLines(item, item.values[k], offset)});
                }
                continue;
            }
            QStringList p = propertyLines(item, item.box, offset);
            QString name = item.name;
            // A comment's name is the text to show, so it becomes the caption and the control gets
            // a made-up name. Captions and rules share one counter: caption, rule, caption gives
            // caption1, rule2, caption3.
            if (item.kind == QLatin1String("comment")) {
                p << QStringLiteral("LABEL1.CAPTION=") + item.name;
                name = QStringLiteral("caption%1").arg(++fixed);
            } else if (isRule(item)) {
                name = QStringLiteral("rule%1").arg(++fixed);
            }
            controls.append({name, p});
        }
        offset += ReportLayout::pageHeight + pageGap;
    }

    // The 2 added stands for the form and list chapters, which take numbers 1 and 2. Five controls
    // give chapters=7, running from chapter3=pv1 to chapter7=pv5.
    QStringList id{QStringLiteral("name=KarvoChapters"), QStringLiteral("chapters=%1").arg(controls.size() + 2),
                   QStringLiteral("chapter1=") + kFormChapter, QStringLiteral("chapter2=") + kListChapter};
    QStringList list{QStringLiteral("chaptertype=controllist"), QStringLiteral("chaptername=") + kListChapter,
                     QStringLiteral("liststart")};
    Records details;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QString chapter = QStringLiteral("pv%1").arg(i + 1);
        id << QStringLiteral("chapter%1=%2").arg(i + 3).arg(chapter);
        list << chapter;
        QStringList detail{QStringLiteral("chaptertype=controldetail"), QStringLiteral("chaptername=") + chapter,
                           QStringLiteral("controltype=clabel"), QStringLiteral("controlname=") + controls[i].name,
                           QStringLiteral("proplist")};
        detail << controls[i].properties << QStringLiteral("propend");
        details.append({chapter, lines(detail)});
    }
    list << QStringLiteral("listend");
    // Without any controls these three records still come out, with chapters=2 and an empty list.
    Records records{{QStringLiteral("inifileid"), lines(id)},
                    {kFormChapter, lines({QStringLiteral("chaptertype=form"), QStringLiteral("chaptername=") + kFormChapter,
                                          QStringLiteral("controllistchaptername=") + kListChapter})},
                    {kListChapter, lines(list)}};
    records += details;
    return records;
}

} // namespace karvo::chaptergen
