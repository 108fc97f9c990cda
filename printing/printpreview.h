// The print preview window "printpreview" (caption "Print Preview/Data Review"): one statement's
// values laid out as the report's pages place them, read from the chapter file
// Inis/KarvoChapters.dbf, scrolled by its scroll bar and the wheel. A double click on a value
// puts the focus on that field in the statement window. Opened by Review and by the print
// dialog's Preview with the data source and the origin ("print", "karvoform" or "menu").
#pragma once

#include "printing/previewformats.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <utility>


namespace karvo {
class ccmndbtn;
class clabel;
class oxbase;
class oxpageset;
class oxvscrolbar;
} // namespace karvo

namespace karvo::printing {

class oxprintpreview4;

class PrintPreview : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int myPcount MEMBER myPcount_)
    Q_PROPERTY(QVariant myP1 MEMBER myP1_)
    Q_PROPERTY(QVariant myP2 MEMBER myP2_)
    Q_PROPERTY(QVariant myP3 MEMBER myP3_)
    Q_PROPERTY(QVariant myP4 MEMBER myP4_)
    Q_PROPERTY(QVariant myP5 MEMBER myP5_)
    Q_PROPERTY(QString ans MEMBER ans_)
    Q_PROPERTY(bool openedFromPrint MEMBER openedFromPrint_)
    Q_PROPERTY(QString openingCaption MEMBER openingCaption_)
    Q_PROPERTY(bool errorDuringOpening MEMBER errorDuringOpening_)

public:
    using Rows = QList<std::pair<QString, QString>>;

    static QString baseCaption() { return QStringLiteral("Print Preview/Data Review"); }
    static QString helpText() { return QStringLiteral("Preview The Correctness and Appearence Of A Report"); }

    // statement: the statement window the source names, when the opener knows it.
    PrintPreview(QMdiSubWindow *statement, QWidget *parent = nullptr);
    ~PrintPreview() override;

    // Opens a preview in the main window's window area, centred, and runs its opening.
    static QMdiSubWindow *open(const QString &source, const QString &origin, QMdiSubWindow *statement);
    // Makes Review and the print dialog's Preview open this window.
    static void install();

    // The opening steps: the parameters on the window, then formInit of oxForm1.
    void begin(const QVariantList &parameters);

    oxprintpreview4 *controller() const { return controller_; }
    ccmndbtn *closeBtn() const { return closeBtn_; }
    ccmndbtn *printBtn() const { return printBtn_; }
    ccmndbtn *refreshBtn() const { return refreshBtn_; }
    oxpageset *pageset() const { return pageset_; }
    oxbase *canvas() const { return canvas_; }
    clabel *msgLabel() const { return msgLabel_; }
    oxvscrolbar *scrollBar() const { return scrollBar_; }
    // The visible part of the canvas: page 1 of the page set.
    QWidget *viewport() const;

    // theData: the statement's values, name and text trimmed.
    const Rows &data() const { return data_; }
    void setData(Rows rows) { data_ = std::move(rows); }
    const PreviewFormats &formats() const { return formats_; }
    void setFormats(PreviewFormats formats) { formats_ = std::move(formats); }

    // The statement window the preview was opened for, while it is open.
    QMdiSubWindow *statementWindow() const { return statement_; }
    void setStatementWindow(QMdiSubWindow *window) { statement_ = window; }

    bool openedFromPrint() const { return openedFromPrint_; }
    bool errorDuringOpening() const { return errorDuringOpening_; }
    QString openingCaption() const { return openingCaption_; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class oxprintpreview4;

    int myPcount_ = 0;
    QVariant myP1_, myP2_, myP3_, myP4_, myP5_;
    QString ans_;
    bool openedFromPrint_ = false;
    QString openingCaption_;
    bool errorDuringOpening_ = false;

    Rows data_;
    PreviewFormats formats_;
    QPointer<QMdiSubWindow> statement_;

    oxprintpreview4 *controller_ = nullptr;
    ccmndbtn *closeBtn_ = nullptr;
    ccmndbtn *printBtn_ = nullptr;
    ccmndbtn *refreshBtn_ = nullptr;
    oxpageset *pageset_ = nullptr;
    oxbase *canvas_ = nullptr;
    clabel *msgLabel_ = nullptr;
    oxvscrolbar *scrollBar_ = nullptr;
};

} // namespace karvo::printing
