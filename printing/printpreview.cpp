// The preview window's controls and its place in the main window.
#include "printing/printpreview.h"

#include "printing/oxprintpreview4.h"

#include "framework/ccmndbtn.h"
#include "framework/clabel.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "framework/oxpageset.h"
#include "framework/oxvscrolbar.h"
#include "framework/statusline.h"
#include "shell/mainwindow.h"
#include "shell/shell.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

#include <functional>

namespace karvo::printing {

namespace {

// The hook is stored as text in a property and nothing is connected here. The caption goes on the
// inner button, and the label that belongs to the control is hidden.
ccmndbtn *makeButton(QWidget *window, const char *name, const QString &caption, const char *hook, const char *help)
{
    auto *button = new ccmndbtn(window);
    button->setObjectName(QString::fromLatin1(name));
    button->setProperty("hasStorage", false);
    button->setProperty("myHelpText", QString::fromLatin1(help));
    button->label()->hide();
    button->button()->setText(caption);
    button->setProperty("myKCCommand", QString::fromLatin1(hook));
    return button;
}

} // namespace

// Each control is created with this window or its page as parent, so Qt deletes them with the
// window. The controls are built first and laid out at the end.
PrintPreview::PrintPreview(QMdiSubWindow *statement, QWidget *parent) : QWidget(parent), statement_(statement)
{
    setObjectName(QStringLiteral("printpreview"));
    setWindowTitle(baseCaption());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Closing destroys the window, so a pointer kept to it elsewhere must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    ObjectTree::adopt(nullptr, this);

    // The control pointers are still null when the controller is built, so its constructor must
    // not reach for them through the window.
    controller_ = new oxprintpreview4(this);

    closeBtn_ = makeButton(this, "closeBtn", QStringLiteral("&Close"), "thisform.oxForm1.closeBtnClick()",
                           "Close The Print Preview Window");
    printBtn_ = makeButton(this, "printBtn", QStringLiteral("&Print"), "thisform.oxForm1.printit()", "Print This Report");
    // A hidden widget takes no room in a layout, so Refresh and Close stand side by side until
    // this button is shown.
    printBtn_->hide();
    refreshBtn_ = makeButton(this, "refreshbtn", QStringLiteral("&Refresh"), "thisform.oxForm1.vprefresh()",
                             "Refresh the data in the report from the source");

    pageset_ = new oxpageset(this);
    pageset_->setObjectName(QStringLiteral("oxPageset1"));
    pageset_->setProperty("hasStorage", false);
    pageset_->setProperty("passMouseWheel", 2);
    // The page must exist before viewport() asks for page 1 just below.
    pageset_->pageframe()->setPageCount(1);
    pageset_->pageframe()->setTabsShown(false);
    QWidget *page = viewport();
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Base);

    // The canvas is a child of the page and is put in no layout here. It can be taller than the
    // page and be moved behind it; Qt clips what lies outside the parent.
    canvas_ = new oxbase(page);
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setProperty("hasStorage", false);
    canvas_->setProperty("myHelpText", helpText());
    canvas_->setProperty("passMouseWheel", 2);
    for (oxedge::Side side : {oxedge::Bottom, oxedge::Left, oxedge::Right})
        canvas_->setEdgeShown(side, false);

    msgLabel_ = new clabel(this);
    msgLabel_->setObjectName(QStringLiteral("msglabel"));
    msgLabel_->setProperty("hasStorage", false);
    msgLabel_->setProperty("myHelpText", helpText());
    msgLabel_->label()->setText(QString());

    scrollBar_ = new oxvscrolbar(this);
    scrollBar_->setObjectName(QStringLiteral("pagescrollbar"));
    scrollBar_->setProperty("myHelpText",
                            QStringLiteral("Grab-and-drag the thumb of the slider to move the preview/review screen"));
    // Positions run from 0 to 2600. A large change of 260 is a tenth of that, so ten of them cover
    // the whole range.
    scrollBar_->setScrollBarMin(0);
    scrollBar_->setScrollBarMax(2600);
    scrollBar_->setLargeChange(260);
    scrollBar_->setSmallChange(18);
    scrollBar_->setValue(0);
    scrollBar_->setFixedWidth(18);
    scrollBar_->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.positionPage()"));

    // The keyboard scrolls as the scroll bar does: a line, a screen, to the top or the bottom.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::Key_Down), [this] { controller_->scrollBy(scrollBar_->smallChange().toDouble()); }},
        {QKeySequence(Qt::Key_Up), [this] { controller_->scrollBy(-scrollBar_->smallChange().toDouble()); }},
        {QKeySequence(Qt::Key_PageDown), [this] { controller_->scrollBy(scrollBar_->largeChange().toDouble()); }},
        {QKeySequence(Qt::Key_PageUp), [this] { controller_->scrollBy(-scrollBar_->largeChange().toDouble()); }},
        {QKeySequence(Qt::Key_End), [this] { controller_->scrollBy(scrollBar_->scrollBarMax().toDouble()); }},
        {QKeySequence(Qt::Key_Home), [this] { controller_->scrollBy(-scrollBar_->scrollBarMax().toDouble()); }},
    };
    // Home and End pass the full range of 2600 as the distance, which is enough to reach either
    // end from any position on the bar. The step sizes are read when the key is pressed, so a
    // later change to the scroll bar also changes the keys.
    for (const auto &[key, scroll] : keys) {
        auto *shortcut = new QShortcut(key, this);
        // The keys work while the focus is in this window or one of its children, so they do not
        // scroll the preview while the user types in a statement window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // connect() keeps its own copy of the function, so the local array may go away. With this
        // window as context, the connection ends when the window is destroyed.
        connect(shortcut, &QShortcut::activated, this, scroll);
    }

    auto *view = new QHBoxLayout;
    view->setSpacing(0);
    // The stretch of 1 gives extra width to the page; the scroll bar keeps its fixed 18 pixels.
    view->addWidget(pageset_, 1);
    view->addWidget(scrollBar_);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(msgLabel_, 1);
    bottom->addWidget(refreshBtn_);
    bottom->addWidget(printBtn_);
    bottom->addWidget(closeBtn_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(view, 1);
    layout->addLayout(bottom);
    // open() uses this size as the least it asks for when it sizes the sub window.
    resize(880, 620);
}

// Clears the help text that enterEvent() may have left in the status line.
PrintPreview::~PrintPreview() { StatusLine::current()->setText(QString()); }

QWidget *PrintPreview::viewport() const { return pageset_->pageframe()->page(1); }

void PrintPreview::begin(const QVariantList &parameters)
{
    oxform::openWindow(this, parameters);
}

// Shows the window first and runs begin() on it afterwards. The result is null when there is no
// main window, although a preview was opened.
QMdiSubWindow *PrintPreview::open(const QString &source, const QString &origin, QMdiSubWindow *statement)
{
    auto *preview = new PrintPreview(statement);
    QMdiSubWindow *sub = nullptr;
    if (MainWindow *main = Shell::instance().mainWindow()) {
        // The sub window becomes the parent of the preview and owns it from here on.
        sub = main->mdiArea()->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Set before show(), because changing the flags of a visible widget hides it.
        sub->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        const QRect area = main->mdiArea()->viewport()->rect();
        // The limit comes last so that it wins: in an area of 800 by 600, the wanted 880 by 620
        // ends as 800 by 600.
        sub->resize(sub->sizeHint().expandedTo(preview->size()).boundedTo(area.size()));
        // Centring uses the new size, so the move has to follow the resize.
        sub->move(area.center() - sub->rect().center());
        sub->show();
        main->mdiArea()->setActiveSubWindow(sub);
        // Over the print dialog, which is no longer on top while the preview is open.
        main->raise();
        main->activateWindow();
    } else {
        // Without a main window the preview stands as a window of its own.
        preview->show();
    }
    // Known by both: the opener's source and origin are the window's two parameters.
    preview->begin({source, origin});
    preview->closeBtn()->button()->setFocus(Qt::OtherFocusReason);
    return sub;
}

void PrintPreview::install()
{
    // Stores a function for other code to call, so this must run before a preview is asked for.
    // The sub window that open() returns is dropped.
    Shell::instance().laterWindows().printpreview4 = [](const QString &source, const QString &origin,
                                                        QMdiSubWindow *window) { open(source, origin, window); };
}

void PrintPreview::enterEvent(QEnterEvent *event)
{
    // There is no matching leave handler: the text stays until something else writes to the status
    // line or this window is destroyed.
    StatusLine::current()->setText(helpText());
    QWidget::enterEvent(event);
}

void PrintPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The visible part has a new size, so the page is placed again. The test covers a resize that
    // arrives before the constructor has made the controller.
    if (controller_)
        controller_->positionPage();
}

} // namespace karvo::printing
