// The whole road of a printout in the running program: a saved statement with known values is
// opened, its window's Print opens the print dialog, Print there writes the job and starts the
// real KarvoPrintDriver, and the PDF in Printed/ carries the form's line numbers and the values
// in their columns; the statement window then names the PDF on the status line.
#include "core/globals.h"
#include "core/settingsstore.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "printdriver/job/printoutlog.h"
#include "printing/keyvaluetable.h"
#include "printing/printdialog.h"
#include "printing/printpreview.h"
#include "statement/printoutwatch.h"
#include "tests/printdriver/pdfprobe.h"
#include "tests/statement/runningprogram.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::printing::PrintDialog;
using karvo::statement::KarvoForm;
using karvo::test::PdfProbe;

namespace {

class PrintRoadTest : public karvo::test::RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        PrintDialog::install();
        printing::PrintPreview::install();
    }

    // A saved statement with the values given, made from the blank template.
    QString savedStatement(const QString &name, const QList<std::pair<QString, QString>> &values)
    {
        QDir().mkpath(folder.file(QStringLiteral("Statements")));
        const QString path = folder.file(QStringLiteral("Statements/") + name);
        EXPECT_TRUE(QFile::copy(folder.file(QStringLiteral("Kvoforms/default.dbf")), path));
        EXPECT_TRUE(writeCFG(path, QStringLiteral("formcaption"), name));
        for (const auto &[key, value] : values)
            EXPECT_TRUE(writeCFG(path, key, value)) << key.toStdString();
        return path;
    }
    // Where the page table puts a field: its left and right edges, and its top.
    QRectF placed(const QString &table, const QString &field, int occurrence = 1)
    {
        printing::KeyValueTable page;
        EXPECT_EQ(printing::KeyValueTable::read(folder.file(QStringLiteral("Kvoforms/") + table + QStringLiteral(".dbf")), &page),
                  dbf::Status::Ok);
        const int count = page.value(QStringLiteral("numfields")).toInt();
        int seen = 0;
        for (int i = 1; i <= count; ++i) {
            const QString f = QStringLiteral("field%1").arg(i);
            if (page.value(f + QStringLiteral("name")) != field || ++seen != occurrence)
                continue;
            return QRectF(page.value(f + QStringLiteral("left")).toDouble(), page.value(f + QStringLiteral("top")).toDouble(),
                          page.value(f + QStringLiteral("width")).toDouble(), page.value(f + QStringLiteral("height")).toDouble());
        }
        ADD_FAILURE() << "no field " << field.toStdString() << " in " << table.toStdString();
        return {};
    }
    // The word that stands in the box (right-aligned amounts end at its right edge).
    static const karvo::test::PdfWord *wordIn(const PdfProbe &probe, int page, const QString &text, const QRectF &box)
    {
        for (const auto &word : probe.words) {
            if (word.page == page && word.text == text && word.box.right() <= box.right() + 0.5
                && word.box.right() >= box.right() - 4 && word.box.top() >= box.top() - 2 && word.box.bottom() <= box.bottom() + 4)
                return &word;
        }
        return nullptr;
    }
};

TEST_F(PrintRoadTest, ASavedStatementPrintsToAPdfThatReadsLikeTheForm)
{
    const QString path = savedStatement(QStringLiteral("Smith.dbf"),
                                        {{"line101", "250000.00"}, {"line401", "250000.00"}, {"line201", "25000.00"},
                                         {"line1302Borrower", "150.00"}, {"line1302Seller", "75.00"},
                                         {"line6", "F-2024-17"}});
    openAForm(path);
    QMdiSubWindow *statement = Shell::instance().activeWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statement && statement->isVisible(); }));
    auto *form = qobject_cast<KarvoForm *>(statement->widget());
    ASSERT_TRUE(form);
    statement::oxkarvo *controller = form->controller();
    // What the window's own calculations make of it, which the printout must show.
    const QString total120 = controller->getField(QStringLiteral("line301"));
    const QString cash303 = controller->getField(QStringLiteral("line303b"));
    const QString cash603 = controller->getField(QStringLiteral("line603b"));
    EXPECT_EQ(controller->getField(QStringLiteral("line1400Borrower")), QStringLiteral("150.00"));
    EXPECT_EQ(total120, QStringLiteral("250150.00"));

    QTest::mouseClick(form->barButton(QStringLiteral("printbtn"))->button(), Qt::LeftButton);
    PrintDialog *dialog = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::allWidgets())
            if ((dialog = qobject_cast<PrintDialog *>(w)) && dialog->isVisible())
                return true;
        return false;
    }));
    QTest::mouseClick(dialog->printBtn()->button(), Qt::LeftButton);
    EXPECT_EQ(form->printouts()->pending().size(), 1); // the window waits to hear of its job

    // The driver runs on its own; its log line says where the PDF went.
    const QString log = printjob::PrintoutLog::logFile(folder.path());
    QString pdf;
    QStringList notes;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        notes.clear();
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() == 4 && (f[2] == QLatin1String("pdf") || f[2] == QLatin1String("nopdf")))
                pdf = f[2] == QLatin1String("pdf") ? f[3] : QStringLiteral("nopdf: ") + f[3];
            else if (f.size() == 4 && f[2] == QLatin1String("note"))
                notes.append(f[3]);
        }
        return !pdf.isEmpty();
    }, 30000)) << "no log line in " << log.toStdString();
    ASSERT_FALSE(pdf.startsWith(QStringLiteral("nopdf"))) << pdf.toStdString();
    // The shipped layout's fixed texts fit their boxes, and so do these short values: a note
    // would mean that something on the form is cut or left out.
    EXPECT_EQ(notes, QStringList());
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Smith.dbf-"))) << pdf.toStdString();
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QDir(folder.path()).filePath(QStringLiteral("Printed")));

    // Exit the dialog: the statement window, active again, names the PDF.
    QTest::mouseClick(dialog->exitBtn()->button(), Qt::LeftButton);
    Shell::instance().mainWindow()->mdiArea()->setActiveSubWindow(statement);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shell::instance().statusText() == QStringLiteral("Printed to ") + pdf; }))
        << Shell::instance().statusText().toStdString() << " pending " << form->printouts()->pending().size()
        << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");

    const PdfProbe probe = PdfProbe::read(pdf);
    ASSERT_TRUE(probe.ok);
    ASSERT_EQ(probe.pages.size(), 2); // the two form pages; the analysis page is off by default
    for (const QSizeF &size : probe.pages)
        EXPECT_EQ(size, QSizeF(612, 792));
    for (const char *number : {"101.", "120.", "303.", "420.", "603."})
        EXPECT_NE(probe.find(QString::fromLatin1(number), 1), nullptr) << number;
    EXPECT_NE(probe.find(QStringLiteral("1400."), 2), nullptr);

    struct Value {
        int page;
        const char *table, *field;
        int occurrence;
        QString text;
    };
    const Value values[] = {
        {1, "hud1page1", "line101", 1, QStringLiteral("250,000.00")},
        {1, "hud1page1", "line301", 1, QStringLiteral("250,150.00")}, // line 120, in the borrower's column
        {1, "hud1page1", "line601", 1, QStringLiteral("250,000.00")}, // line 420, in the seller's column
        {1, "hud1page1", "line303b", 1, QStringLiteral("225,150.00")},
        {1, "hud1page1", "line603b", 1, QStringLiteral("249,675.00")}, // the seller also pays the state stamps
        {2, "hud1page2", "line1400Borrower", 1, QStringLiteral("150.00")},
        {2, "hud1page2", "line1400Seller", 1, QStringLiteral("325.00")},
    };
    EXPECT_EQ(cash303, QStringLiteral("225150.00"));
    EXPECT_EQ(cash603, QStringLiteral("249675.00"));
    EXPECT_EQ(controller->getField(QStringLiteral("line1400Seller")), QStringLiteral("325.00")); // 75.00 and 250.00 of stamps
    for (const Value &v : values) {
        const QRectF box = placed(QString::fromLatin1(v.table), QString::fromLatin1(v.field), v.occurrence);
        QString near;
        for (const auto &word : probe.words)
            if (word.page == v.page && std::abs(word.box.top() - box.top()) < 8)
                near += QStringLiteral(" [%1 %2..%3 @%4]").arg(word.text).arg(word.box.left()).arg(word.box.right()).arg(word.box.top());
        EXPECT_NE(wordIn(probe, v.page, v.text, box), nullptr)
            << v.field << " " << v.text.toStdString() << " not in its box at " << box.left() << "," << box.top()
            << "; near it:" << near.toStdString();
    }
    // The borrower's and the seller's amounts stand in two columns of their own.
    EXPECT_LT(placed("hud1page2", "line1400Borrower").right(), placed("hud1page2", "line1400Seller").left() + 1);
}

} // namespace
