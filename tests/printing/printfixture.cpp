// The print-run fixture.
#include "tests/printing/printfixture.h"

#include "core/globals.h"
#include "core/privatetempfolder.h"
#include "dbf/win1252.h"
#include "shell/temptextfiles.h"
#include "tools/karvo-tables/tablesource.h"
#include "tools/karvo-tables/tablewriter.h"

#include <QDir>
#include <QFile>

namespace karvo::test {

// TMPDIR points to the fixture's own folder before a run can ask for a temporary one, and oldTmp
// keeps the former value for TearDown(). Globals and services start afresh, because globals()
// outlives a test.
void PrintFixture::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(tmp.isValid());
    oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    PrivateTempFolder::forget();
    globals() = Globals();
    services = RecordingServices();
    installFakeDriver();
}

void PrintFixture::installFakeDriver()
{
    const QString path = folder.file(QStringLiteral("KarvoPrintDriver"));
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The record is written under another name and then renamed within the folder, so a reader
    // that finds driver-record.txt finds it complete.
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/driver-record.txt\"\n"
                 "pwd > \"$out.part\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                 "mv \"$out.part\" \"$out\"\n");
    // Closed before a run starts the script: Linux refuses to execute a file that is still open
    // for writing.
    script.close();
    ASSERT_TRUE(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

void PrintFixture::TearDown()
{
    // Drops a write function that a test has installed; it may hold references to locals of the
    // test body, which has ended by now.
    setTempFileWrite({});
    PrivateTempFolder::forget();
    qputenv("TMPDIR", oldTmp);
}

void PrintFixture::installTable(const QString &source, const QString &relativeTarget)
{
    tools::TableSource table;
    ASSERT_TRUE(table.load(source)) << table.error().toStdString();
    const QString target = folder.file(relativeTarget);
    QFile::remove(target);
    // The memo file goes with its table, so a new table does not meet an old one. The chopped(4)
    // relies on a name that ends in .dbf: reports.dbf gives reports.fpt.
    QFile::remove(target.chopped(4) + QStringLiteral(".fpt"));
    QString error;
    ASSERT_TRUE(tools::writeTable(target, table.fields(), table.records(), error)) << error.toStdString();
}

void PrintFixture::writeTable(const QString &relativeTarget, const QList<std::pair<QString, QString>> &records)
{
    const QString target = folder.file(relativeTarget);
    QFile::remove(target);
    QString error;
    const dbf::FieldList fields{dbf::Field::character(QStringLiteral("theKey"), 40),
                                dbf::Field::character(QStringLiteral("theData"), 254)};
    ASSERT_TRUE(tools::writeTable(target, fields, records, error)) << error.toStdString();
}

QString PrintFixture::goldenFile(const QString &name)
{
    return QStringLiteral(KARVO_SOURCE_DIR "/tests/printing/data/golden/") + name;
}

void PrintFixture::installGoldenReport()
{
    installTable(goldenFile(QStringLiteral("reports.tsv")), QStringLiteral("Kvoforms/reports.dbf"));
    for (const char *stem : {"minimenus", "minimatrix", "minipage1", "minioppageguide", "minioppagedetails"})
        installTable(goldenFile(QLatin1String(stem) + QStringLiteral(".tsv")),
                     QStringLiteral("Kvoforms/") + QLatin1String(stem) + QStringLiteral(".dbf"));
}

QString PrintFixture::jobText(const QString &path) const
{
    QFile f(path);
    // A file that cannot be opened gives a text of its own, so a comparison fails with a readable
    // reason.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no job file>");
    QString text = dbf::fromWin1252(f.readAll());
    return text.replace(folder.path(), QStringLiteral("<cwd>"));
}

} // namespace karvo::test
