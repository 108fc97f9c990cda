// One sound file opened on the audio output, as the MCI layer drives it. Positions are in
// milliseconds from the start of the sound.
#pragma once

#include <QtGlobal>

namespace karvo {

class AudioClip {
public:
    virtual ~AudioClip() = default;
    virtual qint64 lengthMs() const = 0;
    virtual qint64 positionMs() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isPaused() const = 0;
    // Moves the position; a playing sound stops there.
    virtual void seek(qint64 ms) = 0;
    // Starts from the position and returns at once.
    virtual void play() = 0;
    virtual void pause() = 0;
    // The clip is closed: the output may finish the buffer it has started and then frees it;
    // the clip itself is deleted right after this call.
    virtual void releaseOutput() = 0;
};

} // namespace karvo
