// A fake audio output for the sound tests: records what the MCI layer does with each clip.
#pragma once

#include "classes/audiobackend.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMap>
#include <QStringList>

#include <memory>

namespace karvo::test {

// The clip's state lives here and not in the clip. The test shares ownership of it, so it can
// still read the events and flags after the sound code has destroyed the clip.
struct ClipLog {
    QStringList events;        // "seek 0", "play", "pause", "release playing" ...
    qint64 position = 0;
    bool playing = false;
    bool paused = false;
    bool released = false;
};

class FakeClip final : public AudioClip {
public:
    FakeClip(qint64 length, std::shared_ptr<ClipLog> log) : m_length(length), m_log(std::move(log)) {}
    qint64 lengthMs() const override { return m_length; }
    // Time does not pass in this fake: the position changes only through seek or when a test
    // writes it into the log.
    qint64 positionMs() const override { return m_log->position; }
    bool isPlaying() const override { return m_log->playing; }
    bool isPaused() const override { return m_log->paused; }
    // Seeking also ends playing and pausing, so sound goes on only after another play. The
    // position is not checked against the length.
    void seek(qint64 ms) override
    {
        m_log->events << QStringLiteral("seek %1").arg(ms);
        m_log->position = ms;
        m_log->playing = m_log->paused = false;
    }
    void play() override
    {
        m_log->events << QStringLiteral("play");
        m_log->playing = true;
        m_log->paused = false;
    }
    void pause() override
    {
        m_log->events << QStringLiteral("pause");
        m_log->playing = false;
        m_log->paused = true;
    }
    void releaseOutput() override
    {
        // The output keeps playing what it started: nothing here stops it.
        m_log->events << (m_log->playing ? QStringLiteral("release playing") : QStringLiteral("release"));
        // The playing flag is left as it was, so a test can tell a clip released in mid-play from
        // one that had stopped.
        m_log->released = true;
    }

private:
    qint64 m_length;
    std::shared_ptr<ClipLog> m_log;
};

// Installs itself as the current audio output and puts the earlier one back at the end, so nested
// instances must end in reverse order.
class FakeAudio final : public AudioBackend {
public:
    FakeAudio() { m_previous = AudioBackend::setCurrent(this); }
    ~FakeAudio() override { AudioBackend::setCurrent(m_previous); }

    bool device = true;
    QMap<QString, qint64> files;  // path -> length in ms; others are missing
    QStringList unreadable;
    int availableCalls = 0;
    QStringList opened;
    // Holds one log per successful open, in order, while opened also lists the attempts that
    // failed. The two lists therefore need not have matching indexes.
    QList<std::shared_ptr<ClipLog>> clips;
    bool waitPointerDuringOpen = false;

    bool available() override
    {
        ++availableCalls;
        return device;
    }
    // The error is written only on failure. The unreadable list is checked first, so a path in
    // both lists counts as unreadable.
    std::unique_ptr<AudioClip> open(const QString &path, OpenError *error) override
    {
        // The override cursor is null when none is set. The flag describes the latest open only.
        const QCursor *cursor = QGuiApplication::overrideCursor();
        waitPointerDuringOpen = cursor && cursor->shape() == Qt::WaitCursor;
        opened << path;
        if (unreadable.contains(path)) {
            *error = OpenError::UnreadableFile;
            return nullptr;
        }
        if (!files.contains(path)) {
            *error = OpenError::FileNotFound;
            return nullptr;
        }
        auto log = std::make_shared<ClipLog>();
        clips << log;
        return std::make_unique<FakeClip>(files.value(path), log);
    }

private:
    AudioBackend *m_previous = nullptr;
};

} // namespace karvo::test
