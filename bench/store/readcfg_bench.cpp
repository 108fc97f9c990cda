// Reading a whole statement-sized key/value table one readCFG call per key, as a statement
// window does when it opens (target: all 306 calls under 10 ms).
#include "core/globals.h"
#include "core/settingsstore.h"

#include "dbf/dbftable.h"

#include <benchmark/benchmark.h>

#include <QStringList>
#include <QTemporaryDir>

namespace {

constexpr int recordCount = 306;

// Builds the table in a temporary folder, proves that one lookup works, and then times whole
// passes over the keys. One iteration is 306 calls, not one.
void readEveryKey(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/statement.dbf");
    karvo::globals().cwd = dir.path();
    QStringList keys;
    {
        using karvo::dbf::Field;
        // The keys run from line100Borrower to line405Borrower, 15 characters each, so they fit
        // the 40-character field.
        if (karvo::dbf::DbfTable::create(path, {Field::character(QStringLiteral("theKey"), 40),
                                                Field::character(QStringLiteral("theData"), 254)})
            != karvo::dbf::Status::Ok) {
            state.SkipWithError("cannot create the table");
            return;
        }
        // The enclosing braces destroy this exclusively opened table before readCFG opens the same
        // path.
        karvo::dbf::DbfTable table;
        table.open(path, karvo::dbf::DbfTable::Mode::Exclusive);
        for (int i = 0; i < recordCount; ++i) {
            keys.append(QStringLiteral("line%1Borrower").arg(i + 100));
            table.append({{QStringLiteral("theKey"), keys.back()},
                          {QStringLiteral("theData"), QStringLiteral("%1.00").arg(i * 17)}});
        }
    }
    // The last record holds 305 * 17, so the expected text is "5185.00". Without this check the
    // loop could time failed lookups and still look like a good result.
    if (karvo::readCFG(path, keys.back()) != QStringLiteral("%1.00").arg((recordCount - 1) * 17)) {
        state.SkipWithError("readCFG does not find the last key");
        return;
    }
    for (auto _ : state) {
        qsizetype total = 0;
        // Adding up the sizes gives the loop a result that depends on every call.
        for (const QString &key : keys)
            total += karvo::readCFG(path, key).size();
        benchmark::DoNotOptimize(total);
    }
    // The reported time covers a whole pass; divide it by this counter to get the cost of one
    // call.
    state.counters["calls"] = recordCount;
}

// For scale: the engine opening and closing the same table as often, which every call does.
void engineOpenOnly(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/statement.dbf");
    using karvo::dbf::Field;
    karvo::dbf::DbfTable::create(path, {Field::character(QStringLiteral("theKey"), 40),
                                        Field::character(QStringLiteral("theData"), 254)});
    for (auto _ : state) {
        for (int i = 0; i < recordCount; ++i) {
            // Declared inside the loop so that its lifetime ends each round, and every open starts
            // with a new object.
            karvo::dbf::DbfTable table;
            benchmark::DoNotOptimize(table.open(path));
        }
    }
}

// For scale: the engine's own part of readCFG, without path resolution and store status.
void engineFindEveryKey(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/statement.dbf");
    using karvo::dbf::Field;
    karvo::dbf::DbfTable::create(path, {Field::character(QStringLiteral("theKey"), 40),
                                        Field::character(QStringLiteral("theData"), 254)});
    QStringList keys;
    {
        karvo::dbf::DbfTable table;
        table.open(path, karvo::dbf::DbfTable::Mode::Exclusive);
        for (int i = 0; i < recordCount; ++i) {
            keys.append(QStringLiteral("line%1Borrower").arg(i + 100));
            table.append({{QStringLiteral("theKey"), keys.back()},
                          {QStringLiteral("theData"), QStringLiteral("%1.00").arg(i * 17)}});
        }
    }
    const QString field = QStringLiteral("theKey");
    for (auto _ : state) {
        qint64 total = 0;
        for (const QString &key : keys) {
            // A new table object per key puts the cost of opening into each lookup, as in a
            // readCFG call. Moving it out of the loop would measure searching alone.
            karvo::dbf::DbfTable table;
            (void)table.open(path);
            total += table.findFirst(field, key).value.number;
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

// Milliseconds match the target, which is stated for the whole pass.
BENCHMARK(readEveryKey)->Unit(benchmark::kMillisecond);
BENCHMARK(engineOpenOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(engineFindEveryKey)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
