// What the two inner editors of an edit box (Edit1) share: the one-line EditLine and the
// multi-line EditArea. The box's value is the text exactly as code or the agent left it, the
// selection counts in positions of that value, and input the tables cannot hold is refused
// with a note on the status line, whichever way it arrives.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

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
    int selStart() const { return kept_ ? kept_->start : shownSelection().start; }
    int selLength() const { return kept_ ? kept_->length : shownSelection().length; }
    virtual void setSelection(int start, int length) = 0;
    virtual QString selectedText() const = 0;
    // Code chose the selection while the editor waited for the focus it was given (its window
    // not yet active): the entry into the box keeps that selection.
    bool selectionWaitsForFocus() const { return chosenWhileWaiting_; }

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

protected:
    struct Selection {
        int start = 0;
        int length = 0;
    };

    // The selection the toolkit's editor shows, in positions of text().
    virtual Selection shownSelection() const = 0;

    // The selection while the editor has no focus (kept, not shown); none while it has the focus.
    const std::optional<Selection> &keptSelection() const { return kept_; }
    // Code chose a selection: kept while the editor has no focus; waiting tells that the editor
    // is its window's focus widget and only waits for the window to become active.
    void chooseSelection(Selection chosen, bool waiting)
    {
        if (kept_)
            kept_ = chosen;
        if (waiting)
            chosenWhileWaiting_ = true;
    }
    // The focus has left: the selection shown until then is kept.
    void keepSelection(Selection shown)
    {
        kept_ = shown;
        chosenWhileWaiting_ = false;
    }
    // The focus comes: the kept selection, to be shown again.
    std::optional<Selection> takeKeptSelection()
    {
        chosenWhileWaiting_ = false;
        return std::exchange(kept_, std::nullopt);
    }

private:
    std::optional<Selection> kept_ = Selection{};
    bool chosenWhileWaiting_ = false;
};

} // namespace karvo
