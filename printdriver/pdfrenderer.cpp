// The PDF writer and the loop over the sheets.
#include "printdriver/pdfrenderer.h"

#include "core/paths.h"
#include "printdriver/sheetlayout.h"
#include "printdriver/sheetpainter.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace karvo::printdriver {

// The job is kept by reference, so it must outlive the renderer; the paper and the options become
// the renderer's own.
PdfRenderer::PdfRenderer(const printjob::PrintJob &job, const PaperSetup &paper, Options options)
    : job_(job), paper_(paper), options_(std::move(options))
{
}

namespace {

// A page table without a picture gives the images folder alone: nothing to draw, no fault.
bool namesPicture(const QString &stored)
{
    return !stored.trimmed().isEmpty() && !stored.endsWith(QLatin1Char('\\')) && !stored.endsWith(QLatin1Char('/'));
}

} // namespace

QString PdfRenderer::backgroundFile(const QString &stored) const
{
    if (!namesPicture(stored))
        return {};
    const QString resolved = resolvePath(stored, options_.workingFolder);
    // A missing file and a folder both give an empty name, which render() turns into a null image
    // and a note.
    return QFileInfo(resolved).isFile() ? resolved : QString();
}

bool PdfRenderer::render(QIODevice &device, QList<printjob::JobNote> &notes, QString &error) const
{
    QPdfWriter writer(&device);
    writer.setTitle(options_.title);
    writer.setCreator(options_.creator);
    if (!writer.setPageLayout(paper_.pageLayout())) {
        error = QStringLiteral("the paper cannot be set up");
        return false;
    }
    // The whole sheet, margins included, in points; background and layout both work from this
    // size.
    const QSizeF pagePoints = paper_.pageLayout().fullRect(QPageLayout::Point).size();
    const double dpi = writer.resolution();

    QPainter painter;
    if (!painter.begin(&writer)) {
        error = QStringLiteral("the PDF cannot be started");
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    SheetPainter sheet(painter, dpi, job_.settings.fontName, job_.settings.fontSize);
    bool first = true;
    for (const printjob::JobPage &page : job_.sheets) {
        // The writer opens its first page with begin(), so only the second and later sheets ask
        // for a new one; asking for the first as well would leave a blank page in front.
        if (!first && !writer.newPage()) {
            error = QStringLiteral("a new sheet cannot be started");
            painter.end();
            return false;
        }
        first = false;
        painter.save();
        // 72 points make an inch: at 1200 dpi, 612 points become 10200 device units. This clip
        // cuts the fields that the layout marks as running past the page, and save() and restore()
        // keep it to one sheet.
        painter.setClipRect(QRectF(0, 0, pagePoints.width() * dpi / 72, pagePoints.height() * dpi / 72));
        // The picture goes down first, as whatever is painted later covers it.
        if (namesPicture(page.backgroundImage)) {
            const QString file = backgroundFile(page.backgroundImage);
            const QImage image = file.isEmpty() ? QImage() : QImage(file);
            if (image.isNull())
                notes.append({page.line, QStringLiteral("page %1: background picture \"%2\" cannot be read: "
                                                        "the page is printed without it")
                                             .arg(page.number, page.backgroundImage)});
            else
                sheet.background(image, pagePoints);
        }
        if (page.type == QLatin1String("wex"))
            sheet.analysisHeading(options_.title);
        // The layout is complete before painting starts, so a page's notes on positions come
        // before its notes on cut text.
        sheet.paint(SheetLayout::layout(page, pagePoints, notes), page.number, notes);
        painter.restore();
    }
    if (!painter.end()) {
        error = QStringLiteral("the PDF cannot be finished");
        return false;
    }
    return true;
}

} // namespace karvo::printdriver
