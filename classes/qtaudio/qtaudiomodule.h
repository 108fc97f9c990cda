// The entry points of libkarvoaudio.so, the Qt Multimedia side of the audio backend. The program
// loads it on the first sound, so that start-up does not pull in the audio output and its codec
// and network libraries.
#pragma once

#include "classes/audioclip.h"

#include <QString>

namespace karvo::qtaudio {

inline constexpr const char *libraryName = "libkarvoaudio.so";
inline constexpr const char *availableEntry = "karvo_audio_available";
inline constexpr const char *openEntry = "karvo_audio_open";

// Whether an audio output device exists.
using AvailableFunction = bool (*)();
// A clip for a readable WAV file of the given length; the caller owns it. Null when the output
// cannot take it.
using OpenFunction = AudioClip *(*)(const QString &path, qint64 lengthMs);

} // namespace karvo::qtaudio
