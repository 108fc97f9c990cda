// Renders the sheets of a read job into one PDF: the job's paper, every sheet in job order,
// the background picture where it can be read, the fields as laid out.
#pragma once

#include "printdriver/job/jobnote.h"
#include "printdriver/job/printjob.h"
#include "printdriver/papersetup.h"

#include <QList>
#include <QString>

class QIODevice;

namespace karvo::printdriver {

class PdfRenderer {
public:
    struct Options {
        QString workingFolder; // background pictures are found against it
        QString title;         // the statement's title: the PDF's title and the "wex" heading
        QString creator;
    };

    PdfRenderer(const printjob::PrintJob &job, const PaperSetup &paper, Options options);

    // Writes the PDF to an open device. False (with error set) when nothing usable was written.
    bool render(QIODevice &device, QList<printjob::JobNote> &notes, QString &error) const;

    // The file a "backgroundImage=" text names, by the stored path rule against the working
    // folder. Empty when it names no file.
    QString backgroundFile(const QString &stored) const;

private:
    const printjob::PrintJob &job_;
    PaperSetup paper_;
    Options options_;
};

} // namespace karvo::printdriver
