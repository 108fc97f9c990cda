// The window controller base: generic load, save and reset of a window's stored controls, the
// default file handling of a window that edits one key/value table, and the number scanner.
#pragma once

#include "framework/chapteraccess.h"
#include "framework/getfname.h"
#include "framework/memorecords.h"
#include "framework/oxbase.h"
#include "framework/simplerecords.h"

#include <QVariantList>
#include <functional>

namespace karvo {

class sounds;

class oxform : public oxbase {
    Q_OBJECT
    Q_PROPERTY(bool searchMatchCase MEMBER m_searchMatchCase)
    Q_PROPERTY(bool searchDirection MEMBER m_searchDirection)
    Q_PROPERTY(QString lastUsed MEMBER m_lastUsed)
    Q_PROPERTY(QString lastDir MEMBER m_lastDir)
    Q_PROPERTY(QString CFGDir MEMBER m_CFGDir)
    Q_PROPERTY(bool forceCFGDir MEMBER m_forceCFGDir)
    Q_PROPERTY(bool allowDirChange MEMBER m_allowDirChange)
    Q_PROPERTY(QString baseCaption MEMBER m_baseCaption)
    Q_PROPERTY(QObject *Sounds READ soundsObject CONSTANT)
    Q_PROPERTY(QObject *Chapteraccess READ Chapteraccess)
    Q_PROPERTY(QObject *Memorecords READ Memorecords)
    Q_PROPERTY(QObject *Simplerecords READ Simplerecords)
    Q_PROPERTY(QObject *Getfname READ Getfname)

public:
    // The file chooser of the file handlers: initial folder and folder-change flag in, a path
    // out (the folder itself when cancelled). The program installs getFName.
    using FileChooser = std::function<QString(const QString &folder, bool allowChange)>;
    static void installFileChooser(FileChooser chooser);

    explicit oxform(QWidget *parent = nullptr);

    sounds *Sounds() const { return sounds_; }
    QObject *soundsObject() const;
    // The sound member opens, plays and closes the file in a row, without waiting.
    void playSound(const QString &file);

    // The record-table, chapter and file-name members, each made the first time it is asked
    // for, so that they cost a window nothing until something uses them.
    chapteraccess *Chapteraccess() const;
    memorecords *Memorecords() const;
    simplerecords *Simplerecords() const;
    getfname *Getfname() const;

    // Stores the opening parameters on the window (myPcount, myP1..myP5, ans) and calls the
    // controller oxForm1's formInit with them.
    static void openWindow(QObject *window, const QVariantList &parameters);

    Q_INVOKABLE virtual void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                                      const QVariant &p4, const QVariant &p5);
    Q_INVOKABLE virtual void readAsCFG(const QString &file = QString());
    Q_INVOKABLE virtual void saveAsCFG(const QString &file = QString());
    Q_INVOKABLE virtual void resetAllDirty();
    Q_INVOKABLE virtual bool saveIt(const QString &name);
    Q_INVOKABLE virtual bool saveAsFile();
    Q_INVOKABLE virtual bool saveChanges();
    Q_INVOKABLE virtual bool verifyForm() { return true; }
    Q_INVOKABLE virtual void newBtnClick(bool show);
    Q_INVOKABLE virtual void openBtnClick(bool show);
    Q_INVOKABLE virtual void saveBtnClick(bool show);
    Q_INVOKABLE virtual void saveAsBtnClick(bool show);
    Q_INVOKABLE virtual void exitBtnClick(bool show);
    Q_INVOKABLE static int verifyNumber(const QVariant &text);
    Q_INVOKABLE static int verifyNumeric(const QVariant &text);

    // The window this controller serves, and its dirty flag.
    QObject *window() const;
    bool windowDirty() const;
    void setWindowDirty(bool dirty);
    // The folder the file dialogs start in.
    QString startFolderOfFiles() const;

protected:
    // Gives each stored top-level control the command "verb"file"key".
    // False when a save did not reach its file for one of them.
    bool sendToStoredControls(const QString &verb, const QString &file);
    void rememberFile(const QString &path, bool withFolder);
    // Creates the table when missing and saves the window into it; false when the window is
    // still changed afterwards. On success the file is remembered (with its folder when asked).
    bool writeFile(const QString &path, bool withFolder);
    void setFileCaption();
    // Loads a chosen file into the window (the open handler's load step).
    virtual void loadFile(const QString &path);

    bool m_searchMatchCase = true;
    bool m_searchDirection = true;
    QString m_lastUsed;
    QString m_lastDir;
    QString m_CFGDir;
    bool m_forceCFGDir = false;
    bool m_allowDirChange = false;
    QString m_baseCaption;

    // Puts the named button handlers (newBtnClick, openBtnClick, saveBtnClick, saveAsBtnClick,
    // exitBtnClick) in reach of the window's command texts: a window registers those its
    // buttons call, and no more.
    void registerButtonHandlers(const QStringList &names);

private:
    sounds *sounds_;
    mutable chapteraccess *chapteraccess_ = nullptr;
    mutable memorecords *memorecords_ = nullptr;
    mutable simplerecords *simplerecords_ = nullptr;
    mutable getfname *getfname_ = nullptr;
};

} // namespace karvo
