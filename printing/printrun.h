// The print run (`printBtnClick` of the print dialog): turns the current report into a print job
// file for the print driver, from the report catalogue Kvoforms/reports.dbf, the report's page
// tables, the value matrix of the data source and the printer settings, and starts the driver
// on it without waiting.
//
// The job file is written through the temporary work files (a private folder, CR LF lines,
// Windows-1252). The driver starts only for a complete job: any stop, data error, failed matrix
// or failed write deletes the job file instead. The driver is `currentPrintDriver` when that
// names an executable file, else KarvoPrintDriver beside the program, started by absolute path
// in the start folder with "/name=" + the job file, "/caption=" + the main window's caption and
// "/title=" + the source's caption; once started, the job file is the driver's to delete.
#pragma once

#include "printing/valuematrix.h"

#include <QString>

namespace karvo::printing {

class PrintServices;
class oxPrinters;

struct PrintRequest {
    QString source;             // the file box: "(none)", "FORM: " + a caption, or a file's path
    bool printMain = true;      // "ocx" and "opocx" pages
    bool printAnalysis = false; // "wex" pages
    QString printer;            // the chosen printer's name
    QString report;             // the report's name, the catalogue keys' prefix
    QString mainCaption;        // the main window's caption, for the driver
};

class PrintRun {
public:
    enum class Outcome {
        DriverStarted,
        NoSource,        // "(none)": SELECT_FILE
        NoJobFile,       // PRINT_NO_TEMP_FILE
        MatrixFailed,    // the value matrix showed its error
        StyleNotKnown,   // REPORT_STYLE_NOT_KNOWN
        OutOfTableSpace, // OUT_OF_TABLE_SPACE
        TableMissing,    // a page, guide or details table is missing or unreadable
        DataErrors,      // "Data Errors" + count
        WriteFailed,     // the job file could not be written whole
        NoDriver,        // PRINT_DRIVER_NOT_STARTED
        Busy,            // another run is in progress
    };

    PrintRun(PrintServices &services, oxPrinters &printers) : services_(services), printers_(printers) {}

    // One run; the matrix is the dialog's pcMatrix, kept after the run.
    Outcome run(const PrintRequest &request, ValueMatrix &matrix);

    // The last run's job file (deleted unless the driver was started) and data error count.
    QString jobFile() const { return jobFile_; }
    int dataErrors() const { return dataErrors_; }

    // The data error box of the run's end: "Data Errors " + the count, ten characters wide.
    static QString dataErrorsText(int count);
    // The box of a job file that could not be written whole.
    static QString flushErrorText(int code);
    // The driver the run starts: currentPrintDriver when it is an executable file, else
    // KarvoPrintDriver beside the program; "" when neither exists.
    static QString driverProgram();

    // The title the driver names the PDF after: the window's caption or the file's name.
    static QString sourceTitle(const QString &source);

private:
    PrintServices &services_;
    oxPrinters &printers_;
    QString jobFile_;
    int dataErrors_ = 0;
};

} // namespace karvo::printing
