// Plays WAV files with QSoundEffect. The position is kept by a clock from the WAV length,
// since a sound effect reports none; a closed clip's effect plays out and then deletes itself.
#include "classes/qtaudio/qtaudiomodule.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <type_traits>

namespace {

class QtClip final : public karvo::AudioClip {
public:
    QtClip(const QString &path, qint64 lengthMs) : m_length(lengthMs), m_effect(new QSoundEffect)
    {
        m_effect->setSource(QUrl::fromLocalFile(path));
    }
    ~QtClip() override { delete m_effect.data(); }

    qint64 lengthMs() const override { return m_length; }
    qint64 positionMs() const override
    {
        if (m_state == State::Playing)
            return std::min(m_length, m_from + m_clock.elapsed());
        return m_position;
    }
    bool isPlaying() const override { return m_state == State::Playing && positionMs() < m_length; }
    bool isPaused() const override { return m_state == State::Paused; }
    void seek(qint64 ms) override
    {
        m_position = std::clamp<qint64>(ms, 0, m_length);
        if (m_state == State::Playing && m_effect)
            m_effect->stop();
        m_state = State::Stopped;
    }
    void play() override
    {
        m_from = m_position;
        m_clock.start();
        m_state = State::Playing;
        if (m_effect)
            m_effect->play();  // a sound effect always starts at its beginning
    }
    void pause() override
    {
        m_position = positionMs();
        m_state = State::Paused;
        if (m_effect)
            m_effect->stop();
    }
    void releaseOutput() override
    {
        QSoundEffect *effect = m_effect.data();
        m_effect.clear();
        if (!effect)
            return;
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading) {
            effect->deleteLater();
            return;
        }
        // Let the output finish what it started; then the effect goes.
        QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
            if (!effect->isPlaying())
                effect->deleteLater();
        });
        QTimer::singleShot(static_cast<int>(std::min<qint64>(m_length, 60000)) + 2000, effect,
                           [effect] { effect->deleteLater(); });
    }

private:
    enum class State { Stopped, Playing, Paused };
    qint64 m_length;
    qint64 m_position = 0;
    qint64 m_from = 0;
    QElapsedTimer m_clock;
    State m_state = State::Stopped;
    QPointer<QSoundEffect> m_effect;
};

} // namespace

extern "C" {

__attribute__((visibility("default"))) bool karvo_audio_available()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

__attribute__((visibility("default"))) karvo::AudioClip *karvo_audio_open(const QString &path, qint64 lengthMs)
{
    return new QtClip(path, lengthMs);
}

} // extern "C"

// The program resolves the entries by name; these keep their types in step with the header.
static_assert(std::is_same_v<decltype(&karvo_audio_available), karvo::qtaudio::AvailableFunction>);
static_assert(std::is_same_v<decltype(&karvo_audio_open), karvo::qtaudio::OpenFunction>);
