// Start-up, the end of the program and the fatal start-up error.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace karvo {

class MainStatusLine;
class MainWindow;

class KarvoStartup : public QObject {
    Q_OBJECT

public:
    enum class Result {
        Running, // ready for the event loop
        Fatal,   // the fatal start-up text is showing; a key press ends the program
        Ended,   // start-up stopped after an error the user has seen
    };

    explicit KarvoStartup(const QString &version, QObject *parent = nullptr);
    ~KarvoStartup() override;

    // The start-up that runs now, if any.
    static KarvoStartup *current();

    // Runs start-up up to the event loop. An unexpected failure on the way (a C++ exception) is
    // the fatal start-up error.
    Result start();
    MainWindow *mainWindow() const { return mainWindow_; }
    bool isFatal() const { return fatal_; }
    bool hasEnded() const { return ended_; }
    QString fatalText() const { return fatalText_; }

    // File > Exit and the update's last action: every statement window is asked to close first;
    // when one stays open the program goes on and the answer is false.
    bool exitProgram();
    // The close box and the session's end take the same road.
    bool closeRequested();

    // The fatal start-up text for an error.
    static QString fatalMessage(int number, const QString &message, int line, const QString &program);

    // Sends every statement window a close request; false when one stays open.
    bool closeStatementWindows();

private:
    Result startSteps();
    void writeBack();
    void quitit();
    void myError(int number, const QString &message, int line, const QString &program);

    bool connectServices();
    bool settingsUnreadable() const;
    void placeMainWindow();
    void restoreSavedSettings();
    void readRecentFiles();
    bool restoreSavedScripts();
    void settlePrintDriver();
    void settleStartFolders();

    QString version_;
    MainWindow *mainWindow_ = nullptr;
    bool fatal_ = false;
    bool ended_ = false;
    bool written_ = false;
    QString fatalText_;
    std::unique_ptr<MainStatusLine> statusLine_;
};

// The body of main: start-up, the one event loop and the end.
int runKarvo(int argc, char **argv, const char *version);

} // namespace karvo
