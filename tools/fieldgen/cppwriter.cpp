// Turns the field table into the C++ arrays compiled into the statement library.
#include "cppwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace karvo::fieldgen {

namespace {

QByteArray literal(const QString &text)
{
    QByteArray out = "\"";
    for (char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Octal keeps a following digit out of the escape.
            out += '\\';
            out += QByteArray::number(byte, 8).rightJustified(3, '0');
        } else {
            out += c;
        }
    }
    return out + '"';
}

QByteArray flag(bool value)
{
    return value ? "true" : "false";
}

QByteArray fieldClass(const QString &className)
{
    if (className == u"clabel")
        return "FieldClass::Label";
    if (className == u"ceditbox")
        return "FieldClass::EditBox";
    if (className == u"coptiongroup")
        return "FieldClass::OptionGroup";
    if (className == u"ccmndbtn")
        return "FieldClass::CommandButton";
    return "FieldClass::CheckBox";
}

} // namespace

QByteArray fieldTableSource(const FieldTable &table)
{
    QByteArray out;
    out += "// Generated from statement/fields.tsv, pages.tsv and template.tsv by karvo-fieldgen.\n"
           "// Do not edit: change the sources instead.\n"
           "#include \"statement/statementfieldtable.h\"\n\n"
           "namespace karvo::statement::generated {\n\n";
    out += "const StatementField fieldRows[] = {\n";
    for (const FieldRow &f : table.fields()) {
        const QList<QByteArray> values = {
            QByteArray::number(f.page), QByteArray::number(f.index), literal(f.name),
            fieldClass(f.className), literal(f.className), literal(f.caption), literal(f.face),
            literal(f.options), flag(f.stored), literal(f.defaultValue), literal(f.help),
            literal(f.change), literal(f.leave), literal(f.focus), literal(f.rightClick),
            literal(f.click), QByteArray::number(f.tab), flag(f.tabStop), flag(f.multiLine),
            QByteArray::number(f.row), literal(f.place),
            literal(f.style)};
        out += "    {" + values.join(", ") + "},\n";
    }
    out += "};\nconst int fieldRowCount = " + QByteArray::number(table.fields().size()) + ";\n\n";
    out += "const StatementPage pageRows[] = {\n";
    for (const PageRow &p : table.pages())
        out += "    {" + QByteArray::number(p.page) + ", " + literal(p.tooltip) + ", "
            + literal(p.firstField) + ", " + literal(p.statusText) + "},\n";
    out += "};\nconst int pageRowCount = " + QByteArray::number(table.pages().size()) + ";\n\n";
    out += "const TemplateRecord headRecords[] = {\n";
    for (const auto &[key, value] : table.headRecords())
        out += "    {" + literal(key) + ", " + literal(value) + "},\n";
    out += "};\nconst int headRecordCount = " + QByteArray::number(table.headRecords().size())
        + ";\n\n} // namespace karvo::statement::generated\n";
    return out;
}

bool writeIfChanged(const QString &path, const QByteArray &content, QString *error)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit()) {
        *error = path + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace karvo::fieldgen
