// The modal search dialog "search": what to look for in the statement window in front. It is
// opened with the last search request and hands the new one back to its opener.
#pragma once

#include <QDialog>
#include <QVariantList>

namespace karvo {

class ccheckbox;
class ccmndbtn;
class ceditbox;
class clabel;
class coptiongroup;
class oxsearchform;

class SearchForm : public QDialog {
    Q_OBJECT

public:
    explicit SearchForm(QWidget *parent = nullptr);

    // Opens the dialog with the arguments (the last request), waits for it to close and gives
    // the answer; opened without an argument it gives the empty text.
    static QString run(const QVariantList &arguments);

    // The opening steps without waiting: parameters, status line, the controller's formInit.
    void begin(const QVariantList &arguments);
    // The answer the opener receives (ans when opened with at least one argument).
    QString result() const;

    oxsearchform *controller() const { return controller_; }
    clabel *searchLabel() const { return label_; }
    ceditbox *searchBox() const { return searchBox_; }
    coptiongroup *direction() const { return direction_; }
    ccheckbox *matchCase() const { return matchCase_; }
    ccmndbtn *searchBtn() const { return searchBtn_; }
    ccmndbtn *searchAgainBtn() const { return searchAgainBtn_; }
    ccmndbtn *cancelBtn() const { return cancelBtn_; }

    static QString openingStatusText();
    static QString windowStatusText();

protected:
    void enterEvent(QEnterEvent *event) override;

private:
    oxsearchform *controller_;
    clabel *label_;
    ceditbox *searchBox_;
    coptiongroup *direction_;
    ccheckbox *matchCase_;
    ccmndbtn *searchBtn_;
    ccmndbtn *searchAgainBtn_;
    ccmndbtn *cancelBtn_;
};

// Edit > Find's dialog: the last request in, the new request out ("" for Cancel).
QString runSearchDialog(const QString &request);

} // namespace karvo
