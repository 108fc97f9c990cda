// The menu bar: six pads, five popups, their entries and the rules that disable them.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace karvo {

class KarvoMenus : public QObject {
    Q_OBJECT

public:
    using Rule = std::function<bool()>;
    using Command = std::function<void()>;

    explicit KarvoMenus(QMenuBar *bar, QObject *parent = nullptr);

    void createMenu();
    void createMenuPops();
    void menuFilePop();
    void menuEditPop();
    void menuSectionPop();
    void menuWindowPop();
    void menuHelpPop();

    QMenu *filePop() const { return filePop_; }
    QMenu *editPop() const { return editPop_; }
    QMenu *sectionPop() const { return sectionPop_; }
    QMenu *windowPop() const { return windowPop_; }
    QMenu *helpPop() const { return helpPop_; }
    QAction *updatePad() const { return updatePad_; }

    // Evaluates the disabling rules of a popup's entries, as when it opens.
    void evaluate(QMenu *popup);
    // The entry of a popup by its caption without access-key marks ("Save As", "1   /x.dbf").
    static QAction *entry(QMenu *popup, const QString &caption);
    // An entry's caption as the user reads it (access-key marks removed).
    static QString plainCaption(const QAction *action);

private:
    struct Entry {
        QAction *action;
        Rule disabled;
    };

    QAction *addEntry(QMenu *popup, const QString &caption, const QString &status, const QString &shortcut,
                      const QString &shortcutText, Rule disabled, Command command);
    void clear(QMenu *popup);
    QMenu *makePad(const QString &caption, const QString &name);

    QMenuBar *bar_;
    QMenu *filePop_ = nullptr;
    QMenu *editPop_ = nullptr;
    QMenu *sectionPop_ = nullptr;
    QMenu *windowPop_ = nullptr;
    QMenu *helpPop_ = nullptr;
    QAction *updatePad_ = nullptr;
    QList<Entry> entries_;
};

} // namespace karvo
