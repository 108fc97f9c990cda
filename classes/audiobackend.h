// Where the MCI layer's sounds are played: Qt Multimedia by default, a fake in tests.
#pragma once

#include "classes/audioclip.h"

#include <QString>

#include <memory>

namespace karvo {

class AudioBackend {
public:
    enum class OpenError { None, FileNotFound, UnreadableFile, NoDevice };

    virtual ~AudioBackend() = default;
    // False when there is no audio output device at all.
    virtual bool available() = 0;
    // Opens a sound file (a resolved path); null with the reason on failure.
    virtual std::unique_ptr<AudioClip> open(const QString &path, OpenError *error) = 0;

    // The backend in use (never null); nullptr restores the default one.
    static AudioBackend &current();
    static AudioBackend *setCurrent(AudioBackend *backend);
};

} // namespace karvo
