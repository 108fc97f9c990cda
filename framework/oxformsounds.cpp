// The controller's sound member, handing the file to the program's player.
#include "framework/oxformsounds.h"

namespace karvo {

namespace {
OxformSounds::Player player;
}

OxformSounds::OxformSounds(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("Sounds")); }

void OxformSounds::soundopen() { m_open = !m_soundfile.isEmpty(); }

void OxformSounds::soundplay()
{
    if (m_open && player)
        player(m_soundfile);
}

void OxformSounds::soundclose() { m_open = false; }

void OxformSounds::play(const QString &file)
{
    m_soundfile = file;
    soundopen();
    soundplay();
    soundclose();
}

void OxformSounds::installPlayer(Player p) { player = std::move(p); }

} // namespace karvo
