// The program's icon and the pictures of the notices and the splash, drawn by the program.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace karvo {

class Pictures {
public:
    static QIcon icon();
    // A notice or splash picture by its shipped name ("pleasebepatient.gif", "splash2.jpg" ...):
    // the file beside the program when there is one, else our own drawing of it.
    static QPixmap picture(const QString &name);
    // Our own drawing, whatever lies beside the program.
    static QPixmap drawn(const QString &name);
};

} // namespace karvo
