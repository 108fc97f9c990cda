// Reads the header of a RIFF/WAVE file: enough to know it is a sound and how long it plays.
#pragma once

#include <QString>

namespace karvo {

class WavInfo {
public:
    // Reads the file's header; isValid() is false for anything that is not a PCM-like WAVE file.
    static WavInfo read(const QString &path);

    bool isValid() const { return m_valid; }
    qint64 lengthMs() const { return m_lengthMs; }
    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bits; }

private:
    bool m_valid = false;
    qint64 m_lengthMs = 0;
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_bits = 0;
};

} // namespace karvo
