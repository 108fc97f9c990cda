// Reads the statement field table and checks that it can drive the pages and the template.
#include "fieldtable.h"

#include "tsvreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <charconv>

namespace karvo::fieldgen {

namespace {

// Reads the fields, the pages and the template's head records in that order, then tests them
// against one another. The loaders refuse what a row shows to be wrong by itself or by its place
// in the file; check() covers the rules between rows and between files. The first failure ends the
// load with its message in *error, and the lists may then be partly filled, so the table is fit
// for use only after load() has returned true. templateRecords() relies on those checks when it
// gives each stored name one record.
constexpr int pageCount = 13;
constexpr int keyWidth = 40;   // theKey of a statement file
constexpr int dataWidth = 254; // theData of a statement file

// The order matters: loadFields picks the values by position, such as v[6] for "stored" and v[14]
// for "tab". A column put in between shifts all the later indexes there.
const QStringList fieldColumns = {
    "page", "name", "class", "caption", "face", "options", "stored", "default", "help", "change",
    "leave", "focus", "rightclick", "click", "tab", "tabstop", "multiline", "row", "place",
    "style"};

// The whole text must be a number: "12" is taken, while "", " 12" and "12a" are refused. For "12a"
// *value has already become 12, so callers must look at the result first.
bool toInt(const QString &text, int *value)
{
    const QByteArray bytes = text.toLatin1();
    const char *end = bytes.constData() + bytes.size();
    auto [ptr, ec] = std::from_chars(bytes.constData(), end, *value);
    return !bytes.isEmpty() && ec == std::errc() && ptr == end;
}

// Only the exact lower-case words count; "Yes" or an empty cell is refused and leaves *value
// alone.
bool toFlag(const QString &text, bool *value)
{
    if (text == u"yes" || text == u"no") {
        *value = text == u"yes";
        return true;
    }
    return false;
}

QString at(const QString &path, int line)
{
    return path + ":" + QString::number(line) + ": ";
}

} // namespace

bool FieldTable::load(const QString &fieldsPath, const QString &pagesPath,
                      const QString &templatePath, QString *error)
{
    // Emptied first, so that a second load does not add to the rows of an earlier one.
    fields_.clear();
    pages_.clear();
    head_.clear();
    // Kept because check() runs after the files are read and still names them in its messages.
    fieldsPath_ = fieldsPath;
    pagesPath_ = pagesPath;
    templatePath_ = templatePath;
    return loadFields(fieldsPath, error) && loadPages(pagesPath, error)
        && loadHead(templatePath, error) && check(error);
}

bool FieldTable::loadFields(const QString &path, QString *error)
{
    QList<TsvRow> rows;
    if (!readTsv(path, fieldColumns, &rows, error))
        return false;
    static const QSet<QString> classes = {"clabel", "ceditbox", "coptiongroup", "ccmndbtn",
                                          "ccheckbox"};
    static const QRegularExpression identifier("^[A-Za-z][A-Za-z0-9_]*$");
    int lastPage = 0, index = 0;
    for (const TsvRow &tsv : rows) {
        const QStringList &v = tsv.values;
        const QString where = at(path, tsv.line);
        FieldRow f;
        f.line = tsv.line;
        bool ok = toInt(v[0], &f.page) && toFlag(v[6], &f.stored) && toInt(v[14], &f.tab)
            && toFlag(v[15], &f.tabStop) && toFlag(v[16], &f.multiLine) && toInt(v[17], &f.row);
        if (!ok) {
            *error = where + "a number or yes/no column holds something else";
            return false;
        }
        // Rows of one page must stand together, because the index below restarts whenever the page
        // changes; a page that came back later would give its indexes out twice.
        if (f.page < 1 || f.page > pageCount || f.page < lastPage) {
            *error = where + "pages run from 1 to 13 in order";
            return false;
        }
        // Rows on pages 1, 1, 2 get the indexes 1, 2, 1. Starting lastPage at 0 makes the first
        // row begin a page.
        index = f.page == lastPage ? index + 1 : 1;
        lastPage = f.page;
        f.index = index;
        f.name = v[1];
        f.className = v[2];
        f.caption = v[3];
        f.face = v[4];
        f.options = v[5];
        f.defaultValue = v[7];
        f.help = v[8];
        f.change = v[9];
        f.leave = v[10];
        f.focus = v[11];
        f.rightClick = v[12];
        f.click = v[13];
        f.place = v[18];
        f.style = v[19];
        // The name of a stored field is also its key in the statement file, hence the width limit.
        if (!identifier.match(f.name).hasMatch() || f.name.size() > keyWidth) {
            *error = where + "\"" + f.name + "\" is not a control name";
            return false;
        }
        if (!classes.contains(f.className)) {
            *error = where + "unknown class \"" + f.className + "\"";
            return false;
        }
        fields_.append(f);
    }
    return true;
}

bool FieldTable::loadPages(const QString &path, QString *error)
{
    QList<TsvRow> rows;
    if (!readTsv(path, {"page", "tooltip", "first", "status"}, &rows, error))
        return false;
    for (const TsvRow &tsv : rows) {
        PageRow p;
        // A row's page must equal its position, so pages_.at(page - 1) in check() finds the right
        // one.
        if (!toInt(tsv.values[0], &p.page) || p.page != pages_.size() + 1) {
            *error = at(path, tsv.line) + "pages run from 1 to 13 in order";
            return false;
        }
        p.tooltip = tsv.values[1];
        p.firstField = tsv.values[2];
        p.statusText = tsv.values[3];
        pages_.append(p);
    }
    // Catches a short file and also a fourteenth row, which the loop would accept.
    if (pages_.size() != pageCount) {
        *error = path + ": " + QString::number(pages_.size()) + " pages instead of 13";
        return false;
    }
    return true;
}

bool FieldTable::loadHead(const QString &path, QString *error)
{
    QList<TsvRow> rows;
    if (!readTsv(path, {"key", "value"}, &rows, error))
        return false;
    for (const TsvRow &tsv : rows)
        head_.append({tsv.values[0], tsv.values[1]});
    return true;
}

bool FieldTable::check(QString *error) const
{
    // Holds the first stored row of each name. The pointers stay good because fields_ is not
    // changed during the check.
    QHash<QString, const FieldRow *> storedByName;
    QHash<int, QSet<QString>> namesByPage;
    QHash<int, QSet<int>> tabsByPage;
    QHash<int, QSet<QPair<int, QString>>> cellsByPage;
    static const QSet<QString> styles = {"", "heading", "subheading", "columnhead", "total", "amount",
                                         "pagenumber", "horizontal", "buttons"};
    for (const FieldRow &f : fields_) {
        const QString where = at(fieldsPath_, f.line) + f.name + ": ";
        auto fail = [&](const QString &why) {
            *error = where + why;
            return false;
        };
        if (namesByPage[f.page].contains(f.name))
            return fail("appears twice on its page");
        namesByPage[f.page].insert(f.name);
        // Distinct indexes from 1 up are half of the rule; the test for gaps follows once all rows
        // are in.
        if (tabsByPage[f.page].contains(f.tab) || f.tab < 1)
            return fail("tab index taken or below 1");
        tabsByPage[f.page].insert(f.tab);
        if (f.place.isEmpty())
            return fail("no place in the page's grid");
        // Row and place count as a pair, so the same place may be used again in another row.
        if (cellsByPage[f.page].contains({f.row, f.place}))
            return fail("grid place taken");
        cellsByPage[f.page].insert({f.row, f.place});
        if (!styles.contains(f.style))
            return fail("unknown style \"" + f.style + "\"");
        if (f.className == u"clabel" && f.stored)
            return fail("a label is never stored");
        if (!f.stored && !f.defaultValue.isEmpty())
            return fail("a default for a control that is not stored");
        if (f.defaultValue.size() > dataWidth)
            return fail("default longer than the statement file holds");
        // The != works as an exclusive or: it fails for an option group without options and for
        // any other class with some.
        if ((f.className == u"coptiongroup") != !f.options.isEmpty())
            return fail("options belong to option groups, and every option group has some");
        if (f.stored) {
            if (f.className == u"ccheckbox" && f.defaultValue != u"T" && f.defaultValue != u"F")
                return fail("a check box stores T or F");
            if (f.className == u"ccmndbtn" && f.defaultValue != u"F")
                return fail("a button stores F");
            // With three options such as "A|B|C" the default may be 0 to 3; an empty default fails
            // in toInt.
            if (f.className == u"coptiongroup") {
                int option = -1;
                if (!toInt(f.defaultValue, &option) || option < 0
                    || option > f.options.split(u'|').size())
                    return fail("an option group stores the number of an option or 0");
            }
            // A name stored on several pages means one shared record, which can have only one
            // class and one default.
            const FieldRow *other = storedByName.value(f.name);
            if (other
                && (other->className != f.className || other->defaultValue != f.defaultValue))
                return fail("shares its key with a control of another kind or default");
            if (!other)
                storedByName.insert(f.name, &f);
        }
    }
    // Needs a pass of its own, since the row that is not stored may come before the stored one.
    for (const FieldRow &f : fields_) {
        if (!f.stored && storedByName.contains(f.name)) {
            *error = at(fieldsPath_, f.line) + f.name + ": stored on one page and not on another";
            return false;
        }
    }
    // Distinct indexes from 1 have no gap exactly when the largest equals their number: 1, 2, 4
    // are three with a largest of 4, so they fail.
    for (int page = 1; page <= pageCount; ++page) {
        if (tabsByPage[page].size() != namesByPage[page].size()
            || (!tabsByPage[page].isEmpty()
                && *std::max_element(tabsByPage[page].begin(), tabsByPage[page].end())
                    != tabsByPage[page].size())) {
            *error = fieldsPath_ + ": the tab indexes of page " + QString::number(page)
                + " do not run from 1 without a gap";
            return false;
        }
        const PageRow &p = pages_.at(page - 1);
        // The lowest tab index among the tab stops, wherever its row stands in the file. A page
        // without a tab stop, and so also a page without fields, is refused here.
        const FieldRow *firstStop = nullptr;
        for (const FieldRow &f : fields_)
            if (f.page == page && f.tabStop && (!firstStop || f.tab < firstStop->tab))
                firstStop = &f;
        if (!firstStop || firstStop->name != p.firstField) {
            *error = pagesPath_ + ": the first field of page " + QString::number(page)
                + " is not the first tab stop of the page";
            return false;
        }
    }
    // Head records and stored fields end up in the same list of records, so a shared key would
    // appear there twice.
    for (const auto &[key, value] : head_) {
        if (storedByName.contains(key) || key.size() > keyWidth || value.size() > dataWidth) {
            *error = templatePath_ + ": \"" + key + "\" clashes with a field or is too long";
            return false;
        }
    }
    return true;
}

QList<std::pair<QString, QString>> FieldTable::templateRecords() const
{
    // Head records come first, then the stored fields in table order. A name stored on two pages
    // is written once, from its first row; check() has made sure that the other has the same
    // default.
    QList<std::pair<QString, QString>> records = head_;
    QSet<QString> written;
    for (const FieldRow &f : fields_) {
        if (!f.stored || written.contains(f.name))
            continue;
        written.insert(f.name);
        records.append({f.name, f.defaultValue});
    }
    return records;
}

} // namespace karvo::fieldgen
