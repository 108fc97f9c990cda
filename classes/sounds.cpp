// The sound object every window controller holds (member `Sounds`).
#include "classes/sounds.h"

#include "classes/conversions.h"

#include <QCursor>
#include <QGuiApplication>

namespace karvo {

namespace {

// The end of a sound is found by polling, so a repeat can start up to about this long after the
// sound has stopped.
constexpr int kLoopIntervalMs = 300;

// One reader serves all sounds objects. It is empty until setControlSourceReader() stores one, and
// soundPath() then falls back to defaultControlSource().
std::function<QVariant(const QObject *, const QString &)> &controlSourceReader()
{
    static std::function<QVariant(const QObject *, const QString &)> reader;
    return reader;
}

QVariant defaultControlSource(const QObject *from, const QString &name)
{
    const QByteArray key = name.trimmed().toUtf8();
    // The search begins at the given object and climbs through its parents, so the nearest owner
    // with a valid property of that name wins. A null start gives an invalid value.
    for (const QObject *o = from; o; o = o->parent()) {
        const QVariant v = o->property(key.constData());
        if (v.isValid())
            return v;
    }
    return QVariant();
}

// The wait pointer for the rest of soundopen; the previous one comes back on every path.
class WaitPointer {
public:
    WaitPointer()
    {
        // Override cursors need a QGuiApplication. Without one nothing is pushed, and m_set keeps
        // the destructor from popping a cursor that this object did not set.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitPointer()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time for a single push.
    WaitPointer(const WaitPointer &) = delete;
    WaitPointer &operator=(const WaitPointer &) = delete;

private:
    bool m_set = false;
};

} // namespace

sounds::sounds(QObject *parent) : codebase(parent), m_mci(new mci(this)), m_timer(new oxinvtimer(this))
{
    setObjectName(QStringLiteral("Sounds"));
    m_mci->setObjectName(QStringLiteral("Mci"));
    m_timer->setObjectName(QStringLiteral("Oxinvtimer"));
    connect(m_timer->Timer1(), &IntervalTimer::Timer, this, &sounds::timerTick);
}

// QObject deletes its children only after this body has run, so the Mci and timer objects are
// still there for the closing commands.
sounds::~sounds() { soundclose(); }

void sounds::setControlSourceReader(std::function<QVariant(const QObject *, const QString &)> reader)
{
    controlSourceReader() = std::move(reader);
}

// Callers read mcierror() directly after the command it belongs to; another ask() in between would
// put a different command's result there.
QString sounds::ask(const QString &command) { return m_mci->mciexecute(command); }

qint64 sounds::statusNumber(const char *item)
{
    return static_cast<qint64>(readNumber(ask(QStringLiteral("STATUS ") + alias() + QLatin1Char(' ') + QLatin1String(item))));
}

QString sounds::soundPath() const
{
    // A controlsource name takes precedence over soundfile, even when it yields an empty path. An
    // installed reader receives this object, whereas the default search starts at its parent.
    if (m_controlsource.isEmpty())
        return m_soundfile;
    const auto &reader = controlSourceReader();
    const QVariant v = reader ? reader(this, m_controlsource) : defaultControlSource(parent(), m_controlsource);
    return dataToString(v).trimmed();
}

void sounds::soundopen()
{
    setLasterrorcode(0);
    const QString path = soundPath();
    if (path.isEmpty()) {
        setLasterrorcode(1);
        return;
    }
    // An alias that is already set is kept; otherwise the object name serves, "Sounds" unless it
    // was changed.
    if (m_mci->mcialias().isEmpty())
        m_mci->setMcialias(objectName());
    WaitPointer wait;
    // A sound still open under this alias is closed first, since the alias must be free before
    // OPEN can use it again.
    if (ask(QStringLiteral("STATUS ") + alias() + QStringLiteral(" READY")) == QLatin1String("true"))
        ask(QStringLiteral("CLOSE ") + alias() + QStringLiteral(" WAIT"));
    // The quotes keep a path with spaces together as one argument.
    ask(QStringLiteral("OPEN \"") + path + QStringLiteral("\" alias ") + alias() + QStringLiteral(" WAIT"));
    if (m_mci->mcierror() > 0) {
        setLasterrorcode(2);
        return;
    }
    // soundposition() compares and seeks in milliseconds, so the format is set before anything is
    // played.
    ask(QStringLiteral("SET ") + alias() + QStringLiteral(" time format milliseconds"));
    if (m_playsoundonstart)
        soundplay();
}

void sounds::soundplay()
{
    const qint64 length = statusNumber("length");
    const qint64 position = statusNumber("position");
    // A sound at its end is rewound, while a paused one goes on where it was: with length 5000,
    // position 5000 seeks to the start and 2000 does not.
    if (position >= length)
        ask(QStringLiteral("SEEK ") + alias() + QStringLiteral(" to start WAIT"));
    ask(QStringLiteral("PLAY ") + alias());
    if (m_mci->mcierror() > 0)
        setLasterrorcode(1);
    if (m_loopsound)
        m_timer->Timer1()->setInterval(kLoopIntervalMs);
}

void sounds::soundpause()
{
    // PAUSE is sent only while the sound is playing, so pausing a stopped or unopened one does not
    // raise code 3.
    if (ask(QStringLiteral("STATUS ") + alias() + QStringLiteral(" mode")) == QLatin1String("playing")) {
        ask(QStringLiteral("PAUSE ") + alias());
        if (m_mci->mcierror() > 0)
            setLasterrorcode(3);
    }
    if (m_loopsound)
        m_timer->Timer1()->setInterval(0);
}

void sounds::soundclose()
{
    if (ask(QStringLiteral("STATUS ") + alias() + QStringLiteral(" READY")) == QLatin1String("true")) {
        ask(QStringLiteral("CLOSE ") + alias() + QStringLiteral(" WAIT"));
        // Stores the MCI number as it is; a close that succeeds leaves the earlier code in place.
        if (m_mci->mcierror() > 0)
            setLasterrorcode(m_mci->mcierror());
    }
    if (m_loopsound)
        m_timer->Timer1()->setInterval(0);
}

// The empty list ends in code 2, the answer to a wrong argument count.
void sounds::soundposition() { soundposition(QVariantList{}); }
void sounds::soundposition(const QVariant &position) { soundposition(QVariantList{position}); }

void sounds::soundposition(const QVariantList &args)
{
    setLasterrorcode(0);
    if (args.size() != 1) {
        setLasterrorcode(2);
        return;
    }
    enum class Target { None, Start, End, At } target = Target::None;
    qint64 ms = 0;
    const QVariant &position = args[0];
    if (isTextValue(position)) {
        const QString text = position.toString().trimmed().toUpper();
        const double leading = readNumber(text);
        // A positive number in the text is tried before the words, and END before START, so a text
        // holding both words goes to the end. The text "0" matches none of these and moves
        // nothing, unlike the number 0, which means the start.
        if (leading > 0) {
            target = Target::At;
            ms = static_cast<qint64>(leading);
        } else if (text.contains(QLatin1String("END"))) {
            target = Target::End;
        } else if (text.contains(QLatin1String("START"))) {
            target = Target::Start;
        }
    } else if (isNumberValue(position)) {
        const double n = position.toDouble();
        if (n <= 0) {
            target = Target::Start;
        } else {
            // The fraction is dropped: 1500.9 becomes 1500 ms.
            target = Target::At;
            ms = static_cast<qint64>(n);
        }
    } else {
        setLasterrorcode(4);
        return;
    }
    // Text that names no position, like a sound that is not open, returns without a seek and with
    // code 0.
    if (target == Target::None)
        return;
    if (ask(QStringLiteral("STATUS ") + alias() + QStringLiteral(" READY")) != QLatin1String("true"))
        return;
    // A position past the end becomes the end: with length 5000, 7000 seeks to the end, while 5000
    // is passed on as it is.
    if (target == Target::At && ms > statusNumber("length"))
        target = Target::End;
    QString to;
    switch (target) {
    case Target::Start: to = QStringLiteral(" to start"); break;
    case Target::End: to = QStringLiteral(" to end"); break;
    default: to = QStringLiteral(" to ") + QString::number(ms); break;
    }
    ask(QStringLiteral("SEEK ") + alias() + to);
}

void sounds::Refresh()
{
    if (m_opensoundonstart)
        soundopen();
}

void sounds::timerTick()
{
    // Only "stopped" restarts the sound, so a paused one is left alone. soundplay() does the
    // rewinding when the position has reached the length.
    if (ask(QStringLiteral("STATUS ") + alias() + QStringLiteral(" MODE")) == QLatin1String("stopped"))
        soundplay();
}

} // namespace karvo
