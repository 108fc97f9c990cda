// A small window of form name KarvoForm with a controller that answers like a statement window.
#pragma once

#include "shell/statementcontroller.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace karvo::test {

class TestStatementWindow : public QWidget, public StatementController {
    Q_OBJECT

public:
    enum class Answer { Yes, No, Cancel };

    explicit TestStatementWindow(const QString &path);
    ~TestStatementWindow() override;

    // The answer the next "Save Changes" question gets (Cancel when none is queued).
    static QList<Answer> &answers();
    // Every call the shell made, in order ("exit", "save", "saveAs", "find", "findAgain", "page 3").
    static QStringList &calls();
    static int questionsAsked;

    QString path() const { return path_; }
    bool dirty() const { return dirty_; }
    void setDirty(bool dirty);
    QLineEdit *edit() const { return edit_; }

    void exitBtnClick(bool show) override;
    void saveBtnClick(bool show) override;
    void saveAsBtnClick(bool show) override;
    void findinform() override;
    void findagaininform() override;
    int activePage() const override { return page_; }
    void setActivePage(int page) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The save question; false when the window must stay open.
    bool mayClose();

    QString path_;
    bool dirty_ = false;
    bool confirmed_ = false;
    int page_ = 1;
    QLineEdit *edit_;
};

} // namespace karvo::test
