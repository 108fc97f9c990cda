// The memo record table: keyed records whose text (a memo of any length) is handled line by
// line. One object keeps at most one table open, holds the current record's lines in memory and
// writes changed lines back into that record when it moves to the first or last record, adds a
// record or closes. Beside that, one-shot operations on closed tables.
//
// Every operation sets lasterrorcode: 0, or the code of the check that failed (the codes are this
// class's own plain numbers). Arguments come as a list so that the checks on their number and
// types hold for every caller; the typed overloads build that list.
//
// Beyond the classic codes: 101 a key longer than the key field (never cut), 102 a character
// Windows-1252 cannot hold (never replaced), 103 the table could not be read or written (after
// the error box), 104 a file that could not be deleted, 105 findrecord with neither an open
// table nor a file.
#pragma once

#include "dbf/dbftable.h"
#include "framework/oxbase.h"

#include <QStringList>
#include <QVariantList>

namespace karvo {

class memorecords : public oxbase {
    Q_OBJECT
    Q_PROPERTY(bool isfileopen READ isfileopen)
    Q_PROPERTY(QString myfullpath READ myfullpath)
    Q_PROPERTY(int myuserarea READ myuserarea)
    Q_PROPERTY(int currentrecord READ currentrecord)
    Q_PROPERTY(QString mykey READ mykey)
    Q_PROPERTY(QStringList recordspace READ recordspace)
    Q_PROPERTY(int linesinrecord READ linesinrecord)
    Q_PROPERTY(int currentlinepointer READ currentlinepointer)
    Q_PROPERTY(bool isdirty READ isdirty)
    Q_PROPERTY(int lasterrorcode READ lasterrorcode)

public:
    static constexpr int KeyTooLong = 101;
    static constexpr int NotWindows1252 = 102;
    static constexpr int TableFailure = 103;
    static constexpr int DeleteFailed = 104;
    static constexpr int NoTableNoFile = 105; // findrecord with a key alone while no table is open

    explicit memorecords(QWidget *parent = nullptr);
    ~memorecords() override;

    bool isfileopen() const { return table_.isOpen(); }
    QString myfullpath() const { return fullPath_; }
    int myuserarea() const { return table_.slot(); }
    int currentrecord() const { return currentRecord_; }
    QString mykey() const { return key_; }
    QStringList recordspace() const { return lines_.isEmpty() ? QStringList{QString()} : lines_; }
    int linesinrecord() const { return int(lines_.size()); }
    int currentlinepointer() const { return pointer_; }
    bool isdirty() const { return dirty_; }
    int lasterrorcode() const { return code_; }

    // ---- closed tables ----
    void createini(const QVariantList &args);
    void deleteini(const QVariantList &args);
    void copyini(const QVariantList &args);
    QString readini(const QVariantList &args);
    void writeini(const QVariantList &args);
    void packtable(const QVariantList &args);
    void undelete(const QVariantList &args);

    // ---- records of the open table ----
    void openrecord(const QVariantList &args);
    void closerecord();
    void clearrecord();
    int findrecord(const QVariantList &args);
    void skiprecord(const QVariantList &args);
    void toprecord();
    void bottomrecord();
    bool attop();
    bool atbottom();
    void addrecord(const QVariantList &args);
    void deleterecord(const QVariantList &args);

    // ---- lines of the current record ----
    QString readline();
    void skipline(const QVariantList &args);
    void writeline(const QVariantList &args);
    int addline(const QVariantList &args);
    int deleteline(const QVariantList &args);

    // Typed forms.
    void createini(const QString &file) { createini(QVariantList{file}); }
    void deleteini(const QString &file) { deleteini(QVariantList{file}); }
    void copyini(const QString &from, const QString &to) { copyini(QVariantList{from, to}); }
    QString readini(const QString &file, const QString &key) { return readini(QVariantList{file, key}); }
    void writeini(const QString &file, const QString &key, const QString &value) { writeini(QVariantList{file, key, value}); }
    void packtable(const QString &file, bool packMe) { packtable(QVariantList{file, packMe}); }
    void undelete(const QString &file) { undelete(QVariantList{file}); }
    void openrecord(const QString &file) { openrecord(QVariantList{file}); }
    int findrecord(const QString &key) { return findrecord(QVariantList{key}); }
    int findrecord(const QString &key, const QString &file) { return findrecord(QVariantList{key, file}); }
    void skiprecord(int skipBy, bool absRel = false) { skiprecord(QVariantList{skipBy, absRel}); }
    void addrecord(const QString &key) { addrecord(QVariantList{key}); }
    void deleterecord(const QString &key) { deleterecord(QVariantList{key}); }
    void skipline(int skipBy, bool absRel = false) { skipline(QVariantList{skipBy, absRel}); }
    void writeline(const QString &text) { writeline(QVariantList{text}); }
    void writeline(const QString &text, int line) { writeline(QVariantList{text, line}); }
    int addline(const QString &text) { return addline(QVariantList{text}); }
    int addline(const QString &text, int line) { return addline(QVariantList{text, line}); }
    int deleteline() { return deleteline(QVariantList{}); }
    int deleteline(bool moveUp) { return deleteline(QVariantList{moveUp}); }
    int deleteline(bool moveUp, int line) { return deleteline(QVariantList{moveUp, line}); }

    // The record text split into lines (CR LF, lone CR and lone LF end a line; an empty text has
    // no lines) and the lines joined with CR LF. Joining and splitting again gives the same lines,
    // except that a record of one empty line comes back as a record without lines.
    static QStringList splitLines(const QString &text);
    static QString joinLines(const QStringList &lines);

    // The class's own box for an unexpected failure: "Error number", "In method", "In line".
    static QString failureBoxText(int number, const QString &method, int line);

private:
    bool fail(int code);
    // An engine failure: the error box, then TableFailure.
    bool engineFailure(const QString &method, int line);
    bool loadRecord(qint64 number);
    // Writes the lines in memory into the current record when they changed.
    bool writeBack(const QString &method);
    qint64 recordCount();
    int keyWidth() const;
    void resetState();

    dbf::DbfTable table_;
    QString fullPath_;
    int currentRecord_ = 0;
    QString key_;
    QStringList lines_;
    int pointer_ = 0;
    bool dirty_ = false;
    int code_ = 0;
};

} // namespace karvo
