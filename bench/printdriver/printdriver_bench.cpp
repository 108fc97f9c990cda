// A job the size of a full statement's (two form pages of captions, rules, boxes and values,
// and the analysis page) read, laid out and rendered to its PDF by one driver run.
#include "printdriver/driverrun.h"

#include "tests/printdriver/jobtext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using karvo::test::JobText;

// About the fields of the federal form's two pages: a caption, a rule and one or two amounts
// for each line, name and address boxes and the loan-type check boxes.
JobText fullStatementJob()
{
    JobText text;
    text.header();
    for (int page = 1; page <= 2; ++page) {
        text.page(page);
        if (page == 1) {
            text.checkBox(QStringLiteral("loanType"), {QRectF(320, 40, 8, 8), QRectF(380, 40, 8, 8), QRectF(440, 40, 8, 8),
                                                       QRectF(500, 40, 8, 8), QRectF(560, 40, 8, 8)});
            for (const char *box : {"lineD", "lineE", "lineF", "lineG", "lineH"})
                text.field(QString::fromLatin1(box), QStringLiteral("multilineeditbox"), QRectF(36, 120, 170, 48), QStringLiteral("top"));
        }
        for (int row = 0; row < 60; ++row) {
            const double top = 200 + row * 9.5;
            for (int column = 0; column < 2; ++column) {
                const double left = 36 + column * 270;
                const QString line = QStringLiteral("line%1%2").arg(page * 700 + row).arg(column);
                text.field(QStringLiteral("%1. Caption of the line").arg(page * 700 + row), QStringLiteral("comment"),
                           QRectF(left, top, 180, 9), QStringLiteral("sans size=7"));
                text.field(line, QStringLiteral("singlelineeditbox"), QRectF(left + 190, top, 70, 9), QStringLiteral("right size=8"));
                text.field(line + QStringLiteral("rule"), QStringLiteral("hline"), QRectF(left, top + 9.5, 260, 0));
            }
        }
        text.value(QStringLiteral("loanType"), QStringLiteral("3"));
        for (const char *box : {"lineD", "lineE", "lineF", "lineG", "lineH"})
            text.value(QString::fromLatin1(box), QStringLiteral("John and Mary Smith\r\n1200 Elm Street\r\nSpringfield, IL 62701"));
        for (int row = 0; row < 60; ++row) {
            for (int column = 0; column < 2; ++column)
                text.value(QStringLiteral("line%1%2").arg(page * 700 + row).arg(column), QStringLiteral("12,345.67"));
        }
        text.endPage();
    }
    text.page(3, QStringLiteral("wex")).endPage().endJob();
    return text;
}

void BM_DriverRunFullStatement(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString work = dir.path();
    const QString job = work + QStringLiteral("/kvo1.txt");
    const QByteArray bytes = fullStatementJob().bytes();
    karvo::printdriver::DriverRun run({work, [] { return QDateTime::currentDateTime(); }, nullptr});
    for (auto _ : state) {
        state.PauseTiming();
        QFile file(job);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        state.ResumeTiming();
        karvo::printdriver::DriverArguments arguments;
        arguments.jobFile = job;
        arguments.title = QStringLiteral("Smith.dbf");
        if (run.run(arguments) != karvo::printdriver::DriverRun::PdfMade)
            state.SkipWithError("no PDF");
    }
    state.counters["job lines"] = double(fullStatementJob().lines().size());
}
BENCHMARK(BM_DriverRunFullStatement)->Unit(benchmark::kMillisecond);

} // namespace
