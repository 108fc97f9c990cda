// Plays WAV files through libkarvoaudio.so (Qt Multimedia), loaded from the start folder on the
// first sound. Without the module or an output device the backend opens nothing.
#include "classes/qtaudiobackend.h"

#include "classes/qtaudio/qtaudiomodule.h"
#include "classes/serviceslot.h"
#include "classes/wavinfo.h"
#include "core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace karvo {

namespace {

ServiceSlot<AudioBackend> installedBackend;

// The module's entries, resolved once; both null when it is missing or not ours.
struct AudioModule {
    qtaudio::AvailableFunction available = nullptr;
    qtaudio::OpenFunction open = nullptr;
};

const AudioModule &audioModule()
{
    static const AudioModule module = [] {
        AudioModule m;
        // By absolute path from the start folder, never from a search path.
        QLibrary library(QDir(startFolder()).filePath(QString::fromLatin1(qtaudio::libraryName)));
        if (!library.load())
            return m;
        m.available = reinterpret_cast<qtaudio::AvailableFunction>(library.resolve(qtaudio::availableEntry));
        m.open = reinterpret_cast<qtaudio::OpenFunction>(library.resolve(qtaudio::openEntry));
        if (!m.available || !m.open)
            m = AudioModule();
        return m;
    }();
    return module;
}

} // namespace

bool QtAudioBackend::available()
{
    const AudioModule &module = audioModule();
    return module.available && module.available();
}

std::unique_ptr<AudioClip> QtAudioBackend::open(const QString &path, OpenError *error)
{
    OpenError dummy = OpenError::None;
    OpenError &err = error ? *error : dummy;
    err = OpenError::None;
    if (!available()) {
        err = OpenError::NoDevice;
        return nullptr;
    }
    if (!QFileInfo(path).isFile()) {
        err = OpenError::FileNotFound;
        return nullptr;
    }
    const WavInfo info = WavInfo::read(path);
    if (!info.isValid()) {
        err = OpenError::UnreadableFile;
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(audioModule().open(path, info.lengthMs()));
    if (!clip)
        err = OpenError::NoDevice;
    return clip;
}

AudioBackend &AudioBackend::current()
{
    static QtAudioBackend qtBackend;
    return installedBackend.current(qtBackend);
}

AudioBackend *AudioBackend::setCurrent(AudioBackend *backend) { return installedBackend.install(backend); }

} // namespace karvo
