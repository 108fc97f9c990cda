// The print run.
#include "printing/printrun.h"

#include "classes/conversions.h"
#include "classes/oxframeerror.h"
#include "core/errorlist.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settingsstore.h"
#include "dbf/win1252.h"
#include "printing/joblanguage.h"
#include "printing/keyvaluetable.h"
#include "printing/oxprinters.h"
#include "printing/printcompmatrix.h"
#include "printing/printservices.h"
#include "shell/temptextfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace karvo::printing {

namespace {

// Builds a key of a page table: fieldKey(3, "name") gives "field3name".
QString fieldKey(int i, const QString &rest) { return QStringLiteral("field") + QString::number(i) + rest; }

int countOf(const QString &text)
{
    const double n = readNumber(text);
    // Used for page, field and check box counts. Text that is no positive number, or one of 100000
    // and more, gives 0, so the loop that uses it does nothing; "12.9" gives 12.
    return n > 0 && n < 100000 ? static_cast<int>(n) : 0;
}

QString kvoformsTable(const QString &stem) { return resolvePath(QStringLiteral("\\Kvoforms\\") + stem + QStringLiteral(".dbf")); }

// Only one run at a time: the temporary files' buffer is shared.
bool &runInProgress()
{
    // A plain flag returned by reference, so the caller can set and clear it. It stops a second
    // run that starts while the first lets events through; it is no lock between threads.
    static bool running = false;
    return running;
}

} // namespace

namespace {

// One job file being written: its lines and its data errors.
class JobWriter {
public:
    // Keeps a reference to the services, so they must outlive the writer. The file is known by its
    // path alone, and run() removes it when the job stops.
    JobWriter(PrintServices &services, QString file) : services_(services), file_(std::move(file)) {}

    int errors() const { return errors_; }
    const QString &file() const { return file_; }

    void dataError(const QString &text)
    {
        // An error is counted and shown but does not stop the run. The count is tested once all
        // pages are written, so one run reports the errors of the whole report.
        ++errors_;
        services_.message(text);
    }

    // A line built from report data: it may not hold a line break or a character the job file
    // cannot hold (it would change what the driver reads).
    void line(const QString &text)
    {
        if (job::breaksLine(text)) {
            // The message shows at most 80 characters, with the breaks turned into blanks so that
            // it stays on one line.
            QString shown = text.left(80);
            shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            dataError(QStringLiteral("A line of the print job holds a line break and is left out: ") + shown);
            return;
        }
        // The euro sign passes, a Greek omega does not. The refused line counts as a data error,
        // so the whole job is dropped at the end instead of being printed with a gap.
        if (!dbf::isWin1252(text)) {
            dataError(QStringLiteral("A line of the print job holds a character that cannot be printed: ") + text.left(80));
            return;
        }
        addToTempTextFile(file_, text);
    }
    void line(const char *word, const QString &value) { line(QLatin1String(word) + value); }

    // A value of the value matrix, always in the multi-line encoding.
    void value(const MatrixRow &row)
    {
        // Text that is already encoded must not be encoded again: "a/b" becomes "a//b", and a
        // second pass would make it "a////b".
        line(job::fieldValue, row.encoded ? row.text : job::encodeValue(row.text));
        line(job::fieldSetValue, QString());
    }

    // The eight lines of a field block; none once a data error was counted.
    void block(const QString &name, const QString &kind, const QString &height, const QString &width,
               const QString &top, const QString &left, const QString &extra)
    {
        // After an error the job will not be printed, so its blocks no longer matter. Callers go
        // on reading their keys, which lets the remaining errors be found. The test is made once,
        // before the first line of the block.
        if (errors_ > 0)
            return;
        line(job::fieldName, name);
        line(job::fieldType, kind);
        line(job::fieldHeight, height);
        line(job::fieldWidth, width);
        line(job::fieldCoordY, top);
        line(job::fieldCoordX, left);
        line(job::fieldExtraValue, extra);
        line(job::fieldAdd, QString());
    }

    // A value of a field of a page table. Required: a missing key is "Error 1", and a missing or
    // empty value "Error 2" (when the Part's table gives one).
    QString required(const KeyValueTable &table, int i, const QString &key, const QString &missing,
                     const QString &empty)
    {
        // The optional tells a missing key from a key with an empty value, and the two have
        // different messages.
        const std::optional<QString> v = table.find(fieldKey(i, key));
        if (!v)
            dataError(missing);
        // A missing key gives both messages and counts twice; an empty value gives the second
        // alone. A caller that allows an empty value passes an empty text here to turn this check
        // off.
        if ((!v || v->isEmpty()) && !empty.isEmpty())
            dataError(empty);
        return v.value_or(QString());
    }

private:
    PrintServices &services_;
    QString file_;
    int errors_ = 0;
};

} // namespace

QString PrintRun::dataErrorsText(int count) { return QStringLiteral("Data Errors ") + rightAligned10(count); }

QString PrintRun::flushErrorText(int code)
{
    return QStringLiteral("Error Flushing Temporary Print Queue: ") + QLatin1Char('\r')
           + QStringLiteral("Return Error Code : ") + QString::number(code);
}

QString PrintRun::sourceTitle(const QString &source)
{
    // The prefix must be in upper case. "FORM: Budget " gives "Budget", and a path such as
    // "/data/budget.dbf" gives "budget.dbf".
    if (source.left(5) == QLatin1String("FORM:"))
        return source.mid(5).trimmed();
    return QFileInfo(source.trimmed()).fileName();
}

QString PrintRun::driverProgram()
{
    const QString chosen = globals().currentPrintDriver.trimmed();
    // "{Not Found}" in the setting counts as no choice. A chosen program that is missing or not
    // executable is passed over too, and the default below is tried.
    if (!chosen.isEmpty() && chosen != QLatin1String("{Not Found}")) {
        const QFileInfo info(resolvePath(chosen));
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    const QFileInfo beside(resolvePath(QStringLiteral("\\KarvoPrintDriver")));
    // An empty result means that there is no driver to start; run() tests for it.
    return beside.isFile() && beside.isExecutable() ? beside.absoluteFilePath() : QString();
}

namespace {

enum class Step { Done, Stop };

// The page steps share the services, the job and the matrix of one run by reference, so this
// object must not outlive run(). The bool methods return false when the run has to stop, and the
// reason is then in stop.
struct PageSteps {
    PrintServices &services;
    JobWriter &job;
    const ValueMatrix &matrix;
    QString images; // the images folder, resolved, with a trailing slash
    // The first value is a placeholder: readTable() sets the real reason before it returns false,
    // and run() reads it after a false result.
    PrintRun::Outcome stop = PrintRun::Outcome::DriverStarted;

    // Reads a table whole; a missing or unreadable one, or no free slot, stops the run.
    bool readTable(const QString &path, KeyValueTable *table, bool trim = true)
    {
        const dbf::Status status = KeyValueTable::read(path, table, trim);
        if (status == dbf::Status::Ok)
            return true;
        // A lack of free slots is told apart from the other failures, since the file itself may be
        // there. Any other status is reported as a missing file, along with its path.
        if (status == dbf::Status::NoFreeSlot) {
            services.numberedError(errors::OUT_OF_TABLE_SPACE);
            stop = PrintRun::Outcome::OutOfTableSpace;
        } else {
            services.numberedError(errors::FILE_NOT_FOUND_ERROR);
            services.message(path);
            stop = PrintRun::Outcome::TableMissing;
        }
        return false;
    }

    // Serves one-line fields, labels, lines and comments as well as multi-line fields. The flag
    // changes the wording of the errors and whether the extra value may be empty.
    void singleGroup(const KeyValueTable &t, int i, const QString &type, bool multi)
    {
        const QString n = rightAligned10(i);
        const QString g = multi ? QStringLiteral("multi") : QStringLiteral("single");
        auto e1 = [&](const char *what) { return QStringLiteral("Error 1 on %1:%2").arg(g, QLatin1String(what)) + n; };
        auto e2 = [&](const char *what) { return QStringLiteral("Error 2 on %1:%2").arg(g, QLatin1String(what)) + n; };
        // This message has a blank after "height" that e1() would not give, so it is spelled out.
        const QString height = job.required(t, i, QStringLiteral("height"),
                                            QStringLiteral("Error 1 on %1:height ").arg(g) + n, e2("height"));
        const QString width = job.required(t, i, QStringLiteral("width"), e1("width"), e2("width"));
        const QString top = job.required(t, i, QStringLiteral("top"), e1("top"), e2("top"));
        const QString left = job.required(t, i, QStringLiteral("left"), e1("left"), e2("left"));
        const QString name = job.required(t, i, QStringLiteral("name"), e1("name"), e2("name"));
        // The key must be there in both cases, but an empty value is an error for multi-line
        // fields alone.
        const QString extra = job.required(t, i, QStringLiteral("extra"), e1("Extras"), multi ? e2("Extras") : QString());
        job.block(name, type, height, width, top, left, extra);
    }

    // Writes one block for the field as a whole and then one for each of its boxes. A field 4
    // named "status" with values "2" gives "status", "statusvalue1" and "statusvalue2", and the
    // first box takes its top from "field4value1top".
    void checkBox(const KeyValueTable &t, int i)
    {
        const QString n = rightAligned10(i);
        auto e = [&](int which, const char *what) {
            return QStringLiteral("Error %1 on checkbox:%2").arg(which).arg(QLatin1String(what)) + n;
        };
        const QString name = job.required(t, i, QStringLiteral("name"), e(1, "name"), e(2, "name"));
        const QString values = job.required(t, i, QStringLiteral("values"), e(1, "values"), e(2, "values"));
        const QString extra = job.required(t, i, QStringLiteral("extra"), e(1, "Extras"), e(2, "Extras"));
        // The field itself has no place on the page, so its size and position are empty; the
        // number of boxes goes out as the extra value.
        job.block(name, QStringLiteral("checkbox"), QString(), QString(), QString(), QString(), values);
        // Values that are not a positive number give no boxes, so the field's own block stands
        // alone.
        const int count = countOf(values);
        for (int k = 1; k <= count; ++k) {
            const QString v = QStringLiteral("value") + QString::number(k);
            const QString top = job.required(t, i, v + QStringLiteral("top"), e(1, "Value:Top"), e(2, "Value:Top"));
            const QString left = job.required(t, i, v + QStringLiteral("left"), e(1, "Value:Left"), e(2, "Value:Left"));
            const QString height =
                job.required(t, i, v + QStringLiteral("height"), e(1, "Value:Height"), e(2, "Value:Height"));
            const QString width = job.required(t, i, v + QStringLiteral("width"), e(1, "Value:Width"), e(2, "Value:Width"));
            // The boxes share the one extra value of the field.
            job.block(name + v, QStringLiteral("checkboxvalue"), height, width, top, left, extra);
        }
    }

    // Goes through the page table twice: first every field is defined, then the values are written
    // against the field names. False means that the table could not be read; data errors still
    // give true.
    bool ocx(const QString &table, int page)
    {
        KeyValueTable t;
        if (!readTable(kvoformsTable(table), &t))
            return false;
        job.line(job::fieldclear, QString());
        job.line(job::backgroundImage, images + t.value(QStringLiteral("backgroundImage")));
        const int fields = countOf(t.value(QStringLiteral("numfields")));
        for (int i = 1; i <= fields; ++i) {
            const std::optional<QString> name = t.find(fieldKey(i, QStringLiteral("name")));
            // The name goes out here even if the field turns out to have no type. For the known
            // types below it is written again as part of the block.
            if (!name)
                job.dataError(QStringLiteral("Error 1 finding name ") + rightAligned10(i));
            else if (!name->isEmpty())
                job.line(job::fieldName, *name);
            const std::optional<QString> type = t.find(fieldKey(i, QStringLiteral("type")));
            if (!type)
                job.dataError(QStringLiteral("Error 2 finding type ") + rightAligned10(i));
            // A missing type has been counted as an error above; an empty one passes over the
            // field without a message.
            if (!type || type->isEmpty())
                continue;
            // A type that matches no branch still gets a block, under a made-up name: field 7
            // becomes "Test7", of kind "test", with height 10 and width 11.
            if (*type == QLatin1String("singlelineeditbox") || *type == QLatin1String("clabel")
                || *type == QLatin1String("hline") || *type == QLatin1String("vline")
                || *type == QLatin1String("comment"))
                singleGroup(t, i, *type, false);
            else if (*type == QLatin1String("multilineeditbox"))
                singleGroup(t, i, *type, true);
            else if (*type == QLatin1String("checkbox"))
                checkBox(t, i);
            else
                job.block(QStringLiteral("Test") + QString::number(i), QStringLiteral("test"), QStringLiteral("10"),
                          QStringLiteral("11"), QStringLiteral("10"), QStringLiteral("11"), QString());
        }
        services.status(QStringLiteral("Values To Page ") + QString::number(page));
        for (int i = 1; i <= fields; ++i) {
            const std::optional<QString> type = t.find(fieldKey(i, QStringLiteral("type")));
            // The first pass has already reported this missing type, so such a field adds two
            // errors to the count.
            if (!type) {
                job.dataError(QStringLiteral("Error 1 on Values:Type in ") + rightAligned10(i));
                continue;
            }
            // Lines, comments and unknown types carry no value and are passed over.
            if (*type != QLatin1String("singlelineeditbox") && *type != QLatin1String("multilineeditbox")
                && *type != QLatin1String("checkbox") && *type != QLatin1String("clabel"))
                continue;
            // Keeps the program responsive on long pages. A print command handled here meets the
            // flag in runInProgress() and is turned away.
            services.letEventsRun();
            const std::optional<QString> name = t.find(fieldKey(i, QStringLiteral("name")));
            if (!name)
                job.dataError(QStringLiteral("Error 1 on Values:Names in ") + rightAligned10(i));
            const QString fieldName = name.value_or(QString());
            if (!fieldName.isEmpty())
                job.line(job::fieldName, fieldName);
            // A name without a row in the matrix is an error, while a row with empty text is
            // normal: no value is written and the field stays blank.
            const MatrixRow *row = matrix.find(fieldName);
            if (!row)
                job.dataError(QStringLiteral("Error on getting formatted value ") + rightAligned10(i)
                              + QStringLiteral(" for value of ") + fieldName);
            else if (!row->text.isEmpty())
                job.value(*row);
        }
        job.line(job::endpage, QString());
        job.line(job::printpage, QString());
        return true;
    }

    // Builds the page from two tables: for "letter", "letterdetails" holds ready job lines that
    // are copied, and "letterguide" names the background and the fields to fill. The details go
    // first, so the values come after them.
    bool opocx(const QString &table)
    {
        KeyValueTable guide;
        KeyValueTable details;
        if (!readTable(kvoformsTable(table + QStringLiteral("guide")), &guide))
            return false;
        job.line(job::fieldclear, QString());
        job.line(job::backgroundImage, images + guide.value(QStringLiteral("backgroundImage")));
        // Read untrimmed, because a record can hold several lines; they are split and trimmed one
        // by one below.
        if (!readTable(kvoformsTable(table + QStringLiteral("details")), &details, false))
            return false;
        for (const auto &record : details.records()) {
            // A CR LF pair leaves an empty piece between two lines, which the loop below drops:
            // "a", CR, LF, "b" gives "a", "" and "b".
            QStringList lines = record.second.split(QRegularExpression(QStringLiteral("[\r\n]")));
            for (QString &l : lines)
                l = l.trimmed();
            // The word in the first line, in any letter case, leaves out the whole record and not
            // just that line.
            if (!lines.isEmpty() && lines.first().toUpper() == QLatin1String("IGNORE"))
                continue;
            for (const QString &l : lines) {
                if (!l.isEmpty())
                    job.line(l);
            }
        }
        int position = 0;
        for (const auto &[key, value] : guide.records()) {
            // Counts the other records too, so the number in an error is the record's place in the
            // guide: a field right after one leading record is number 2.
            ++position;
            if (!key.startsWith(QLatin1String("field")))
                continue;
            // The field's name is the value of the guide record; the key merely marks it as a
            // field.
            const MatrixRow *row = matrix.find(value);
            if (!row) {
                job.dataError(QStringLiteral("Error on getting formatted value ") + rightAligned10(position)
                              + QStringLiteral(" for value of ") + key + QLatin1Char('-') + value);
                continue;
            }
            job.line(job::fieldName, value);
            // Unlike ocx(), this also writes a value that is empty.
            job.value(*row);
        }
        job.line(job::endpage, QString());
        job.line(job::printpage, QString());
        return true;
    }
};

} // namespace

// Writes the job's opening lines, has the matrix computed, writes the pages and flushes the file.
// The driver is started last, and only if there were no data errors and no write failure.
PrintRun::Outcome PrintRun::run(const PrintRequest &request, ValueMatrix &matrix)
{
    // Tested before the members are reset, so a refused call leaves the path and error count of
    // the running job alone.
    if (runInProgress()) {
        services_.status(QStringLiteral("Another print job is being prepared; print again when it is done."));
        return Outcome::Busy;
    }
    runInProgress() = true;
    // The destructor clears the flag on every way out of run(), early returns included. Without
    // it, one stopped job would block all later ones.
    struct Done {
        ~Done() { runInProgress() = false; }
    } done;

    jobFile_.clear();
    dataErrors_ = 0;
    // Here and at the next check no job file exists yet, so the function returns directly and not
    // through stopped().
    if (request.source == QLatin1String("(none)")) {
        services_.numberedError(errors::SELECT_FILE);
        return Outcome::NoSource;
    }
    const QString file = assignTempTextFileName(QStringLiteral("kvo"));
    if (file.isEmpty()) {
        services_.numberedError(errors::PRINT_NO_TEMP_FILE);
        return Outcome::NoJobFile;
    }
    jobFile_ = file;
    JobWriter job(services_, file);
    // A job that is not handed to the driver is deleted here.
    auto stopped = [&](Outcome outcome) {
        // Copied on each stop, so the count is right even when the run ends in the middle of a
        // page.
        dataErrors_ = job.errors();
        QFile::remove(file);
        services_.status(QStringLiteral("Not printed"));
        return outcome;
    };

    job.line(job::startjob, QString());
    job.line(job::printername, request.printer);
    job.line(job::fontname, QString());
    job.line(job::fontsize, QString());
    const QString settings = resolvePath(QStringLiteral("\\Inis\\karvo.dbf"));
    // Each entry pairs a word of the job with the settings key of the user's choice and the
    // property that the printer is asked for.
    const std::pair<const char *, std::pair<const char *, const char *>> paperLines[] = {
        {job::papersize, {"currentPaperSize", "papersize"}},
        {job::papersource, {"currentPaperSource", "papersource"}},
        {job::pageorientation, {"currentPageOrientation", "Orientation"}},
    };
    for (const auto &[word, keys] : paperLines) {
        const QString stored = readCFG(settings, QLatin1String(keys.first)).trimmed();
        const double printer = printers_.printerproperty(request.printer, QLatin1String(keys.second)).toDouble();
        // The stored choice counts only when the printer reports a value for that property. With
        // "5" stored, a printer that reports 9 gives "5" and one that reports 0 gives "0"; stored
        // text that is empty or 0 also gives "0".
        job.line(word, printer == 0 || readNumber(stored) == 0 ? QStringLiteral("0") : stored);
    }

    const QString catalogue = resolvePath(QStringLiteral("\\Kvoforms\\reports.dbf"));
    const QString r = request.report;
    // The report's name is the prefix of its keys: for report "budget", the first page is
    // "budgetpage1name" and "budgetpage1type".
    auto entry = [&](const QString &key) { return readCFG(catalogue, r + key); };
    QString images = resolvePath(readCFG(catalogue, QStringLiteral("images")));
    // The image names are appended directly to this folder, so it must end in a slash.
    if (!images.endsWith(QLatin1Char('/')))
        images += QLatin1Char('/');
    const int pages = countOf(entry(QStringLiteral("reportpages")));
    QStringList names, types;
    // Pages are numbered from 1 but the lists start at 0, so page n is found at n - 1 below.
    for (int n = 1; n <= pages; ++n) {
        names.append(entry(QStringLiteral("page%1name").arg(n)));
        types.append(entry(QStringLiteral("page%1type").arg(n)));
    }
    const QString menus = entry(QStringLiteral("menus"));
    const QString matrixPath = QStringLiteral("\\Kvoforms\\") + entry(QStringLiteral("matrix")) + QStringLiteral(".dbf");

    services_.status(QStringLiteral("Computational Matrix"));
    // Has to come before the pages, since ocx() and opocx() look up their values in the matrix. It
    // is the caller's object and is filled in place.
    if (!PrintCompMatrix::run(matrix, matrixPath, request.source, menus, services_))
        return stopped(Outcome::MatrixFailed);

    // The values are matched to the members by position, so they must keep the order in which
    // PageSteps declares them.
    PageSteps steps{services_, job, matrix, images};
    for (int n = 1; n <= pages; ++n) {
        const QString &type = types.at(n - 1);
        services_.status(QStringLiteral("Setting Up Page ") + QString::number(n));
        // These three lines go out even for a page that the request leaves out. With printMain
        // off, an "ocx" page consists of nothing else.
        job.line(job::newpage, QString());
        job.line(job::page, QString::number(n));
        job.line(job::pagetype, type);
        bool ok = true;
        if (type == QLatin1String("ocx")) {
            if (request.printMain)
                ok = steps.ocx(names.at(n - 1), n);
        } else if (type == QLatin1String("opocx")) {
            if (request.printMain)
                ok = steps.opocx(names.at(n - 1));
        } else if (type == QLatin1String("wex")) {
            // This kind of page gets no fields or values here, just the two closing lines.
            if (request.printAnalysis) {
                job.line(job::endpage, QString());
                job.line(job::printpage, QString());
            }
        } else {
            // An unknown page type ends the whole run, even after earlier pages were written, and
            // the job file is removed.
            services_.numberedError(errors::REPORT_STYLE_NOT_KNOWN);
            return stopped(Outcome::StyleNotKnown);
        }
        if (!ok)
            return stopped(steps.stop);
    }

    job.line(job::endjob, QString());
    const int flushed = flushTempTextFile(file, globals().tempFileIndex - 1);
    // A flush result below 1 is taken as the code itself: 0 means no failure and -3 is failure -3.
    // For 1 or more, tempTextFileFailure() is asked instead.
    const int failure = flushed < 1 ? flushed : tempTextFileFailure();
    if (failure != 0)
        services_.message(flushErrorText(failure));
    dataErrors_ = job.errors();
    // Tested before the write failure, so a run with both shows both messages but returns
    // DataErrors.
    if (dataErrors_ > 0) {
        services_.message(dataErrorsText(dataErrors_));
        return stopped(Outcome::DataErrors);
    }
    if (failure != 0)
        return stopped(Outcome::WriteFailed);

    const QString program = driverProgram();
    QString why;
    const QStringList arguments{QStringLiteral("/name=") + file, QStringLiteral("/caption=") + request.mainCaption,
                                QStringLiteral("/title=") + sourceTitle(request.source)};
    // An empty program is caught first, so startDriver() is not called without one. Either way the
    // job file is removed, as nothing will read it.
    if (program.isEmpty() || !services_.startDriver(program, arguments, globals().cwd, &why)) {
        services_.numberedError(errors::PRINT_DRIVER_NOT_STARTED);
        return stopped(Outcome::NoDriver);
    }
    // The job file is not removed on this path: the driver was given its path in "/name=" and
    // still has to read it.
    services_.status(QStringLiteral("Done processing ") + request.source);
    return Outcome::DriverStarted;
}

} // namespace karvo::printing
