// The search dialog.
#include "shell/searchform.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/coptiongroup.h"
#include "framework/objecttree.h"
#include "framework/statusline.h"
#include "shell/oxsearchform.h"
#include "shell/shell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace karvo {

namespace {

// Builds the modal search dialog and carries a request through it to an answer. SearchForm::run
// creates the dialog, lets begin pass the arguments to oxform::openWindow, blocks in exec until
// the dialog closes, and then reads the answer with result. The answer travels as the dynamic
// properties "myPcount" and "ans" on the dialog, not as a return value of exec. The buttons are
// not connected to the controller here; each carries its operation as text in "myKCCommand".
template <typename Control>
Control *makeControl(QWidget *window, const char *name, const char *help)
{
    auto *control = new Control(window);
    control->setObjectName(QString::fromLatin1(name));
    control->setProperty("hasStorage", false);
    control->setProperty("myHelpText", QString::fromLatin1(help));
    return control;
}

// The hook is plain text, so the compiler does not check it against the methods of oxsearchform:
// renaming one of those means changing the text as well.
ccmndbtn *makeButton(QWidget *window, const char *name, const char *caption, const char *hook, const char *help)
{
    auto *button = makeControl<ccmndbtn>(window, name, help);
    button->setCaption(QString());
    button->button()->setText(QString::fromLatin1(caption));
    button->setProperty("myKCCommand", QString::fromLatin1(hook));
    return button;
}

} // namespace

QString SearchForm::openingStatusText() { return QStringLiteral("Search for text in the main Karvo form"); }

QString SearchForm::windowStatusText()
{
    return QStringLiteral("Search for text within a form or search for the text again");
}

SearchForm::SearchForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("search"));
    setWindowTitle(QStringLiteral("Search For"));
    setModal(true);
    ObjectTree::adopt(nullptr, this);

    // The controller is made before the controls, and the control pointers have no initial values,
    // so its constructor must not use this form's accessors such as searchBox().
    controller_ = new oxsearchform(this);

    label_ = makeControl<clabel>(this, "Clabel1", "Enter the search text");
    label_->label()->setText(QStringLiteral("Enter Search &Text"));

    searchBox_ = makeControl<ceditbox>(this, "searchBox", "Enter the search text");
    searchBox_->setCaption(QString());
    // A buddy makes the label's mnemonic, Alt+T, move the keyboard into the text field.
    label_->label()->setBuddy(searchBox_->editWidget());

    direction_ = makeControl<coptiongroup>(this, "Coptiongroup1", "Search forewards or backwards within the Karvo form");
    direction_->setCaption(QString());
    // The count comes first, since it makes the buttons that the next lines address. They are
    // numbered from 1: 1 is forwards, 2 is backwards.
    direction_->group()->setButtonCount(2);
    // The mnemonic is O; the dialog's letters T, O, B, M, S, A and C must stay distinct, or a key
    // would no longer pick one control.
    direction_->group()->button(1)->setText(QStringLiteral("F&orwards"));
    direction_->group()->button(2)->setText(QStringLiteral("&Backwards"));

    matchCase_ = makeControl<ccheckbox>(this, "Ccheckbox1", "Match the case or perform a matchless search");
    matchCase_->setCaption(QString());
    matchCase_->box()->setText(QStringLiteral("&Match Case"));

    searchBtn_ = makeButton(this, "searchBtn", "&Search", "thisform.oxForm1.searchBtnClick()",
                            "Search for the text from the current point of the Karvo form");
    searchAgainBtn_ = makeButton(this, "searchAgainBtn", "&Again", "thisform.oxForm1.searchAgainBtnClick()",
                                 "Search for the text again");
    cancelBtn_ = makeButton(this, "cancelBtn", "&Cancel", "thisform.oxForm1.cancelBtnClick()", "Cancel the search");
    // Enter in the dialog then works as a press of Search.
    searchBtn_->button()->setDefault(true);

    auto *options = new QHBoxLayout;
    options->addWidget(direction_);
    options->addWidget(matchCase_, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(searchBtn_);
    buttons->addWidget(searchAgainBtn_);
    buttons->addWidget(cancelBtn_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(searchBox_);
    layout->addLayout(options);
    layout->addLayout(buttons);
    // Holds the edit box to the height of one line: a font height of 17 gives 29 pixels.
    searchBox_->editWidget()->setFixedHeight(searchBox_->editWidget()->fontMetrics().height() + 12);
    setMinimumWidth(360);
}

void SearchForm::begin(const QVariantList &arguments)
{
    StatusLine::current()->setText(openingStatusText());
    oxform::openWindow(this, arguments);
}

QString SearchForm::result() const
{
    // A missing "myPcount" converts to 0, so a dialog that never got its parameters also gives the
    // empty text.
    return property("myPcount").toInt() >= 1 ? property("ans").toString() : QString();
}

QString SearchForm::run(const QVariantList &arguments)
{
    // The dialog lives on the stack, so its answer has to be read before this method returns.
    SearchForm dialog(Shell::instance().mainWindow());
    dialog.begin(arguments);
    // Set before exec shows the dialog; Qt keeps the choice and applies it when the window becomes
    // active.
    dialog.searchBox()->editWidget()->setFocus(Qt::OtherFocusReason);
    dialog.exec();
    return dialog.result();
}

void SearchForm::enterEvent(QEnterEvent *event)
{
    // The opening text set by begin lasts until the pointer first enters the dialog; this one then
    // replaces it.
    StatusLine::current()->setText(windowStatusText());
    QDialog::enterEvent(event);
}

// The list has one element even when the request is empty, so an empty request is still passed as
// an argument.
QString runSearchDialog(const QString &request) { return SearchForm::run({request}); }

} // namespace karvo
