// Our stand-in for the Windows Media Control Interface: command strings over named aliases,
// process-wide, playing through the AudioBackend. With no audio device every command fails.
#pragma once

#include "classes/audioclip.h"

#include <QString>

#include <map>
#include <memory>

namespace karvo {

namespace mcierr {
// The numbers Windows MCI gives for the same failures, so that logs and callers read alike.
inline constexpr int NoError = 0;
inline constexpr int UnrecognisedKeyword = 259;   // MCIERR_UNRECOGNIZED_KEYWORD
inline constexpr int UnrecognisedCommand = 261;   // MCIERR_UNRECOGNIZED_COMMAND
inline constexpr int NoAudioDevice = 262;         // MCIERR_HARDWARE
inline constexpr int NotOpen = 263;               // MCIERR_INVALID_DEVICE_NAME
inline constexpr int BadInteger = 270;            // MCIERR_BAD_INTEGER
inline constexpr int MissingParameter = 273;      // MCIERR_MISSING_PARAMETER
inline constexpr int FileNotFound = 275;          // MCIERR_FILE_NOT_FOUND
inline constexpr int DuplicateAlias = 289;        // MCIERR_DUPLICATE_ALIAS
inline constexpr int UnreadableFile = 296;        // MCIERR_INVALID_FILE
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
