// The running shell: its main window, its replaceable services and the window list it acts on.
#pragma once

#include "shell/mainwindow.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

class QMdiSubWindow;
class QWidget;

namespace karvo {

class FileChooser;
class KarvoMenus;
class oxform;
class MainWindow;
class StatementController;

// Opens the windows that later parts of the program supply. An empty slot means the
// window is not part of this build: its menu entry is disabled.
struct LaterWindows {
    std::function<void()> updateKvo;
    std::function<void()> prefrences2;
    // window: the statement window the text names (nullptr when none), so the dialog can act
    // on that window even when another takes the same caption.
    std::function<void(const QString &statement, const QString &report, QMdiSubWindow *window)> print;
    std::function<void(const QString &source, const QString &origin, QMdiSubWindow *window)> printpreview4;
    std::function<void(const QString &caption, QMdiSubWindow *window)> formProperties;
    // The modal search dialog: the request in, the answer out.
    std::function<QString(const QString &request)> search;
    std::function<void()> about;
};

class Shell {
public:
    // Creates a statement window (its widget, which carries form name KarvoForm) on a statement file.
    using StatementFactory = std::function<QWidget *(const QString &path)>;
    using SoundPlayer = std::function<void(const QString &file)>;

    static Shell &instance();

    MainWindow *mainWindow() const { return mainWindow_; }
    void setMainWindow(MainWindow *window);
    KarvoMenus *menus() const;

    FileChooser *fileChooser() const;
    // Not owned; nullptr restores the Qt dialog.
    void setFileChooser(FileChooser *chooser) { fileChooser_ = chooser; }

    const StatementFactory &statementFactory() const { return statementFactory_; }
    void setStatementFactory(StatementFactory factory) { statementFactory_ = std::move(factory); }

    LaterWindows &laterWindows() { return later_; }

    // Plays a sound file through the controller's sound member (or a sound object of its own),
    // without waiting. A player set for tests takes the file instead.
    void playSound(const QString &file, oxform *controller = nullptr) const;
    void setSoundPlayer(SoundPlayer player) { soundPlayer_ = std::move(player); }

    // Shows a blocking message (title, text); tests replace it so nothing waits for a click.
    using BlockingBox = std::function<void(const QString &title, const QString &text)>;
    void showBlockingBox(const QString &title, const QString &text) const;
    void setBlockingBox(BlockingBox box) { blockingBox_ = std::move(box); }

    // Notice and splash intervals are multiplied by this (tests shorten them).
    double intervalScale() const { return intervalScale_; }
    void setIntervalScale(double scale) { intervalScale_ = scale; }
    int scaled(int msecs) const;

    // Windows of the shell outside the window area (notices, splash, error windows); they count
    // as open windows.
    void addOwnWindow(QWidget *window);
    // Shows a dialog of the shell's own over the middle of the main window (of the screen
    // without one), active, with the keyboard on `focus` when one is given.
    void showOwnWindow(QWidget *window, QWidget *focus = nullptr);
    // One of the shell's own windows is closing: if it held the keyboard, the main window takes
    // it back (not every desktop gives it back on its own).
    void takeBackFocus(const QWidget *closing) const;

    // The main window's window list, in its order.
    QList<QMdiSubWindow *> windowList() const;
    QList<QMdiSubWindow *> statementWindows() const;
    // Every open window: the window list and the shell's own windows.
    int openWindowCount() const;
    QMdiSubWindow *activeWindow() const;
    static bool isStatementWindow(const QMdiSubWindow *window);
    static StatementController *controller(const QMdiSubWindow *window);
    static QString caption(const QMdiSubWindow *window);
    static void setCaption(QMdiSubWindow *window, const QString &caption);
    // The sub-window that holds a widget (the widget itself when it is one).
    static QMdiSubWindow *subWindowOf(QWidget *widget);

    // The status line; both are harmless while there is no main window.
    void setStatusText(const QString &text) const;
    QString statusText() const;
    // Paints the status line at once, without a pass of the event loop (progress shown while a
    // long call blocks the program).
    void paintStatusNow() const;

    // While work runs that must not be cut off (an update check or apply), the program refuses
    // to end: File > Exit, the main window's close box and a session end do nothing. Each
    // refuseEnding() needs its allowEnding().
    void refuseEnding() { ++endingRefusals_; }
    void allowEnding() { endingRefusals_ = std::max(0, endingRefusals_ - 1); }
    bool endingRefused() const { return endingRefusals_ > 0; }

    // Drops the main window and every service (tests start afresh).
    void reset();

private:
    Shell();

    QPointer<MainWindow> mainWindow_;
    std::unique_ptr<FileChooser> defaultChooser_;
    FileChooser *fileChooser_ = nullptr;
    StatementFactory statementFactory_;
    LaterWindows later_;
    SoundPlayer soundPlayer_;
    BlockingBox blockingBox_;
    double intervalScale_ = 1.0;
    QList<QPointer<QWidget>> ownWindows_;
    int endingRefusals_ = 0;
};

} // namespace karvo
