// The audio backend over Qt Multimedia (QSoundEffect); without an output device it opens nothing.
#pragma once

#include "classes/audiobackend.h"

namespace karvo {

class QtAudioBackend final : public AudioBackend {
public:
    bool available() override;
    std::unique_ptr<AudioClip> open(const QString &path, OpenError *error) override;
};

} // namespace karvo
