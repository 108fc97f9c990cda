// What the two inner editors of an edit box (Edit1) share: the one-line EditLine and the
// multi-line EditArea. The box's value is the text exactly as code or the agent left it, the
// selection counts in positions of that value, and input the tables cannot hold is refused
// with a note on the status line, whichever way it arrives.
#pragma once

#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace karvo {

class EditText {
public:
    // A statement file's value field holds this many characters.
    static constexpr int maxChars = 254;

    virtual ~EditText();

    virtual QWidget *widget() = 0;
    virtual bool multiLine() const = 0;

    // The value: exactly what setTextByCode gave, until the agent edits it.
    virtual QString text() const = 0;
    // Writes the value without counting as the agent's edit.
    virtual void setTextByCode(const QString &text) = 0;

    // The selection in positions of text(). While the editor has no focus it is kept, not shown.
    virtual int selStart() const = 0;
    virtual int selLength() const = 0;
    virtual void setSelection(int start, int length) = 0;
    virtual QString selectedText() const = 0;
    // Code chose the selection while the editor waited for the focus it was given (its window
    // not yet active): the entry into the box keeps that selection.
    virtual bool selectionWaitsForFocus() const = 0;

    // The agent's edits through the Edit commands: the selection (or the character after the
    // cursor) is replaced, and the box sees a change made by the agent. False when refused.
    virtual bool replaceSelection(const QString &text) = 0;
    virtual void removeNextCharacter() = 0;

    virtual bool isReadOnly() const = 0;
    virtual void setReadOnly(bool on) = 0;

    // Called after every change of the text, by code or by the agent, and after the agent's own.
    std::function<void()> changed;
    std::function<void()> userEdited;

    // Whether text may take the place of selectedLength stored characters of a value of
    // currentLength; sets the status-line note when not.
    static bool acceptsInsertion(const QString &inserted, int currentLength, int selectedLength);
    // Characters the agent may put into a box: those Windows-1252 holds, without the five
    // code points it leaves undefined.
    static bool isEnterable(const QString &text);

    // The text a key press would type, as the toolkit decides it; empty for keys that type
    // nothing. A key with Alt (with or without Ctrl) never types: it is a command key.
    static QString typedText(const QKeyEvent *event);
    // Alt pressed with a key: nothing the box types, whatever text the key carries.
    static bool isCommandKey(const QKeyEvent *event);

    static QString refusedCharacterNote();
    static QString tooLongNote();
};

} // namespace karvo
