// The one list of the framework properties that command texts and description lines reach. A
// name missing here can be neither written nor read by any of them, whatever the object it names.
#include "framework/knownproperties.h"

namespace karvo {

namespace {

struct Entry {
    const char *name;
    KnownProperties::Reach reach;
};

constexpr auto Commands = KnownProperties::Reach::CommandTexts;
constexpr auto Descriptions = KnownProperties::Reach::DescriptionLines;

// What the shipped hook texts assign and read: a control's value and remembered value (the
// calculations' focus hooks, the carried lines, the date check) and the page set's active page
// (the page buttons). Everything else is what the property decoder sets from description lines
// (chapter files, setup tables); a hook can neither read nor write it, so no command text can
// rewrite another control's hooks, storage or geometry.
constexpr Entry entries[] = {
    {"value", Commands},
    {"oldValue", Commands},
    {"ActivePage", Commands},
    {"caption", Descriptions},
    {"BackColor", Descriptions},
    {"BackStyle", Descriptions},
    {"BorderColor", Descriptions},
    {"BorderWidth", Descriptions},
    {"ColorSource", Descriptions},
    {"Comment", Descriptions},
    {"DragIcon", Descriptions},
    {"DragMode", Descriptions},
    {"Enabled", Descriptions},
    {"ForeColor", Descriptions},
    {"Height", Descriptions},
    {"HelpContextID", Descriptions},
    {"Left", Descriptions},
    {"MouseIcon", Descriptions},
    {"MousePointer", Descriptions},
    {"OLEDragMode", Descriptions},
    {"OLEDragPicture", Descriptions},
    {"OLEDropEffects", Descriptions},
    {"OLEDropMode", Descriptions},
    {"Picture", Descriptions},
    {"SpecialEffect", Descriptions},
    {"TabIndex", Descriptions},
    {"TabStop", Descriptions},
    {"Tag", Descriptions},
    {"Top", Descriptions},
    {"Visible", Descriptions},
    {"Width", Descriptions},
    {"hasDefault", Descriptions},
    {"hasQuery", Descriptions},
    {"hasReptDestination", Descriptions},
    {"hasStorage", Descriptions},
    {"myCFGPath", Descriptions},
    {"myFName", Descriptions},
    {"myGotFocus", Descriptions},
    {"myHelpText", Descriptions},
    {"myIChangeCommand", Descriptions},
    {"myKCCommand", Descriptions},
    {"myLostFocus", Descriptions},
    {"myName", Descriptions},
    {"myQuery", Descriptions},
    {"myQueryTable", Descriptions},
    {"myReptDestination", Descriptions},
    {"myStorageName", Descriptions},
    {"myTabOrder", Descriptions},
    {"myType", Descriptions},
    {"saveOnProgrammaticChange", Descriptions},
    {"searchable", Descriptions},
    {"searchStart", Descriptions},
    {"setOldValueToLoadOrCurrent", Descriptions},
    {"BorderStyle", Descriptions},
    {"ColorScheme", Descriptions},
    {"Curvature", Descriptions},
    {"DrawMode", Descriptions},
    {"FillColor", Descriptions},
    {"FillStyle", Descriptions},
    {"ToolTipText", Descriptions},
    {"WhatsThisHelpID", Descriptions},
    {"Alignment", Descriptions},
    {"FontSize", Descriptions},
    {"OLEDropHasData", Descriptions},
    {"AutoSize", Descriptions},
    {"FontBold", Descriptions},
    {"FontItalic", Descriptions},
    {"FontStrikethru", Descriptions},
    {"FontUnderline", Descriptions},
    {"RightToLeft", Descriptions},
    {"WordWrap", Descriptions},
    {"DisabledBackColor", Descriptions},
    {"DisabledForeColor", Descriptions},
    {"FontName", Descriptions},
    {"ScrollBars", Descriptions},
    {"Cancel", Descriptions},
    {"Default", Descriptions},
    {"StatusBarText", Descriptions},
    {"DisabledPicture", Descriptions},
    {"DownPicture", Descriptions},
    {"IMEMode", Descriptions},
    {"Margin", Descriptions},
    {"MaxLength", Descriptions},
    {"OLEDropTextInsertion", Descriptions},
    {"SelLength", Descriptions},
    {"SelStart", Descriptions},
    {"AllowTabs", Descriptions},
    {"HideSelection", Descriptions},
    {"IntegralHeight", Descriptions},
    {"ReadOnly", Descriptions},
    {"SelectOnEntry", Descriptions},
    {"SelectedBackColor", Descriptions},
    {"SelectedForeColor", Descriptions},
    {"ControlSource", Descriptions},
    {"Format", Descriptions},
    {"NullDisplay", Descriptions},
    {"PasswordChar", Descriptions},
    {"SelText", Descriptions},
    {"myIncDec", Descriptions},
    {"myDefault", Descriptions},
    {"myDisplayMask", Descriptions},
    {"myKeypress", Descriptions},
    {"myMask", Descriptions},
    {"myRightClick", Descriptions},
    {"arrowDownKey", Descriptions},
    {"arrowUpKey", Descriptions},
    {"myTopValue", Descriptions},
    {"myBotValue", Descriptions},
    {"searchLastPos", Descriptions},
    {"myDblClick", Descriptions},
};

const Entry *find(const QString &name)
{
    for (const Entry &entry : entries)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

bool KnownProperties::contains(const QString &name)
{
    const Entry *entry = find(name);
    return entry && entry->reach == Reach::CommandTexts;
}

bool KnownProperties::settableByDescription(const QString &name)
{
    return find(name) != nullptr;
}

const QStringList &KnownProperties::all()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Entry &entry : entries)
            list << QString::fromLatin1(entry.name);
        return list;
    }();
    return names;
}

} // namespace karvo
