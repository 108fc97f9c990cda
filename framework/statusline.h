// The status line as the framework sees it: help texts, notes and command failures go here.
// The program installs one that writes to the main window's status bar; tests read the text.
#pragma once

#include <QString>

namespace karvo {

class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void setText(const QString &text) { text_ = text; }
    virtual QString text() const { return text_; }

    // The one in use; a plain text holder until the program installs its own.
    static StatusLine *current();
    // Installs line (not owned); null restores the plain holder.
    static void install(StatusLine *line);

private:
    QString text_;
};

} // namespace karvo
