// The statement window: built from the field table, driven by its controller oxForm1.
#include "statement/karvoform.h"

#include "statement/oxkarvo.h"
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
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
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

    controller_ = new oxkarvo(this);
    connect(frame_, &oxpageframe::activePageChanged, this, &KarvoForm::pageActivated);

    // Start-up: the parameters and their count on the window, then formInit on oxForm1.
    oxform::openWindow(this, params);
    resize(900, 640);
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
    for (int page = 1; page <= StatementFields::pageCount; ++page) {
        row->button(page)->setText(QStringLiteral("Page %1").arg(page));
        row->button(page)->setToolTip(QString::fromUtf8(StatementFields::pageInfo(page)->tooltip));
    }
    // The pressed button's number turns the page. (The group hands its hook no value to read,
    // so the press is taken here.)
    connect(row, &ButtonRow::pressed, this, [this](int page) { frame_->setActivePage(page); });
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

void KarvoForm::pageActivated(int page)
{
    controller_->refreshall();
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
}

void KarvoForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::ParentChange:
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub != watchedSub_) {
            watchedSub_ = sub;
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
    startCounting();
}

void KarvoForm::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    startCounting();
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
