// The statement field table read from its tab-separated sources and checked for consistency.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace karvo::fieldgen {

struct FieldRow {
    int line = 0; // line in the source, for messages
    int page = 0;
    int index = 0; // position in the page's control order
    QString name, className, caption, face, options;
    bool stored = false;
    QString defaultValue, help;
    QString change, leave, focus, rightClick, click;
    int tab = 0;
    bool tabStop = false, multiLine = false;
    int row = 0;
    QString place, style;
};

struct PageRow {
    int page = 0;
    QString tooltip, firstField, statusText;
};

class FieldTable {
public:
    // Reads and checks the three sources; false with a message naming file and line otherwise.
    bool load(const QString &fieldsPath, const QString &pagesPath, const QString &templatePath,
              QString *error);

    const QList<FieldRow> &fields() const { return fields_; }
    const QList<PageRow> &pages() const { return pages_; }
    // The records that belong to no control ("formcaption", "csupertimer1").
    const QList<std::pair<QString, QString>> &headRecords() const { return head_; }
    // Every record of the blank statement: the head records, then each stored key once,
    // in page and control order, with its default.
    QList<std::pair<QString, QString>> templateRecords() const;

private:
    bool loadFields(const QString &path, QString *error);
    bool loadPages(const QString &path, QString *error);
    bool loadHead(const QString &path, QString *error);
    bool check(QString *error) const;

    QString fieldsPath_, pagesPath_, templatePath_;
    QList<FieldRow> fields_;
    QList<PageRow> pages_;
    QList<std::pair<QString, QString>> head_;
};

} // namespace karvo::fieldgen
