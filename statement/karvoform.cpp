// The statement window: built from the field table, driven by its controller oxForm1.
#include "statement/karvoform.h"

#include "statement/model/statementdate.h"
#include "statement/oxkarvo.h"
#include "statement/statementfields.h"
#include "statement/statementpagebuilder.h"
#include "statement/statementpageframe.h"

#include "framework/buttonrow.h"
#include "framework/ccmndbtn.h"
#include "framework/ccmndgroup.h"
#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "framework/objecttree.h"
#include "framework/supertimer.h"
#include "shell/core/globals.h"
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

struct BarButton {
    const char *name;
    const char *face;
    const char *help;
    const char *command;
};

const BarButton barButtons[] = {
    {"saveBtn", "\\<Save", "Save the current file", "thisform.oxForm1.saveBtnClick(.F.)"},
    {"saveAsBtn", "Save \\<As", "Save the current file under a new name", "thisform.oxForm1.saveAsBtnClick(.T.)"},
    {"printbtn", "\\<Print", "Print the current form in a report", "thisform.oxForm1.printBtnClick()"},
    {"reviewBtn", "\\<Review", "Review the current form in a Print Preview/Review fashion",
     "thisform.oxForm1.printPreviewBtnClick()"},
    {"exitBtn", "E\\<xit", "Exit this form or window and save changes", "thisform.oxForm1.exitBtnClick(.T.)"},
};

// The date check of the date boxes: the trimmed text, after a message for a text that names
// no date.
QVariant verifydate(const QVariant &value)
{
    const QString trimmed = value.toString().trimmed();
    if (!trimmed.isEmpty() && !stmtmodel::StatementDate::parse(trimmed))
        MessageBoxes::current()->show(QStringLiteral("Invalid Date!  You must use dates\nin the form mm/dd/yy"),
                                      QStringLiteral("Verify Date (Error Detected)"), MessageBoxes::Buttons::Ok,
                                      MessageBoxes::Icon::Stop);
    return trimmed;
}

} // namespace

KarvoForm::KarvoForm(const QVariantList &params)
{
    setProperty("formName", QStringLiteral("KarvoForm"));
    setObjectName(QStringLiteral("karvo07"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    CommandRunner::registerValidator(QStringLiteral("verifydate"), verifydate);

    auto *layout = new QVBoxLayout(this);
    pageset_ = new QWidget(this);
    pageset_->setObjectName(QStringLiteral("oxPageset1"));
    pageset_->setProperty("myHelpText", QStringLiteral("Karvo Form"));
    ObjectTree::adopt(this, pageset_);
    auto *pagesetLayout = new QVBoxLayout(pageset_);
    pagesetLayout->setContentsMargins(0, 0, 0, 0);
    frame_ = new StatementPageFrame(pageset_, StatementFields::pageCount);
    pagesetLayout->addWidget(frame_);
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
    connect(frame_, &StatementPageFrame::pageActivated, this, &KarvoForm::pageActivated);

    // Start-up: the parameters and their count, then formInit on the controller.
    myPcount_ = int(params.size());
    QVariant *stored[] = {&myP1_, &myP2_, &myP3_, &myP4_, &myP5_};
    for (int i = 0; i < 5; ++i)
        *stored[i] = params.value(i);
    ans_.clear();
    controller_->formInit(myPcount_, {myP1_, myP2_, myP3_, myP4_, myP5_});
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
    if (pageButtons_->label())
        pageButtons_->label()->hide();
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
    for (const BarButton &b : barButtons) {
        auto *button = new ccmndbtn(this);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setProperty("hasStorage", false);
        button->setProperty("myHelpText", QString::fromUtf8(b.help));
        button->setProperty("myKCCommand", QString::fromUtf8(b.command));
        button->button()->setText(StatementPageBuilder::qtCaption(QString::fromUtf8(b.face)));
        if (button->label())
            button->label()->hide();
        bar->addWidget(button);
        bar_.append(button);
    }
    bar->addStretch(1);
    clock_ = new supertimer(this);
    clock_->setObjectName(QStringLiteral("Csupertimer1"));
    clock_->setToolTip(QStringLiteral("Elapsed time in reviewing/editing this form"));
    ObjectTree::adopt(this, clock_);
    bar->addWidget(clock_);
    static_cast<QVBoxLayout *>(layout())->addLayout(bar);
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
    clock_->stopClock();
    event->accept();
}

void KarvoForm::startCounting()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    clock_->startClock();
    globals().formDirty = imDirty_;
}

void KarvoForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        if (windowState() & Qt::WindowMinimized)
            clock_->stopClock();
        else
            startCounting();
    } else if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        clock_->stopClock();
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
