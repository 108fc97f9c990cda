// Reads a job file in the job language into a PrintJob. It never fails: what it cannot use it
// passes over with a note, and the caller decides from started/ended/sheets whether to print.
//
// Header and page lines are "word=value", field lines "word = value"; a line is split at its
// exact prefix and the value is kept as it stands, blanks and "=" included. Field values are
// decoded (jobvalue.h). "fieldName = " begins a field block or a value and names the field
// that "fieldAdd" adds or the fields that "fieldSetValue" sets (every field of that name on the
// page); a sheet is made at "printpage" only.
#pragma once

#include "printdriver/job/printjob.h"

#include <QByteArrayView>
#include <QStringList>

namespace karvo::printjob {

class JobReader {
public:
    // The job file's bytes: Windows-1252 text, CR LF lines (a bare LF is taken too).
    static PrintJob read(QByteArrayView bytes);
    static PrintJob readLines(const QStringList &lines);

    // True when the bytes begin with the "startjob" line: the file is a print job at all.
    static bool looksLikeJob(QByteArrayView bytes);

private:
    struct Command;

    void take(const QString &line);
    void note(const QString &text);
    bool needPage(const QString &command);

    void startJob(const QString &);
    void endJob(const QString &);
    void newPage(const QString &);
    void pageNumber(const QString &value);
    void pageType(const QString &value);
    void fieldClear(const QString &);
    void background(const QString &value);
    void fieldName(const QString &value);
    void fieldAttribute(const QString &value);
    void fieldAdd(const QString &);
    void fieldValue(const QString &value);
    void fieldSetValue(const QString &);
    void endPage(const QString &);
    void printPage(const QString &);
    void printerName(const QString &value);
    void fontName(const QString &value);
    void fontSize(const QString &value);
    void paperCode(const QString &value);

    static const Command *findCommand(const QString &line, QString &value);

    PrintJob job_;
    JobPage page_;
    bool hasPage_ = false;
    bool pagePrinted_ = false;
    JobField pending_;
    QString pendingValue_;
    bool hasPendingValue_ = false;
    int line_ = 0;
    const Command *current_ = nullptr;
};

} // namespace karvo::printjob
