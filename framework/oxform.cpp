// The window controller base.
#include "framework/oxform.h"

#include "framework/commandrunner.h"
#include "framework/messageboxes.h"
#include "classes/sounds.h"
#include "framework/objecttree.h"
#include "core/globals.h"
#include "core/numberscanner.h"
#include "core/paths.h"
#include "core/settingsstore.h"

#include <QFileInfo>

namespace karvo {

namespace {
// Loads, saves and resets a window's stored controls and does the file handling behind the bar
// buttons. The save paths meet in writeFile, which calls saveAsCFG, which in turn sends a command
// text to each stored control. The window's imDirty property carries the outcome between these
// steps: a failed write leaves it set, and openBtnClick sets it before loadFile and reads it
// afterwards. The file chooser is shared by the whole program; until one is installed the start
// folder comes back as the answer, which saveAsFile and openBtnClick treat as no choice.
oxform::FileChooser fileChooser;

const QChar quote(u'"');
const QString untitled = QStringLiteral("untitled.dbf");

QString joinLines(std::initializer_list<const char *> lines)
{
    QString text;
    for (const char *line : lines) {
        if (!text.isEmpty())
            text += QLatin1Char('\r');
        text += QString::fromLatin1(line);
    }
    return text;
}

void message(const QString &text, const QString &title)
{
    MessageBoxes::current()->show(text, title, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}

bool askYesNo(const QString &text, const QString &title)
{
    return MessageBoxes::current()->show(text, title, MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Question)
        == MessageBoxes::Answer::Yes;
}

// Asked by New and Open when the save before them failed.
QString discardQuestion()
{
    return joinLines({"A failure or error occured while saving this form.",
                      "Do you want to discard your changes and start with", "a new default form anyway?"});
}

QString chooseFile(const QString &folder, bool allowChange)
{
    return fileChooser ? fileChooser(folder, allowChange) : folder;
}

QString withDbf(const QString &path)
{
    return hasExtension(path, QStringLiteral(".dbf")) ? path : path + QStringLiteral(".DBF");
}

// An empty folder gives the bare name, because a slash in front would turn it into a path from the
// root.
QString joined(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}
} // namespace

void oxform::installFileChooser(FileChooser chooser) { fileChooser = std::move(chooser); }

oxform::oxform(QWidget *parent) : oxbase(parent), sounds_(new sounds(this))
{
    sounds_->setObjectName(QStringLiteral("Sounds"));
    setVisible(false);
    m_hasStorage = false;
    m_hasReptDestination = false;
    m_myHelpText.clear();
}

void oxform::registerButtonHandlers(const QStringList &names)
{
    // The bar buttons' hooks call these with their show flag; a window's own handler wins
    // through the virtual call.
    using Handler = void (oxform::*)(bool);
    const std::pair<const char *, Handler> handlers[] = {
        {"newBtnClick", &oxform::newBtnClick},       {"openBtnClick", &oxform::openBtnClick},
        {"saveBtnClick", &oxform::saveBtnClick},     {"saveAsBtnClick", &oxform::saveAsBtnClick},
        {"exitBtnClick", &oxform::exitBtnClick},
    };
    // Only the five names in the table can be registered; another name in the list is passed over
    // silently.
    for (const auto &[name, handler] : handlers)
        if (names.contains(QLatin1String(name)))
            CommandRunner::registerOperation(this, QString::fromLatin1(name),
                                             CommandRunner::oneLogical([this, handler](bool show) { (this->*handler)(show); }));
}

QObject *oxform::soundsObject() const { return sounds_; }

// The first call also makes the Memorecords() object, so both members work on the same instance.
// The const_cast is needed because a const getter makes this controller the owner.
chapteraccess *oxform::Chapteraccess() const
{
    if (!chapteraccess_)
        chapteraccess_ = new chapteraccess(Memorecords(), const_cast<oxform *>(this));
    return chapteraccess_;
}

memorecords *oxform::Memorecords() const
{
    if (!memorecords_)
        memorecords_ = new memorecords(const_cast<oxform *>(this));
    return memorecords_;
}

simplerecords *oxform::Simplerecords() const
{
    if (!simplerecords_)
        simplerecords_ = new simplerecords(const_cast<oxform *>(this));
    return simplerecords_;
}

getfname *oxform::Getfname() const
{
    if (!getfname_)
        getfname_ = new getfname(const_cast<oxform *>(this));
    return getfname_;
}

void oxform::playSound(const QString &file)
{
    sounds_->setSoundfile(file);
    sounds_->soundopen();
    sounds_->soundplay();
    sounds_->soundclose();
}

QObject *oxform::window() const { return formWindow(); }

// No window, or a window without the property, counts as unchanged. writeFile therefore takes that
// state as a successful save.
bool oxform::windowDirty() const
{
    QObject *w = window();
    return w && w->property("imDirty").toBool();
}

void oxform::setWindowDirty(bool dirty)
{
    if (QObject *w = window())
        w->setProperty("imDirty", dirty);
}

void oxform::openWindow(QObject *window, const QVariantList &parameters)
{
    if (!window)
        return;
    // Parameters after the fifth are dropped. With two given, myPcount is 2 and myP3 to myP5 are
    // set to false, so the properties exist with a defined value whatever the caller passed.
    const int count = int(std::min<qsizetype>(parameters.size(), 5));
    window->setProperty("myPcount", count);
    QVariant p[5];
    for (int i = 0; i < 5; ++i) {
        p[i] = i < count ? parameters.at(i) : QVariant(false);
        window->setProperty(("myP" + QByteArray::number(i + 1)).constData(), p[i]);
    }
    window->setProperty("ans", QString());
    // This comes last so that formInit can already read the parameters from the window. A window
    // whose oxForm1 is missing or is no oxform just keeps the properties.
    if (auto *controller = qobject_cast<oxform *>(ObjectTree::child(window, QStringLiteral("oxForm1"))))
        controller->formInit(count, p[0], p[1], p[2], p[3], p[4]);
}

void oxform::formInit(int, const QVariant &, const QVariant &, const QVariant &, const QVariant &, const QVariant &)
{
}

// Only direct children of the window that are oxbase controls with hasStorage set are reached.
// Without a window there is nothing to write, which counts as success.
bool oxform::sendToStoredControls(const QString &verb, const QString &file)
{
    QObject *w = window();
    if (!w)
        return true;
    bool written = true;
    for (QObject *child : ObjectTree::children(w)) {
        auto *control = qobject_cast<oxbase *>(child);
        if (!control || !control->property("hasStorage").toBool())
            continue;
        const QString path = control->property("myCFGPath").toString();
        // The key is the first non-empty one of myStorageName, myName and the object name.
        QString key = control->property("myStorageName").toString();
        if (key.isEmpty())
            key = control->property("myName").toString();
        if (key.isEmpty())
            key = control->objectName();
        // The verb save, the file a.DBF and the key width give "save"a.DBF"width". A control's own
        // myCFGPath takes precedence over the file passed in.
        control->setAction(quote + verb + quote + (path.isEmpty() ? file : path) + quote + key + quote);
        // The loop goes on after a failed write, so the remaining controls still get saved.
        if (verb == QLatin1String("save") && !control->lastSaveWritten())
            written = false;
    }
    return written;
}

void oxform::readAsCFG(const QString &file) { sendToStoredControls(QStringLiteral("read"), file); }

void oxform::saveAsCFG(const QString &file)
{
    // A missing property is created as false, so such a window counts as unchanged and no save
    // command is sent.
    if (QObject *w = window(); w && !w->property("imDirty").isValid())
        w->setProperty("imDirty", false);
    // A write that failed leaves the window changed, so the save cannot report success.
    if (windowDirty() && !sendToStoredControls(QStringLiteral("save"), file))
        return;
    resetAllDirty();
}

// Unlike sendToStoredControls, this reaches oxbase children without storage too.
void oxform::resetAllDirty()
{
    QObject *w = window();
    if (!w)
        return;
    for (QObject *child : ObjectTree::children(w))
        if (auto *control = qobject_cast<oxbase *>(child))
            control->setAction(quote + QStringLiteral("resetDirty"));
    w->setProperty("imDirty", false);
}

QString oxform::startFolderOfFiles() const
{
    // The forced folder wins over the last one used; without forcing, m_CFGDir is only the
    // fallback for an empty m_lastDir.
    const QString folder = m_forceCFGDir ? m_CFGDir : (!m_lastDir.isEmpty() ? m_lastDir : m_CFGDir);
    return resolvePath(folder);
}

// For /data/a.DBF the name kept is a.DBF. The folder changes only on request: saveAsFile and
// openBtnClick ask for it, saveIt does not.
void oxform::rememberFile(const QString &path, bool withFolder)
{
    const QFileInfo info(path);
    m_lastUsed = info.fileName();
    if (withFolder)
        m_lastDir = storedFolder(info.absolutePath());
}

void oxform::setFileCaption()
{
    // The widget check is what makes the static_cast below valid.
    if (QObject *w = window(); w && w->isWidgetType())
        static_cast<QWidget *>(w)->setWindowTitle(m_lastUsed + QLatin1Char(' ') + m_baseCaption);
}

bool oxform::saveIt(const QString &name)
{
    // The placeholder name means that no real name was chosen yet, so the user is asked for one.
    // saveAsFile writes through writeFile and not through here, so accepting the placeholder there
    // cannot loop.
    if (name.endsWith(untitled))
        return saveAsFile();
    if (name.isEmpty())
        return false;
    // A bare name such as prices with the start folder /data becomes /data/prices, and the
    // extension is added after resolving.
    QString path = hasFolderPart(name) ? name : joined(startFolderOfFiles(), name);
    return writeFile(withDbf(resolvePath(path)), false);
}

bool oxform::writeFile(const QString &path, bool withFolder)
{
    // makeCFG runs only for a missing file, so an existing table is kept and updated.
    if (!QFileInfo::exists(path) && !makeCFG(path))
        return false;
    saveAsCFG(path);
    // saveAsCFG returns nothing, so the flag tells the outcome: still set means that a control's
    // write failed. Returning here keeps a failed path from becoming the remembered file.
    if (windowDirty())
        return false;
    rememberFile(path, withFolder);
    return true;
}

bool oxform::saveAsFile()
{
    const QString start = startFolderOfFiles();
    QString path = chooseFile(start, !m_forceCFGDir).trimmed();
    // The chooser returns the start folder itself when cancelled. The user can then still go on
    // with untitled.dbf in that folder; refusing makes the save count as failed.
    if (path.isEmpty() || path == start) {
        if (!askYesNo(joinLines({"You have canceled this operation or failed to enter a",
                                 "file name.  If you decide to continue, a file titled",
                                 "'Untitled' will be created in your directory.  Do you", "wish to continue?"}),
                      QStringLiteral("Save As File")))
            return false;
        path = joined(start, untitled);
    }
    return writeFile(path, true);
}

// True means that the caller may go on: nothing had changed, the user declined to save, or the
// save worked. False means that a wanted save failed or was cancelled.
bool oxform::saveChanges()
{
    if (!windowDirty())
        return true;
    if (!askYesNo(joinLines({"The contents of this form have changed.", "Do you want to save the changes?"}),
                  QStringLiteral("Save Changes")))
        return true;
    if (m_lastUsed.isEmpty() || m_lastUsed == untitled)
        return saveAsFile();
    return saveIt(m_lastUsed);
}

// The save comes first because setToDefault then replaces the controls' values. The question
// appears only after a failed save with show set.
void oxform::newBtnClick(bool show)
{
    const bool saved = saveAsFile();
    if (!saved && show && !askYesNo(discardQuestion(), QStringLiteral("New/Clear")))
        return;
    if (QObject *w = window())
        for (QObject *child : ObjectTree::children(w))
            if (auto *control = qobject_cast<oxbase *>(child))
                control->setToDefault();
    m_lastUsed = untitled;
    setFileCaption();
}

void oxform::loadFile(const QString &path)
{
    // A file that is missing or no key/value table is not read at all: the window keeps its
    // values and stays changed, so the handler reports the failure.
    if (!QFileInfo(resolvePath(path)).isFile())
        return;
    readCFG(path, QString());
    if (storeUnreadable())
        return;
    readAsCFG(path);
    // Clearing the flag is also the success signal that openBtnClick waits for.
    resetAllDirty();
}

void oxform::openBtnClick(bool show)
{
    if (!saveChanges() && show && !askYesNo(discardQuestion(), QStringLiteral("Open")))
        return;
    const QString start = startFolderOfFiles();
    QString path = chooseFile(start, m_allowDirChange).trimmed();
    // Set before loading on purpose: loadFile clears it only when the read went through, so a flag
    // still set afterwards means failure.
    setWindowDirty(true);
    if (!path.isEmpty() && path != start) {
        path = withDbf(path);
        loadFile(path);
        if (windowDirty()) {
            if (show)
                message(joinLines({"A failure occured while reading the file.  Some of the ",
                                   "old settings of the form will be retained.  Check", "your hardware."}),
                        QStringLiteral("Open"));
        } else {
            // Remembered only after a good load, so after a failure the caption keeps the earlier
            // file name.
            rememberFile(path, true);
        }
    }
    setFileCaption();
}

void oxform::saveBtnClick(bool show)
{
    if (!windowDirty())
        return;
    // saveIt is virtual, so the flag is cleared here even when an override reports success without
    // doing so. An empty m_lastUsed makes the base version fail.
    if (saveIt(m_lastUsed))
        setWindowDirty(false);
    else if (show)
        message(joinLines({"A failure or error occured while saving this", "form.  Try again with a different file name",
                           "or check your hardware."}),
                QStringLiteral("Save"));
    setFileCaption();
}

void oxform::saveAsBtnClick(bool show)
{
    if (saveAsFile())
        setWindowDirty(false);
    else if (show)
        message(joinLines({"A failure or error occured while saving this form.",
                           "to the new file.  Try another file name, or check", "your hardware."}),
                QStringLiteral("Save As"));
    setFileCaption();
}

// Declining to save makes saveChanges return true, so the message appears only when a wanted save
// did not happen.
void oxform::exitBtnClick(bool show)
{
    if (!saveChanges() && show)
        message(joinLines({"A failure or error occured while saving this",
                           "form.  The contents will be lost when the form", "closes!  Check your hardware."}),
                QStringLiteral("Exit"));
}

// Values that are not text bypass the scanner: the answer is -1 here and 2 in verifyNumeric.
int oxform::verifyNumber(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? NumberScanner::scan(value.toString()) : -1;
}

int oxform::verifyNumeric(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? NumberScanner::score(value.toString()) : 2;
}

} // namespace karvo
