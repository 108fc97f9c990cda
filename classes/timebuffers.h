// The file-time and system-time work buffers that the time classes drive (oxlib's, or a
// stand-in a test puts in). Times cross as hex text, each byte high digit first.
#pragma once

#include <QString>

namespace karvo {

class TimeBuffers {
public:
    virtual ~TimeBuffers() = default;
    virtual QString filetimeBufferGet() = 0;                      // 16 digits or "ERROR"
    virtual bool filetimeBufferSet(const QString &hex) = 0;
    virtual QString systemtimeBufferGet() = 0;                    // 32 digits or "ERROR"
    virtual bool systemtimeBufferSet(const QString &hex) = 0;
    virtual QString filetimeToSystemtime() = 0;                   // 32 digits, "ERROR01", "ERROR02"
    virtual bool systemTimeToFiletime() = 0;
    virtual bool filetimeToBuffer(int slot) = 0;
    virtual bool bufferToFiletime(int slot) = 0;
    // Creation, last access, last write into slots 1, 2, 3; false is the failure value.
    virtual bool getFileTime(const QString &fileName) = 0;

    // The buffers in use: oxlib's unless a test installed others (never null).
    static TimeBuffers &current();
    // Returns the one installed before; nullptr restores oxlib's.
    static TimeBuffers *setCurrent(TimeBuffers *buffers);
};

} // namespace karvo
