// A private start folder with a private temporary folder, report tables built from readable
// sources, and print services that record what a run shows and starts.
#pragma once

#include "printing/printservices.h"
#include "printing/statementvalues.h"
#include "tests/support/startfolder.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace karvo::test {

class MapValues : public printing::StatementValues {
public:
    explicit MapValues(QHash<QString, QString> values) : values_(std::move(values)) {}
    QString value(const QString &name) const override { return values_.value(name); }

private:
    QHash<QString, QString> values_;
};

struct DriverStart {
    QString program;
    QStringList arguments;
    QString folder;
};

class RecordingServices : public printing::PrintServices {
public:
    void numberedError(int number) override { errors.append(number); }
    void message(const QString &text) override { messages.append(text); }
    void status(const QString &text) override
    {
        statuses.append(text);
        if (onStatus)
            onStatus(text);
    }
    void letEventsRun() override { ++eventRuns; }
    std::unique_ptr<printing::StatementValues> windowValues(const QString &caption) override
    {
        if (!windows.contains(caption))
            return nullptr;
        return std::make_unique<MapValues>(windows.value(caption));
    }
    std::function<void(const QString &)> onStatus;
    bool startDriver(const QString &program, const QStringList &arguments, const QString &folder,
                     QString *error) override
    {
        starts.append({program, arguments, folder});
        if (!driverStarts)
            *error = QStringLiteral("refused by the test");
        return driverStarts;
    }

    QList<int> errors;
    QStringList messages;
    QStringList statuses;
    int eventRuns = 0;
    QHash<QString, QHash<QString, QString>> windows;
    QList<DriverStart> starts;
    bool driverStarts = true;
};

class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a table from a readable source (tools/karvo-tables format) at a path below the start
    // folder ("Kvoforms/mini.dbf").
    void installTable(const QString &source, const QString &relativeTarget);
    // Writes a key/value table (theKey C 40, theData C 254) below the start folder.
    void writeTable(const QString &relativeTarget, const QList<std::pair<QString, QString>> &records);
    // The golden report's tables, from tests/printing/data/golden.
    void installGoldenReport();
    static QString goldenFile(const QString &name);
    // A stand-in for the print driver beside the program: it writes its working folder and its
    // arguments, one per line, into recordFile() and exits.
    void installFakeDriver();
    QString recordFile() const { return folder.file(QStringLiteral("driver-record.txt")); }
    // The job file's text with the start folder written as "<cwd>".
    QString jobText(const QString &path) const;

    StartFolder folder;
    QTemporaryDir tmp;
    QByteArray oldTmp;
    RecordingServices services;
};

} // namespace karvo::test
