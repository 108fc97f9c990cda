// The property decoder: description lines NAME=value applied to a framework control, its four
// edges and (for the command button, the label and the edit box) its inner parts.
//
// A line reaches only the names of the decoder's row tables, and a row sets a property only when
// that property is on the one list of assignable framework properties (KnownProperties). A value
// is converted by its row's kind and set; nothing in a value is ever run. Hook properties
// (myKCCommand and its sisters) take their text as a command text that only the command runner
// carries out, when the hook's event fires.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace karvo {

class oxbase;

class PropertyDecoder {
public:
    enum class Kind { Number, Logical, Colour, File, Text, Add, Ignored };

    // Applies one line: NAME in any letter case, the value untrimmed. True when NAME matched a
    // row of the base decoder or of the control's class (a matched row whose file is missing
    // still counts as matched).
    static bool apply(oxbase *control, const QString &name, const QString &value);

    // The conversions of the value kinds.
    static double toNumber(const QString &text);
    static bool toLogical(const QString &text);
    // red + 256 * green + 65536 * blue for "r,g,b"; the number itself otherwise.
    static int toColour(const QString &text);

    // Quote removal at a level (see oxbase::dequote); level < 0 means "not given".
    static QString dequote(const QString &text, int controlLevel, int callLevel);

    // The bag of properties that ADDPROPERTY lines add to an object (a control or an edge):
    // kept apart from the object's declared properties, read back by name (letter case ignored).
    static QVariant addedProperty(const QObject *object, const QString &name);
    static QVariantMap addedProperties(const QObject *object);

    // The names the decoder knows: 181 for the base, and per class its own beyond those.
    static int baseRowCount();
    static int labelRowCount();
    static int buttonRowCount();
    static int editRowCount();
};

} // namespace karvo
