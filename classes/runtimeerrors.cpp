// Reads the embedded error-text table once and answers lookups from it.
#include "classes/runtimeerrors.h"

#include <QByteArray>
#include <QMap>

namespace karvo::generated {
// The size travels separately because the reader takes the table as counted bytes and does not
// look for a terminator.
extern const unsigned char errorTextsTable[];
extern const int errorTextsTableSize;
} // namespace karvo::generated

namespace karvo {

namespace {

const QMap<int, QString> &table()
{
    static const QMap<int, QString> rows = [] {
        QMap<int, QString> out;
        // fromRawData() does not copy, which is fine here because the table lives as long as the
        // program.
        const QByteArray bytes = QByteArray::fromRawData(
            reinterpret_cast<const char *>(generated::errorTextsTable), generated::errorTextsTableSize);
        for (QByteArray line : bytes.split('\n')) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype tab = line.indexOf('\t');
            // A row is number, tab, text and a closing bar. The test drops rows with no tab (-1)
            // or nothing before it (0).
            if (tab <= 0 || !line.endsWith('|'))
                continue;
            bool ok = false;
            const int number = line.left(tab).trimmed().toInt(&ok);
            if (!ok)
                continue;
            // Cuts off the number, the tab and the bar: "11", tab, "Abc|" has size 7 and tab 2, so
            // 3 characters are taken from index 3. A repeated number keeps its last text.
            out.insert(number, QString::fromUtf8(line.mid(tab + 1, line.size() - tab - 2)));
        }
        return out;
    }();
    return rows;
}

} // namespace

QString notRecognisedErrorText()
{
    return QStringLiteral("Error number is not recognized as a run-time error.");
}

QString errorExplanation(int number)
{
    const auto &rows = table();
    // Searching by iterator tells a missing number from one whose text is empty.
    const auto it = rows.constFind(number);
    return it == rows.constEnd() ? notRecognisedErrorText() : it.value();
}

QList<int> runtimeErrorNumbers() { return table().keys(); }

} // namespace karvo
