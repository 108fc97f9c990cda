// The input rules both inner editors apply.
#include "framework/edittext.h"

#include "dbf/win1252.h"
#include "framework/statusline.h"

#include <QKeyEvent>

namespace karvo {

// Holds the checks that decide whether text may enter an editor, and the notes shown when it may
// not. acceptsInsertion tests the characters first and the length second, so text failing both
// gets only the character note.
EditText::~EditText() = default;

QString EditText::refusedCharacterNote()
{
    return QStringLiteral("That character cannot be stored in a Karvo table and was not entered.");
}

QString EditText::tooLongNote()
{
    return QStringLiteral("An entry holds at most %1 characters; the text was not entered.").arg(maxChars);
}

bool EditText::isEnterable(const QString &text)
{
    // These five codes are refused before isWin1252 is asked.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)
            return false;
    }
    return dbf::isWin1252(text);
}

bool EditText::acceptsInsertion(const QString &inserted, int currentLength, int selectedLength)
{
    if (!isEnterable(inserted)) {
        StatusLine::current()->setText(refusedCharacterNote());
        return false;
    }
    // The selection is replaced, so it does not count: 10 characters with 4 selected, plus 5
    // inserted, make 11.
    if (currentLength - selectedLength + int(inserted.size()) > maxChars) {
        StatusLine::current()->setText(tooLongNote());
        return false;
    }
    return true;
}

bool EditText::isCommandKey(const QKeyEvent *event)
{
    return event->modifiers() & Qt::AltModifier;
}

QString EditText::typedText(const QKeyEvent *event)
{
    // The toolkit's own rule for text input: format characters, printable characters,
    // private-use characters and surrogate pairs type; Ctrl and Ctrl+Shift do not.
    const QString text = event->text();
    if (text.isEmpty() || isCommandKey(event))
        return {};
    const QChar c = text.at(0);
    // Tested before the Ctrl rule, so a format character types even with Ctrl held.
    if (c.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    // Only the start of the text is judged. A surrogate is not printable by itself, hence the pair
    // test; control characters such as Backspace fall through to the empty result.
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()))
        return text;
    return {};
}

} // namespace karvo
