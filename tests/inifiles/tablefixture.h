// A private start folder, scripted message boxes and helpers that lay out key/value and memo
// tables record by record.
#pragma once

#include "framework/messageboxes.h"
#include "tests/support/startfolder.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace karvo::test {

class RecordingBoxes : public MessageBoxes {
public:
    Answer show(const QString &text, const QString &, Buttons, Icon) override
    {
        texts.append(text);
        return Answer::Ok;
    }
    QStringList texts;
};

struct MemoRecord {
    QString key;
    QString text;
    bool deleted = false;
};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path(const QString &relative) const { return folder->file(relative); }
    // A memo record table (thekey C(40), theData memo) holding the records in order.
    QString memoTable(const QString &relative, const QList<MemoRecord> &records) const;
    // The records of a table as they stand in the file: key, text and deleted mark.
    QList<MemoRecord> recordsOf(const QString &file) const;
    static QByteArray bytesOf(const QString &file);

    std::unique_ptr<StartFolder> folder;
    RecordingBoxes boxes;
};

} // namespace karvo::test
