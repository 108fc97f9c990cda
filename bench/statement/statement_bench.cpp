// How long opening a statement window takes on a statement file with every field filled:
// building the thirteen pages, loading every field, collecting the nouns and running the
// calculations and totals; and what each open window costs in memory. Beside each, the same
// for a bare window of plain Qt widgets with the same fields (a label and a one-line editor
// for each one-line box, a plain-text editor for the multi-line ones, the same buttons, option
// buttons and check boxes, the same page stack and grids) filled from the same file read once,
// so that one run gives the ratios.
#include "statement/karvoform.h"
#include "statement/statementfields.h"
#include "statement/statementfile.h"

#include "core/cfgsnapshot.h"
#include "core/globals.h"
#include "shell/inputvalidators.h"
#include "tests/support/startfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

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

QString text(const char *s) { return QString::fromUtf8(s); }

// The bare window: plain Qt widgets for the same fields, in the same page stack and grids.
class BareWindow : public QWidget {
public:
    explicit BareWindow(const QString &path)
    {
        auto *layout = new QVBoxLayout(this);
        auto *pages = new QStackedWidget(this);
        layout->addWidget(pages, 1);
        for (int page = 1; page <= StatementFields::pageCount; ++page) {
            auto *container = new QWidget(pages);
            auto *grid = new QGridLayout(container);
            // Each row of the page in its grid row, its fields side by side.
            QHash<int, int> columns;
            for (const auto &f : StatementFields::page(page))
                grid->addLayout(makeField(f, container), f.row, columns[f.row]++);
            pages->addWidget(container);
        }
        auto *buttons = new QHBoxLayout;
        for (int page = 1; page <= StatementFields::pageCount; ++page)
            buttons->addWidget(new QPushButton(QStringLiteral("Page %1").arg(page), this));
        layout->addLayout(buttons);
        auto *bar = new QHBoxLayout;
        for (const char *caption : {"&Save", "Save &As", "&Print", "&Review", "E&xit"})
            bar->addWidget(new QPushButton(text(caption), this));
        bar->addWidget(new QLabel(QStringLiteral("000:00:00"), this));
        layout->addLayout(bar);
        load(path);
        resize(900, 640);
    }

private:
    QHBoxLayout *makeField(const karvo::statement::StatementField &f, QWidget *container)
    {
        auto *row = new QHBoxLayout;
        const QString caption = text(f.caption);
        if (f.fieldClass != FieldClass::Label && !caption.isEmpty())
            row->addWidget(new QLabel(caption, container));
        switch (f.fieldClass) {
        case FieldClass::Label:
            row->addWidget(new QLabel(caption, container));
            break;
        case FieldClass::EditBox:
            if (f.multiLine) {
                auto *area = new QPlainTextEdit(container);
                row->addWidget(area, 1);
                areas_.append({text(f.name), area});
            } else {
                auto *line = new QLineEdit(container);
                row->addWidget(line, 1);
                lines_.append({text(f.name), line});
            }
            break;
        case FieldClass::OptionGroup: {
            auto *group = new QWidget(container);
            auto *options = new QHBoxLayout(group);
            for (const QString &option : text(f.options).split(u'|'))
                options->addWidget(new QRadioButton(option, group));
            row->addWidget(group);
            break;
        }
        case FieldClass::CommandButton:
            row->addWidget(new QPushButton(text(f.face), container));
            break;
        case FieldClass::CheckBox:
            row->addWidget(new QCheckBox(container));
            break;
        }
        return row;
    }
    void load(const QString &path)
    {
        const auto snapshot = karvo::CFGSnapshot::read(path);
        if (!snapshot)
            return;
        for (const auto &[name, line] : lines_)
            line->setText(snapshot->value(name));
        for (const auto &[name, area] : areas_)
            area->setPlainText(snapshot->value(name));
    }

    QList<std::pair<QString, QLineEdit *>> lines_;
    QList<std::pair<QString, QPlainTextEdit *>> areas_;
};

struct Setup {
    Setup()
    {
        globals() = Globals();
        globals().cwd = folder.path();
        globals().defStartDir = folder.file(QStringLiteral("Statements"));
        // The shipped settings switch every automatic calculation on.
        loadAutoCalcGlobals(folder.file(QStringLiteral("Inis/karvo.dbf")));
        registerInputValidators();
        path = writeFullStatement(folder);
    }
    karvo::test::StartFolder folder;
    QString path;
};

// The events of a closed window are handled before the next opens, as in the program.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

[[gnu::noinline]] std::unique_ptr<BareWindow> openBareWindow(const QString &path)
{
    return std::make_unique<BareWindow>(path);
}

void BM_OpenBareWindowOnAFullStatement(benchmark::State &state)
{
    Setup setup;
    // The first window of the process loads the fonts and the style: not part of an opening.
    BareWindow(setup.path).hide();
    settle();
    for (auto _ : state) {
        auto window = openBareWindow(setup.path);
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenBareWindowOnAFullStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The heap the process holds (allocated blocks, small and mapped).
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// The memory one more open window holds, over several windows open at once.
void measureOpenWindows(benchmark::State &state, const std::function<QWidget *()> &make)
{
    constexpr int windows = 8;
    double perWindow = 0;
    delete make(); // what the first window of the process loads once
    settle();
    for (auto _ : state) {
        settle();
        const double before = heapInUse();
        std::vector<std::unique_ptr<QWidget>> open;
        for (int i = 0; i < windows; ++i)
            open.emplace_back(make());
        settle();
        perWindow = (heapInUse() - before) / windows;
        state.PauseTiming();
        open.clear();
        settle();
        state.ResumeTiming();
    }
    state.counters["MB_per_window"] = perWindow / (1024.0 * 1024.0);
}

void BM_MemoryOfOpenStatementWindows(benchmark::State &state)
{
    Setup setup;
    measureOpenWindows(state, [&] { return new KarvoForm(QVariantList{setup.path}); });
}
BENCHMARK(BM_MemoryOfOpenStatementWindows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MemoryOfOpenBareWindows(benchmark::State &state)
{
    Setup setup;
    measureOpenWindows(state, [&] { return new BareWindow(setup.path); });
}
BENCHMARK(BM_MemoryOfOpenBareWindows)->Unit(benchmark::kMillisecond)->Iterations(3);

// One timed opening (a function of its own, so that a profiler can collect exactly these).
[[gnu::noinline]] std::unique_ptr<KarvoForm> openStatementWindow(const QString &path)
{
    return std::make_unique<KarvoForm>(QVariantList{path});
}

void BM_OpenStatementWindowOnAFullStatement(benchmark::State &state)
{
    Setup setup;
    const QString &path = setup.path;
    if (path.isEmpty()) {
        state.SkipWithError("the statement file could not be written");
        return;
    }
    // The first window of the process loads the fonts, the style and oxlib: not part of an opening.
    KarvoForm(QVariantList{path}).hide();
    settle();
    for (auto _ : state) {
        auto window = openStatementWindow(path);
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


namespace {

// The two openings taken in turns, each timed on its own, so that both meet the same machine
// (other work on it slows both alike) and one run gives the ratio.
void BM_OpenStatementAgainstBareWindow(benchmark::State &state)
{
    Setup setup;
    KarvoForm(QVariantList{setup.path}).hide();
    BareWindow(setup.path).hide();
    settle();
    std::vector<double> bare;
    std::vector<double> statement;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        auto plain = openBareWindow(setup.path);
        bare.push_back(double(clock.nsecsElapsed()));
        clock.start();
        auto window = openStatementWindow(setup.path);
        statement.push_back(double(clock.nsecsElapsed()));
        state.PauseTiming();
        plain.reset();
        window.reset();
        settle();
        state.ResumeTiming();
    }
    // Medians: a turn that another process interrupted counts for nothing.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double b = median(bare);
    const double s = median(statement);
    state.counters["bare_ms"] = b / 1e6;
    state.counters["statement_ms"] = s / 1e6;
    state.counters["ratio"] = b > 0 ? s / b : 0;
    // The fastest turns: what each costs when nothing else takes the machine.
    const double bMin = bare.empty() ? 0 : *std::min_element(bare.begin(), bare.end());
    const double sMin = statement.empty() ? 0 : *std::min_element(statement.begin(), statement.end());
    state.counters["ratio_of_fastest"] = bMin > 0 ? sMin / bMin : 0;
}
BENCHMARK(BM_OpenStatementAgainstBareWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
