// Message boxes that answer from a script: every box is recorded, the answers are given in
// order and, once they run out, the fallback answer.
#pragma once

#include "framework/messageboxes.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace karvo::test {

class ScriptedBoxes : public MessageBoxes {
public:
    explicit ScriptedBoxes(Answer fallback = Answer::Cancel) : fallback(fallback) {}

    Answer show(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        texts.append(text);
        titles.append(title);
        this->buttons.append(buttons);
        icons.append(icon);
        static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
        shown.append(title + QStringLiteral(": ") + text.section(lineBreak, 0, 0));
        return answers.isEmpty() ? fallback : answers.takeFirst();
    }

    QList<Answer> answers;
    Answer fallback;
    // Per box: its whole text, its title, "title: first line", its buttons and its icon.
    QStringList texts;
    QStringList titles;
    QStringList shown;
    QList<Buttons> buttons;
    QList<Icon> icons;
};

} // namespace karvo::test
