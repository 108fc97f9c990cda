// The menu nouns of a statement window: the words its amount boxes' right-click menus put in place of
// an amount. A calculation leaves its boxes alone when one of them holds such a word.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace karvo::stmtmodel {

class MenuNouns
{
public:
    // Reads a key of a menu table; the path is as the rule names it (e.g. "\INIS\MENU001.DBF"),
    // resolved by the caller against the start folder. A missing table or key gives "".
    using TableReader = std::function<QString(const QString &path, const QString &key)>;

    // Collects the nouns of every menu table that the right-click rules name, in the order given
    // (pages in order, controls in page order). Rules that do not begin with "MENU:" are skipped.
    void collect(const QStringList &rightClickRules, const TableReader &readKey);
    void clear();
    // Adds one noun unless an equal one is there already.
    void add(const QString &noun);

    // 0 for a blank text or one that is no noun; else the position (from 1) of the equal noun.
    // Letter case counts; trailing blanks are ignored, leading ones are not.
    int scanForNouns(const QString &text) const;
    bool isNoun(const QString &text) const { return scanForNouns(text) != 0; }

    const QStringList &nouns() const { return m_nouns; }
    const QStringList &pathsRead() const { return m_paths; }

    // A damaged table cannot make the collection run away.
    static constexpr int kMaxEntries = 9999;

private:
    QStringList m_nouns;
    QStringList m_paths;
};

} // namespace karvo::stmtmodel
