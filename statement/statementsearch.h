// Search in a statement window: the visit list of its edit boxes, page by page in tab order,
// and the walk around it from the box that last had the focus.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::statement {

class KarvoForm;

class StatementSearch {
public:
    explicit StatementSearch(KarvoForm *form) : form_(form) {}

    // No search yet (the opening of the window).
    void reset();
    // A new search with a request ("s", direction, case, text) from the given field.
    void searchInit(const QString &request, const QString &startField);
    // The next hit of the current search.
    void findAgain();

    // Builds the visit list; gives the number of entries. Each entry is the page as four
    // digits, the tab index as four digits, a blank, the control's index on its page, a blank
    // and its name.
    int sortEditableControls();
    const QStringList &workArray() const { return workArray_; }
    // The entry where a walk from an eight-character visit key begins.
    int npControl(const QString &key, bool forwards) const;

    QString searchString() const { return searchString_; }
    bool searchDirection() const { return searchDirection_; }
    bool searchMatchCase() const { return searchMatchCase_; }
    int lastPos() const { return lastPos_; }

private:
    // Walks from searchFromControl; a hit is shown, a full circle without one reported.
    void searchMe();
    void showHit(int entry);

    KarvoForm *form_;
    QStringList workArray_;
    QString searchString_;
    bool searchDirection_ = true;
    bool searchMatchCase_ = true;
    int searchFromControl_ = 0; // entries count from 1; 0 is none
    int searchToControl_ = 0;
    int searchCurrentControl_ = 0;
    int lastPos_ = 0;
    int lastLength_ = 0;
};

} // namespace karvo::statement
