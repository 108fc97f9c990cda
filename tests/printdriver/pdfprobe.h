// Looks into a PDF with poppler's tools: the words and their boxes (pdftotext -bbox), the pages
// and their sizes, and a page as a grey picture (pdftoppm) at one pixel per point.
#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace karvo::test {

struct PdfWord {
    int page = 0; // from 1
    QString text;
    QRectF box; // points from the page's top-left corner
};

struct PdfProbe {
    QList<QSizeF> pages; // size in points of each page
    QList<PdfWord> words;
    bool ok = false;

    static PdfProbe read(const QString &pdf);

    // Words of a page, in reading order; the first that equals text, or nullptr.
    const PdfWord *find(const QString &text, int page = 1) const;
    // The words of a page joined by blanks (pdftotext's order).
    QString pageText(int page) const;
};

// Page n (from 1) at 72 pixels per inch, in shades of grey; null on failure.
QImage pdfPageImage(const QString &pdf, int page);
// The darkest grey level (0 black, 255 white) inside a rectangle of points.
int darkest(const QImage &image, const QRectF &points);

} // namespace karvo::test
