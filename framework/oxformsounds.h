// The controller's sound member: a sound file opened, played and closed in a row, not waited for.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace karvo {

class OxformSounds : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString soundfile MEMBER m_soundfile)

public:
    using Player = std::function<void(const QString &file)>;

    explicit OxformSounds(QObject *parent = nullptr);

    Q_INVOKABLE void soundopen();
    Q_INVOKABLE void soundplay();
    Q_INVOKABLE void soundclose();
    QString soundfile() const { return m_soundfile; }
    void setSoundfile(const QString &file) { m_soundfile = file; }
    // Open, play and close in one go.
    void play(const QString &file);

    // Where the sounds go; silent until the program installs a player.
    static void installPlayer(Player player);

private:
    QString m_soundfile;
    bool m_open = false;
};

} // namespace karvo
