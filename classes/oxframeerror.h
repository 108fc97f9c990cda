// One unexpected run-time failure of a component: the text of the "Oxframe Error" box and
// the line of the error log that describe it.
#pragma once

#include <QString>

#include <functional>

namespace karvo {

class OxframeError {
public:
    int number = 0;        // run-time error number; 0 leaves out the number and explanation
    QString moduleName;    // the component's object name
    QString method;        // empty: no method line
    int line = 0;          // 0: no line-number line
    QString errorLine;     // extra text at the end of box and log line

    static QString boxTitle() { return QStringLiteral("Oxframe Error"); }
    // Lines end in a carriage return alone; errorLine comes last, with none after it.
    QString boxText() const;
    // The log line without its CR LF.
    QString logLine() const;

    // Appends the log line and CR LF to folder/fileName (folder empty: the current folder;
    // fileName empty: "errorlog.txt"). Returns false, and writes nothing, when the file cannot
    // be opened or created; the caller stays silent about it.
    bool appendToLog(const QString &folder, const QString &fileName) const;

    // The start folder the log goes to; by default the program-wide `cwd`.
    static QString logFolder();
    // Tests and start-up may name where `cwd` comes from; an empty function restores the default.
    static void setLogFolderSource(std::function<QString()> source);
};

// A number right-aligned in ten positions, as the box and log show it.
QString rightAligned10(int number);

} // namespace karvo
