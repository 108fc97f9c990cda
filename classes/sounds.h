// Opens, plays, pauses, positions and closes one sound file under one MCI alias, and can
// repeat it. Codes: 1 no file name or play failed, 2 open failed or a wrong argument count
// (soundposition), 3 pause failed, 4 a position of the wrong type; soundclose stores the MCI
// error number itself.
#pragma once

#include "classes/codebase.h"
#include "classes/mci.h"
#include "classes/oxinvtimer.h"

#include <functional>

namespace karvo {

class sounds : public codebase {
    Q_OBJECT
    Q_PROPERTY(QString soundfile MEMBER m_soundfile)
    Q_PROPERTY(QString controlsource MEMBER m_controlsource)
    Q_PROPERTY(bool opensoundonstart MEMBER m_opensoundonstart)
    Q_PROPERTY(bool playsoundonstart MEMBER m_playsoundonstart)
    Q_PROPERTY(bool loopsound MEMBER m_loopsound)
    Q_PROPERTY(QObject *Mci READ mciObject)
    Q_PROPERTY(QObject *Oxinvtimer READ timerObject)

public:
    explicit sounds(QObject *parent = nullptr);
    ~sounds() override;

    QString soundfile() const { return m_soundfile; }
    void setSoundfile(const QString &path) { m_soundfile = path; }
    void setControlsource(const QString &name) { m_controlsource = name; }
    void setOpensoundonstart(bool on) { m_opensoundonstart = on; }
    void setPlaysoundonstart(bool on) { m_playsoundonstart = on; }
    void setLoopsound(bool on) { m_loopsound = on; }
    bool loopsound() const { return m_loopsound; }

    mci *Mci() const { return m_mci; }
    oxinvtimer *Oxinvtimer() const { return m_timer; }
    QObject *mciObject() const { return m_mci; }
    QObject *timerObject() const { return m_timer; }

    Q_INVOKABLE void soundopen();
    Q_INVOKABLE void soundplay();
    Q_INVOKABLE void soundpause();
    Q_INVOKABLE void soundclose();
    Q_INVOKABLE void soundposition();
    Q_INVOKABLE void soundposition(const QVariant &position);
    void soundposition(const QVariantList &args);
    // The refresh event: opens the sound when opensoundonstart is on.
    Q_INVOKABLE void Refresh();
    // The loop timer's tick: a sound that has stopped is played again.
    void timerTick();

    // How controlsource is read: the value it names (by default a property of that name on
    // the owner chain).
    static void setControlSourceReader(std::function<QVariant(const QObject *, const QString &)> reader);

private:
    QString alias() const { return m_mci->mcialias(); }
    QString ask(const QString &command);
    QString soundPath() const;
    qint64 statusNumber(const char *item);

    QString m_soundfile;
    QString m_controlsource;
    bool m_opensoundonstart = false;
    bool m_playsoundonstart = false;
    bool m_loopsound = false;
    mci *m_mci;
    oxinvtimer *m_timer;
};

} // namespace karvo
