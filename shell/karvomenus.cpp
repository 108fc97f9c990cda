// Builds the menu bar and its popups. Disabling rules are evaluated when a popup opens and
// again when an entry's shortcut fires, so an entry never runs while its rule holds.
#include "shell/karvomenus.h"

#include "classes/errorevent.h"
#include "core/globals.h"
#include "shell/editcommands.h"
#include "shell/filecommands.h"
#include "shell/shell.h"
#include "shell/windowcommands.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace karvo {

namespace {
// Fills the menu bar with popups whose entries pair a command with a rule that says when the
// command is disabled. createMenu makes the pads and then fills them. Each menu...Pop method
// empties its popup and builds it afresh, so it can be called again when recent files or open
// windows have changed. addEntry stores the rule in entries_, from which evaluate greys entries
// when a popup opens, and also binds it to the action, which asks it again before the command
// runs. The pads must exist before the popups are filled.
bool noWindow() { return Shell::instance().openWindowCount() == 0; }
// No statement window is open now: the count in numforms follows only when the closing notice
// has gone, and an entry must not stay enabled for a window that is already closed.
bool noForms() { return Shell::instance().statementWindows().isEmpty(); }

// The position is the section's number less one: menuSectionPop hands n to showSection and takes
// text n - 1 for the caption. Reordering these texts would put captions on the wrong sections.
// Ampersands stand single here and are doubled when the caption is made.
const char *const sectionTexts[13] = {
    "Lines B Through I - Transaction Identification",
    "Sections J and K - Summary of Borrower's Transaction and Summary of Seller's Transaction",
    "Lines 200/500 to 209/509 - Amounts paid by or in Behalf of Borrower and Reductions in Amount Due to seller",
    "Lines 210/510 to 220/520 - Adjustments for items unpaid by seller",
    "Lines 300/600 to lines 303/603 and Notes 2 & 3",
    "Line L-Settlement Charges and 700-Total Sales/Broker's Commission",
    "800-Items Payable in Connection with Loan",
    "900-Items Required by Lender to be Paid in Advance",
    "1000-Reserves Deposited with Lender",
    "1100-Title Charges",
    "1200-Government Recording and Transfer Charges",
    "1300-Additional Settlement Charges and 1400-Total Settlement Charges",
    "Certification Items",
};

// A command of a window this build does not have: its entry stays disabled.
bool missing(const auto &slot) { return !slot; }
} // namespace

KarvoMenus::KarvoMenus(QMenuBar *bar, QObject *parent) : QObject(parent), bar_(bar) {}

// The popup belongs to the menu bar, and the order of the calls is the order of the pads. Its
// rules are wired to opening and closing here, so filling the popup again later needs no new
// connections.
QMenu *KarvoMenus::makePad(const QString &caption, const QString &name)
{
    auto *menu = new QMenu(caption, bar_);
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { evaluate(menu); });
    // Shortcuts of disabled actions never fire; the rule is checked again when one does.
    connect(menu, &QMenu::aboutToHide, this, [menu] {
        // Greying lasts just as long as the popup is open. An entry left disabled here would keep
        // its shortcut dead even after its rule had stopped holding.
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                a->setEnabled(true);
    });
    bar_->addMenu(menu);
    return menu;
}

void KarvoMenus::createMenu()
{
    bar_->clear();
    // The stored entries point to actions of the former popups, so they are dropped together with
    // the pads.
    entries_.clear();
    filePop_ = makePad(QStringLiteral("&File"), QStringLiteral("filepop"));
    editPop_ = makePad(QStringLiteral("&Edit"), QStringLiteral("editpop"));
    sectionPop_ = makePad(QStringLiteral("&Section"), QStringLiteral("sectionpop"));
    updatePad_ = bar_->addAction(QStringLiteral("&Update"));
    updatePad_->setObjectName(QStringLiteral("updatepad"));
    // Never disabled: the command is looked up when the pad is chosen.
    connect(updatePad_, &QAction::triggered, this, [this] {
        ErrorEvent::guard(bar_, QStringLiteral("Update"), [] { updateProgram(); });
    });
    windowPop_ = makePad(QStringLiteral("&Window"), QStringLiteral("windowpop"));
    helpPop_ = makePad(QStringLiteral("&Help"), QStringLiteral("helppop"));
    // Comes last, since the fillers work on the popup pointers set just above.
    createMenuPops();
}

// Needs the pads from createMenu. Each filler clears its own popup first, so a second call
// replaces the entries and does not double them.
void KarvoMenus::createMenuPops()
{
    menuFilePop();
    menuEditPop();
    menuSectionPop();
    menuWindowPop();
    menuHelpPop();
}

// Adds one action and records its rule in two places: in entries_ for greying, and in the action's
// own connection for the check at the moment of running. An empty rule means that the entry is not
// disabled by state.
QAction *KarvoMenus::addEntry(QMenu *popup, const QString &caption, const QString &status, const QString &shortcut,
                              const QString &shortcutText, Rule disabled, Command command)
{
    // A tab in the text makes the menu show our own shortcut text ("Ctrl-N", or none).
    QString text = caption;
    // "&New" with "Ctrl-N" becomes "&New", a tab and "Ctrl-N". With F12 and an empty shortcut text
    // the tab still goes in, so the menu shows nothing at the right although the key works.
    if (!shortcut.isEmpty())
        text += QLatin1Char('\t') + shortcutText;
    auto *action = popup->addAction(text);
    action->setStatusTip(status);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    // The menu bar serves the whole program: its keys work also while an error window, a notice
    // or another window of the program has the keyboard (a modal dialog still holds them).
    action->setShortcutContext(Qt::ApplicationShortcut);
    // Calling an empty std::function throws, so a missing rule is replaced by one that answers
    // false. evaluate and the trigger can then call it without a test.
    Rule rule = disabled ? std::move(disabled) : Rule([] { return false; });
    // A command that fails ends with the error event's box; the program goes on.
    connect(action, &QAction::triggered, this, [rule, command = std::move(command), popup, name = QString(caption).remove(QLatin1Char('&'))] {
        // The rule is asked inside the guard too, so a failure in the rule itself is handled like
        // one in the command. The name reported is the caption without ampersands: "Save &As" is
        // reported as "Save As".
        ErrorEvent::guard(popup, name, [&] {
            if (!rule())
                command();
        });
    });
    // Status messages are shown by the main window's status bar through the status tips.
    entries_.append({action, rule});
    return action;
}

// Empties a popup before it is filled again. Other popups' entries stay in entries_.
void KarvoMenus::clear(QMenu *popup)
{
    const auto actions = popup->actions();
    // Must come before popup->clear(), which deletes the actions the popup owns. Entries left
    // behind would hold dangling pointers that evaluate would then use.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry &e) { return actions.contains(e.action); }),
                   entries_.end());
    popup->clear();
}

// entries_ holds the entries of all popups, so those of other popups are passed over. Separators
// have no entry there and are left alone.
void KarvoMenus::evaluate(QMenu *popup)
{
    for (const Entry &e : std::as_const(entries_))
        if (popup->actions().contains(e.action))
            e.action->setEnabled(!e.disabled());
}

// The rules follow the program's state by themselves, but the recent files are a snapshot of
// lastfour. This must be called again for a changed list to show.
void KarvoMenus::menuFilePop()
{
    QMenu *m = filePop_;
    clear(m);
    // The rules keep a reference to this object and look at its slots when they are asked. A
    // window put into its slot afterwards therefore enables its entry without a rebuild, and the
    // object must outlive the entries.
    auto &later = Shell::instance().laterWindows();
    addEntry(m, QStringLiteral("&New"), QStringLiteral("Create a new closing worksheet"), QStringLiteral("Ctrl+N"),
             QStringLiteral("Ctrl-N"), {}, [] { newFile(); });
    addEntry(m, QStringLiteral("&Open"), QStringLiteral("Open an existing closing worksheet"),
             QStringLiteral("Ctrl+O"), QStringLiteral("Ctrl-O"), {}, [] { openFile(); });
    addEntry(m, QStringLiteral("&Close"), QStringLiteral("Close the topmost closing worksheet"),
             QStringLiteral("Ctrl+W"), QStringLiteral("Ctrl-W"), noForms, [] { closeFile(); });
    // Holds when no statement is open or the form has no changes, so both Save and Save As are
    // greyed for an unchanged worksheet.
    auto clean = [] { return noForms() || !globals().formDirty; };
    addEntry(m, QStringLiteral("&Save"), QStringLiteral("Save the topmost closing worksheet"),
             QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl-S"), clean, [] { saveFile(); });
    addEntry(m, QStringLiteral("Save &As"), QStringLiteral("Save the topmost closing worksheet under a new name"),
             QStringLiteral("F12"), QString(), clean, [] { saveAsFile(); });
    m->addSeparator();
    addEntry(m, QStringLiteral("&Print"),
             QStringLiteral("Print the topmost closing worksheet or a file as a report"), QStringLiteral("Ctrl+P"),
             QStringLiteral("Ctrl-P"), [&later] { return missing(later.print); }, [] { printFile(); });
    m->addSeparator();
    addEntry(m, QStringLiteral("Prop&erties"),
             QStringLiteral("See various statistics regarding the topmost closing worksheet"), QString(), QString(),
             [&later] { return noForms() || missing(later.formProperties); }, [] { propertiesFile(); });
    m->addSeparator();
    int k = 0;
    const auto &lastfour = globals().lastfour;
    // Indexes four elements directly, so lastfour must hold at least four; readRecentFiles pads it
    // for that. Blank slots use up no number: with slots 1 and 3 blank, slot 2 is shown as 1 and
    // slot 4 as 2.
    for (int i = 0; i < 4; ++i) {
        const QString path = lastfour[i].trimmed();
        if (path.isEmpty())
            continue;
        ++k;
        // "&&" keeps an ampersand of the path from becoming an access key.
        QString caption = QStringLiteral("&%1   %2").arg(k).arg(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
        addEntry(m, caption, QStringLiteral("Open the closing worksheet named ") + path, QString(), QString(), {},
                 [path] { reOpenFile(path); });
    }
    if (k > 0)
        m->addSeparator();
    addEntry(m, QStringLiteral("E&xit"), QStringLiteral("Exit the application"), QStringLiteral("Ctrl+Q"),
             QStringLiteral("Ctrl-Q"), {}, [] { applicationExit(); });
}

// The clipboard entries ask for an open window of whatever kind the count includes, while the find
// entries need a statement window.
void KarvoMenus::menuEditPop()
{
    QMenu *m = editPop_;
    clear(m);
    auto &later = Shell::instance().laterWindows();
    addEntry(m, QStringLiteral("&Copy"), QStringLiteral("Copy selected text into the Windows clipboard"),
             QStringLiteral("Ctrl+C"), QStringLiteral("Ctrl-C"), noWindow, [] { copyEdit(); });
    addEntry(m, QStringLiteral("C&ut"), QStringLiteral("Cut selected text into the Windows clipboard"),
             QStringLiteral("Ctrl+X"), QStringLiteral("Ctrl-X"), noWindow, [] { cutEdit(); });
    addEntry(m, QStringLiteral("&Paste"), QStringLiteral("Paste text from the Windows clipboard to the cursor"),
             QStringLiteral("Ctrl+V"), QStringLiteral("Ctrl-V"), noWindow, [] { pasteEdit(); });
    addEntry(m, QStringLiteral("Select &All"), QStringLiteral("Select all text within a control or field"),
             QStringLiteral("Ctrl+A"), QStringLiteral("Ctrl-A"), noWindow, [] { selectEdit(); });
    addEntry(m, QStringLiteral("&Kill Selection"),
             QStringLiteral("Kill (delete) the currently selected text or a single character"),
             QStringLiteral("Delete"), QStringLiteral("Delete"), noWindow, [] { killEdit(); });
    m->addSeparator();
    // Disabled only if there is neither a window nor kept undo text. With a window open it stays
    // enabled even when theUndoText is empty.
    addEntry(m, QStringLiteral("&Undo"), QStringLiteral("Undo the previous editing operation"),
             QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl-Z"),
             [] { return noWindow() && globals().theUndoText.isEmpty(); }, [] { undoEdit(); });
    m->addSeparator();
    addEntry(m, QStringLiteral("&Find..."), QStringLiteral("Find text in a Karvo form"), QStringLiteral("Ctrl+F"),
             QStringLiteral("Ctrl-F"), [&later] { return noForms() || missing(later.search); }, [] { findEdit(); });
    addEntry(m, QStringLiteral("F&ind Again"), QStringLiteral("Find the text again"), QStringLiteral("F3"),
             QString(), [] { return globals().theSearchText.trimmed().isEmpty() || noForms(); },
             [] { findAgainEdit(); });
    m->addSeparator();
    // Never disabled: a build without the dialog says so when the entry is chosen.
    addEntry(m, QStringLiteral("P&refrences"), QStringLiteral("Set prefrences for this application"), QString(),
             QString(), {}, [] { prefrencesEdit(); });
}

// The entries carry no rule, so they stay enabled with no statement open, and showSection is
// called in that case too.
void KarvoMenus::menuSectionPop()
{
    QMenu *m = sectionPop_;
    clear(m);
    for (int n = 1; n <= 13; ++n) {
        // n = 1 gives A and n = 13 gives M. The first caption thus starts with "&A - ", which
        // makes the letter the access key.
        const QChar letter(u'A' + (n - 1));
        const QString status = QString::fromUtf8(sectionTexts[n - 1]);
        const QString caption = QStringLiteral("&") + letter + QStringLiteral(" - ") + QString(status).replace(QLatin1Char('&'), QStringLiteral("&&"));
        addEntry(m, caption, status, QString(), QString(), {}, [n] { showSection(n); });
    }
}

// Lists the statement windows open at the time of the call, so it has to run again after one is
// opened, closed or renamed.
void KarvoMenus::menuWindowPop()
{
    QMenu *m = windowPop_;
    clear(m);
    addEntry(m, QStringLiteral("&Close All"), QStringLiteral("Close all open closing statement worksheets"),
             QString(), QString(), noForms, [] { closeAllWindow(); });
    if (globals().numforms <= 0)
        return;
    int c = 0;
    for (QMdiSubWindow *w : Shell::instance().windowList()) {
        if (!Shell::isStatementWindow(w))
            continue;
        // Counts statement windows and not list positions, so other windows leave no gaps in the
        // numbering. The separator waits for the first one found, so no stray line appears when
        // there is none.
        ++c;
        if (c == 1)
            m->addSeparator();
        const QString title = Shell::caption(w);
        // The character of code 48 + c is the access key: the digits 1 to 9, then ":" and on.
        const QChar key(char16_t(48 + c));
        const QString shown = QStringLiteral("&") + QString(key) + QStringLiteral("   ")
            + QString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The entry may outlast its window. The QPointer turns null when the window is destroyed,
        // so selectWindow then receives a null pointer and not a dangling one.
        addEntry(m, shown, QStringLiteral("Bring ") + title + QStringLiteral(" to the focus"), QString(), QString(),
                 {}, [window = QPointer<QMdiSubWindow>(w)] { selectWindow(window.data()); });
    }
}

void KarvoMenus::menuHelpPop()
{
    QMenu *m = helpPop_;
    clear(m);
    auto &later = Shell::instance().laterWindows();
    addEntry(m, QStringLiteral("General &Help"), QStringLiteral("View the main help file for this application"),
             QStringLiteral("F1"), QString(), {}, [] { helpHelp(); });
    m->addSeparator();
    addEntry(m, QStringLiteral("&About KVO"), QStringLiteral("Find out more about this application"), QString(),
             QString(), [&later] { return missing(later.about); }, [] { aboutHelp(); });
}

// Cuts the shortcut text off at the tab, then drops each mark and keeps the character after it.
// "&1   R&&D.dbf" becomes "1   R&D.dbf": the first ampersand yields the 1, the pair yields one
// ampersand. An ampersand at the very end has nothing to mark and stays.
QString KarvoMenus::plainCaption(const QAction *action)
{
    QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    QString plain;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// Returns the first entry whose plain caption matches exactly, including case and inner blanks, or
// null for a null popup or no match. Disabled entries are found as well.
QAction *KarvoMenus::entry(QMenu *popup, const QString &caption)
{
    if (!popup)
        return nullptr;
    for (QAction *a : popup->actions())
        if (!a->isSeparator() && plainCaption(a) == caption)
            return a;
    return nullptr;
}

} // namespace karvo
