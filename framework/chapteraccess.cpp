// The chapter-file reader over its memo record object.
#include "framework/chapteraccess.h"

#include "classes/conversions.h"
#include "framework/argumentchecks.h"
#include "framework/commandrunner.h"
#include "framework/memorecords.h"
#include "framework/objecttree.h"

namespace karvo {

namespace {

// Keys are compared exactly; trailing blanks never count.
QString rightTrimmed(QString text)
{
    // The empty test comes first because back() must not be called on an empty string; a text of
    // blanks alone ends up empty.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

using argcheck::isText;

constexpr int lastLine = 91; // memorecords::skipline past the last line

} // namespace

// The control stays hidden and only serves calls. A null records is accepted here: openfile
// refuses it with 2, and the other readers check open_ before they touch records_.
chapteraccess::chapteraccess(memorecords *records, QWidget *parent) : oxbase(parent, Edges::None), records_(records)
{
    setObjectName(QStringLiteral("Chapteraccess"));
    m_hasStorage = false;
    hide();
}

// The result is false in every case, so a bool caller can set the code and leave in one statement;
// void callers cast it away.
bool chapteraccess::fail(int code)
{
    code_ = code;
    return false;
}

bool chapteraccess::split(const QString &text, const QString &separator)
{
    // The position is made 1-based so that 0 means not found. Only the first separator splits:
    // "a=b=c" gives p = 2, left "a" and right "b=c".
    const qsizetype p = text.indexOf(separator, 0, Qt::CaseInsensitive) + 1;
    if (p == 0) {
        parseleft_ = text;
        parseright_.clear();
        return false;
    }
    if (p == 1) {
        parseleft_.clear();
        parseright_ = text;
    } else if (p == text.size()) {
        parseleft_ = text;
        parseright_.clear();
    } else {
        // With a separator of several characters its later characters open the right part.
        parseleft_ = text.left(p - 1);
        parseright_ = text.mid(p);
    }
    return true;
}

void chapteraccess::parseonchar(const QVariantList &args)
{
    code_ = 0;
    if (args.size() != 2)
        return void(fail(12));
    if (!isText(args[0]))
        return void(fail(13));
    if (!isText(args[1]))
        return void(fail(15));
    // An empty separator would be found at the very start and push the whole text into the right
    // part, so it is refused before the split.
    if (args[1].toString().isEmpty())
        return void(fail(14));
    if (!split(args[0].toString(), args[1].toString()))
        fail(16); // the split is still made
}

bool chapteraccess::nextLine()
{
    records_->skipline(1);
    // Two codes of skipline mean that there is no further line. Other codes count as a step made;
    // the callers then check the code of readline.
    return records_->lasterrorcode() != lastLine && records_->lasterrorcode() != 89;
}

void chapteraccess::handToController(const QString &value)
{
    // The logical parent is taken when it is named oxForm1 in any case; otherwise the window is
    // asked for a child of that name.
    QObject *controller = ObjectTree::logicalParent(this);
    if (!controller || controller->objectName().compare(QLatin1String("oxForm1"), Qt::CaseInsensitive) != 0)
        controller = ObjectTree::child(ObjectTree::windowOf(this), QStringLiteral("oxForm1"));
    // A controller without chapterreadspecial takes nothing, and the read goes on.
    if (controller)
        CommandRunner::invoke(controller, QStringLiteral("chapterreadspecial"), {value});
}

// ---- identification record ------------------------------------------------------------------

void chapteraccess::openfile(const QVariantList &args)
{
    code_ = 0;
    // A second open is refused before records_ is touched, so the file already open stays usable.
    if (open_)
        return void(fail(1));
    if (!records_)
        return void(fail(2));
    records_->openrecord(args);
    if (records_->lasterrorcode() != 0)
        return void(fail(2));
    // Every check after a successful openrecord leaves through here, so the record is cleared and
    // open_ stays false. What was already stored, such as inifilename_, is not reset.
    const auto failed = [this](int code) {
        records_->clearrecord();
        fail(code);
    };
    const int found = records_->findrecord(QStringLiteral("inifileid"));
    if (records_->lasterrorcode() != 0)
        return failed(3);
    if (found == 0)
        return failed(4);
    records_->skiprecord(found, true);
    if (records_->lasterrorcode() != 0)
        return failed(5);

    QString line = records_->readline();
    if (records_->lasterrorcode() != 0)
        return failed(6);
    if (!split(line))
        return failed(16);
    // The identification record has a fixed order: name, then chapters, then the chapter lines.
    // Keys are case-sensitive and may have blanks before the "=", but not in front of the key.
    if (rightTrimmed(parseleft_) != u"name")
        return failed(8);
    if (parseright_.trimmed().isEmpty())
        return failed(9);
    inifilename_ = parseright_;

    if (!nextLine())
        return failed(10);
    line = records_->readline();
    if (records_->lasterrorcode() != 0)
        return failed(13);
    if (!split(line))
        return failed(16);
    if (rightTrimmed(parseleft_) != u"chapters")
        return failed(8);
    const int n = int(readNumber(parseright_));
    if (n < 1)
        return failed(9);
    numchapters_ = n;
    // The list gets its full size at once because the chapter lines may come in any order and are
    // stored by their number.
    chapterlist_ = QStringList(n, QString());

    // Exactly n lines are read, and blank lines are not skipped here, so one between the entries
    // fails the split with 16.
    for (int k = 1; k <= n; ++k) {
        chapterlist_[k - 1].clear();
        if (!nextLine())
            return failed(10);
        line = records_->readline();
        if (records_->lasterrorcode() != 0)
            return failed(6);
        if (!split(line))
            return failed(16);
        if (!parseleft_.startsWith(QLatin1String("chapter")))
            return failed(8);
        // The number follows the seven letters of "chapter": "chapter2=Orders" gives m = 2 and
        // fills index 1. A number above n is read but not stored, and a repeated number overwrites
        // the earlier entry.
        const int m = int(readNumber(QStringView(parseleft_).mid(7)));
        if (m < 1)
            return failed(11);
        if (parseright_.trimmed().isEmpty())
            return failed(9);
        if (m <= n)
            chapterlist_[m - 1] = parseright_;
    }
    // A slot left empty means that a number was missing: with chapters=2 and two lines numbered 1,
    // index 1 stays empty and the open fails with 7.
    for (const QString &entry : std::as_const(chapterlist_))
        if (entry.isEmpty())
            return failed(7);
    // Set last, so that the chapter readers, which all test it, run only after the whole
    // identification record has passed.
    open_ = true;
}

void chapteraccess::closefile()
{
    code_ = 0;
    if (!open_)
        return void(fail(17));
    records_->closerecord();
    // If closing fails, open_ stays true, so the reader still counts as open and closefile can be
    // called again.
    if (records_->lasterrorcode() != 0)
        return void(fail(18));
    open_ = false;
}

// ---- chapters -------------------------------------------------------------------------------

bool chapteraccess::openChapter(const QVariantList &args, const char *type, const HeadCodes &c)
{
    // The checks run in the order of the HeadCodes fields, so the caller's list must keep that
    // order. For openform, whose codes start at 19, a chapter that is not found gives the sixth,
    // 24.
    if (!open_)
        return fail(c.notOpen);
    if (const int refused = argcheck::texts(args, 1, {c.argCount, c.notText, c.empty}))
        return fail(refused);
    const QString name = args[0].toString();
    const int found = records_->findrecord(name);
    if (records_->lasterrorcode() != 0)
        return fail(c.searchFailed);
    if (found == 0)
        return fail(c.noChapter);
    records_->skiprecord(found, true);
    if (records_->lasterrorcode() != 0)
        return fail(c.moveFailed);

    QString line = records_->readline();
    if (records_->lasterrorcode() != 0)
        return fail(c.line1Unreadable);
    if (!split(line))
        return fail(16);
    // The type must match the calling reader, so that a form chapter is not read as a control
    // list.
    if (parseleft_.trimmed() != u"chaptertype" || parseright_.trimmed() != QLatin1String(type))
        return fail(c.line1Wrong);
    if (!nextLine())
        return fail(c.noLine2);
    line = records_->readline();
    if (records_->lasterrorcode() != 0)
        return fail(c.line2Unreadable);
    if (!split(line))
        return fail(16);
    // The second line must repeat the requested name, compared case-sensitively with outer blanks
    // ignored.
    if (parseleft_.trimmed() != u"chaptername" || parseright_.trimmed() != name.trimmed())
        return fail(c.line2Wrong);
    if (!nextLine())
        return fail(c.noBody);
    return true;
}

void chapteraccess::openform(const QVariantList &args)
{
    code_ = 0;
    // A form chapter's values are its own: none is left over from the form read before it.
    for (QString *value : {&controllistchapter_, &formpath_, &formmenuchapter_, &formpropertychapter_, &formcontextmenu_,
                           &readcustomlater_})
        value->clear();
    setuppropertys_ = false;
    // The values were cleared before this call, so a chapter that cannot be opened leaves them
    // empty, not holding those of an earlier form.
    if (!openChapter(args, "form", {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}))
        return;
    const struct {
        const char *key;
        QString *into;
    } keys[] = {
        {"controllistchaptername", &controllistchapter_},
        {"formpath", &formpath_},
        {"formmenuchaptername", &formmenuchapter_},
        {"formpropertychaptername", &formpropertychapter_},
        {"formcontextmenuchaptername", &formcontextmenu_},
    };
    do {
        const QString line = records_->readline();
        if (records_->lasterrorcode() != 0)
            return void(fail(310));
        // In a do-while loop, continue goes to the condition, so nextLine still steps on after a
        // blank or finished line.
        if (line.trimmed().isEmpty())
            continue;
        // The result is ignored on purpose: a line without "=" becomes the key as a whole, which
        // lets a bare "setuppropertys" count.
        split(line);
        const QString key = parseleft_.trimmed();
        bool known = false;
        for (const auto &k : keys)
            if (key == QLatin1String(k.key)) {
                if (parseright_.trimmed().isEmpty())
                    return void(fail(310));
                *k.into = parseright_.trimmed();
                known = true;
            }
        if (known)
            continue;
        if (key == u"readcustom" || key == u"readcustomlater") {
            if (parseright_.trimmed().isEmpty())
                return void(fail(310));
            // readcustom is handed over at once, in the middle of the read, while readcustomlater
            // only keeps its text. The loop goes on from where records_ stands after the call, so
            // the receiver must not move its line pointer.
            if (key == u"readcustom")
                handToController(parseright_);
            else
                readcustomlater_ = parseright_;
        } else if (key == u"setuppropertys") {
            setuppropertys_ = true;
        }
    } while (nextLine());
}

void chapteraccess::opencontrollist(const QVariantList &args)
{
    code_ = 0;
    listroot_.clear();
    listsource_.clear();
    controllist_.clear();
    if (!openChapter(args, "controllist", {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52}))
        return;
    bool inBlock = false;
    // The root is put in front only when reading ends, because listroot may come after the block:
    // root "base/" turns "one" into "base/one". The failure exits inside the loop call it too, so
    // a partial list is also prefixed.
    const auto finish = [this] {
        if (!listroot_.isEmpty())
            for (QString &entry : controllist_)
                entry.prepend(listroot_);
    };
    do {
        const QString line = records_->readline();
        if (records_->lasterrorcode() != 0) {
            finish();
            return void(fail(53));
        }
        if (line.trimmed().isEmpty())
            continue;
        if (inBlock) {
            // Only trailing blanks are ignored, so an indented "listend" does not close the block
            // but becomes an entry.
            if (rightTrimmed(line) == u"listend")
                inBlock = false;
            else
                controllist_.append(line.trimmed());
            continue;
        }
        split(line);
        const QString key = parseleft_.trimmed();
        if (key == u"listsource" || key == u"listroot") {
            const QString value = parseright_.trimmed();
            if (value.isEmpty()) {
                finish();
                return void(fail(key == u"listsource" ? 54 : 55));
            }
            (key == u"listsource" ? listsource_ : listroot_) = value;
        } else if (key == u"liststart") {
            inBlock = true;
            controllist_.clear(); // a second block replaces the first
        }
    } while (nextLine());
    finish();
}

void chapteraccess::opencontroldetail(const QVariantList &args)
{
    code_ = 0;
    for (QString *value : {&controltype_, &controlname_, &controlpath_, &codesource_, &codedest_, &contextmenu_,
                           &createmethod_, &createtime_, &setup_, &setupcode_})
        value->clear();
    proplist_.clear();
    if (!openChapter(args, "controldetail", {61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73}))
        return;
    bool inBlock = false;
    bool first = true;
    // A refused value leaves its property empty or as an earlier line set it, and reading
    // continues; the code is held back until the end.
    int refused = 0; // a refused value that does not stop the read
    do {
        const QString line = records_->readline();
        // A failure on the first body line gives 74, on a later one 93; the properties read so far
        // are kept.
        if (records_->lasterrorcode() != 0)
            return void(fail(first ? 74 : 93));
        first = false;
        if (line.trimmed().isEmpty())
            continue;
        if (inBlock) {
            if (rightTrimmed(line) == u"propend")
                inBlock = false;
            else
                proplist_.append(line);
            // Property lines are stored with their blanks, unlike control-list entries, and are
            // not split at "=".
            continue;
        }
        split(line);
        const QString key = parseleft_.trimmed();
        const QString trimmedValue = parseright_.trimmed();
        // These keys share one rule: a blank value stops the read with the code in the row. Only
        // contextmenu keeps its outer blanks.
        const struct {
            const char *key;
            QString *into;
            int emptyCode;
            bool trimmed;
        } stops[] = {
            {"controltype", &controltype_, 79, true}, {"controlpath", &controlpath_, 80, true},
            {"controlname", &controlname_, 81, true}, {"codesource", &codesource_, 82, true},
            {"codedest", &codedest_, 83, true},       {"contextmenu", &contextmenu_, 84, false},
        };
        bool handled = false;
        for (const auto &s : stops)
            if (key == QLatin1String(s.key)) {
                if (trimmedValue.isEmpty())
                    return void(fail(s.emptyCode));
                *s.into = s.trimmed ? trimmedValue : parseright_;
                handled = true;
            }
        if (handled)
            continue;
        if (key == u"createmethod") {
            if (trimmedValue.isEmpty())
                return void(fail(85));
            if (trimmedValue == u"create" || trimmedValue == u"new" || trimmedValue == u"add")
                createmethod_ = trimmedValue;
            else
                refused = 86;
        } else if (key == u"create" || key == u"setup") {
            const bool create = key == u"create";
            if (trimmedValue.isEmpty())
                return void(fail(create ? 87 : 89));
            // Leading blanks count here: "create=now" is accepted, "create= now" is refused with
            // 88. The accepted text is stored untrimmed.
            const QString value = rightTrimmed(parseright_);
            if (value == u"now" || value == u"later")
                (create ? createtime_ : setup_) = parseright_;
            else
                refused = create ? 88 : 90;
        } else if (key == u"setupcode") {
            if (trimmedValue.isEmpty())
                refused = 91;
            else
                setupcode_ = parseright_;
        } else if (key == u"proplist") {
            inBlock = true;
            proplist_.clear(); // a second block replaces the first
        }
    } while (nextLine());
    // The last refusal wins: a bad createmethod (86) followed by a bad setup (90) reports 90. A
    // check that stops the read reports its own code instead.
    code_ = refused;
}

} // namespace karvo
