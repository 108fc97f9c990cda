// The spinner matrix of the preferences dialog: one entry per percentage spinner telling its page
// and its place among the page's controls, and the name rule that pairs a borrower-column
// spinner with its seller-column partner. No widgets: the dialog looks the controls up itself.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace karvo::preferences {

class SpinnerMatrix {
public:
    struct Place {
        int page = 0;     // the page object's number (Page1 -> 1)
        int position = 0; // 1-based place among the page's controls
    };

    // "LINE701BORROWERSPINNER" + " " + the position ten wide, right-aligned + "-" + the page.
    static QString entry(const QString &name, int position, int page);
    // The page and position an entry names: the number after its first blank, the number
    // after its minus sign.
    static Place placeOf(const QString &entry);
    // The partner's upper-cased name: "line701borrowerspinner" -> "LINE701SELLERSPINNER",
    // "line1203deedsellerspinner" -> "LINE1203DEEDBORROWERSPINNER".
    static QString partnerName(const QString &name);

    void clear() { entries_.clear(); }
    void add(const QString &name, int position, int page) { entries_.append(entry(name, position, page)); }
    const QStringList &entries() const { return entries_; }
    // The last entry that contains the upper-cased name; none for an unknown or blank name.
    std::optional<Place> find(const QString &name) const;

private:
    QStringList entries_;
};

} // namespace karvo::preferences
