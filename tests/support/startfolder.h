// A private copy of the built start folder for one test; KARVO_HOME names it while it lives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace karvo::test {

class StartFolder {
public:
    StartFolder();
    ~StartFolder();
    StartFolder(const StartFolder &) = delete;
    StartFolder &operator=(const StartFolder &) = delete;

    bool isValid() const { return valid_; }
    // The folder itself, without a trailing slash.
    QString path() const;
    // A path inside the folder, e.g. file("Inis/karvo.dbf").
    QString file(const QString &relative) const;
    // The lines of the folder's errorlog.txt (none when there is no log).
    QStringList errorLogLines() const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
    bool hadHome_ = false;
    bool valid_ = false;
};

// The built start folder the copies are made from.
QString builtStartFolder();

// Copies a folder tree; false when any file could not be copied.
bool copyTree(const QString &from, const QString &to);

} // namespace karvo::test
