// Base kept for the chapter classes; nothing derives from it.
#pragma once

#include "classes/codebase.h"

namespace karvo {

class chapterbase : public codebase {
    Q_OBJECT

public:
    explicit chapterbase(QObject *parent = nullptr) : codebase(parent) {}

protected:
    chapterbase(QObject *parent, StartUp startUp) : codebase(parent, startUp) {}
};

} // namespace karvo
