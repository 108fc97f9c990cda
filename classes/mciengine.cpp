// Parses the MCI command strings the sound class sends and answers them.
#include "classes/mciengine.h"

#include "classes/audiobackend.h"
#include "core/paths.h"

#include <QStringList>

#include <charconv>

namespace karvo {

namespace {

// Words of the command; a part in double quotes is one word.
QStringList words(const QString &command)
{
    QStringList out;
    QString current;
    bool quoted = false;
    bool inWord = false;
    for (QChar c : command) {
        // A quote switches the mode and is itself dropped, so blanks inside quotes stay in the
        // word. Setting inWord here lets "" count as an empty word.
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                out.append(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    // The last word has no blank after it to end it. A quote left open also ends here, with the
    // rest of the command as one word.
    if (inWord)
        out.append(current);
    return out;
}

bool is(const QString &word, const char *keyword) { return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }

// Accepts a whole number from 0 up that fills the entire text. "12x" stops before the end, "-5"
// fails the sign test, and an empty or too large number sets an error code.
bool readInteger(const QString &text, qint64 *value)
{
    const QByteArray bytes = text.toLatin1();
    const auto res = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), *value);
    return res.ec == std::errc() && res.ptr == bytes.constData() + bytes.size() && *value >= 0;
}

} // namespace

// The one engine is built at the first call and closes its aliases when it is destroyed at the end
// of the process.
MciEngine &MciEngine::instance()
{
    static MciEngine engine;
    return engine;
}

QString MciEngine::errorString(int error, int bufferSize)
{
    QString text;
    switch (error) {
    case mcierr::NoError: text = QStringLiteral("The command was carried out."); break;
    case mcierr::UnrecognisedCommand: text = QStringLiteral("The sound command is not recognised."); break;
    case mcierr::MissingParameter: text = QStringLiteral("The sound command lacks a word it needs."); break;
    case mcierr::UnrecognisedKeyword: text = QStringLiteral("A word of the sound command is not recognised."); break;
    case mcierr::NoAudioDevice: text = QStringLiteral("No audio output device is available."); break;
    case mcierr::NotOpen: text = QStringLiteral("No sound is open under this alias."); break;
    case mcierr::UnreadableFile: text = QStringLiteral("The sound file cannot be read as a sound."); break;
    case mcierr::FileNotFound: text = QStringLiteral("The sound file cannot be found."); break;
    case mcierr::BadInteger: text = QStringLiteral("A number in the sound command is not valid."); break;
    case mcierr::DuplicateAlias: text = QStringLiteral("The alias is already in use by another sound."); break;
    default: text = QStringLiteral("Unknown sound error."); break;
    }
    // One place is left for the closing NUL of a C buffer: size 80 gives at most 79 characters,
    // size 1 or less gives none.
    return bufferSize > 0 ? text.left(bufferSize - 1) : QString();
}

bool MciEngine::isOpen(const QString &alias) const { return m_devices.count(alias.toLower()) != 0; }

void MciEngine::closeAll()
{
    // Each clip gives up its output before clear destroys it.
    for (auto &entry : m_devices) {
        if (entry.second.clip)
            entry.second.clip->releaseOutput();
    }
    m_devices.clear();
}

// The pointer leads into m_devices and is valid until that alias is closed.
MciEngine::Device *MciEngine::find(const QString &alias)
{
    const auto it = m_devices.find(alias.toLower());
    return it == m_devices.end() ? nullptr : &it->second;
}

int MciEngine::sendString(const QString &command, QString *answer, int bufferSize)
{
    QString text;
    // run writes its answer without testing the pointer, so it gets a local text even when the
    // caller wants no answer.
    const int error = run(command, &text);
    // Overwritten on failure too, with an empty text, since run fills in an answer only on
    // success.
    if (answer)
        *answer = bufferSize > 0 ? text.left(bufferSize - 1) : QString();
    return error;
}

// Carries out one command in the order device, words, open, alias. The order decides which error
// wins: an unknown verb with no second word lacks a parameter, one with an unopened alias gives
// NotOpen, and only one with an open alias reaches UnrecognisedCommand.
int MciEngine::run(const QString &command, QString *answer)
{
    AudioBackend &backend = AudioBackend::current();
    if (!backend.available())
        return mcierr::NoAudioDevice;  // and nothing else changes
    const QStringList w = words(command);
    if (w.isEmpty())
        return mcierr::UnrecognisedCommand;
    const QString &verb = w[0];

    if (is(verb, "open")) {
        // OPEN file ALIAS a [WAIT]
        if (w.size() < 4 || !is(w[2], "alias"))
            return mcierr::MissingParameter;
        if (w.size() > 5 || (w.size() == 5 && !is(w[4], "wait")))
            return mcierr::UnrecognisedKeyword;
        // Tested before the file is opened, so a second open under the same alias leaves the first
        // sound untouched.
        if (isOpen(w[3]))
            return mcierr::DuplicateAlias;
        AudioBackend::OpenError why = AudioBackend::OpenError::None;
        const QString path = resolvePath(w[1]);
        std::unique_ptr<AudioClip> clip = backend.open(path, &why);
        if (!clip) {
            // A missing clip is a failure even when the backend leaves the reason at None; the
            // default case catches that.
            switch (why) {
            case AudioBackend::OpenError::FileNotFound: return mcierr::FileNotFound;
            case AudioBackend::OpenError::NoDevice: return mcierr::NoAudioDevice;
            default: return mcierr::UnreadableFile;
            }
        }
        // Only a clip that exists is stored, which the commands below rely on when they
        // dereference it. The resolved path is kept for info.
        m_devices[w[3].toLower()] = Device{std::move(clip), path};
        return mcierr::NoError;
    }

    // From here on the second word is an alias.
    if (w.size() < 2)
        return mcierr::MissingParameter;
    const QString alias = w[1];
    // Words after the alias, without a trailing WAIT (every command here finishes at once).
    QStringList rest = w.mid(2);
    // Remembered as well as removed, because play refuses WAIT while the other commands ignore it:
    // "close a wait" leaves nothing in rest.
    const bool waited = !rest.isEmpty() && is(rest.back(), "wait");
    if (waited)
        rest.removeLast();

    if (is(verb, "close")) {
        const auto it = m_devices.find(alias.toLower());
        if (it == m_devices.end())
            return mcierr::NotOpen;
        if (!rest.isEmpty())
            return mcierr::UnrecognisedKeyword;
        // The alias is free at once; only the output may finish the buffer it has started.
        std::unique_ptr<AudioClip> clip = std::move(it->second.clip);
        m_devices.erase(it);
        if (clip)
            clip->releaseOutput();
        return mcierr::NoError;
    }

    Device *device = find(alias);
    if (is(verb, "status")) {
        // Checked before the alias, so status without exactly one item gives MissingParameter even
        // when the alias is not open.
        if (rest.size() != 1)
            return mcierr::MissingParameter;
        if (!device)
            return mcierr::NotOpen;
        const QString &item = rest[0];
        AudioClip &clip = *device->clip;
        if (is(item, "ready"))
            *answer = QStringLiteral("true");
        else if (is(item, "length"))
            *answer = QString::number(clip.lengthMs());
        else if (is(item, "position"))
            *answer = QString::number(clip.positionMs());
        else if (is(item, "mode"))
            *answer = clip.isPlaying() ? QStringLiteral("playing")
                      : clip.isPaused() ? QStringLiteral("paused")
                                        : QStringLiteral("stopped");
        else
            return mcierr::UnrecognisedKeyword;
        return mcierr::NoError;
    }
    // The remaining commands all need an open alias, so their own words are checked only after
    // this.
    if (!device)
        return mcierr::NotOpen;
    AudioClip &clip = *device->clip;

    if (is(verb, "set")) {
        // SET a TIME FORMAT MILLISECONDS: the only format there is.
        if (rest.size() == 3 && is(rest[0], "time") && is(rest[1], "format")
            && (is(rest[2], "milliseconds") || is(rest[2], "ms")))
            return mcierr::NoError;
        return mcierr::UnrecognisedKeyword;
    }
    if (is(verb, "seek")) {
        if (rest.size() != 2 || !is(rest[0], "to"))
            return mcierr::MissingParameter;
        qint64 ms = 0;
        if (is(rest[1], "start"))
            ms = 0;
        else if (is(rest[1], "end"))
            ms = clip.lengthMs();
        else if (!readInteger(rest[1], &ms))
            return mcierr::BadInteger;
        // A target past the end is cut to the length: 5000 in a clip of 3200 ms seeks to 3200.
        clip.seek(std::min(ms, clip.lengthMs()));
        return mcierr::NoError;
    }
    if (is(verb, "play")) {
        if (waited || !rest.isEmpty())
            return mcierr::UnrecognisedKeyword;  // playing never blocks here
        clip.play();
        return mcierr::NoError;
    }
    if (is(verb, "pause") || is(verb, "stop")) {
        if (!rest.isEmpty())
            return mcierr::UnrecognisedKeyword;
        // stop hands the clip its own current position, not 0, so it does not ask for a rewind.
        if (is(verb, "pause"))
            clip.pause();
        else
            clip.seek(clip.positionMs());
        return mcierr::NoError;
    }
    if (is(verb, "info")) {
        if (rest.size() == 1 && is(rest[0], "file")) {
            *answer = device->file;
            return mcierr::NoError;
        }
        return mcierr::UnrecognisedKeyword;
    }
    return mcierr::UnrecognisedCommand;
}

} // namespace karvo
