// Draws laid-out sheet items with a QPainter on a device whose origin is the page's top-left
// corner. Points are turned into device units here, so that fonts keep their real sizes and
// text is measured at the device's resolution.
#pragma once

#include "printdriver/job/jobnote.h"
#include "printdriver/sheetitem.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;

namespace karvo::printdriver {

class SheetPainter {
public:
    // fontName and fontSize: the job's font; dotsPerInch: the device's resolution.
    SheetPainter(QPainter &painter, double dotsPerInch, const QString &fontName, double fontSize);

    void background(const QImage &image, const QSizeF &pagePoints);
    // Text that still does not fit at the smallest size is cut at its box, with a note.
    void paint(const QList<SheetItem> &items, const QString &pageNumber, QList<printjob::JobNote> &notes);
    // The sheet of a "wex" page: the heading "Analysis" and the statement's title.
    void analysisHeading(const QString &title);

private:
    QRectF device(const QRectF &points) const;
    double device(double points) const { return points * scale_; }
    QFont font(const FieldStyle &style, double size = 0) const;
    bool text(const SheetItem &item);
    void checkBox(const SheetItem &item);
    void rule(const SheetItem &item);

    QPainter &painter_;
    double scale_;
    QString fontName_;
    double fontSize_;
};

} // namespace karvo::printdriver
