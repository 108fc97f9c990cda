// The search of a statement window, free of widgets: the visit list of the searchable boxes in
// page and tab order, a new search from the box that last had the focus, Find Again from the
// last hit, and the walk around the pages. The window hands in its boxes' texts at each call
// and shows the hit it gets back (turns the page, focuses the box, selects the text).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace karvo::stmtmodel {

// One searchable box of the window.
struct SearchField {
    QString name;
    int page = 0;         // 1 to 13
    int tabIndex = 0;     // tab index within its page
    int controlIndex = 0; // position in its page's control order, from 1
    QString text;         // the box's value text
};

// The parts of a search request ("s", direction digit, "T"/"F", text).
struct SearchRequest {
    bool forwards = true;
    bool matchCase = false;
    QString text; // trimmed

    // Characters 2 and 3 and the rest; the first character is not looked at.
    static SearchRequest parse(const QString &request);
};

// The failures of a search; the window shows the numbered error of the same name.
// NO_FURTHER_HITS: Find Again came round without another hit after the last one.
enum class SearchError { None, NO_SEARCH_TERM, UNSEARCHABLE_FORM, SEARCH_TERM_NOT_FOUND, MUST_START_SEARCH, NO_FURTHER_HITS };

struct SearchHit {
    QString field;
    int page = 0;
    int controlIndex = 0;
    int fieldIndex = -1; // index into the fields handed in
    int position = 0;    // 1 for the first character
    int length = 0;
    // Where the selection goes: start (0-based) and length.
    int selStart() const { return position - 1; }
};

struct SearchResult {
    SearchError error = SearchError::None;
    std::optional<SearchHit> hit;
    bool found() const { return hit.has_value(); }
};

class StatementSearch {
public:
    // New search with the request text, starting at the box named startField on activePage.
    SearchResult findinform(const QString &request, const QList<SearchField> &fields, int activePage,
                            const QString &startField);
    // The next hit of the current search.
    SearchResult findagaininform(const QList<SearchField> &fields);

    // The visit list: "PPPPTTTT i name" per box, sorted as text.
    static QStringList sortEditableControls(const QList<SearchField> &fields);
    // The 1-based list entry where a walk from the eight-character key begins.
    static int npControl(const QStringList &visitList, const QString &key, bool forwards);
    // Position (1-based) of the first occurrence of needle beginning after position after, or 0.
    static int searchIn(const QString &haystack, const QString &needle, bool matchCase, int after);

    QString searchString() const { return searchString_; }
    bool searchDirection() const { return searchDirection_; }
    bool searchMatchCase() const { return searchMatchCase_; }
    int searchFromControl() const { return searchFromControl_; }
    int searchToControl() const { return searchToControl_; }
    int searchCurrentControl() const { return searchCurrentControl_; }
    int lastPos() const { return lastPos_; }
    int lastLength() const { return lastLength_; }

    // Back to the state of a freshly opened window.
    void reset() { *this = StatementSearch(); }

private:
    SearchResult searchMe(const QList<SearchField> &fields);

    QString searchString_;
    bool searchDirection_ = true;
    bool searchMatchCase_ = false;
    int searchFromControl_ = 0;
    int searchToControl_ = 0;
    int searchCurrentControl_ = 0;
    int lastPos_ = 0;
    int lastLength_ = 0;
};

} // namespace karvo::stmtmodel
