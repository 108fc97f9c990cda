// The statement window: built from the field table, driven by its controller oxForm1.
#include "statement/karvoform.h"

#include "statement/oxkarvo.h"
#include "statement/printoutwatch.h"
#include "statement/statementfields.h"
#include "statement/statementpagebuilder.h"

#include "framework/buttonrow.h"
#include "framework/ccmndbtn.h"
#include "framework/ccmndgroup.h"
#include "framework/objecttree.h"
#include "framework/oxbuttons.h"
#include "framework/oxform.h"
#include "framework/oxpageframe.h"
#include "framework/oxpageset.h"
#include "framework/csupertimer.h"
#include "framework/supertimer.h"
#include "core/globals.h"
#include "shell/notice.h"
#include "shell/shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace karvo::statement {

namespace {
ClockSource *clockSource = nullptr;
}

void KarvoForm::setClockSource(ClockSource *source)
{
    clockSource = source;
}

KarvoForm::KarvoForm(const QVariantList &params)
{
    setProperty("formName", QStringLiteral("KarvoForm"));
    setObjectName(QStringLiteral("karvo07"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    pageset_ = new oxpageset(this);
    pageset_->setProperty("myHelpText", QStringLiteral("Karvo Form"));
    pageset_->setProperty("hasStorage", false);
    frame_ = pageset_->pageframe();
    frame_->setPageCount(StatementFields::pageCount);
    frame_->setTabsShown(false);
    layout->addWidget(pageset_, 1);
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        QWidget *container = frame_->page(page);
        container->setMouseTracking(true);
        container->installEventFilter(this);
        pages_.append(StatementPageBuilder::build(container, page));
    }
    frame_->installEventFilter(this);
    buildBar();
    showPressedPage();

    controller_ = new oxkarvo(this);
    printouts_ = std::make_unique<PrintoutWatch>([this] { return !isAway(); },
                                                 [](const QString &text) { Shell::instance().setStatusText(text); });
    // The keyboard coming back from another window (the print dialog) is the window becoming
    // active for the agent, whatever the window system says of activation.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now && isAncestorOf(now) && !(old && isAncestorOf(old)))
            printouts_->windowActive();
    });
    connect(frame_, &oxpageframe::activePageChanged, this, &KarvoForm::pageActivated);

    // Start-up: the parameters and their count on the window, then formInit on oxForm1.
    oxform::openWindow(this, params);
}

KarvoForm::~KarvoForm()
{
    updateSystem();
    Shell::instance().setStatusText(globals().mainmessagetext);
}

QWidget *KarvoForm::create(const QString &path)
{
    return new KarvoForm({path});
}

void KarvoForm::install()
{
    Shell::instance().setStatementFactory(&KarvoForm::create);
}

void KarvoForm::buildBar()
{
    pageButtons_ = new ccmndgroup(this);
    pageButtons_->setObjectName(QStringLiteral("Ccmndgroup1"));
    pageButtons_->setProperty("hasStorage", false);
    pageButtons_->setProperty("myHelpText",
                              QStringLiteral("Click a page number - hold the mouse over a button for a description"));
    pageButtons_->setCaption(QString());
    ButtonRow *row = pageButtons_->group();
    row->setButtonCount(StatementFields::pageCount);
    row->layout()->setSpacing(3);
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        QAbstractButton *button = row->button(page);
        button->setText(QStringLiteral("Page %1").arg(page));
        button->setToolTip(QString::fromUtf8(StatementFields::pageInfo(page)->tooltip));
        // As wide as its text needs, so that the thirteen fit the window's first width; the
        // shown page's button stays pressed.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 18);
        button->setCheckable(true);
    }
    // The pressed button's number turns the page. (The group hands its hook no value to read,
    // so the press is taken here.)
    connect(row, &ButtonRow::pressed, this, [this](int page) {
        frame_->setActivePage(page);
        showPressedPage();
    });
    layout()->addWidget(pageButtons_);

    auto *bar = new QHBoxLayout;
    const auto add = [&](ccmndbtn *button, const char *name) {
        button->setObjectName(QString::fromLatin1(name));
        bar->addWidget(button);
        bar_.append(button);
        return button;
    };
    add(new oxbtnsavebtn(this), "saveBtn");
    add(new oxbtnsaveasbtn(this), "saveAsBtn")->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.saveAsBtnClick(.T.)"));
    ccmndbtn *print = add(new oxbtnprintbtn(this), "printbtn");
    print->button()->setText(QStringLiteral("&Print"));
    print->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.printBtnClick()"));
    ccmndbtn *review = add(new oxbtnprintbtn(this), "reviewBtn");
    review->button()->setText(QStringLiteral("&Review"));
    review->setProperty("myHelpText", QStringLiteral("Review the current form in a Print Preview/Review fashion"));
    review->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.printPreviewBtnClick()"));
    add(new oxbtnexitbtn(this), "exitBtn")->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.exitBtnClick(.T.)"));
    bar->addStretch(1);
    clock_ = new csupertimer(this, clockSource);
    clock_->setObjectName(QStringLiteral("Csupertimer1"));
    clock_->setProperty("hasStorage", false);
    clock_->setProperty("myHelpText", QStringLiteral("Elapsed time in reviewing/editing this form"));
    bar->addWidget(clock_);
    static_cast<QVBoxLayout *>(layout())->addLayout(bar);
}

supertimer *KarvoForm::clock() const
{
    return clock_->clock();
}

ccmndbtn *KarvoForm::barButton(const QString &name) const
{
    for (ccmndbtn *b : bar_)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

const QList<oxbase *> &KarvoForm::pageControls(int page) const
{
    static const QList<oxbase *> none;
    return page >= 1 && page <= pages_.size() ? pages_[page - 1] : none;
}

void KarvoForm::showPressedPage()
{
    ButtonRow *row = pageButtons_->group();
    for (int page = 1; page <= row->buttonCount(); ++page)
        row->button(page)->setChecked(page == frame_->activePage());
}

void KarvoForm::pageActivated(int page)
{
    showPressedPage();
    controller_->refreshall();
    focusFirstField(page);
}

void KarvoForm::focusFirstField(int page)
{
    const StatementPage *info = StatementFields::pageInfo(page);
    if (!info)
        return;
    if (auto *c = qobject_cast<LabelledControl *>(ObjectTree::child(frame_->page(page), QString::fromUtf8(info->firstField))))
        if (c->inner())
            c->inner()->setFocus(Qt::OtherFocusReason);
}

void KarvoForm::closeNow()
{
    closing_ = true;
    if (QMdiSubWindow *sub = Shell::subWindowOf(this))
        sub->close();
    else
        close();
}

void KarvoForm::closeEvent(QCloseEvent *event)
{
    if (!closing_ && !controller_->closeRequested()) {
        event->ignore();
        return;
    }
    closing_ = true;
    clock()->stopClock();
    event->accept();
}

bool KarvoForm::isAway() const
{
    if (windowState() & Qt::WindowMinimized)
        return true;
    // Inside the program's window area the sub-window tells whether this statement is the
    // active one; the widget's own activation only follows the program's main window.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return (sub->windowState() & Qt::WindowMinimized) || !(sub->windowState() & Qt::WindowActive);
    return isVisible() && !isActiveWindow();
}

void KarvoForm::startCounting()
{
    if (isAway())
        return;
    clock()->startClock();
    globals().formDirty = imDirty_;
    if (printouts_)
        printouts_->windowActive();
}

void KarvoForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub != watchedSub_) {
            watchedSub_ = sub;
            // The statement can be minimised and closed, never maximised.
            sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
            connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates) {
                if (isAway())
                    clock()->stopClock();
                else
                    startCounting();
            });
        }
        break;
    case QEvent::WindowStateChange:
    case QEvent::ActivationChange:
        // Coming back from another top-level window (the print dialog) leaves the sub-window
        // active all along: the printouts are looked up on the program's activation too.
        if (printouts_ && !isAway())
            printouts_->windowActive();
        if (qobject_cast<QMdiSubWindow *>(parentWidget()))
            break;
        if (isAway())
            clock()->stopClock();
        else
            startCounting();
        break;
    default:
        break;
    }
}

void KarvoForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!placed_) {
        placed_ = true;
        placeInArea();
    }
    startCounting();
}

void KarvoForm::placeInArea()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    if (!area)
        return;
    const QRect room = area->viewport()->rect();
    // The frame's share: the sub-window's title bar and edges around the statement. The
    // sub-window keeps to its own smallest size, so the size it takes is read back.
    const QSize frame = (sub->sizeHint() - sizeHint()).expandedTo(QSize(0, 0));
    sub->resize((sizeHint() + frame).boundedTo(room.size()));
    const QSize size = sub->size();
    const QPoint centred((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    // A statement opened while others are open steps down (and right, where there is room) by a
    // title bar, as far as the room allows, so the earlier windows' title bars stay in sight.
    const int step = std::max(y(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub)
                                       + sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub));
    int others = 0;
    for (QMdiSubWindow *w : area->subWindowList())
        if (w != sub && w->isVisible() && qobject_cast<KarvoForm *>(w->widget()))
            ++others;
    const int below = room.height() - size.height() - centred.y();
    const int beside = room.width() - size.width() - centred.x();
    const int steps = step > 0 && below >= step ? others % (below / step + 1) : 0;
    const QPoint offset(std::min(steps * step, std::max(0, beside)), steps * step);
    sub->move(room.topLeft() + centred + offset);
}

void KarvoForm::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    startCounting();
    // The window itself takes the keyboard only when none of its fields had it (a window just
    // opened, shown or brought to the front): it goes on to the active page's first field, where
    // the agent starts typing. A click on the page's free area moves nothing.
    if (hasFocus() && event->reason() != Qt::MouseFocusReason)
        focusFirstField(frame_->activePage());
}

void KarvoForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        startCounting();
}

void KarvoForm::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    Shell::instance().setStatusText(QStringLiteral("Karvo Uniform Settlement Statement ") + windowTitle());
}

bool KarvoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        if (watched == frame_)
            Shell::instance().setStatusText(QStringLiteral("Page Number %1").arg(frame_->activePage()));
        else
            for (int page = 1; page <= frame_->pageCount(); ++page)
                if (watched == frame_->page(page))
                    Shell::instance().setStatusText(QString::fromUtf8(StatementFields::pageInfo(page)->statusText));
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace karvo::statement
