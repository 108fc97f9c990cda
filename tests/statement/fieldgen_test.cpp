// karvo-fieldgen refuses a field table that could not drive the pages or the blank statement,
// and then leaves the table it would replace as it was.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An unreadable source comes back as empty bytes. The text to replace is then not found in it, so
// runWith stops with exit code -1 and the test fails.
QByteArray readSource(const QString &name)
{
    QFile file(QStringLiteral(KARVO_STATEMENT_SOURCE_DIR) + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ToolRun {
    // Stays -1 when the run stops before the tool has finished, which matches neither the 0 of a
    // good build nor the 1 of a refusal.
    int exitCode = -1;
    QString errors;
    bool tableReplaced = false; // the old table gave way to a new one
    bool leftovers = false;     // anything but the old or new table in its folder
};

// Runs the tool on copies of the sources with `from` replaced by `to` in the file `which`.
ToolRun runWith(const QString &which, const QByteArray &from, const QByteArray &to)
{
    QTemporaryDir dir;
    ToolRun run;
    const QStringList names = {"fields.tsv", "pages.tsv", "template.tsv"};
    QStringList args;
    for (const QString &name : names) {
        QByteArray content = readSource(name);
        if (name == which) {
            // Text that no longer occurs in the source ends the run here, so a stale case fails
            // instead of running on an unbroken table. An empty text counts as found.
            if (!content.contains(from))
                return run;
            // Replaces the first occurrence alone: the row of line7 on page 1 takes the name
            // line6, and the page then has that name twice.
            content.replace(content.indexOf(from), from.size(), to);
        }
        QFile out(dir.filePath(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return run;
        args.append(out.fileName());
    }
    // An older table stands where the new one goes.
    const QString table = dir.filePath("Kvoforms/default.dbf");
    QDir().mkpath(dir.filePath("Kvoforms"));
    QFile old(table);
    if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3)
        return run;
    // Closed by hand because the object lives to the end of the function, and its three bytes must
    // be on disk before the tool starts.
    old.close();
    // The order is the tool's command line: the three sources, the generated table.cpp, then the
    // table to replace.
    args << dir.filePath("table.cpp") << table;
    QProcess tool;
    tool.start(QStringLiteral(KARVO_FIELDGEN), args);
    if (!tool.waitForFinished(60000))
        return run;
    run.exitCode = tool.exitCode();
    run.errors = QString::fromUtf8(tool.readAllStandardError());
    QFile written(table);
    run.tableReplaced = written.open(QIODevice::ReadOnly) && written.readAll() != "old";
    // Exactly one file may remain. Two would mean something was left beside the table, none that
    // the old table was lost, which tableReplaced alone reports as false.
    run.leftovers = QDir(dir.filePath("Kvoforms")).entryList(QDir::Files).size() != 1;
    return run;
}

TEST(FieldGen, BuildsFromTheSources)
{
    // Replacing nothing by nothing leaves the sources as they are, so this run shows that the
    // unbroken tables are accepted.
    const ToolRun run = runWith("fields.tsv", "", "");
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.errors);
    EXPECT_TRUE(run.tableReplaced);
    EXPECT_FALSE(run.leftovers);
}

struct BrokenCase {
    const char *what;
    const char *file;
    const char *from;
    const char *to;
    const char *message; // part of the error text
};

const BrokenCase brokenCases[] = {
    {"a name twice on a page", "fields.tsv", "1\tline7\t", "1\tline6\t", "appears twice"},
    {"a stored label", "fields.tsv", "1\tLineB\tclabel\tB-Type Of Loan\t\t\tno",
     "1\tLineB\tclabel\tB-Type Of Loan\t\t\tyes", "never stored"},
    {"an option beyond the group", "fields.tsv", "Conv. Ins.\tyes\t0\t", "Conv. Ins.\tyes\t6\t",
     "number of an option"},
    {"a button not stored as F", "fields.tsv", "Click Here\t\tyes\tF\t", "Click Here\t\tyes\tT\t",
     "stores F"},
    {"a key shared by two kinds", "fields.tsv", "5\tline303b\t", "5\tLine1\t",
     "another kind or default"},
    {"a row with a value missing", "fields.tsv", "\t6-File Number:\t", "\t", "values for"},
    {"an unknown class", "fields.tsv", "\tline7\tceditbox\t", "\tline7\tctextbox\t", "unknown class"},
    {"pages out of order", "fields.tsv", "\n2\tClabel4\t", "\n0\tClabel4\t", "pages run"},
    {"a first field that is not the first stop", "pages.tsv", "\tline101\t", "\tline401\t",
     "first tab stop"},
    {"twelve pages", "pages.tsv", "13\tCertification Items\tseller1\tPage Number 13\n", "",
     "12 pages"},
    {"a template record named like a field", "template.tsv", "csupertimer1\t", "line101\t",
     "clashes"},
    {"a default the table cannot hold", "fields.tsv", "@ (%)\t\t\tyes\t6\t", "@ (%)\t\t\tyes\t\xe2\x9c\x93\t",
     "line700at"},
    {"a missing column", "fields.tsv", "\tmultiline\t", "\tmulti\t", "no column \"multiline\""},
};

TEST(FieldGen, RefusesABrokenTable)
{
    for (const BrokenCase &c : brokenCases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = runWith(c.file, c.from, c.to);
        // The code 1 tells a refusal from a run that never finished, and the message ties it to
        // the fault that the case planted.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << qPrintable(run.errors);
        EXPECT_FALSE(run.tableReplaced);
        EXPECT_FALSE(run.leftovers);
    }
}

} // namespace
