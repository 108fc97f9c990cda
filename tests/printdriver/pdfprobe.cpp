// Runs pdftotext and pdftoppm and reads what they print.
#include "tests/printdriver/pdfprobe.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace karvo::test {

namespace {

QByteArray run(const QString &program, const QStringList &arguments, bool &ok)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, runs longer than 60 seconds, crashes or returns a nonzero
    // code leaves ok false. The output is returned in each case, so callers must look at ok first.
    ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

QString unescape(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    // The ampersand comes last: the escaped text "&amp;lt;" stands for "&lt;", and replacing
    // "&amp;" first would turn it into "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

PdfProbe PdfProbe::read(const QString &pdf)
{
    PdfProbe probe;
    bool ok = false;
    // The final "-" sends the result to standard output instead of a file next to the PDF.
    const QString xml = QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, ok));
    if (!ok)
        return probe;
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    // The text group can stop at the next "<" because one inside a word arrives as "&lt;".
    // Matching is done per line, so a tag has to stand whole on its line.
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QStringList lines = xml.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (const auto m = pageTag.match(line); m.hasMatch()) {
            probe.pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
        } else if (const auto w = wordTag.match(line); w.hasMatch()) {
            const QPointF topLeft(w.captured(1).toDouble(), w.captured(2).toDouble());
            const QPointF bottomRight(w.captured(3).toDouble(), w.captured(4).toDouble());
            // A word belongs to the page tag read last, so the size of pages after that append is
            // its page number, counted from 1.
            probe.words.append({int(probe.pages.size()), unescape(w.captured(5)), QRectF(topLeft, bottomRight)});
        }
    }
    probe.ok = true;
    return probe;
}

// Compares one whole word, so a phrase with spaces is not found. The first match wins, and the
// pointer refers into words, so it must not outlive the probe.
const PdfWord *PdfProbe::find(const QString &text, int page) const
{
    for (const PdfWord &word : words) {
        if (word.page == page && word.text == text)
            return &word;
    }
    return nullptr;
}

QString PdfProbe::pageText(int page) const
{
    QStringList texts;
    for (const PdfWord &word : words) {
        if (word.page == page)
            texts << word.text;
    }
    return texts.join(QLatin1Char(' '));
}

QImage pdfPageImage(const QString &pdf, int page)
{
    // The directory and the picture in it are deleted on return, so the image has to be loaded
    // before that.
    QTemporaryDir dir;
    bool ok = false;
    const QString stem = dir.filePath(QStringLiteral("page"));
    // At 72 dots per inch one pixel is one point, so rectangles from the PDF apply to the image
    // unscaled. With "-singlefile" no page number is added to the file name, which makes it the
    // stem plus ".pgm".
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                     QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                     QStringLiteral("-l"), QString::number(page), pdf, stem},
        ok);
    return ok ? QImage(stem + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8) : QImage();
}

int darkest(const QImage &image, const QRectF &points)
{
    int level = 255;
    // The rectangle grows outward to whole pixels: from x 10.2 with width 3 it covers columns 10
    // to 13. If nothing of it lies on the image, the loops do not run and the result is 255, the
    // same as white.
    const QRect pixels = points.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        // One byte is read per pixel, so the image must be 8-bit grayscale, as pdfPageImage()
        // returns it.
        const uchar *row = image.constScanLine(y);
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            level = std::min<int>(level, row[x]);
    }
    return level;
}

} // namespace karvo::test
