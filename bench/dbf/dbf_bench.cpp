// How the table engine performs in the settings store's pattern: one open, scan and close per key.
#include "dbf/dbftable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace karvo::dbf;

namespace {

// A key/value table of n records, as a saved statement holds.
QString makeTable(const QTemporaryDir &dir, int n)
{
    const QString path = dir.filePath(QStringLiteral("kv%1.dbf").arg(n));
    if (DbfTable::create(path, {Field::character(QStringLiteral("theKey"), 40),
                                Field::character(QStringLiteral("theData"), 254)})
        != Status::Ok)
        return {};
    DbfTable t;
    if (t.open(path) != Status::Ok)
        return {};
    for (int i = 0; i < n; ++i)
        (void)t.append({{QStringLiteral("theKey"), QStringLiteral("line%1").arg(i)},
                        {QStringLiteral("theData"), QStringLiteral("%1.00").arg(i)}});
    return path;
}

// Reading the last key of the table: open, scan to it, close.
void lookupLastKey(benchmark::State &state)
{
    QTemporaryDir dir;
    const int n = static_cast<int>(state.range(0));
    const QString path = makeTable(dir, n);
    const QString key = QStringLiteral("line%1").arg(n - 1);
    for (auto _ : state) {
        DbfTable t;
        (void)t.open(path);
        QString found;
        (void)t.scan([&](const Record &r) {
            if (r.values[0].trimmed() != key)
                return true;
            found = r.values[1].trimmed();
            return false;
        });
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(lookupLastKey)->Arg(50)->Arg(500);

// Replacing one value: open, write, close.
void replaceValue(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = makeTable(dir, 500);
    int i = 0;
    for (auto _ : state) {
        DbfTable t;
        (void)t.open(path);
        benchmark::DoNotOptimize(t.replace(250, QStringLiteral("theData"), QString::number(++i)));
    }
}
BENCHMARK(replaceValue);

} // namespace

BENCHMARK_MAIN();
