// The job language's commands and the reader's state: the page being built, the field block
// being described and the value waiting for "fieldSetValue".
#include "printdriver/job/jobreader.h"

#include "dbf/win1252.h"
#include "printdriver/job/jobvalue.h"


namespace karvo::printjob {

// Turns a job's lines into a PrintJob in one pass: each line is matched against a command table,
// and the matching entry's handler changes the reader's state. A field is described in pending_,
// "fieldAdd" copies it into page_, and "printpage" copies page_ into the job's sheets, so a page
// that is never printed does not reach the result. Handlers that serve several words find their
// target through the member pointers of current_, which take sets before each call. Input that
// cannot be used becomes a note with the current line number.
struct JobReader::Command {
    QLatin1String word; // the whole line for a bare command, else the prefix with its "="
    bool bare;
    void (JobReader::*handler)(const QString &);
    QString JobField::*attribute = nullptr;
    int JobSettings::*code = nullptr;
};

const JobReader::Command *JobReader::findCommand(const QString &line, QString &value)
{
    // Each prefix carries its "=", so none begins another and the order of the entries does not
    // matter: "page=" does not match "pagetype=ocx". An entry using fieldAttribute must set
    // attribute and one using paperCode must set code, as those handlers use the pointer
    // unchecked.
    static const Command commands[] = {
        {QLatin1String("startjob"), true, &JobReader::startJob},
        {QLatin1String("endjob"), true, &JobReader::endJob},
        {QLatin1String("newpage"), true, &JobReader::newPage},
        {QLatin1String("fieldclear"), true, &JobReader::fieldClear},
        {QLatin1String("fieldAdd"), true, &JobReader::fieldAdd},
        {QLatin1String("fieldSetValue"), true, &JobReader::fieldSetValue},
        {QLatin1String("endpage"), true, &JobReader::endPage},
        {QLatin1String("printpage"), true, &JobReader::printPage},
        {QLatin1String("printername="), false, &JobReader::printerName},
        {QLatin1String("myfontname="), false, &JobReader::fontName},
        {QLatin1String("myfontsize="), false, &JobReader::fontSize},
        {QLatin1String("papersize="), false, &JobReader::paperCode, nullptr, &JobSettings::paperSize},
        {QLatin1String("papersource="), false, &JobReader::paperCode, nullptr, &JobSettings::paperSource},
        {QLatin1String("pageorientation="), false, &JobReader::paperCode, nullptr, &JobSettings::orientation},
        {QLatin1String("page="), false, &JobReader::pageNumber},
        {QLatin1String("pagetype="), false, &JobReader::pageType},
        {QLatin1String("backgroundImage="), false, &JobReader::background},
        {QLatin1String("fieldName = "), false, &JobReader::fieldName},
        {QLatin1String("fieldType = "), false, &JobReader::fieldAttribute, &JobField::type},
        {QLatin1String("fieldHeight = "), false, &JobReader::fieldAttribute, &JobField::height},
        {QLatin1String("fieldWidth = "), false, &JobReader::fieldAttribute, &JobField::width},
        {QLatin1String("fieldCoordY = "), false, &JobReader::fieldAttribute, &JobField::top},
        {QLatin1String("fieldCoordX = "), false, &JobReader::fieldAttribute, &JobField::left},
        {QLatin1String("fieldExtraValue = "), false, &JobReader::fieldAttribute, &JobField::extra},
        {QLatin1String("fieldValue = "), false, &JobReader::fieldValue},
    };
    for (const Command &command : commands) {
        // A bare command must be the whole line, so "endpage" with a trailing blank is unknown. A
        // prefix must match with its blanks: "fieldName = A=B" gives the value "A=B", while
        // "fieldName=A" matches nothing.
        if (command.bare ? line == command.word : line.startsWith(command.word)) {
            value = command.bare ? QString() : line.mid(command.word.size());
            return &command;
        }
    }
    return nullptr;
}

PrintJob JobReader::read(QByteArrayView bytes)
{
    QStringList lines = dbf::fromWin1252(bytes).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    for (QString &line : lines) {
        // Only the one CR of the line end is removed; the rest of the line stays as it was.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return readLines(lines);
}

bool JobReader::looksLikeJob(QByteArrayView bytes)
{
    // Ten bytes hold "startjob" with CR LF. The plain comparison is true only for a file of
    // exactly those eight bytes, so "startjobs" is refused. The minimum keeps first() within a
    // shorter file.
    const QByteArrayView first = bytes.first(std::min<qsizetype>(bytes.size(), 10));
    return first == "startjob" || first.startsWith("startjob\r\n") || first.startsWith("startjob\n");
}

PrintJob JobReader::readLines(const QStringList &lines)
{
    JobReader reader;
    for (const QString &line : lines) {
        // Counted before the line is taken, so notes and fields carry numbers from 1. A wrong
        // first line stops the loop with a lineCount of 1, not the length of the file.
        ++reader.line_;
        reader.take(line);
        if (!reader.job_.started)
            break;
    }
    reader.job_.lineCount = reader.line_;
    return reader.job_;
}

void JobReader::note(const QString &text) { job_.notes.append({line_, text}); }

void JobReader::take(const QString &line)
{
    // Stands before the test for empty lines, so that an empty first line also counts as a wrong
    // beginning.
    if (line_ == 1 && line != QLatin1String("startjob")) {
        note(QStringLiteral("the job does not begin with \"startjob\""));
        return;
    }
    if (line.isEmpty())
        return;
    // Empty lines have already returned, so blank lines after "endjob" leave no note.
    if (job_.ended) {
        note(QStringLiteral("line after \"endjob\" skipped"));
        return;
    }
    QString value;
    current_ = findCommand(line, value);
    if (!current_) {
        note(QStringLiteral("unknown command \"%1\" skipped").arg(line.left(60)));
        return;
    }
    (this->*current_->handler)(value);
}

bool JobReader::needPage(const QString &command)
{
    // "printpage" does not reset hasPage_: the page stays open until the next "newpage" replaces
    // it, and a second "printpage" adds a second sheet.
    if (hasPage_)
        return true;
    note(QStringLiteral("\"%1\" outside a page skipped").arg(command));
    return false;
}

void JobReader::startJob(const QString &)
{
    if (line_ == 1)
        job_.started = true;
    else
        note(QStringLiteral("second \"startjob\" skipped"));
}

void JobReader::endJob(const QString &)
{
    // Only a page with fields is worth a note here; one without any is dropped silently.
    if (hasPage_ && !pagePrinted_ && !page_.fields.isEmpty())
        note(QStringLiteral("page %1 was not printed: no \"printpage\"").arg(page_.number));
    job_.ended = true;
}

void JobReader::newPage(const QString &)
{
    page_ = JobPage();
    page_.line = line_;
    hasPage_ = true;
    pagePrinted_ = false;
    // The field description and waiting value go too, so nothing described before "newpage" can
    // land on the new page.
    pending_ = JobField();
    hasPendingValue_ = false;
}

void JobReader::pageNumber(const QString &value)
{
    if (needPage(QStringLiteral("page=")))
        page_.number = value;
}

void JobReader::pageType(const QString &value)
{
    if (needPage(QStringLiteral("pagetype=")))
        page_.type = value;
}

void JobReader::fieldClear(const QString &)
{
    if (!needPage(QStringLiteral("fieldclear")))
        return;
    // The page's number, type and ended mark stay, as does the field being described.
    page_.fields.clear();
    page_.backgroundImage.clear();
}

void JobReader::background(const QString &value)
{
    if (needPage(QStringLiteral("backgroundImage=")))
        page_.backgroundImage = value;
}

void JobReader::fieldName(const QString &value)
{
    // A name begins a field block or a value: nothing half-described before it carries over.
    pending_ = JobField();
    pending_.name = value;
    hasPendingValue_ = false;
}

// Needs no open page, since it changes only pending_; "fieldAdd" checks for the page. Coordinates
// and sizes are kept as text, unchecked.
void JobReader::fieldAttribute(const QString &value) { pending_.*(current_->attribute) = value; }

void JobReader::fieldAdd(const QString &)
{
    if (!needPage(QStringLiteral("fieldAdd")))
        return;
    if (pending_.type.isEmpty()) {
        note(QStringLiteral("field \"%1\" has no type: skipped").arg(pending_.name));
        return;
    }
    JobField field = pending_;
    field.line = line_;
    page_.fields.append(field);
    // The name outlives the add so that "fieldValue = " and "fieldSetValue" can follow without a
    // new "fieldName = ". The rest is reset, so a second "fieldAdd" without a new type is refused.
    const QString name = pending_.name;
    pending_ = JobField();
    pending_.name = name;
}

void JobReader::fieldValue(const QString &value)
{
    // Decoded once, here: "a//b" waits as "a/b" and must not be decoded again.
    pendingValue_ = decodeJobValue(value);
    hasPendingValue_ = true;
}

void JobReader::fieldSetValue(const QString &)
{
    if (!needPage(QStringLiteral("fieldSetValue")))
        return;
    if (!hasPendingValue_) {
        note(QStringLiteral("\"fieldSetValue\" without a value for \"%1\" skipped").arg(pending_.name));
        return;
    }
    // A value serves one "fieldSetValue", even when no field has the name; the next one needs its
    // own "fieldValue = ".
    hasPendingValue_ = false;
    // A statement field may stand on a page more than once (line 120 is also line 301): every
    // field of the name shows the value.
    bool found = false;
    // Only fields already added are reached; a field of the same name added later starts without a
    // value.
    for (JobField &field : page_.fields) {
        if (field.name != pending_.name)
            continue;
        field.value = pendingValue_;
        field.hasValue = true;
        found = true;
    }
    if (!found)
        note(QStringLiteral("no field \"%1\" on page %2: its value is not printed").arg(pending_.name, page_.number));
}

void JobReader::endPage(const QString &)
{
    if (needPage(QStringLiteral("endpage")))
        page_.ended = true;
}

void JobReader::printPage(const QString &)
{
    if (!needPage(QStringLiteral("printpage")))
        return;
    if (!page_.ended)
        note(QStringLiteral("page %1 printed without \"endpage\"").arg(page_.number));
    // The sheet is a copy, so later commands on the still open page do not change it.
    job_.sheets.append(page_);
    pagePrinted_ = true;
}

void JobReader::printerName(const QString &value) { job_.settings.printerName = value; }

void JobReader::fontName(const QString &value)
{
    // Trimming is for the test only; the name is stored with its blanks.
    if (value.trimmed().isEmpty())
        note(QStringLiteral("empty font name: the default font is used"));
    else
        job_.settings.fontName = value;
}

void JobReader::fontSize(const QString &value)
{
    double size = 0;
    // 4 and 72 themselves are allowed. "3" or "10,5" leaves the size as it was, and the note
    // reports that size.
    if (parseJobNumber(value, size) && size >= 4 && size <= 72)
        job_.settings.fontSize = size;
    else
        note(QStringLiteral("font size \"%1\" is not a size: %2 is used").arg(value).arg(job_.settings.fontSize));
}

void JobReader::paperCode(const QString &value)
{
    double code = 0;
    // The range test must come before the cast, because converting a double outside the int range
    // is undefined. "9" and "9.0" pass, "9.5" does not.
    if (parseJobNumber(value, code) && code >= 0 && code <= 32767 && code == static_cast<int>(code)) {
        job_.settings.*(current_->code) = static_cast<int>(code);
        return;
    }
    note(QStringLiteral("\"%1\" is not a setting number: the default is used").arg(value));
    // Unlike a bad font size, a bad code also discards a good one set earlier.
    job_.settings.*(current_->code) = 0;
}

} // namespace karvo::printjob
