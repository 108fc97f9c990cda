// The value-matrix step.
#include "printing/printcompmatrix.h"

#include "classes/conversions.h"
#include "classes/oxframeerror.h"
#include "core/errorlist.h"
#include "core/paths.h"
#include "dbf/tableslots.h"
#include "printing/keyvaluetable.h"
#include "printing/printformat.h"
#include "printing/printservices.h"
#include "printing/statementvalues.h"
#include "printing/valuematrix.h"

#include <QFileInfo>

#include <memory>

namespace karvo::printing {

namespace {

// A saved statement read whole: the first record of each key, trimmed, as readCFG gives it.
class FileValues : public StatementValues {
public:
    // Takes the table by value and moves it in, so this object owns its values and doesn't depend
    // on the local table they were read into.
    explicit FileValues(KeyValueTable table) : table_(std::move(table)) {}
    QString value(const QString &name) const override { return table_.value(name); }

private:
    KeyValueTable table_;
};

int countOf(const QString &text)
{
    const double n = readNumber(text);
    // The range is tested before the cast, so a number too large for an int never reaches it. 12.7
    // gives 12, 0.5 gives 0, and a negative number or one from 100000 up gives 0, which means no
    // rows.
    return n > 0 && n < 100000 ? static_cast<int>(n) : 0;
}

// Joins the parts without a separator: 3 and "name" give "field3name".
QString fieldKey(int i, const char *rest) { return QStringLiteral("field") + QString::number(i) + QLatin1String(rest); }

} // namespace

QString PrintCompMatrix::missingFormatText(int i)
{
    return QStringLiteral("Print Computational Matrix - Error 1 on format ") + rightAligned10(i);
}

bool PrintCompMatrix::run(ValueMatrix &matrix, const QVariant &matrixTablePath, const QString &dataSource,
                          const QString &menusListValue, PrintServices &services)
{
    // The caller may pass a matrix that still holds an earlier run's rows. The loops below find
    // field i at index i - 1, which holds only when the matrix starts out empty.
    matrix.clear();
    const QStringList nouns = collectMenuNouns(menusListValue);

    if (!dbf::TableSlots::isSlotFree()) {
        services.numberedError(errors::OUT_OF_TABLE_SPACE);
        return false;
    }
    if (!isTextValue(matrixTablePath)) {
        services.numberedError(errors::FILE_NOT_FOUND_ERROR);
        return false;
    }
    const QString matrixPath = resolvePath(matrixTablePath.toString());
    if (!QFileInfo(matrixPath).isFile()) {
        services.numberedError(errors::FILE_NOT_FOUND_ERROR);
        // The resolved path follows the numbered error, so the user sees which file was looked
        // for.
        services.message(matrixPath);
        return false;
    }
    KeyValueTable formats;
    const dbf::Status read = KeyValueTable::read(matrixPath, &formats);
    // Having no slot keeps its own error number here too, apart from a table that can't be read.
    if (read == dbf::Status::NoFreeSlot) {
        services.numberedError(errors::OUT_OF_TABLE_SPACE);
        return false;
    }
    if (read != dbf::Status::Ok) {
        services.numberedError(errors::PRINT_DATA_ERRORS_MATRIX);
        return false;
    }

    // Rows: a missing name key and an empty name are one problem each.
    const int fields = countOf(formats.value(QStringLiteral("numfields")));
    // A missing key adds 2 and an empty name adds 1, but the test after the loop only asks whether
    // the count is above zero.
    int problems = 0;
    for (int i = 1; i <= fields; ++i) {
        const std::optional<QString> name = formats.find(fieldKey(i, "name"));
        if (!name)
            ++problems;
        if (!name || name->isEmpty())
            ++problems;
        // A bad row is appended as well, so the row numbers stay in step with the field numbers.
        matrix.append({name.value_or(QString())});
    }
    if (problems > 0) {
        services.numberedError(errors::PRINT_DATA_ERRORS_MATRIX);
        return false;
    }

    if (dataSource.trimmed().isEmpty()) {
        services.numberedError(errors::PRINTER_NO_PARAMETER);
        return false;
    }
    std::unique_ptr<StatementValues> values;
    // The prefix test is case-sensitive and sees the untrimmed text, so "form: Smith" or a leading
    // blank goes to the file branch. "FORM: Smith" asks for the window "Smith".
    if (dataSource.left(5) == QLatin1String("FORM:")) {
        values = services.windowValues(dataSource.mid(5).trimmed());
        if (!values) {
            services.numberedError(errors::PRINTER_NO_FORM);
            return false;
        }
    } else {
        const QString path = resolvePath(dataSource.trimmed());
        if (!QFileInfo(path).isFile()) {
            services.numberedError(errors::PRINTER_NO_FILE);
            return false;
        }
        KeyValueTable statement;
        const dbf::Status opened = KeyValueTable::read(path, &statement);
        if (opened == dbf::Status::NoFreeSlot) {
            services.numberedError(errors::OUT_OF_TABLE_SPACE);
            return false;
        }
        if (opened != dbf::Status::Ok) {
            services.numberedError(errors::PRINTER_FILE_UNREADABLE);
            return false;
        }
        values = std::make_unique<FileValues>(std::move(statement));
    }
    for (MatrixRow &row : matrix.rows())
        row.text = values->value(row.name);
    // A field count of 0 passes the name check with no problems counted and ends here, once the
    // data source has been found.
    if (matrix.rows().isEmpty()) {
        services.numberedError(errors::PRINTER_NO_DATA);
        return false;
    }

    // Formats: a row without its format key keeps its value as read (and is told).
    for (int i = 1; i <= fields; ++i) {
        // The index is in range because the first loop appended exactly one row for each field.
        MatrixRow &row = matrix.rows()[i - 1];
        const std::optional<QString> format = formats.find(fieldKey(i, "format"));
        // A missing format doesn't fail the run: the message is shown, the next row follows and
        // the result is still true.
        if (!format) {
            services.message(missingFormatText(i));
            continue;
        }
        const PrintText text = formatValue(*format, row.text, nouns);
        row.text = text.text;
        row.encoded = text.encoded;
    }
    return true;
}

} // namespace karvo::printing
