// The driver's command line: "/name=" the job file, "/caption=" the main window's caption,
// "/title=" the statement's title. Started with an argument list each is one argument; when a
// command line was split at its blanks (by a shell), a piece that begins no word belongs to
// the one before it, so a path or caption with blanks comes through whole.
#pragma once

#include <QString>
#include <QStringList>

namespace karvo::printdriver {

struct DriverArguments {
    QString jobFile;
    QString caption;
    QString title;

    // The arguments after the program's name.
    static DriverArguments parse(const QStringList &arguments);
};

} // namespace karvo::printdriver
