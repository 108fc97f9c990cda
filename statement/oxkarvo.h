// The statement window's controller oxForm1: the opening sequence, the operations its hooks
// call (the calculations, the notes, printing, saving), and what the shell and the print
// dialog ask of a statement window.
#pragma once

#include "statement/globalcalcsettings.h"
#include "statement/model/statementmodel.h"
#include "statement/model/statementsearch.h"
#include "statement/statementsaver.h"
#include "statement/statementnotes.h"

#include "framework/oxform.h"
#include "shell/statementcontroller.h"

#include <QHash>
#include <QSet>
#include <QList>
#include <QVariantList>

namespace karvo {
class ceditbox;
}

namespace karvo::statement {

class KarvoForm;

class oxkarvo : public oxform, public StatementController, private StatementSaver::Host {
    Q_OBJECT

public:
    explicit oxkarvo(KarvoForm *form);
    ~oxkarvo() override;

    // The opening sequence; p1 is the statement file's path.
    void formInit(int count, const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4,
                  const QVariant &p5) override;

    // StatementController
    void exitBtnClick(bool show) override;
    void saveBtnClick(bool show) override;
    void saveAsBtnClick(bool show) override;
    void findinform() override;
    void findagaininform() override;
    int activePage() const override;
    void setActivePage(int page) override;
    QString statementFile() const override;
    QString editingTime() const override;
    void printoutStarted(const QString &jobFile) override;
    QList<std::pair<QString, QString>> storedFields() const override { return storedValues(); }

    // The window's close request (its close box): true when the window may close.
    bool closeRequested();

    // The stored value text of the last control of the pages with that name; "" when none.
    QString getField(const QString &name) const;
    void readAsCFG(const QString &file = QString()) override;
    void saveAsCFG(const QString &file = QString()) override;
    bool saveIt(const QString &path) override { return saver_.saveIt(path); }
    bool saveAsFile() override { return saver_.saveAsFile(); }
    bool saveChanges() override { return saver_.saveChanges(); }
    void noteCBtnClick();
    void note2BtnClick();
    void note3BtnClick();
    void printBtnClick();
    void printPreviewBtnClick();
    void setupBeforePreview() {}
    void verifyMyNumber(const QString &name);
    void refreshall();
    // The print preview's jump to a field: the last page holding that name, its last control there.
    void switchMe(const QVariantList &args);
    void setupAfterPreview();
    // The index of the pages' controls by name that the number check and switchMe use.
    void controlnamesinit();

    stmtmodel::StatementModel &model() { return model_; }
    StatementSaver &saver() { return saver_; }
    stmtmodel::StatementSearch &search() { return search_; }

private:
    void registerOperations();
    // Runs a calculation of the model on the controls' current texts and shows what it wrote.
    void calculate(const std::function<void()> &routine);
    void syncToModel();
    void applyFromModel();
    QList<oxbase *> controlsNamed(const QString &name) const;
    oxbase *firstStored(const QString &name) const;
    void showNote(StatementNotes::Note note);
    // The searchable boxes with their texts, for the model's search; and a hit shown on them.
    QList<stmtmodel::SearchField> searchFields() const;
    void showSearchResult(const stmtmodel::SearchResult &result);

    // StatementSaver::Host
    QString caption() const override;
    void setCaption(const QString &caption) override;
    QString clockValue() const override;
    QList<std::pair<QString, QString>> storedValues() const override;
    bool isDirty() const override;
    void setDirty(bool dirty) override;
    QString getFName(const QString &startFolder) override;
    void savingAs(const QString &path) override;

    KarvoForm *form_;
    GlobalCalcSettings settings_;
    stmtmodel::StatementModel model_{&settings_};
    StatementSaver saver_{this};
    stmtmodel::StatementSearch search_;
    bool calculating_ = false;
    // What a calculation reads of the controls: every stored control once, by its key. An edit
    // box is read again only after its text changed (its document says so), the other kinds of
    // control always; the remembered texts of the boxes whose focus hook keeps them.
    struct Bound {
        QString key;
        oxbase *control;
        ceditbox *box; // null for the other kinds of control
        bool remembers;
    };
    QList<Bound> bound_;
    bool allChanged_ = true;
    void bindControls();
    // The controls of every name, page by page in control order.
    mutable QHash<QString, QList<oxbase *>> byName_;
};

} // namespace karvo::statement
