// The file-name picker: an invisible component that asks for a file to open through the open-file
// dialog, with a title, a list of file types and a folder that completes bare file names.
// Refusals set lasterrorcode (1 to 14) and change nothing else.
#pragma once

#include "framework/oxbase.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace karvo {

class getfname : public oxbase {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption)
    Q_PROPERTY(QString initialDirectory READ initialDirectory)
    Q_PROPERTY(bool allowDirectoryChange READ allowDirectoryChange)
    Q_PROPERTY(int countExtensions READ countExtensions)
    Q_PROPERTY(int enumerateWork READ enumerateWork)
    Q_PROPERTY(QString filename READ filename)
    Q_PROPERTY(bool canceled READ canceled)
    Q_PROPERTY(int lasterrorcode READ lasterrorcode)

public:
    // The open-file dialog: the title, the filters (one "Description (*.ext)" per row, in order)
    // and the folder it starts in; the chosen path, or "" when cancelled. Tests install their own.
    using Dialog = std::function<QString(const QString &title, const QStringList &filters, const QString &folder)>;
    static void installDialog(Dialog dialog);

    explicit getfname(QWidget *parent = nullptr);

    QString caption() const { return caption_; }
    QString initialDirectory() const { return initialDirectory_; }
    bool allowDirectoryChange() const { return allowDirectoryChange_; }
    int countExtensions() const;
    int enumerateWork() const { return enumerateWork_; }
    QString filename() const { return filename_; }
    bool canceled() const { return canceled_; }
    int lasterrorcode() const { return code_; }

    // The assignments, with their checks (one value each).
    void setCaption(const QVariantList &args);
    void setInitialDirectory(const QVariantList &args);
    void setAllowDirectoryChange(const QVariantList &args);
    void setCaption(const QString &text) { setCaption(QVariantList{text}); }
    void setInitialDirectory(const QString &folder) { setInitialDirectory(QVariantList{folder}); }
    void setAllowDirectoryChange(bool allow) { setAllowDirectoryChange(QVariantList{allow}); }

    void addExtension(const QVariantList &args);
    void addExtension(const QString &extension, const QString &description) { addExtension(QVariantList{extension, description}); }
    void clearExtensions();
    // Each read gives the next row as "number,description,extension"; after the last, "" once.
    QString enumerateExtensions();
    void getFileName();

    // The filter text the rows make: description, ":", the extension in capitals, ";" per row.
    QString filterText() const;

private:
    bool fail(int code);

    QString caption_;
    QString initialDirectory_;
    bool allowDirectoryChange_ = false;
    QList<QPair<QString, QString>> extensions_; // description, extension
    int enumerateWork_ = 0;
    QString filename_;
    bool canceled_ = false;
    int code_ = 0;
};

} // namespace karvo
