// The print preview's controller oxForm1: the opening (values, matrix table, menu nouns, the
// layout from the chapter file), the viewport that creates the layout's controls as they come
// into view and removes them as they leave it, the wheel, the double click to the statement
// window's field, Refresh, Print and Close.
#pragma once

#include "printing/previewlayout.h"

#include "framework/oxform.h"

#include <QHash>
#include <QPointer>

class QMdiSubWindow;

namespace karvo::printing {

class PrintPreview;

class oxprintpreview4 : public oxform {
    Q_OBJECT

public:
    static QString formChapter() { return QStringLiteral("printpreview3"); }
    static QString chapterFile() { return QStringLiteral("\\Inis\\KarvoChapters.dbf"); }
    // The canvas is kept this far beyond the visible part, in pixels.
    static constexpr int viewportMargin = 200;
    static constexpr int wheelStep = 20;

    explicit oxprintpreview4(PrintPreview *window);

    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;

    // The statement's values: from the open window the source names, or from its file.
    int openFromForm(const QString &source);
    int openFromFile(const QString &source);

    void vpcreate();
    // Creates and fills the control of layout row number row (from 1); nothing for a number
    // that is not one, is 0 or is past the table.
    void vpaddcontrol(const QVariant &row);
    void vpremovecontrol(int row);
    void positionPage();
    void mouseWheel(int direction, int shift);
    // Moves the scroll bar by delta, kept between its minimum and maximum.
    void scrollBy(double delta);
    void formDoubleClick(const QString &name);
    // Reads the source again and fills the controls anew.
    void vprefresh();
    void printit();
    void closeBtnClick();

    const QList<LayoutRow> &viewportarray() const { return layout_.rows(); }
    QString controllistchapter() const { return layout_.controlListChapter(); }
    double vpoffset() const { return vpoffset_; }
    // The control of a row while it exists, else nullptr.
    oxbase *vpFindControl(int row) const;
    int createdCount() const { return int(created_.size()); }

private:
    bool openingError(int number);
    bool readValues(const QString &source);
    // The statement window the source names: the last one with that caption; the window the
    // preview was opened for wins.
    QMdiSubWindow *sourceWindow(const QString &caption) const;
    // Gives a created control its value: a field's formatted text, or the mark of a check box's
    // chosen value in the value's box.
    void fill(oxbase *control);
    static void setDoubleClick(oxbase *control, const QString &field);
    // The statement's value of the name; nullptr when it has none.
    const QString *valueOf(const QString &name) const;
    void registerOperations();
    double vpendpoint() const;

    PrintPreview *window_;
    PreviewLayout layout_;
    QHash<int, QPointer<oxbase>> created_;
    double vpstart_ = 0;
    double vpend_ = 0;
    double vpoffset_ = 0;
    double vpnewoffset_ = 0;
    // The values came from the statement window, found by this caption.
    bool readFromWindow_ = false;
    QString readCaption_;
};

} // namespace karvo::printing
