// How long opening a statement window takes on a statement file with every field filled:
// building the thirteen pages, loading every field, collecting the nouns and running the
// calculations and totals.
#include "statement/karvoform.h"
#include "statement/statementfields.h"
#include "statement/statementfile.h"

#include "core/globals.h"
#include "shell/inputvalidators.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace karvo;
using karvo::statement::FieldClass;
using karvo::statement::KarvoForm;
using karvo::statement::StatementFields;
using karvo::statement::StatementFile;

// A statement as an agent leaves it: amounts in the amount boxes, names and dates where they
// belong, every option chosen and the automatic calculations on.
QString writeFullStatement(const karvo::test::StartFolder &folder)
{
    QList<std::pair<QString, QString>> values;
    int n = 0;
    for (const QString &key : StatementFields::storedKeys()) {
        const auto *f = StatementFields::findAny(key);
        QString value;
        switch (f->fieldClass) {
        case FieldClass::EditBox:
            if (key.contains(QLatin1String("Date")))
                value = QStringLiteral("03/%1/2004").arg(10 + n % 18);
            else if (f->multiLine)
                value = QStringLiteral("Name %1\r\n%1 Main Street").arg(n);
            else
                value = QStringLiteral("%1.%2").arg(100 + 17 * n).arg(n % 100, 2, 10, QLatin1Char('0'));
            break;
        case FieldClass::OptionGroup: value = QStringLiteral("1"); break;
        case FieldClass::CheckBox: value = key == u"Line1203EnableCheckbox" ? QStringLiteral("T") : QStringLiteral("F"); break;
        default: value = QStringLiteral("F"); break;
        }
        values.append({key, value});
        ++n;
    }
    const QString path = folder.file(QStringLiteral("Statements/full.dbf"));
    QDir().mkpath(folder.file(QStringLiteral("Statements")));
    if (!StatementFile::write(path, QStringLiteral("full.dbf"), QStringLiteral("001:02:03"), values))
        return {};
    return path;
}

void BM_OpenStatementWindowOnAFullStatement(benchmark::State &state)
{
    karvo::test::StartFolder folder;
    globals() = Globals();
    globals().cwd = folder.path();
    globals().defStartDir = folder.file(QStringLiteral("Statements"));
    // The shipped settings switch every automatic calculation on.
    loadAutoCalcGlobals(folder.file(QStringLiteral("Inis/karvo.dbf")));
    registerInputValidators();
    const QString path = writeFullStatement(folder);
    if (path.isEmpty()) {
        state.SkipWithError("the statement file could not be written");
        return;
    }
    for (auto _ : state) {
        auto window = std::make_unique<KarvoForm>(QVariantList{path});
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        // The program opens each window with the events of the last one handled.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenStatementWindowOnAFullStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

