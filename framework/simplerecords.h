// The key/value record table as an object: the settings store's one-value-per-key table offered
// as methods that check their arguments and report the outcome in lasterrorcode, plus create,
// copy and delete of a whole table. A table this class creates has the fields thekey C(40) and
// theData C(240), no index and no records.
//
// Codes 1 to 26 are the checks of each operation (see the .cpp). Beyond those: 27 a key or value
// longer than its field (never cut), 28 a character Windows-1252 cannot hold (never replaced),
// 29 the table could not be read or written (after the error box), 30 a copy or 31 a deletion
// that did not happen.
#pragma once

#include "framework/oxbase.h"

#include <QVariantList>

namespace karvo {

class simplerecords : public oxbase {
    Q_OBJECT
    Q_PROPERTY(int lasterrorcode READ lasterrorcode)

public:
    static constexpr int keyWidth = 40;
    static constexpr int dataWidth = 240;

    static constexpr int TooLong = 27;
    static constexpr int NotWindows1252 = 28;
    static constexpr int TableFailure = 29;
    static constexpr int CopyFailed = 30;
    static constexpr int DeleteFailed = 31;

    explicit simplerecords(QWidget *parent = nullptr);

    int lasterrorcode() const { return code_; }

    void createini(const QVariantList &args);
    void copyini(const QVariantList &args);
    void deleteini(const QVariantList &args);
    QString readini(const QVariantList &args);
    void writeini(const QVariantList &args);
    void findkey() { code_ = 16; }
    void deletekey() { code_ = 15; }

    void createini(const QString &file) { createini(QVariantList{file}); }
    void copyini(const QString &from, const QString &to) { copyini(QVariantList{from, to}); }
    void deleteini(const QString &file) { deleteini(QVariantList{file}); }
    QString readini(const QString &file, const QString &key) { return readini(QVariantList{file, key}); }
    void writeini(const QString &file, const QString &key, const QString &value) { writeini(QVariantList{file, key, value}); }

private:
    bool fail(int code);

    int code_ = 0;
};

} // namespace karvo
