// Our stand-in for the Windows Media Control Interface: command strings over named aliases,
// process-wide, playing through the AudioBackend. With no audio device every command fails.
#pragma once

#include "classes/audioclip.h"

#include <QString>

#include <map>
#include <memory>

namespace karvo {

namespace mcierr {
inline constexpr int NoError = 0;
inline constexpr int UnrecognisedCommand = 257;
inline constexpr int MissingParameter = 259;
inline constexpr int UnrecognisedKeyword = 261;
inline constexpr int NoAudioDevice = 262;
inline constexpr int NotOpen = 263;
inline constexpr int UnreadableFile = 266;
inline constexpr int FileNotFound = 275;
inline constexpr int BadInteger = 276;
inline constexpr int DuplicateAlias = 289;
} // namespace mcierr

class MciEngine {
public:
    static MciEngine &instance();
    ~MciEngine() { closeAll(); }

    // Like mciSendString: runs one command; the answer is cut to bufferSize - 1 characters.
    // Returns 0 or an MCI error number.
    int sendString(const QString &command, QString *answer, int bufferSize);
    // Like mciGetErrorString: the text of an error number, cut to bufferSize - 1 characters.
    static QString errorString(int error, int bufferSize);

    bool isOpen(const QString &alias) const;
    // Closes every alias (the end of the process, and between tests).
    void closeAll();

private:
    MciEngine() = default;
    struct Device {
        std::unique_ptr<AudioClip> clip;
        QString file;
    };
    int run(const QString &command, QString *answer);
    Device *find(const QString &alias);

    std::map<QString, Device> m_devices;  // by alias in lower case
};

} // namespace karvo
