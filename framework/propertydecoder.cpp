// The decoder's row tables and the way each property reaches its Qt widget.
#include "framework/propertydecoder.h"

#include "framework/edittext.h"

#include "classes/conversions.h"
#include "core/paths.h"
#include "dbf/win1252.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/cshape.h"
#include "framework/knownproperties.h"
#include "framework/objecttree.h"
#include "framework/oxbase.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>

#include <span>

namespace karvo {

namespace {

using Kind = PropertyDecoder::Kind;

// One row: the NAME after its part prefix, the kind, and the property it sets.
struct Row {
    // Compared letter by letter with the upper-cased name of the line, so it must be in upper case
    // to be found.
    const char *name;
    Kind kind;
    // Looked up in the list of settable properties, matched in lower case by writeWidget, and used
    // as the name of a dynamic property when the target declares none. It is empty for the kinds
    // Add and Ignored, which applyRow settles before it looks at this field.
    const char *property;
};

// Properties of the control itself, tried before the other tables. NEWOBJECT is listed only so
// that such a line counts as known; it sets nothing.
constexpr Row controlRows[] = {
    {"ADDPROPERTY", Kind::Add, ""},
    {"BACKCOLOR", Kind::Colour, "BackColor"},
    {"BACKSTYLE", Kind::Number, "BackStyle"},
    {"BORDERCOLOR", Kind::Colour, "BorderColor"},
    {"BORDERWIDTH", Kind::Number, "BorderWidth"},
    {"COLORSOURCE", Kind::Number, "ColorSource"},
    {"COMMENT", Kind::Text, "Comment"},
    {"DRAGICON", Kind::File, "DragIcon"},
    {"DRAGMODE", Kind::Number, "DragMode"},
    {"ENABLED", Kind::Logical, "Enabled"},
    {"FORECOLOR", Kind::Colour, "ForeColor"},
    {"HEIGHT", Kind::Number, "Height"},
    {"HELPCONTEXTID", Kind::Number, "HelpContextID"},
    {"LEFT", Kind::Number, "Left"},
    {"MOUSEICON", Kind::File, "MouseIcon"},
    {"MOUSEPOINTER", Kind::Number, "MousePointer"},
    {"NEWOBJECT", Kind::Ignored, ""},
    {"OLEDRAGMODE", Kind::Number, "OLEDragMode"},
    {"OLEDRAGPICTURE", Kind::File, "OLEDragPicture"},
    {"OLEDROPEFFECTS", Kind::Number, "OLEDropEffects"},
    {"OLEDROPMODE", Kind::Number, "OLEDropMode"},
    {"PICTURE", Kind::File, "Picture"},
    {"SPECIALEFFECT", Kind::Number, "SpecialEffect"},
    {"TABINDEX", Kind::Number, "TabIndex"},
    {"TABSTOP", Kind::Logical, "TabStop"},
    {"TAG", Kind::Text, "Tag"},
    {"TOP", Kind::Number, "Top"},
    {"VISIBLE", Kind::Logical, "Visible"},
    {"WIDTH", Kind::Number, "Width"},
};

// Also set on the control itself, but applyBase first asks whether its class declares the
// property. VALUE is let through without that question, because write hands it to setValue.
constexpr Row frameworkRows[] = {
    {"HASDEFAULT", Kind::Logical, "hasDefault"},
    {"HASQUERY", Kind::Logical, "hasQuery"},
    {"HASREPTDESTINATION", Kind::Logical, "hasReptDestination"},
    {"HASSTORAGE", Kind::Logical, "hasStorage"},
    {"MYCFGPATH", Kind::Text, "myCFGPath"},
    {"MYFNAME", Kind::Text, "myFName"},
    {"MYGOTFOCUS", Kind::Text, "myGotFocus"},
    {"MYHELPTEXT", Kind::Text, "myHelpText"},
    {"MYICHANGECOMMAND", Kind::Text, "myIChangeCommand"},
    {"MYKCCOMMAND", Kind::Text, "myKCCommand"},
    {"MYLOSTFOCUS", Kind::Text, "myLostFocus"},
    {"MYNAME", Kind::Text, "myName"},
    {"MYQUERY", Kind::Text, "myQuery"},
    {"MYQUERYTABLE", Kind::Text, "myQueryTable"},
    {"MYREPTDESTINATION", Kind::Text, "myReptDestination"},
    {"MYSTORAGENAME", Kind::Text, "myStorageName"},
    {"MYTABORDER", Kind::Number, "myTabOrder"},
    {"MYTYPE", Kind::Text, "myType"},
    {"OLDVALUE", Kind::Text, "oldValue"},
    {"SAVEONPROGROMMATICCHANGE", Kind::Logical, "saveOnProgrammaticChange"},
    {"SEARCHABLE", Kind::Logical, "searchable"},
    {"SEARCHSTART", Kind::Number, "searchStart"},
    {"SETOLDVALUETOLOADORCURRENT", Kind::Logical, "setOldValueToLoadOrCurrent"},
    {"VALUE", Kind::Text, "value"},
};

// One table for all four edge lines: applyBase uses it after cutting off TOPBORDER, LEFTBORDER,
// BOTTOMBORDER or RIGHTBORDER.
constexpr Row edgeRows[] = {
    {"ADDPROPERTY", Kind::Add, ""},
    {"BACKCOLOR", Kind::Colour, "BackColor"},
    {"BACKSTYLE", Kind::Number, "BackStyle"},
    {"BORDERCOLOR", Kind::Colour, "BorderColor"},
    {"BORDERSTYLE", Kind::Number, "BorderStyle"},
    {"BORDERWIDTH", Kind::Number, "BorderWidth"},
    {"COLORSCHEME", Kind::Number, "ColorScheme"},
    {"COLORSOURCE", Kind::Number, "ColorSource"},
    {"COMMENT", Kind::Text, "Comment"},
    {"CURVATURE", Kind::Number, "Curvature"},
    {"DRAGICON", Kind::File, "DragIcon"},
    {"DRAGMODE", Kind::Number, "DragMode"},
    {"DRAWMODE", Kind::Number, "DrawMode"},
    {"ENABLED", Kind::Logical, "Enabled"},
    {"FILLCOLOR", Kind::Colour, "FillColor"},
    {"FILLSTYLE", Kind::Number, "FillStyle"},
    {"HEIGHT", Kind::Number, "Height"},
    {"HELPCONTEXTID", Kind::Number, "HelpContextID"},
    {"LEFT", Kind::Number, "Left"},
    {"MOUSEICON", Kind::File, "MouseIcon"},
    {"MOUSEPOINTER", Kind::Number, "MousePointer"},
    {"OLEDRAGMODE", Kind::Number, "OLEDragMode"},
    {"OLEDRAGPICTURE", Kind::File, "OLEDragPicture"},
    {"OLEDROPEFFECTS", Kind::Number, "OLEDropEffects"},
    {"OLEDROPMODE", Kind::Number, "OLEDropMode"},
    {"SPECIALEFFECT", Kind::Number, "SpecialEffect"},
    {"TAG", Kind::Text, "Tag"},
    {"TOOLTIPTEXT", Kind::Text, "ToolTipText"},
    {"TOP", Kind::Number, "Top"},
    {"VISIBLE", Kind::Logical, "Visible"},
    {"WHATSTHISHELPID", Kind::Number, "WhatsThisHelpID"},
    {"WIDTH", Kind::Number, "Width"},
};

// Rows for the part Label1, shared by command buttons, labels and edit boxes. A change here
// reaches all three classes and their row counts.
constexpr Row labelRows[] = {
    {"ALIGNMENT", Kind::Number, "Alignment"},
    {"BACKSTYLE", Kind::Number, "BackStyle"},
    {"BORDERSTYLE", Kind::Number, "BorderStyle"},
    {"COLORSOURCE", Kind::Number, "ColorSource"},
    {"DRAGMODE", Kind::Number, "DragMode"},
    {"FONTSIZE", Kind::Number, "FontSize"},
    {"HEIGHT", Kind::Number, "Height"},
    {"HELPCONTEXTID", Kind::Number, "HelpContextID"},
    {"LEFT", Kind::Number, "Left"},
    {"MOUSEPOINTER", Kind::Number, "MousePointer"},
    {"OLEDRAGMODE", Kind::Number, "OLEDragMode"},
    {"OLEDROPEFFECTS", Kind::Number, "OLEDropEffects"},
    {"OLEDROPHASDATA", Kind::Number, "OLEDropHasData"},
    {"OLEDROPMODE", Kind::Number, "OLEDropMode"},
    {"TABINDEX", Kind::Number, "TabIndex"},
    {"TOP", Kind::Number, "Top"},
    {"WHATSTHISHELPID", Kind::Number, "WhatsThisHelpID"},
    {"WIDTH", Kind::Number, "Width"},
    {"AUTOSIZE", Kind::Logical, "AutoSize"},
    {"ENABLED", Kind::Logical, "Enabled"},
    {"FONTBOLD", Kind::Logical, "FontBold"},
    {"FONTITALIC", Kind::Logical, "FontItalic"},
    {"FONTSTRIKETHRU", Kind::Logical, "FontStrikethru"},
    {"FONTUNDERLINE", Kind::Logical, "FontUnderline"},
    {"RIGHTTOLEFT", Kind::Logical, "RightToLeft"},
    {"VISIBLE", Kind::Logical, "Visible"},
    {"WORDWRAP", Kind::Logical, "WordWrap"},
    {"BACKCOLOR", Kind::Colour, "BackColor"},
    {"DISABLEDBACKCOLOR", Kind::Colour, "DisabledBackColor"},
    {"DISABLEDFORECOLOR", Kind::Colour, "DisabledForeColor"},
    {"FORECOLOR", Kind::Colour, "ForeColor"},
    {"CAPTION", Kind::Text, "Caption"},
    {"COMMENT", Kind::Text, "Comment"},
    {"FONTNAME", Kind::Text, "FontName"},
    {"TAG", Kind::Text, "Tag"},
    {"TOOLTIPTEXT", Kind::Text, "ToolTipText"},
    {"DRAGICON", Kind::File, "DragIcon"},
    {"MOUSEICON", Kind::File, "MouseIcon"},
    {"OLEDRAGPICTURE", Kind::File, "OLEDragPicture"},
};

// Rows for the part Command1. NAME is recognised but ignored, since applyPartRows finds the part
// by its object name and a rename would cut off the lines that follow.
constexpr Row buttonRows[] = {
    {"COLORSOURCE", Kind::Number, "ColorSource"},
    {"DRAGMODE", Kind::Number, "DragMode"},
    {"FONTSIZE", Kind::Number, "FontSize"},
    {"HEIGHT", Kind::Number, "Height"},
    {"HELPCONTEXTID", Kind::Number, "HelpContextID"},
    {"LEFT", Kind::Number, "Left"},
    {"MOUSEPOINTER", Kind::Number, "MousePointer"},
    {"OLEDRAGMODE", Kind::Number, "OLEDragMode"},
    {"OLEDROPEFFECTS", Kind::Number, "OLEDropEffects"},
    {"OLEDROPHASDATA", Kind::Number, "OLEDropHasData"},
    {"OLEDROPMODE", Kind::Number, "OLEDropMode"},
    {"SCROLLBARS", Kind::Number, "ScrollBars"},
    {"SPECIALEFFECT", Kind::Number, "SpecialEffect"},
    {"TABINDEX", Kind::Number, "TabIndex"},
    {"TOP", Kind::Number, "Top"},
    {"WHATSTHISHELPID", Kind::Number, "WhatsThisHelpID"},
    {"WIDTH", Kind::Number, "Width"},
    {"AUTOSIZE", Kind::Logical, "AutoSize"},
    {"CANCEL", Kind::Logical, "Cancel"},
    {"DEFAULT", Kind::Logical, "Default"},
    {"ENABLED", Kind::Logical, "Enabled"},
    {"FONTBOLD", Kind::Logical, "FontBold"},
    {"FONTITALIC", Kind::Logical, "FontItalic"},
    {"FONTSTRIKETHRU", Kind::Logical, "FontStrikethru"},
    {"FONTUNDERLINE", Kind::Logical, "FontUnderline"},
    {"RIGHTTOLEFT", Kind::Logical, "RightToLeft"},
    {"TABSTOP", Kind::Logical, "TabStop"},
    {"VISIBLE", Kind::Logical, "Visible"},
    {"WORDWRAP", Kind::Logical, "WordWrap"},
    {"DISABLEDFORECOLOR", Kind::Colour, "DisabledForeColor"},
    {"FORECOLOR", Kind::Colour, "ForeColor"},
    {"CAPTION", Kind::Text, "Caption"},
    {"COMMENT", Kind::Text, "Comment"},
    {"FONTNAME", Kind::Text, "FontName"},
    {"STATUSBARTEXT", Kind::Text, "StatusBarText"},
    {"TAG", Kind::Text, "Tag"},
    {"TOOLTIPTEXT", Kind::Text, "ToolTipText"},
    {"DISABLEDPICTURE", Kind::File, "DisabledPicture"},
    {"DOWNPICTURE", Kind::File, "DownPicture"},
    {"DRAGICON", Kind::File, "DragIcon"},
    {"MOUSEICON", Kind::File, "MouseIcon"},
    {"OLEDRAGPICTURE", Kind::File, "OLEDragPicture"},
    {"PICTURE", Kind::File, "Picture"},
    {"NAME", Kind::Ignored, ""},
};

// Rows for the part Edit1. A property that writeWidget has no branch for, such as MARGIN, goes on
// to writeDeclaredOrStore. NAME is ignored for the same reason as on Command1.
constexpr Row editRows[] = {
    {"ALIGNMENT", Kind::Number, "Alignment"},
    {"BACKSTYLE", Kind::Number, "BackStyle"},
    {"BORDERSTYLE", Kind::Number, "BorderStyle"},
    {"COLORSOURCE", Kind::Number, "ColorSource"},
    {"DRAGMODE", Kind::Number, "DragMode"},
    {"FONTSIZE", Kind::Number, "FontSize"},
    {"HEIGHT", Kind::Number, "Height"},
    {"HELPCONTEXTID", Kind::Number, "HelpContextID"},
    {"IMEMODE", Kind::Number, "IMEMode"},
    {"LEFT", Kind::Number, "Left"},
    {"MARGIN", Kind::Number, "Margin"},
    {"MAXLENGTH", Kind::Number, "MaxLength"},
    {"MOUSEPOINTER", Kind::Number, "MousePointer"},
    {"OLEDRAGMODE", Kind::Number, "OLEDragMode"},
    {"OLEDROPEFFECTS", Kind::Number, "OLEDropEffects"},
    {"OLEDROPHASDATA", Kind::Number, "OLEDropHasData"},
    {"OLEDROPMODE", Kind::Number, "OLEDropMode"},
    {"OLEDROPTEXTINSERTION", Kind::Number, "OLEDropTextInsertion"},
    {"SCROLLBARS", Kind::Number, "ScrollBars"},
    {"SELLENGTH", Kind::Number, "SelLength"},
    {"SELSTART", Kind::Number, "SelStart"},
    {"SPECIALEFFECT", Kind::Number, "SpecialEffect"},
    {"TABINDEX", Kind::Number, "TabIndex"},
    {"TOP", Kind::Number, "Top"},
    {"WHATSTHISHELPID", Kind::Number, "WhatsThisHelpID"},
    {"WIDTH", Kind::Number, "Width"},
    {"ALLOWTABS", Kind::Logical, "AllowTabs"},
    {"ENABLED", Kind::Logical, "Enabled"},
    {"FONTBOLD", Kind::Logical, "FontBold"},
    {"FONTITALIC", Kind::Logical, "FontItalic"},
    {"FONTSTRIKETHRU", Kind::Logical, "FontStrikethru"},
    {"FONTUNDERLINE", Kind::Logical, "FontUnderline"},
    {"HIDESELECTION", Kind::Logical, "HideSelection"},
    {"INTEGRALHEIGHT", Kind::Logical, "IntegralHeight"},
    {"READONLY", Kind::Logical, "ReadOnly"},
    {"RIGHTTOLEFT", Kind::Logical, "RightToLeft"},
    {"SELECTONENTRY", Kind::Logical, "SelectOnEntry"},
    {"TABSTOP", Kind::Logical, "TabStop"},
    {"VISIBLE", Kind::Logical, "Visible"},
    {"BACKCOLOR", Kind::Colour, "BackColor"},
    {"BORDERCOLOR", Kind::Colour, "BorderColor"},
    {"DISABLEDBACKCOLOR", Kind::Colour, "DisabledBackColor"},
    {"DISABLEDFORECOLOR", Kind::Colour, "DisabledForeColor"},
    {"FORECOLOR", Kind::Colour, "ForeColor"},
    {"SELECTEDBACKCOLOR", Kind::Colour, "SelectedBackColor"},
    {"SELECTEDFORECOLOR", Kind::Colour, "SelectedForeColor"},
    {"COMMENT", Kind::Text, "Comment"},
    {"CONTROLSOURCE", Kind::Text, "ControlSource"},
    {"FONTNAME", Kind::Text, "FontName"},
    {"FORMAT", Kind::Text, "Format"},
    {"NULLDISPLAY", Kind::Text, "NullDisplay"},
    {"PASSWORDCHAR", Kind::Text, "PasswordChar"},
    {"SELTEXT", Kind::Text, "SelText"},
    {"STATUSBARTEXT", Kind::Text, "StatusBarText"},
    {"TAG", Kind::Text, "Tag"},
    {"TOOLTIPTEXT", Kind::Text, "ToolTipText"},
    {"VALUE", Kind::Text, "Value"},
    {"DRAGICON", Kind::File, "DragIcon"},
    {"MOUSEICON", Kind::File, "MouseIcon"},
    {"OLEDRAGPICTURE", Kind::File, "OLEDragPicture"},
    {"NAME", Kind::Ignored, ""},
};

// Properties of the edit box control, written without a part prefix. Unlike the framework rows
// they are not checked against the class, so one it does not declare is stored as a dynamic
// property.
constexpr Row editOwnRows[] = {
    {"MYINCDEC", Kind::Text, "myIncDec"},
    {"MYDEFAULT", Kind::Text, "myDefault"},
    {"MYDISPLAYMASK", Kind::Text, "myDisplayMask"},
    {"MYKEYPRESS", Kind::Text, "myKeypress"},
    {"MYMASK", Kind::Text, "myMask"},
    {"MYRIGHTCLICK", Kind::Text, "myRightClick"},
    {"ARROWDOWNKEY", Kind::Text, "arrowDownKey"},
    {"ARROWUPKEY", Kind::Text, "arrowUpKey"},
    {"MYTOPVALUE", Kind::Number, "myTopValue"},
    {"MYBOTVALUE", Kind::Number, "myBotValue"},
    {"SEARCHLASTPOS", Kind::Number, "searchLastPos"},
};

constexpr Row labelOwnRows[] = {
    {"MYDBLCLICK", Kind::Text, "myDblClick"},
};

// Upper case like the names they are compared with, and in the order of the sides array in
// applyBase, which is read with the same index.
constexpr const char *edgeNames[] = {"TOPBORDER", "LEFTBORDER", "BOTTOMBORDER", "RIGHTBORDER"};

// The dynamic property under which an object carries its added properties as one map. addToBag
// writes it and addedProperties reads it, so both must use this name.
const char *const bagName = "_karvoAddedProperties";

// The first match wins. The pointer leads into a constant table and stays valid; null means that
// the table does not know the name.
const Row *findRow(std::span<const Row> rows, const QString &name)
{
    for (const Row &row : rows)
        if (name == QLatin1String(row.name))
            return &row;
    return nullptr;
}

// ---- writing one property --------------------------------------------------------------

int metaIndex(const QObject *object, const QString &name)
{
    // Covers inherited properties as well, but not dynamic ones. Case is ignored because the row's
    // Enabled must find Qt's enabled.
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (QString::fromLatin1(meta->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A declared property when the object has one under that name (and the value converts to it);
// otherwise a dynamic property in the row's spelling, which nothing acts on.
void writeDeclaredOrStore(QObject *target, const QString &name, QVariant value)
{
    const int index = metaIndex(target, name);
    if (index < 0) {
        target->setProperty(name.toLatin1().constData(), value);
        return;
    }
    const QMetaProperty property = target->metaObject()->property(index);
    // A declared property that cannot be written swallows the value; no dynamic one is made beside
    // it.
    if (!property.isWritable())
        return;
    // A property of type QVariant takes the value as it is. For others, convert changes the local
    // copy in place, and a value that does not convert leaves the property as it was.
    if (property.metaType().id() != QMetaType::QVariant && !value.convert(property.metaType()))
        return;
    property.write(target, value);
}

// Changes only the given roles on a copy of the widget's palette and sets that back, so colours
// set by earlier lines stay. The default group covers the active, inactive and disabled states
// together.
void setColour(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles, int colour,
               QPalette::ColorGroup group = QPalette::All)
{
    // Red sits in the lowest byte, then green, then blue: 255 is pure red, 65280 pure green and
    // 16711680 pure blue. toColour packs the numbers in the same order.
    const QColor c(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff);
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(group, role, c);
    widget->setPalette(palette);
}

// Changes one trait on a copy of the present font, so that name, size and style can arrive in
// separate lines and in any order.
void setFontPart(QWidget *widget, const QString &which, const QVariant &value)
{
    QFont font = widget->font();
    if (which == u"fontname")
        font.setFamily(value.toString());
    else if (which == u"fontsize") {
        // Qt takes only point sizes above 0; for 0 or less the old size stays.
        if (value.toDouble() > 0)
            font.setPointSizeF(value.toDouble());
    } else if (which == u"fontbold")
        font.setBold(value.toBool());
    else if (which == u"fontitalic")
        font.setItalic(value.toBool());
    else if (which == u"fontunderline")
        font.setUnderline(value.toBool());
    else if (which == u"fontstrikethru")
        font.setStrikeOut(value.toBool());
    widget->setFont(font);
}

// The properties that mean something to a Qt widget; true when handled.
bool writeWidget(QWidget *widget, oxbase *control, const QString &lower, const QVariant &value)
{
    if (lower == u"left" || lower == u"top" || lower == u"width" || lower == u"height") {
        // Fractions are cut off, not rounded: 12.7 becomes 12.
        const int n = int(value.toDouble());
        QRect g = widget->geometry();
        // Moving keeps the size, and the size setters keep the top left corner, so the four lines
        // can come in any order. A negative width or height becomes 0.
        if (lower == u"left")
            g.moveLeft(n);
        else if (lower == u"top")
            g.moveTop(n);
        else if (lower == u"width")
            g.setWidth(std::max(0, n));
        else
            g.setHeight(std::max(0, n));
        widget->setGeometry(g);
        return true;
    }
    if (lower == u"visible") {
        widget->setVisible(value.toBool());
        return true;
    }
    if (lower == u"enabled") {
        widget->setEnabled(value.toBool());
        return true;
    }
    if (lower == u"tooltiptext") {
        widget->setToolTip(value.toString());
        return true;
    }
    if (lower == u"tabstop") {
        // Without a tab stop the widget still takes the focus by a click.
        widget->setFocusPolicy(value.toBool() ? Qt::StrongFocus : Qt::ClickFocus);
        return true;
    }
    // Takes every name that begins with font, so these never reach the property store, not even
    // one that setFontPart has no branch for.
    if (lower.startsWith(u"font")) {
        setFontPart(widget, lower, value);
        return true;
    }
    // Only for the control itself, whose border is its four edge lines, all given the same colour.
    // On a part such as Edit1 the name falls through to writeDeclaredOrStore.
    if (lower == u"bordercolor" && widget == control) {
        const int colour = value.toInt();
        for (int side = 0; side < oxedge::sides; ++side)
            control->setEdgeColour(oxedge::Side(side), QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff));
        return true;
    }
    if (lower == u"backcolor") {
        // Without this a child widget normally lets its parent show through, and the Window colour
        // set below would not be seen.
        widget->setAutoFillBackground(true);
        // Three roles because widgets differ in what they paint behind their content: Base for
        // text fields, Button for buttons, Window for the rest.
        setColour(widget, {QPalette::Window, QPalette::Base, QPalette::Button}, value.toInt());
        return true;
    }
    if (lower == u"forecolor") {
        setColour(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, value.toInt());
        return true;
    }
    if (lower == u"disabledforecolor") {
        // Must come after a ForeColor line to last, since that one writes all groups, the disabled
        // one included. DisabledBackColor stands in the same relation to BackColor.
        setColour(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, value.toInt(), QPalette::Disabled);
        return true;
    }
    if (lower == u"disabledbackcolor") {
        setColour(widget, {QPalette::Window, QPalette::Base}, value.toInt(), QPalette::Disabled);
        return true;
    }
    if (lower == u"selectedforecolor") {
        setColour(widget, {QPalette::HighlightedText}, value.toInt());
        return true;
    }
    if (lower == u"selectedbackcolor") {
        setColour(widget, {QPalette::Highlight}, value.toInt());
        return true;
    }
    // From here on the widget's class decides. A name that its class has no branch for ends in
    // false, and write then tries it as a property.
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (lower == u"caption") {
            label->setText(value.toString());
            return true;
        }
        if (lower == u"wordwrap") {
            label->setWordWrap(value.toBool());
            return true;
        }
        if (lower == u"alignment") {
            const int a = int(value.toDouble());
            // 1 is right, 2 is centred, and any other number, 0 included, is left. The text is
            // centred vertically in each case.
            const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            label->setAlignment(h | Qt::AlignVCenter);
            return true;
        }
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        if (lower == u"caption") {
            button->setText(value.toString());
            return true;
        }
        if (lower == u"picture") {
            // The path is resolved again here, because converted checks the resolved file but
            // passes on the text as written.
            button->setIcon(QIcon(resolvePath(value.toString())));
            return true;
        }
        if (auto *push = qobject_cast<QPushButton *>(widget); push && lower == u"default") {
            push->setDefault(value.toBool());
            return true;
        }
    }
    if (auto *edit = dynamic_cast<EditText *>(widget)) {
        if (lower == u"readonly") {
            edit->setReadOnly(value.toBool());
            return true;
        }
        if (lower == u"value") {
            edit->setTextByCode(value.toString());
            return true;
        }
        if (lower == u"selstart") {
            // Starts an empty selection, which drops any length set before. SelStart therefore has
            // to come ahead of SelLength: 3 and then 4 selects four characters from position 3.
            edit->setSelection(int(value.toDouble()), 0);
            return true;
        }
        if (lower == u"sellength") {
            edit->setSelection(edit->selStart(), int(value.toDouble()));
            return true;
        }
    }
    if (auto *shape = qobject_cast<cshape *>(widget); shape && lower == u"picture") {
        shape->setPicture(value.toString());
        return true;
    }
    return false;
}

// Tries three ways in order: the control's own setValue, the widget branches, then a declared or
// dynamic property. The first that takes the value ends the search.
void write(QObject *target, oxbase *control, const char *property, const QVariant &value)
{
    const QString name = QString::fromLatin1(property);
    const QString lower = name.toLower();
    // Goes through the virtual setValue, so that a class with rules of its own, such as the scroll
    // bar with its bounds and change hook, applies them.
    if (target == control && lower == u"value") {
        control->setValue(value);
        return;
    }
    if (auto *widget = qobject_cast<QWidget *>(target); widget && writeWidget(widget, control, lower, value))
        return;
    writeDeclaredOrStore(target, name, value);
}

// Turns the line's text into the type its row's kind asks for. When usable comes back false, the
// caller must write nothing.
QVariant converted(const Row &row, const QString &value, const oxbase *control, bool *usable)
{
    *usable = true;
    switch (row.kind) {
    case Kind::Number: return PropertyDecoder::toNumber(value);
    case Kind::Logical: return PropertyDecoder::toLogical(value);
    case Kind::Colour: return PropertyDecoder::toColour(value);
    // The control's dequoteLevel decides whether quotes are cut off. If the control has no such
    // property it reads as 0, and at call level 1 the text then keeps its quotes.
    case Kind::Text: return PropertyDecoder::dequote(value, control->property("dequoteLevel").toInt(), 1);
    case Kind::File: {
        // A file property is set only when the path leads to an existing file. A blank text, a
        // folder or a missing file makes the value unusable, and the earlier picture or icon
        // stays.
        const QString text = PropertyDecoder::dequote(value, control->property("dequoteLevel").toInt(), 1);
        *usable = !text.trimmed().isEmpty() && QFileInfo(resolvePath(text)).isFile();
        return text;
    }
    case Kind::Add:
    case Kind::Ignored: break;
    }
    *usable = false;
    return {};
}

// Splits at the first comma: "Size,a,b" adds Size with the text "a,b", and "Flag" alone adds Flag
// with false. The name is trimmed, but the text after the comma keeps its spaces and is not
// converted.
void addToBag(QObject *target, const QString &value)
{
    QVariantMap bag = target->property(bagName).toMap();
    const int comma = int(value.indexOf(QLatin1Char(',')));
    const QString name = (comma < 0 ? value : value.left(comma)).trimmed();
    if (name.isEmpty())
        return;
    // The map tells upper from lower case, but the names here do not, so an entry spelled
    // differently has to go first. Since each insert does this there is at most one, and the loop
    // must stop after erase, which makes the iterator invalid.
    for (auto it = bag.begin(); it != bag.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            bag.erase(it);
            break;
        }
    bag.insert(name, comma < 0 ? QVariant(false) : QVariant(value.mid(comma + 1)));
    // The map was a copy; without this the change would be lost.
    target->setProperty(bagName, bag);
}

// Returns true on every path: the answer means that a table knows the name, not that a property
// changed.
bool applyRow(const Row &row, QObject *target, oxbase *control, const QString &value)
{
    if (!target)
        return true; // the part is missing on this control: the line changes nothing
    // Ignored and Add are settled before the list is asked, because their rows carry no property
    // name to look up.
    if (row.kind == Kind::Ignored)
        return true;
    if (row.kind == Kind::Add) {
        addToBag(target, value);
        return true;
    }
    // Only the properties on the one list may be set from a description.
    if (!KnownProperties::settableByDescription(QString::fromLatin1(row.property)))
        return true;
    bool usable = false;
    const QVariant v = converted(row, value, control, &usable);
    // An unusable value leaves the property as it was, and the line still counts as known.
    if (usable)
        write(target, control, row.property, v);
    return true;
}

// "PREFIX.REST" -> the rest when the name begins with the prefix and a point.
bool splitPrefix(const QString &name, const char *prefix, QString *rest)
{
    // The point must follow the prefix directly: with COMMAND1, the name COMMAND1.CAPTION gives
    // CAPTION, but COMMAND10.CAPTION is refused. The size is tested first so that at() stays
    // within the name.
    const QLatin1String p(prefix);
    if (!name.startsWith(p) || name.size() <= p.size() || name.at(p.size()) != QLatin1Char('.'))
        return false;
    *rest = name.mid(p.size() + 1);
    return true;
}

// Tries the tables every control shares: its own rows, the framework rows, then the edge lines.
// False means that none of them has the name.
bool applyBase(oxbase *control, const QString &name, const QString &value)
{
    if (const Row *row = findRow(controlRows, name))
        return applyRow(*row, control, control, value);
    if (const Row *row = findRow(frameworkRows, name)) {
        // A framework property the control's class does not declare is not added by a line.
        if (QLatin1String(row->property) != QLatin1String("value") && metaIndex(control, QString::fromLatin1(row->property)) < 0)
            return true;
        return applyRow(*row, control, control, value);
    }
    // The edge line objects are made only for a line that names one.
    const oxedge::Side sides[] = {oxedge::Top, oxedge::Left, oxedge::Bottom, oxedge::Right};
    // The index pairs edgeNames with sides, so the two lists must keep the same order.
    // LEFTBORDER.VISIBLE matches at 1 and sets Visible on the left edge; an edge prefix with an
    // unknown rest sets nothing and ends in false.
    for (int i = 0; i < 4; ++i) {
        QString rest;
        if (splitPrefix(name, edgeNames[i], &rest))
            if (const Row *row = findRow(edgeRows, rest))
                return applyRow(*row, control->edge(sides[i]), control, value);
    }
    return false;
}

// Null when the control has no such child, which applyRow takes as a known line without effect.
QObject *part(oxbase *control, const char *name) { return ObjectTree::child(control, QString::fromLatin1(name)); }

// Takes the part's name twice: in upper case as it stands in the line, and in the spelling of the
// object name it is looked up by.
bool applyPartRows(oxbase *control, const QString &name, const QString &value, const char *prefix,
                   std::span<const Row> rows, const char *partName)
{
    QString rest;
    if (!splitPrefix(name, prefix, &rest))
        return false;
    if (const Row *row = findRow(rows, rest))
        return applyRow(*row, part(control, partName), control, value);
    return false;
}

// For names without a prefix, where the control itself is the target.
bool applyOwnRows(oxbase *control, std::span<const Row> rows, const QString &name, const QString &value)
{
    if (const Row *row = findRow(rows, name))
        return applyRow(*row, control, control, value);
    return false;
}

// The class picks the tables, and qobject_cast also accepts derived classes, so the link button
// uses the rows of ccmndbtn and the link label those of clabel. A control of none of the three
// classes, such as a scroll bar, has only the rows of applyBase.
bool applyClassRows(oxbase *control, const QString &name, const QString &value)
{
    if (qobject_cast<ccmndbtn *>(control))
        return applyPartRows(control, name, value, "COMMAND1", buttonRows, "Command1")
            || applyPartRows(control, name, value, "LABEL1", labelRows, "Label1");
    if (qobject_cast<clabel *>(control))
        return applyPartRows(control, name, value, "LABEL1", labelRows, "Label1")
            || applyOwnRows(control, labelOwnRows, name, value);
    if (qobject_cast<ceditbox *>(control))
        return applyPartRows(control, name, value, "EDIT1", editRows, "Edit1")
            || applyPartRows(control, name, value, "LABEL1", labelRows, "Label1")
            || applyOwnRows(control, editOwnRows, name, value);
    return false;
}

} // namespace

// Takes one line of a description. The name is matched without regard to case, and the value keeps
// its spelling. For command1.caption, applyBase finds nothing, applyPartRows cuts off the prefix,
// the CAPTION row reads the value as text, and writeWidget sets it on the button, provided the
// list allows Caption.
bool PropertyDecoder::apply(oxbase *control, const QString &name, const QString &value)
{
    if (!control)
        return false;
    const QString upper = name.toUpper();
    // Both passes run before their answers are joined, so a match in the shared tables does not
    // keep the class tables from seeing the line.
    const bool base = applyBase(control, upper, value);
    const bool own = applyClassRows(control, upper, value);
    return base || own;
}

double PropertyDecoder::toNumber(const QString &text) { return readNumber(text); }

// One T anywhere, in either case, makes it true, as in .T. or true. The texts 1, yes and the empty
// text are therefore false.
bool PropertyDecoder::toLogical(const QString &text) { return text.contains(QLatin1Char('T'), Qt::CaseInsensitive); }

// Text without a comma is taken as the packed number itself. Otherwise the parts are red, green
// and blue: 255,128,0 gives 255 + 256 * 128 = 33023.
int PropertyDecoder::toColour(const QString &text)
{
    if (!text.contains(QLatin1Char(',')))
        return int(readNumber(text));
    const QStringList parts = text.split(QLatin1Char(','));
    // A missing part counts as 0, so 10,20 gives 10 + 5120 = 5130. Parts are not limited to 255; a
    // larger one carries into the next colour.
    const auto part = [&](int i) { return i < parts.size() ? int(readNumber(parts.at(i))) : 0; };
    return part(0) + 256 * part(1) + 65536 * part(2);
}

// Two levels decide whether the outer quotes go. Control level 0 removes them only at call level
// 2, level 1 at call levels 1 and 2, level 2 at each valid call level, and any other control level
// never.
QString PropertyDecoder::dequote(const QString &text, int controlLevel, int callLevel)
{
    if (text.isEmpty())
        return QString();
    const int level = callLevel < 0 ? 0 : callLevel;
    // A call level above 2 gives an empty text, not the unchanged one, while a negative level
    // counts as 0.
    if (level > 2)
        return QString();
    bool remove = false;
    switch (controlLevel) {
    case 0: remove = level == 2; break;
    case 1: remove = level >= 1; break;
    case 2: remove = true; break;
    default: remove = false; break;
    }
    if (!remove)
        return text;
    QString out = text;
    // Removes at most one quote at each end and skips spaces to find it, but keeps those spaces.
    // Inner quotes stay, so a text in doubled quotes comes out in single ones.
    int first = 0;
    while (first < out.size() && out.at(first) == QLatin1Char(' '))
        ++first;
    if (first < out.size() && out.at(first) == QLatin1Char('"'))
        out.remove(first, 1);
    // Searched in the text already shortened, so a lone quote is taken once and leaves an empty
    // text, with last at -1.
    int last = int(out.size()) - 1;
    while (last >= 0 && out.at(last) == QLatin1Char(' '))
        --last;
    if (last >= 0 && out.at(last) == QLatin1Char('"'))
        out.remove(last, 1);
    return out;
}

// An invalid QVariant means that the name was never added, which differs from the false stored for
// a name added without a value.
QVariant PropertyDecoder::addedProperty(const QObject *object, const QString &name)
{
    const QVariantMap bag = addedProperties(object);
    for (auto it = bag.cbegin(); it != bag.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

// Returns a copy, so changes to it do not reach the object. A null object or one without added
// properties gives an empty map.
QVariantMap PropertyDecoder::addedProperties(const QObject *object)
{
    return object ? object->property(bagName).toMap() : QVariantMap();
}

// The edge table counts four times because each row answers for four names: 29 + 24 + 4 * 32 =
// 181.
int PropertyDecoder::baseRowCount()
{
    return int(std::size(controlRows) + std::size(frameworkRows) + 4 * std::size(edgeRows));
}

// Counts the rows of the class only, without the shared ones of baseRowCount: 39 + 1 = 40.
int PropertyDecoder::labelRowCount() { return int(std::size(labelRows) + std::size(labelOwnRows)); }
// The label rows count again, as a command button has a Label1 too: 44 + 39 = 83.
int PropertyDecoder::buttonRowCount() { return int(std::size(buttonRows) + std::size(labelRows)); }
// Adds the three tables that applyClassRows tries for an edit box: 61 + 39 + 11 = 111.
int PropertyDecoder::editRowCount() { return int(std::size(editRows) + std::size(labelRows) + std::size(editOwnRows)); }

} // namespace karvo
