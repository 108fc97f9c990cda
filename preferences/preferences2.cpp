// The preferences dialog's window: its pages are built from the row tables; its behaviour is
// the controller's.
#include "preferences/preferences2.h"

#include "preferences/accesskey.h"
#include "preferences/autocalcrows.h"
#include "preferences/controlmaker.h"
#include "preferences/dialogwindow.h"
#include "preferences/oxpref2.h"

#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ccombotype1.h"
#include "framework/ccspinner.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/coptiongroup.h"
#include "framework/objecttree.h"
#include "framework/oxpageframe.h"
#include "framework/oxpageset.h"
#include "framework/statusline.h"
#include "core/globals.h"
#include "printing/oxprinters.h"
#include "shell/shell.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <tuple>

namespace karvo::preferences {

namespace {

// Builds the preferences window: five tabbed pages of controls, a scroller around them and the
// button bar below. Each page builder places its controls in a grid and appends them to
// controlsOf, where lookups by name find them. Controls carry their commands as text properties
// that call methods of oxForm1, so the settings logic stays out of the window. The constructor
// needs the page set first and the controller last. Mouse moves over the tabs and bare areas set
// the status line.
QString text(const char *s) { return QString::fromUtf8(s); }

// Page objects in their tab order, with their captions.
struct PageInfo {
    // The number in the page's name, such as 5 for Page5, and not its tab position: object 5
    // stands second.
    int object;
    const char *caption;
    const char *status;
};
// The constructor reads this table by tab order, so moving a row moves its tab; the page contents
// follow object, not the position.
constexpr PageInfo pageInfos[] = {
    {1, "\\<Auto Calc (Pg 1)", "Change Automatic Calculation Preferences"},
    {5, "Auto Calc (Pg 2)", ""},
    {3, "Auto Calc (\\<Tax Rules)", "Change Regional Tax Rule Scripts"},
    {2, "\\<Karvo Form", "Change Karvo Form Default Values"},
    {4, "P\\<rinting", "Change Karvo Global Printing Preferences"},
};

// A caption's access key ("\<" in front of it) on a label that names its field; what Alt and
// the key then do is the framework's access-key rule.
void setAccessCaption(QLabel *label, const QString &caption, QWidget *target)
{
    label->setText(qtCaption(caption));
    label->setBuddy(target);
}

// The marker is removed here, so a caption that needs an access key must be set again with
// setAccessCaption afterwards, as the printing page does.
clabel *makeLabel(QWidget *container, const QString &name, const QString &caption, const QString &help)
{
    auto *label = makeControl<clabel>(container, name, help, false);
    label->setValue(QString(caption).remove(QStringLiteral("\\<")));
    return label;
}

ccheckbox *makeCheckBox(QWidget *container, const QString &name, const QString &help, bool stored)
{
    auto *box = makeControl<ccheckbox>(container, name, help, stored);
    box->box()->setText(QString());
    setLabelCaption(box, QString());
    return box;
}

ccspinner *makeSpinner(QWidget *container, const QString &name, const QString &help, const QVariant &byDefault)
{
    auto *spin = makeControl<ccspinner>(container, name, help, true);
    setLabelCaption(spin, QString());
    spin->setProperty("hasDefault", true);
    spin->setProperty("myDefault", byDefault);
    // Three digits are enough for 100, the highest percentage.
    spin->spinner()->setProperty("InputMask", QStringLiteral("999"));
    spin->spinner()->setMinimumWidth(70);
    return spin;
}

ceditbox *makeEditBox(QWidget *container, const QString &name, const QString &help, bool stored)
{
    auto *box = makeControl<ceditbox>(container, name, help, stored);
    box->setProperty("hasDefault", false);
    // Fixes the box at one text line plus 12 pixels: a line spacing of 16 gives 28. The vertical
    // size policy is fixed too, so spare grid height does not stretch it.
    box->editWidget()->setFixedHeight(box->editWidget()->fontMetrics().lineSpacing() + 12);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

ccombotype1 *makeList(QWidget *container, const QString &name, const QString &help)
{
    auto *list = makeControl<ccombotype1>(container, name, help, false);
    setLabelCaption(list, QString());
    list->setProperty("hasDefault", false);
    list->combo()->setEditable(false);
    // Keeps room for 28 characters, as the list has no items yet.
    list->combo()->setMinimumContentsLength(28);
    return list;
}

} // namespace

// An unknown page and page 5 both give an empty text, which eventFilter takes as leaving the
// status line as it is.
QString Preferences2::pageStatusText(int pageObject)
{
    for (const PageInfo &info : pageInfos)
        if (info.object == pageObject)
            return text(info.status);
    return QString();
}

Preferences2::Preferences2(const QVariantList &params)
{
    setObjectName(QStringLiteral("Preferences2"));
    setProperty("formName", QStringLiteral("Preferences2"));
    setWindowTitle(QStringLiteral("Preferences"));

    auto *layout = new QVBoxLayout(this);
    // Has to come first, because page, controlsOf and pageFrame work on what it creates.
    pageset_ = buildPageSet(5);
    pageset_->setMouseTracking(true);
    pageset_->installEventFilter(this);
    tabs_ = pageFrame()->findChild<QTabBar *>(QStringLiteral("tabs"));
    // For order 2 the table gives object 5, so Page5 becomes the second tab. page() finds pages by
    // name, so pages already moved do not disturb the later lookups.
    for (int order = 1; order <= 5; ++order) {
        const PageInfo &info = pageInfos[order - 1];
        QWidget *container = page(info.object);
        pageFrame()->setPageOrder(container, order);
        pageFrame()->setCaption(container, qtCaption(text(info.caption)));
    }
    buildAutoCalcPage(1);
    buildKarvoFormPage();
    buildTaxRulesPage();
    buildPrintingPage();
    buildAutoCalcPage(5);
    pageFrame()->setActivePage(1);
    // The window scrolls up and down when the window area is smaller than the pages. The pages
    // are complete by now, so the scroller takes their size at once.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroller"));
    // The page set grows with the window; with the horizontal bar off, sizeHint has to ask for the
    // full width.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setWidget(pageset_);
    layout->addWidget(scroll_, 1);
    // The bar is added to the outer layout after the scroller, so it sits below the pages and does
    // not scroll away.
    buildButtons();

    // The installed printers are listed once, now.
    printers_ = new printing::oxPrinters(this);
    printers_->setObjectName(QStringLiteral("Oxprinters1"));
    ObjectTree::adopt(this, printers_);
    // Created after the controls, the buttons and the printer list, as the controller works on
    // them; opening comes last so that the parameters reach a complete window.
    controller_ = new oxpref2(this);
    oxform::openWindow(this, params);
}

Preferences2::~Preferences2()
{
    // The idle text comes back when the dialog goes.
    StatusLine::current()->setText(globals().mainmessagetext);
}

QSize Preferences2::sizeHint() const
{
    // Room for the whole of the pages; the window area may give less, and the window scrolls.
    const QSize pages = pageset_->sizeHint().expandedTo(pageset_->minimumSizeHint());
    const QMargins m = layout()->contentsMargins();
    // The buttons share one row, so the first one's height stands for all; without buttons the row
    // counts as 0.
    const int bar = buttons().isEmpty() ? 0 : buttons().front()->sizeHint().height();
    // Added whether or not the bar is showing, so that its appearance does not cover part of the
    // pages.
    const int scrollBar = scroll_->verticalScrollBar()->sizeHint().width();
    // Pages of 600 by 400 with a scroll bar 15 wide, buttons 25 high, spacing 6 and margins of 9
    // give 600 + 15 + 18 = 633 by 400 + 25 + 6 + 18 = 449.
    return QSize(pages.width() + scrollBar + m.left() + m.right(),
                 pages.height() + bar + layout()->spacing() + m.top() + m.bottom());
}

Preferences2 *Preferences2::open()
{
    auto *dialog = new Preferences2;
    DialogWindow::show(dialog);
    return dialog;
}

// Hands the shell a function for opening the dialog, so it has to run before the shell uses that
// hook. The pointer that open returns is dropped there.
void Preferences2::install()
{
    Shell::instance().laterWindows().prefrences2 = [] { open(); };
}

QWidget *Preferences2::page(int pageObject) const
{
    return pageFrame()->page(QStringLiteral("Page%1").arg(pageObject));
}

// Serves pages 1 and 5 from one table: rows of the other page are skipped and do not use up a grid
// row.
void Preferences2::buildAutoCalcPage(int pageObject)
{
    QWidget *container = page(pageObject);
    auto *grid = new QGridLayout(container);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    QList<oxbase *> &controls = controlsOf(pageObject);
    // Grid row 0 is kept for the column headers, which are added after the lines.
    int row = 1;
    for (const AutoCalcRow &r : autoCalcRows()) {
        if (r.page != pageObject)
            continue;
        const QString line = text(r.line);
        controls.append(makeLabel(container, text(r.labelName), text(r.labelCaption), text(r.labelHelp)));
        grid->addWidget(controls.back(), row, 0);

        auto *enabled = makeCheckBox(container, text(r.enabledName), QString(), true);
        // The state is kept as text, so the default is "T" and not a bool as for the check boxes
        // of the other pages.
        enabled->setProperty("myType", QStringLiteral("C"));
        enabled->setProperty("hasDefault", true);
        enabled->setProperty("myDefault", QStringLiteral("T"));
        // One command without arguments serves every row, so switchForEnabled has to find out the
        // states itself.
        enabled->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.switchForEnabled()"));
        controls.append(enabled);
        grid->addWidget(enabled, row, 1, Qt::AlignHCenter);

        const bool commission = line == QLatin1String("700");
        const QString borrowerHelp = commission ? QStringLiteral("Percentage of commission to Line 701")
                                                : QStringLiteral("Line %1 Borrower Spinner (0 to 100 percent)").arg(line);
        const QString sellerHelp = commission ? QStringLiteral("Percentage of commission to Line 702")
                                              : QStringLiteral("Line %1 Seller Spinner (0 to 100 percent)").arg(line);
        const std::tuple<const char *, QString, int, const char *> spinners[] = {
            {r.borrowerName, borrowerHelp, r.borrowerDefault, " Line 701"},
            {r.sellerName, sellerHelp, r.sellerDefault, " Line 702"},
        };
        int column = 2;
        for (const auto &[name, help, byDefault, commissionLabel] : spinners) {
            auto *spin = makeSpinner(container, text(name), help, byDefault);
            if (commission)
                setLabelCaption(spin, text(commissionLabel));
            // The spinner passes its own name in lower case, so ABCspin would arrive as abcspin;
            // calcSpinnerMatrix has to match names in that form.
            spin->setProperty("myIChangeCommand",
                              QStringLiteral("thisform.oxForm1.calcSpinnerMatrix(\"%1\")").arg(text(name).toLower()));
            controls.append(spin);
            grid->addWidget(spin, row, column++);
        }

        // A row without a script name leaves column 4 empty; one with a name but no key gets a
        // button without a command.
        if (r.scriptName) {
            auto *script = makeControl<ccmndbtn>(container, text(r.scriptName),
                                                 QStringLiteral("Line %1 Script Builder").arg(line), false);
            setLabelCaption(script, QString());
            script->button()->setText(QStringLiteral("Script"));
            if (r.scriptKey)
                script->setProperty("myKCCommand", QStringLiteral("do form script with \"%1\"").arg(text(r.scriptKey)));
            controls.append(script);
            grid->addWidget(script, row, 4);
        }
        ++row;
        // The option group takes a grid row of its own below the line and spans columns 0 to 3. If
        // the line is in row 6, row is already 7, the group goes there and the next line starts at
        // 8.
        if (r.hasMethod) {
            auto *method = makeControl<coptiongroup>(
                container, text(methodName),
                QStringLiteral("Split line 1201 as either a percentage (defined below) or according to standard practice."),
                true);
            setLabelCaption(method, QStringLiteral(" Line 1201 - Recording Fees"));
            method->group()->setButtonCount(2);
            method->group()->button(1)->setText(QStringLiteral("Standard"));
            method->group()->button(2)->setText(QStringLiteral("Percentage"));
            if (auto *box = qobject_cast<QBoxLayout *>(method->group()->layout()))
                box->setDirection(QBoxLayout::LeftToRight);
            // 0 leaves both options unchosen until a value is loaded; the default of 1 is
            // Standard, as buttons count from 1.
            method->group()->setValue(0);
            method->setProperty("hasDefault", true);
            method->setProperty("myDefault", 1);
            controls.append(method);
            grid->addWidget(method, row++, 0, 1, 4);
        }
    }
    // The column headers.
    const std::tuple<const char *, const char *, const char *, int> headers[] = {
        {"Clabel1", "                 Field Name", "Field Name", 0},
        {"Clabel2", "Enabled", "Enabled", 1},
        {"Clabel7", "Percentage From Borrower's Funds", "Percentage From Borrower's Funds", 2},
        {"Clabel6", "Percentage From Seller's Funds", "Percentage From Seller's Funds", 3},
        {"Clabel5", "Script", "Open the script builder of a line", 4},
    };
    // Shown on top but appended last, so in pageControls the headers follow the lines.
    for (const auto &[name, caption, help, column] : headers) {
        auto *header = makeLabel(container, text(name), text(caption), text(help));
        header->label()->setWordWrap(true);
        controls.append(header);
        grid->addWidget(header, 0, column, Qt::AlignBottom);
    }
    grid->setColumnStretch(0, 1);
    // row is now the first unused grid row; giving it the spare height keeps the lines together at
    // the top.
    grid->setRowStretch(row, 1);
}

void Preferences2::buildTaxRulesPage()
{
    QWidget *container = page(3);
    auto *grid = new QGridLayout(container);
    grid->setVerticalSpacing(4);
    QList<oxbase *> &controls = controlsOf(3);
    int row = 1;
    // Here each row has a button with a command. The labels are numbered from the grid row, so the
    // first is taxLabel1 and inserting a row renames those after it.
    for (const TaxRuleRow &r : taxRuleRows()) {
        controls.append(makeLabel(container, QStringLiteral("taxLabel%1").arg(row), text(r.labelCaption), text(r.labelHelp)));
        grid->addWidget(controls.back(), row, 0);
        auto *script = makeControl<ccmndbtn>(container, text(r.buttonName), text(r.buttonHelp), false);
        setLabelCaption(script, QString());
        script->button()->setText(QStringLiteral("Script"));
        // The key becomes the script dialog's first parameter, which oxscript::formInit uses to
        // look up the base name of the script.
        script->setProperty("myKCCommand", QStringLiteral("do form script with \"%1\"").arg(text(r.scriptKey)));
        controls.append(script);
        grid->addWidget(script, row, 1);
        ++row;
    }
    controls.append(makeLabel(container, QStringLiteral("Clabel2"), QStringLiteral("                 Field Name"),
                              QStringLiteral("Select the fields below to change it's tax rules")));
    grid->addWidget(controls.back(), 0, 0);
    controls.append(makeLabel(container, QStringLiteral("Clabel5"), QStringLiteral("Script"),
                              QStringLiteral("Click one of the buttons below to start the the script engine to change "
                                             "a line's tax rules")));
    grid->addWidget(controls.back(), 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(row, 1);
}

void Preferences2::buildKarvoFormPage()
{
    QWidget *container = page(2);
    auto *grid = new QGridLayout(container);
    QList<oxbase *> &controls = controlsOf(2);

    // Unlike the line pages, these controls carry their own captions, so no separate labels are
    // made.
    auto *agent = makeEditBox(container, QStringLiteral("lineH"), QStringLiteral("Change the name of the settlement agent"), true);
    setLabelCaption(agent, QStringLiteral("H-Agent"));
    auto *place = makeEditBox(container, QStringLiteral("lineHPlace"), QStringLiteral("Place Of Settlement"), true);
    setLabelCaption(place, QStringLiteral("    Place"));
    auto *today = makeControl<ccheckbox>(container, QStringLiteral("todaysDateCheckbox"),
                                         QStringLiteral("Place today's date on line I when a new form is created."), true);
    setLabelCaption(today, QStringLiteral("Today's Date"));
    today->box()->setText(QStringLiteral("Click for Yes"));
    today->setProperty("hasDefault", true);
    today->setProperty("myDefault", false);
    // Made directly and not with makeSpinner, so the 999 mask is not set and the rate can have its
    // own width.
    auto *rate = makeControl<ccspinner>(container, QStringLiteral("line700at"),
                                        QStringLiteral("The actual percentage rate of line 700 at (percentage)"), true);
    setLabelCaption(rate, QStringLiteral("Line 700 at %"));
    rate->setProperty("hasDefault", true);
    rate->setProperty("myDefault", 6);
    rate->spinner()->setMinimumWidth(90);
    controls << agent << place << today << rate;
    // One width for the captions, so the boxes line up.
    int width = 0;
    // The casts here and below are unchecked, so everything added to this page has to be a
    // LabelledControl.
    for (oxbase *c : std::as_const(controls))
        width = std::max(width, static_cast<LabelledControl *>(c)->label()->sizeHint().width());
    // The widest caption is known once the first pass is done. Captions of 60, 45, 80 and 95 all
    // become at least 95 wide.
    for (int i = 0; i < controls.size(); ++i) {
        static_cast<LabelledControl *>(controls[i])->label()->setMinimumWidth(width);
        // The two edit boxes span both columns and take the stretching space; the check box and
        // the rate stay in column 0.
        grid->addWidget(controls[i], i, 0, 1, i < 2 ? 2 : 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(int(controls.size()), 1);
}

void Preferences2::buildPrintingPage()
{
    QWidget *container = page(4);
    auto *grid = new QGridLayout(container);
    grid->setHorizontalSpacing(10);
    QList<oxbase *> &controls = controlsOf(4);
    // Appends as well as places, so calling it before its control puts the label in front of that
    // control in the page order.
    const auto label = [&](const char *name, const char *caption, const char *help, int row) {
        clabel *l = makeLabel(container, text(name), text(caption), text(help));
        controls.append(l);
        grid->addWidget(l, row, 0);
        return l;
    };

    label("reportOptionsLabel", "Report Options", "Select the optional parts of the main report", 0);
    const std::tuple<const char *, const char *, const char *, bool, int> checks[] = {
        {"printMainCheckBox", "Print \\<Main?", "Print the main Karvo report as part of the main report", true, 1},
        {"printAnalysisCheckBox", "Print \\<Analysis", "Print the Analysis report(s) as part of the main report", false, 2},
    };
    for (const auto &[name, caption, help, ticked, column] : checks) {
        auto *box = makeControl<ccheckbox>(container, text(name), text(help), true);
        setLabelCaption(box, QString());
        // An empty caption was just set, so the label is shown explicitly before the text with its
        // access key goes straight onto it.
        box->label()->show();
        setAccessCaption(box->label(), text(caption), box->box());
        box->box()->setText(QStringLiteral("Click for yes"));
        box->setProperty("hasDefault", true);
        box->setProperty("myDefault", ticked);
        controls.append(box);
        grid->addWidget(box, 0, column);
    }

    // Builds a label and its list in one grid row, the list over columns 1 and 2. The list starts
    // empty; the controller puts the printers in.
    const auto list = [&](const char *labelName, const char *caption, const char *name, const char *help,
                          const char *command, int row) {
        clabel *l = label(labelName, caption, help, row);
        auto *combo = makeList(container, text(name), text(help));
        combo->setProperty("myIChangeCommand", text(command));
        controls.append(combo);
        grid->addWidget(combo, row, 1, 1, 2);
        // Runs after both exist, because the label's key needs the combo box as its target.
        setAccessCaption(l->label(), text(caption), combo->combo());
        return combo;
    };
    list("currentPrinterLabel", "\\<Current Printer", "currentPtr", "Select the printer for the report",
         "thisform.oxForm1.currprintercomboboxinteractivechange()", 1);
    list("paperSizeLabel", "\\<Paper Size", "paperSizeComboBox", "Select the size of the output page",
         "thisform.oxForm1.currentPaperSizeComboInteractiveChange()", 2);
    list("Clabel2", "Paper \\<Source", "paperSourceComboBox", "Select the tray used to supply the paper for this report",
         "thisform.oxForm1.currentPaperSourceInteractiveChange()", 3);

    clabel *orientationLabel = label("orientationLabel", "\\<Orientation", "Choose either portrait or landscape mode", 4);
    auto *orientation = makeControl<coptiongroup>(container, QStringLiteral("paperOrientation"),
                                                  QStringLiteral("Choose either portrait or landscape mode"), false);
    setLabelCaption(orientation, QString());
    orientation->group()->setButtonCount(2);
    orientation->group()->button(1)->setText(qtCaption(QStringLiteral("\\<Portrait")));
    orientation->group()->button(2)->setText(qtCaption(QStringLiteral("\\<Landscape")));
    if (auto *box = qobject_cast<QBoxLayout *>(orientation->group()->layout()))
        box->setDirection(QBoxLayout::LeftToRight);
    // No option is chosen until the controller shows the printer's setting; the default of 1 is
    // Portrait.
    orientation->group()->setValue(0);
    orientation->setProperty("hasDefault", true);
    orientation->setProperty("myDefault", 1);
    orientation->setProperty("myIChangeCommand", QStringLiteral("thisform.oxForm1.currentPageOrientationInteractiveChange()"));
    // The caption's key takes the focus to the chosen option; it chooses nothing itself.
    setAccessCaption(orientationLabel->label(), QStringLiteral("\\<Orientation"), orientation->group());
    controls.append(orientation);
    grid->addWidget(orientation, 4, 1, 1, 2);

    clabel *generatorLabel = label("ReportGeneratorLabel", "\\<Generator Path", "The program that prints the reports", 5);
    auto *path = makeEditBox(container, QStringLiteral("reportGenPath"),
                             QStringLiteral("Select the path and name of the Report Generator"), false);
    setLabelCaption(path, QString());
    controls.append(path);
    grid->addWidget(path, 5, 1);
    setAccessCaption(generatorLabel->label(), QStringLiteral("\\<Generator Path"), path->editWidget());
    auto *browse = makeControl<ccmndbtn>(container, QStringLiteral("browseBtn"),
                                         QStringLiteral("Browse your computer to find the report generator"), false);
    setLabelCaption(browse, QString());
    browse->button()->setText(QStringLiteral(". . ."));
    browse->button()->setToolTip(QStringLiteral("Browse For Report Printer Driver"));
    browse->setProperty("myKCCommand", QStringLiteral("thisform.oxForm1.browseBtnClick()"));
    controls.append(browse);
    grid->addWidget(browse, 5, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
}

void Preferences2::buildButtons()
{
    auto *bar = new QHBoxLayout;
    // This stretch and the one at the end keep the buttons in the middle of the bar.
    bar->addStretch(1);
    const auto add = [&](const char *name, const char *caption, const char *help, const char *command) {
        // The parent is the window and not a page, which keeps the buttons out of the page lists;
        // addButton makes them known to button() and sizeHint.
        auto *b = makeControl<ccmndbtn>(this, text(name), text(help), false);
        setLabelCaption(b, QString());
        b->button()->setText(qtCaption(text(caption)));
        b->setProperty("myKCCommand", text(command));
        bar->addWidget(b);
        addButton(b);
    };
    add("OKBtn", "\\<Ok", "Accept the changes and close the form", "thisform.oxForm1.OKBtnClick()");
    add("cancelBtn", "\\<Cancel", "Cancel the changes and exit the form", "thisform.oxForm1.cancelBtnClick()");
    add("Ccmndbtn1", "\\<Defaults", "Set all the Prefrences to their default values", "thisform.oxForm1.defaultBtnClick()");
    bar->addStretch(1);
    // The cast relies on the QVBoxLayout the constructor set, so this must not run before it.
    static_cast<QVBoxLayout *>(layout())->addLayout(bar);
}

void Preferences2::mouseMoveEvent(QMouseEvent *event)
{
    // Outside the page set: not over a control, and not over the page set.
    if (DialogWindow::pointerOnBare(this, event->position().toPoint(), pageList() << pageset_))
        StatusLine::current()->setText(windowStatusText());
    QWidget::mouseMoveEvent(event);
}

// Changes the status line but swallows nothing: each path returns the base result, so the widgets
// still get their mouse moves.
bool Preferences2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    // Relative to the watched widget, which is why that widget goes to pointerOnBare with it.
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (watched == tabs_) {
        StatusLine::current()->setText(pageSetStatusText());
        return QWidget::eventFilter(watched, event);
    }
    if (watched == pageset_ || watched == pageFrame()) {
        // The pages are passed as areas to leave out, so a move over a page is left to the loop
        // below.
        if (DialogWindow::pointerOnBare(static_cast<QWidget *>(watched), pos, pageList()))
            StatusLine::current()->setText(pageSetStatusText());
        return QWidget::eventFilter(watched, event);
    }
    for (int n = 1; n <= 5; ++n)
        if (watched == page(n) && DialogWindow::pointerOnBare(page(n), pos)) {
            // Over Auto Calc (Pg 2) the status line keeps its text.
            if (const QString status = pageStatusText(n); !status.isEmpty())
                StatusLine::current()->setText(status);
        }
    return QWidget::eventFilter(watched, event);
}

} // namespace karvo::preferences
