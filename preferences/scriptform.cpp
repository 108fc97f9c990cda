// The field-script dialog's window: its pages are built here, its behaviour is the controller's.
#include "preferences/scriptform.h"

#include "preferences/accesskey.h"
#include "preferences/controlmaker.h"
#include "preferences/dialogwindow.h"
#include "preferences/focusmarkcheckbox.h"
#include "preferences/oxscript.h"
#include "preferences/scriptlayout.h"

#include "framework/ccmndbtn.h"
#include "framework/ccombobox.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/commandrunner.h"
#include "framework/cshape.h"
#include "framework/csupertimer.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "framework/oxpageset.h"
#include "framework/statusline.h"
#include "framework/supertimer.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabBar>
#include <QVBoxLayout>

namespace karvo::preferences {

namespace {

// Shared by every dialog and read only once per dialog, when buildButtons makes the timer. A
// source set through setClockSource therefore reaches dialogs built afterwards, while those
// already open keep the one they were given. The pointer is held as it is, null included, and is
// never deleted here.
ClockSource *clockSource = nullptr;

// Indexed by page number minus one in pageStatusText, so it needs at least
// ScriptLayout::rangePages entries; raising that constant past five without adding words would
// read beyond the array.
const char *const numberWords[] = {"One", "Two", "Three", "Four", "Five"};

// The arrow of the Finally page when its picture file is not beside the program.
QPixmap drawnArrow()
{
    // The shaft spans x 9 to 15, centred on the tip at x 12. It runs down to y 20 while the head
    // starts at y 18, and this overlap keeps a gap from showing between the two. The 24 by 32
    // picture fits inside the 28 by 36 the arrow control is fixed to.
    QPixmap pixmap(24, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRect(9, 0, 6, 20);
    QPainterPath head;
    head.moveTo(2, 18);
    head.lineTo(22, 18);
    head.lineTo(12, 31);
    head.closeSubpath();
    painter.drawPath(head);
    return pixmap;
}

// Passes stored as true for the controls that hold script input and as false for labels and
// arrows.
template <typename T>
T *make(QWidget *page, const QString &name, const QString &help, bool stored)
{
    return makeControl<T>(page, name, help, stored);
}

void setLabel(LabelledControl *control, const QString &caption) { setLabelCaption(control, caption); }

// The label is blanked because the grid places the box beside its list and spinner, under one row
// heading. The height is fixed to one text line plus 12 pixels, so spare page height cannot
// stretch the box.
ceditbox *makeEditBox(QWidget *page, const QString &name, const QString &help)
{
    auto *box = make<ceditbox>(page, name, help, true);
    setLabel(box, QString());
    box->setProperty("hasDefault", true);
    box->setProperty("myDefault", QString());
    box->editWidget()->setFixedHeight(box->editWidget()->fontMetrics().lineSpacing() + 12);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

ccspinner *makeSpinner(QWidget *page, const QString &name, const QString &help)
{
    auto *spin = make<ccspinner>(page, name, help, true);
    setLabel(spin, QString());
    spin->setProperty("hasDefault", true);
    spin->setProperty("myDefault", 0);
    return spin;
}

// Unlike the edit boxes and spinners, a list is marked as having no default and gets no myDefault.
// It is not filled here either; only its minimum width, 22 characters, is set.
ccombobox *makeList(QWidget *page, const QString &name, const QString &help)
{
    auto *list = make<ccombobox>(page, name, help, true);
    setLabel(list, QString());
    list->combo()->setEditable(false);
    list->combo()->setMinimumContentsLength(22);
    list->setProperty("hasDefault", false);
    return list;
}

} // namespace

void ScriptForm::setClockSource(ClockSource *source) { clockSource = source; }

// Page 2 gives "Set Range And Actions Part Two". A number that is neither a range page nor the
// Finally page gives an empty string, and the bounds test also guards the array index.
QString ScriptForm::pageStatusText(int page)
{
    if (page >= 1 && page <= ScriptLayout::rangePages)
        return QStringLiteral("Set Range And Actions Part ") + QString::fromLatin1(numberWords[page - 1]);
    return page == ScriptLayout::finallyPage ? QStringLiteral("Set Condition Statements And Totals Here") : QString();
}

// The order matters: the page set must exist before pages are filled, and the window layout before
// buildButtons adds its row to it. Controls may be built ahead of the controller because they name
// it only in command texts such as thisform.oxForm1.OKBtnClick(). openWindow comes last, when
// controls, controller and first page are in place, and receives the parameters.
ScriptForm::ScriptForm(const QVariantList &params)
{
    setObjectName(QStringLiteral("scriptForm"));
    setProperty("formName", QStringLiteral("scriptForm"));
    setWindowTitle(QStringLiteral("Define script for field....."));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildPageSet(ScriptLayout::finallyPage), 1);
    for (int page = 1; page <= ScriptLayout::finallyPage; ++page) {
        // Range captions carry the \< access key mark before the digit and so go through
        // qtCaption; "Finally" has no mark and is used as it is.
        pageFrame()->setCaption(pageFrame()->page(page), page == ScriptLayout::finallyPage
                                                             ? QStringLiteral("Finally")
                                                             : qtCaption(QStringLiteral("Range \\<%1").arg(page)));
        if (page == ScriptLayout::finallyPage)
            buildFinallyPage();
        else
            buildRangePage(page);
    }
    buildButtons();
    controller_ = new oxscript(this);
    connect(pageFrame(), &oxpageframe::activePageChanged, this, &ScriptForm::pageActivated);
    pageFrame()->setActivePage(1);
    // Called directly as well, so the state of the Validate Range button does not depend on
    // setActivePage reporting a change to page 1.
    pageActivated(1);

    oxform::openWindow(this, params);
}

ScriptForm::~ScriptForm() = default;

// The key travels as the single element of the parameter list that the constructor hands to
// openWindow.
ScriptForm *ScriptForm::open(const QString &scriptKey)
{
    auto *form = new ScriptForm({scriptKey});
    DialogWindow::show(form);
    return form;
}

// The command's key is passed to open unchanged, and success is reported once the window has been
// made; what the user later does in the dialog does not alter that result.
void ScriptForm::install()
{
    CommandRunner::registerWindow(QStringLiteral("script"), [](const QString &key) {
        open(key);
        return CommandResult::success();
    });
}

// Grid rows: 0 holds the enabling box, 1 a heading, 2 and 3 the limits, 4 a heading, 5 to 7 the
// actions. Object names repeat on every range page, so a control is identified by its page's list
// together with its name, not by name alone. Labels are appended last, so the list order differs
// from the order on screen.
void ScriptForm::buildRangePage(int page)
{
    QWidget *container = pageFrame()->page(page);
    auto *grid = new QGridLayout(container);
    grid->setHorizontalSpacing(8);
    QList<oxbase *> &controls = controlsOf(page);

    auto *enabled = make<ccheckbox>(container, QStringLiteral("rangeEnabledCheckBox"),
                                    QStringLiteral("Enable and disable this range"), true);
    setLabel(enabled, QStringLiteral(" Range %1").arg(page));
    enabled->box()->setText(QStringLiteral("Enable/Disable"));
    enabled->setProperty("myType", QStringLiteral("C"));
    enabled->setProperty("myDefault", QStringLiteral("T"));
    enabled->setProperty("hasDefault", true);
    // The page number is written into the command text, since all range pages share one
    // controller: page 3 gets rangeEnabledIChange("3"), with the number passed as a string.
    enabled->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.rangeEnabledIChange(\"%1\")").arg(page));
    grid->addWidget(enabled, 0, 0, 1, 4);
    controls.append(enabled);

    // Builds one list, spinner and edit box from a common stem: "rangeEnd" yields
    // rangeEndComboBox, rangeEndSpinner and rangeEndEditBox. The edit box is returned so that the
    // caller can set further properties on it.
    const auto limitRow = [&](int row, const char *stem, const char *listHelp, const char *spinHelp,
                              const char *editHelp) {
        const QString s = QString::fromLatin1(stem);
        auto *list = makeList(container, s + QStringLiteral("ComboBox"), QString::fromLatin1(listHelp));
        auto *spin = makeSpinner(container, s + QStringLiteral("Spinner"), QString::fromLatin1(spinHelp));
        auto *edit = makeEditBox(container, s + QStringLiteral("EditBox"), QString::fromLatin1(editHelp));
        grid->addWidget(list, row, 1);
        grid->addWidget(spin, row, 2);
        grid->addWidget(edit, row, 3);
        controls << list << spin << edit;
        return edit;
    };
    ceditbox *lower = limitRow(2, "rangeStart", "Define the starting limit of the range",
                               "Spin the lower limit up or down.....",
                               ".....or enter the lower limit of the range directly.");
    if (page == 1)
        lower->setProperty("myIncDec", QStringLiteral("~!~a~A~ 9"));
    limitRow(3, "rangeEnd", "Define the ending limit of the range", "Spin the upper limit of the range up or down......",
             ".....or enter the upper limit of the range directly");
    const char *const actionHelp[] = {"Choose action one from this list", "Choose action two from this list",
                                      "Choose action three from this list"};
    // Action 1 lands in row 5, beside its number label. The pointer from constData() stays valid
    // only until the call ends, which is enough because limitRow copies the stem into a QString
    // first.
    for (int a = 1; a <= 3; ++a)
        limitRow(4 + a, QStringLiteral("action%1").arg(a).toLatin1().constData(), actionHelp[a - 1],
                 "Spin the operand of this action up or down....", "....or enter the operand directly");

    const auto label = [&](const char *name, const char *caption, const char *help, int row, int column, int span) {
        auto *l = make<clabel>(container, QString::fromLatin1(name), QString::fromLatin1(help), false);
        l->setValue(QString::fromLatin1(caption));
        grid->addWidget(l, row, column, 1, span);
        controls.append(l);
    };
    label("Clabel1", "First define your range", "First define your range", 1, 0, 4);
    label("Clabel3", "Then define your actions",
          "After you have defined the lower and upper limits of the range, define up to three actions", 4, 0, 4);
    label("Clabel2", "1", "Define action one", 5, 0, 1);
    label("Clabel4", "2", "Define action two", 6, 0, 1);
    label("Clabel5", "3", "Define action three", 7, 0, 1);
    // Extra width goes to the edit boxes and extra height to the empty row 8, which keeps the rows
    // together at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
}

// Each condition takes four grid rows: When, And When Not, Add Into and a small gap. Column 0
// holds the condition box, column 1 the three row boxes, the next columns one box per range,
// column 7 the arrow. The ordinal array has three entries, so ScriptLayout::conditionRows may not
// exceed three without extending it.
void ScriptForm::buildFinallyPage()
{
    QWidget *container = pageFrame()->page(ScriptLayout::finallyPage);
    auto *grid = new QGridLayout(container);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    QList<oxbase *> &controls = controlsOf(ScriptLayout::finallyPage);
    const char *const ordinal[] = {"1", "2", "3"};

    for (int row = 1; row <= ScriptLayout::conditionRows; ++row) {
        const bool first = row == 1;
        // Condition 2 starts at row 4, so its And When Not boxes are in row 5, Add Into in row 6
        // and the gap in row 7.
        const int top = (row - 1) * 4;
        // The caption goes to the control's label and the check box's own text is cleared, so it
        // does not appear twice. ticked is only recorded as myDefault; the box itself is not
        // ticked here. Only the first condition, its When and its Add Into default to ticked.
        const auto box = [&](const QString &name, const QString &caption, const QString &help, bool ticked,
                             int gridRow, int column) {
            auto *check = make<FocusMarkCheckBox>(container, name, help, true);
            setLabel(check, caption);
            check->box()->setText(QString());
            check->setProperty("hasDefault", true);
            check->setProperty("myDefault", ticked);
            grid->addWidget(check, gridRow, column);
            controls.append(check);
            return check;
        };
        auto *condition = box(ScriptLayout::conditionBox(row), QStringLiteral("Condition %1").arg(row),
                              QStringLiteral("Enable/Disable Selection Bar %1").arg(ordinal[row - 1]), first, top, 0);
        // The row number is part of the method name, so row 2 calls c2checkboxichange(). The
        // controller needs such a method for every condition row; the range boxes and Add Into get
        // no command.
        condition->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.c%1checkboxichange()").arg(row));
        auto *when = box(ScriptLayout::whenBox(row), QStringLiteral("When"),
                         QStringLiteral("When ranges 1 through 5 ARE met AND selected here...."), first, top, 1);
        when->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.c%1whencheckboxichange()").arg(row));
        // Range 1 goes to column 2 and range 5 to column 6. The And When Not loop uses the same
        // columns one row lower, so both boxes of a range stand under each other.
        for (int range = 1; range <= ScriptLayout::rangePages; ++range)
            box(ScriptLayout::whenRangeBox(row, range), QString::number(range),
                QStringLiteral("When range %1 IS met AND selected here....").arg(range), false, top, 1 + range);
        auto *whenNot = box(ScriptLayout::whenNotBox(row), QStringLiteral("And When Not"),
                            QStringLiteral("When ranges 1 through 5 ARE NOT met AND selected here...."), false,
                            top + 1, 1);
        whenNot->setProperty("myIChangeCommand",
                             QStringLiteral("thisform.oxForm1.c%1whennotcheckboxichange()").arg(row));
        for (int range = 1; range <= ScriptLayout::rangePages; ++range)
            box(ScriptLayout::whenNotRangeBox(row, range), QString::number(range),
                QStringLiteral("When range %1 IS NOT met AND selected here....").arg(range), false, top + 1,
                1 + range);
        box(ScriptLayout::addIntoBox(row), QStringLiteral("Add Into"), QStringLiteral("Then add into the total below"),
            first, top + 2, 1);
        grid->setRowMinimumHeight(top + 3, 6);
    }
    // A second loop, so the arrows follow all check boxes in the page's control list. Each sits
    // level with its condition's Add Into box: row 3 gives grid row 10.
    for (int row = 1; row <= ScriptLayout::conditionRows; ++row) {
        auto *arrow = make<cshape>(container, QStringLiteral("Cshape%1").arg(row),
                                   QStringLiteral("Then add into the total below"), false);
        arrow->setPicture(QStringLiteral("downpointingarrow.gif"));
        // A null pixmap after setPicture means no picture was loaded; without the drawn arrow the
        // fixed-size cell would stay blank.
        if (arrow->container()->pixmap().isNull())
            arrow->container()->setPixmap(drawnArrow());
        arrow->setFixedSize(28, 36);
        grid->addWidget(arrow, (row - 1) * 4 + 2, 7, Qt::AlignCenter);
        controls.append(arrow);
    }
    auto *into = make<clabel>(container, QStringLiteral("intoLineLabel"),
                              QStringLiteral("Add the above conditional ranges into the total result here"), false);
    into->setValue(QStringLiteral(" Into Line 901 (City Tax) "));
    QFont bold = into->label()->font();
    bold.setBold(true);
    into->label()->setFont(bold);
    // Directly below the last condition's gap row, for instance row 12 with three conditions, and
    // across columns 0 to 7 so the text is not squeezed into one column.
    grid->addWidget(into, ScriptLayout::conditionRows * 4, 0, 1, 8);
    controls.append(into);
    grid->setColumnStretch(8, 1);
    grid->setRowStretch(ScriptLayout::conditionRows * 4 + 1, 1);
}

// Needs the QVBoxLayout the constructor installs, and must run before anything uses clock_ or
// looks up a button by name. The buttons hold their actions as command texts on the controller.
void ScriptForm::buildButtons()
{
    auto *bar = new QHBoxLayout;
    // The caption is put on the push button itself, so the control's separate label is hidden.
    // addButton registers the button with the dialog, which is how pageActivated can find
    // validatePageBtn by name.
    const auto add = [&](const char *name, const char *caption, const char *help, const char *command) {
        auto *b = new ccmndbtn(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setProperty("hasStorage", false);
        b->setProperty("myHelpText", QString::fromLatin1(help));
        b->setProperty("myKCCommand", QString::fromLatin1(command));
        b->label()->hide();
        b->button()->setText(qtCaption(QString::fromLatin1(caption)));
        bar->addWidget(b);
        addButton(b);
        return b;
    };
    add("OKBtn", "\\<Ok", "Validate the script, accept the changes and close the dialog box",
        "thisform.oxForm1.OKBtnClick()");
    add("cancelBtn", "\\<Cancel", "Cancel the changes and exit the dialog box", "thisform.oxForm1.exitBtnClick(.F.)");
    add("defaultBtn", "\\<Defaults", "Cancel any changes and set all controls to their default condition",
        "thisform.oxForm1.defaultBtnClick()");
    add("validatePageBtn", "\\<Validate Range", "Validate the current page", "thisform.oxForm1.validatePageBtnClick()");
    add("validateFormBtn", "Validate Fo\\<rm", "Validate the entire form", "thisform.oxForm1.validateFormBtnClick()");
    bar->addStretch(1);
    // Built hidden, at the right of the stretch that separates it from the five buttons the user
    // sees from the start.
    add("validationReportBtn", "\\<Page Passes!", "Click To View Any Errors", "thisform.oxForm1.ShowValidationErrors()")
        ->hide();
    // The timer has no visible part, yet it is a widget in the button bar. Its tick runs the
    // controller's counting(), and closeEvent stops it.
    clock_ = new csupertimer(this, clockSource);
    clock_->setObjectName(QStringLiteral("Csupertimer1"));
    clock_->setProperty("hasStorage", false);
    clock_->setProperty("myTicCommand", QStringLiteral("thisform.oxForm1.counting()"));
    clock_->hide();
    bar->addWidget(clock_);
    // The cast is unchecked, so the window's layout must stay a QVBoxLayout. The bar is added
    // after the page set and without stretch, which places it underneath at its own height.
    static_cast<QVBoxLayout *>(layout())->addLayout(bar);
}

void ScriptForm::pageActivated(int page)
{
    // The Finally page has no range to validate.
    if (ccmndbtn *validate = button(QStringLiteral("validatePageBtn")))
        validate->setEnabled(page != ScriptLayout::finallyPage);
}

void ScriptForm::closeEvent(QCloseEvent *event)
{
    // Closing the dialog ends its clock.
    clock_->clock()->stopClock();
    // Nothing here refuses the close; the clock has already been stopped when the base class
    // handles the event.
    QWidget::closeEvent(event);
}

// Covers only the window's own surface; moves over the page frame, its tabs and the pages are
// handled in eventFilter.
void ScriptForm::mouseMoveEvent(QMouseEvent *event)
{
    if (DialogWindow::pointerOnBare(this, event->position().toPoint(), pageList()))
        StatusLine::current()->setText(windowStatusText());
    QWidget::mouseMoveEvent(event);
}

// Writes status texts while watching mouse moves and never consumes an event: each path ends in
// the base class filter, so the watched widgets still receive their moves. The type test must come
// first, because the cast to QMouseEvent is valid only after it.
bool ScriptForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    oxpageframe *frame = pageFrame();
    // Over the tab bar the window's text is set without a bare-surface test, unlike the frame and
    // the pages below.
    if (watched != frame && qobject_cast<QTabBar *>(watched)) {
        StatusLine::current()->setText(windowStatusText());
        return QWidget::eventFilter(watched, event);
    }
    if (watched == frame) {
        if (DialogWindow::pointerOnBare(frame, pos, pageList()))
            StatusLine::current()->setText(windowStatusText());
        return QWidget::eventFilter(watched, event);
    }
    // The page is found by comparing pointers, so a watched object that is no page changes
    // nothing. The text is set only over bare page surface.
    for (int page = 1; page <= frame->pageCount(); ++page)
        if (watched == frame->page(page) && DialogWindow::pointerOnBare(frame->page(page), pos))
            StatusLine::current()->setText(pageStatusText(page));
    return QWidget::eventFilter(watched, event);
}

} // namespace karvo::preferences
