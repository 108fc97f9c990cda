// The File commands and the opening of statement windows.
#include "shell/filecommands.h"

#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "shell/filechooser.h"
#include "shell/karvomenus.h"
#include "shell/karvostartup.h"
#include "shell/kvoerrorwindow.h"
#include "shell/mainwindow.h"
#include "shell/notice.h"
#include "shell/shell.h"
#include "shell/statementcontroller.h"
#include "shell/windowcommands.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace karvo {

namespace {
void rebuildWindowPop()
{
    if (KarvoMenus *menus = Shell::instance().menus())
        menus->menuWindowPop();
}

void rebuildFilePop()
{
    if (KarvoMenus *menus = Shell::instance().menus())
        menus->menuFilePop();
}

bool isFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// Whether a chosen or listed file may open as a statement; says why not when it may not. The
// program's own tables (settings, error texts, the key/value template) are not statements: a
// statement window on one would save 300 statement records over it.
bool opensAsStatement(const QString &path)
{
    if (!isFile(path)) {
        kvoError(errors::STATEMENT_FILE_NOT_FOUND);
        return false;
    }
    if (isInProgramTablesFolder(path)) {
        kvoError(errors::PROGRAM_TABLE_NOT_STATEMENT);
        return false;
    }
    return true;
}

// What every opening does first: the patience notice, the window, the new count.
QMdiSubWindow *openCounted(const QString &path)
{
    pleaseBePatient();
    QMdiSubWindow *window = dokarvoform(path);
    recountForms();
    return window;
}

// A window wider or taller than the area is put at its top-left corner (the area scrolls to the
// rest), never with its left part out of reach.
void keepReachable(QMdiSubWindow *window)
{
    const QPoint at = window->pos();
    if (at.x() < 0 || at.y() < 0)
        window->move(std::max(0, at.x()), std::max(0, at.y()));
}

// The window frame's own Close answers Ctrl+W on this desktop too, which would leave File >
// Close's shortcut ambiguous and make it do nothing; the frame keeps its other keys.
void leaveCtrlWToTheMenu(QMdiSubWindow *window)
{
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    if (QMenu *system = window->systemMenu())
        for (QAction *action : system->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(ctrlW) > 0)
                action->setShortcuts(keys);
        }
}
} // namespace

QString blankTemplatePath() { return resolvePath(QStringLiteral("\\Kvoforms\\default.dbf")); }

void recountForms() { globals().numforms = int(Shell::instance().statementWindows().size()); }

QMdiSubWindow *dokarvoform(const QString &path)
{
    Shell &shell = Shell::instance();
    MainWindow *main = shell.mainWindow();
    if (!main)
        return nullptr;
    if (!shell.statementFactory()) {
        main->setStatusText(QStringLiteral("The statement window is not part of this build."));
        return nullptr;
    }
    QWidget *widget = shell.statementFactory()(path);
    if (!widget)
        return nullptr;
    QMdiSubWindow *sub = main->mdiArea()->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    leaveCtrlWToTheMenu(sub);
    Shell::setCaption(sub, widget->windowTitle());
    sub->show();
    keepReachable(sub);
    main->mdiArea()->setActiveSubWindow(sub);
    return sub;
}

void newFile()
{
    const QString path = blankTemplatePath();
    if (!isFile(path)) {
        kvoError(3);
        return;
    }
    QMdiSubWindow *window = openCounted(path);
    assignCaption(window, false);
    rebuildWindowPop();
}

void openFile()
{
    const QString start = globals().currStartDir;
    const QString chosen = getFName(start, true).trimmed();
    if (chosen.isEmpty() || chosen == start)
        return;
    // A name without a folder (no start folder set) lies in the program's folder, not in
    // whatever folder the process happens to run in.
    const QString path = resolvePath(chosen);
    if (!opensAsStatement(path))
        return;
    openAForm(path);
    rebuildFilePop();
}

void openAForm(const QString &path)
{
    if (isInProgramTablesFolder(path)) {
        kvoError(errors::PROGRAM_TABLE_NOT_STATEMENT);
        return;
    }
    QMdiSubWindow *window = openCounted(path);
    globals().formDirty = false;
    addListName(path);
    assignCaption(window, true);
    rebuildWindowPop();
}

void reOpenFile(const QString &entry)
{
    // An entry may be stored relative to the start folder (\Statements\t4.dbf); the list
    // keeps it as stored. A statement whose file has gone opens no empty window (its Save would
    // write one there).
    const QString path = resolvePath(entry);
    if (!opensAsStatement(path))
        return;
    QMdiSubWindow *window = openCounted(path);
    globals().formDirty = false;
    assignCaption(window, true);
    addListName(entry);
    rebuildWindowPop();
    rebuildFilePop();
}

void closeFile()
{
    if (StatementController *c = statementInFront())
        c->exitBtnClick(true);
}

void saveFile()
{
    if (StatementController *c = statementInFront())
        c->saveBtnClick(false);
}

void saveAsFile()
{
    if (StatementController *c = statementInFront())
        c->saveAsBtnClick(true);
}

void printFile(const std::optional<QString> &caption)
{
    Shell &shell = Shell::instance();
    QString statement;
    QMdiSubWindow *window = nullptr;
    if (caption && shell.openWindowCount() > 0 && Shell::isStatementWindow(shell.activeWindow())) {
        statement = *caption;
        window = shell.activeWindow();
    }
    if (auto &open = shell.laterWindows().print)
        open(statement, globals().currReportToPrint, window);
    else
        shell.setStatusText(QStringLiteral("Printing is not part of this build."));
}

void propertiesFile()
{
    Shell &shell = Shell::instance();
    QMdiSubWindow *active = shell.activeWindow();
    if (!Shell::isStatementWindow(active))
        return;
    if (auto &open = shell.laterWindows().formProperties)
        open(Shell::caption(active), active);
    else
        shell.setStatusText(QStringLiteral("The properties dialog is not part of this build."));
}

void applicationExit()
{
    if (KarvoStartup *startup = KarvoStartup::current())
        startup->exitProgram();
}

bool closeStatementWindowsForExit()
{
    KarvoStartup *startup = KarvoStartup::current();
    return startup ? startup->closeStatementWindows() : Shell::instance().statementWindows().isEmpty();
}

namespace {
// A path the main settings table cannot hold would be dropped at exit, leaving the list with a
// hole and a lost entry; it is refused at once instead, and the user told why.
bool storableInRecentFiles(const QString &path)
{
    if (fitsCFG(globals().fName, QStringLiteral("lastFour#1"), path))
        return true;
    const StoreStatus why = storeStatus().status;
    if (why != StoreStatus::ValueTooLong && why != StoreStatus::NotWindows1252)
        return true; // no table to write to (defaults apply): the list lives for this run
    Shell::instance().setStatusText(why == StoreStatus::ValueTooLong
                                        ? QStringLiteral("This file's path is too long for the recent-files list; "
                                                         "the list stays as it was.")
                                        : QStringLiteral("This file's path holds a character the recent-files list "
                                                         "cannot keep; the list stays as it was."));
    return false;
}
} // namespace

void addListName(const QString &path)
{
    if (!storableInRecentFiles(path))
        return;
    auto &list = globals().lastfour;
    int found = -1;
    for (int i = 0; i < 4; ++i)
        if (list[i] == path) {
            found = i;
            break;
        }
    if (found == 0)
        return;
    // Found in place p: places 1..p-1 move down over it; not found: the fourth drops off.
    for (int i = (found < 0 ? 3 : found); i > 0; --i)
        list[i] = list[i - 1];
    list[0] = path;
}

QString getFName(const QString &initialFolder, std::optional<bool> folderChange)
{
    Q_UNUSED(folderChange);
    Shell &shell = Shell::instance();
    QString chosen = shell.fileChooser()->chooseFile(shell.mainWindow(), initialFolder);
    if (!chosen.contains(QLatin1Char('/')) && !chosen.contains(QLatin1Char('\\'))) {
        // A bare name lies in the initial folder; a cancel gives the folder itself.
        if (chosen.isEmpty())
            chosen = initialFolder;
        else if (!initialFolder.isEmpty() && !initialFolder.endsWith(QLatin1Char('/'))
                 && !initialFolder.endsWith(QLatin1Char('\\')))
            chosen = initialFolder + QLatin1Char('/') + chosen;
        else
            chosen = initialFolder + chosen;
    }
    return chosen.trimmed();
}

void printPreviewFile(const std::optional<QString> &source, const std::optional<QString> &origin)
{
    Shell &shell = Shell::instance();
    QString from;
    QString by = QStringLiteral("menu");
    QMdiSubWindow *window = nullptr;
    if (shell.openWindowCount() > 0 && source) {
        from = *source;
        by = origin.value_or(QString());
        if (Shell::isStatementWindow(shell.activeWindow()))
            window = shell.activeWindow();
    }
    loadingPreview();
    if (auto &open = shell.laterWindows().printpreview4)
        open(from, by, window);
    else
        shell.setStatusText(QStringLiteral("The print preview is not part of this build."));
}

} // namespace karvo
