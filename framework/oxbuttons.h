// The bar buttons: command buttons with a fixed caption, help text and command that call the
// window controller's file handlers, and the two button bars made of them.
#pragma once

#include "framework/ccmndbtn.h"
#include "framework/oxbase.h"

namespace karvo {

class oxbtnbarbtn : public ccmndbtn {
    Q_OBJECT

public:
    explicit oxbtnbarbtn(QWidget *parent = nullptr);

protected:
    // caption: empty keeps the command button's own.
    void setUp(const QString &caption, const QString &handler, const QString &help);
};

class oxbtnnewbtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnnewbtn(QWidget *parent = nullptr);
};

class oxbtnopenbtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnopenbtn(QWidget *parent = nullptr);
};

class oxbtnsavebtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnsavebtn(QWidget *parent = nullptr);
};

class oxbtnsaveasbtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnsaveasbtn(QWidget *parent = nullptr);
};

class oxbtnprintbtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnprintbtn(QWidget *parent = nullptr);
};

class oxbtnprintpreviewbtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnprintpreviewbtn(QWidget *parent = nullptr);
};

class oxbtnexitbtn : public oxbtnbarbtn {
    Q_OBJECT

public:
    explicit oxbtnexitbtn(QWidget *parent = nullptr);
};


// Exit, New, Save, Save As and Open side by side.
class oxbtnbarnosaehori : public oxbase {
    Q_OBJECT

public:
    explicit oxbtnbarnosaehori(QWidget *parent = nullptr);
};

// New, Open, Save, Save As and Exit one under another.
class oxbtnbarnosaevert : public oxbase {
    Q_OBJECT

public:
    explicit oxbtnbarnosaevert(QWidget *parent = nullptr);
};

} // namespace karvo
