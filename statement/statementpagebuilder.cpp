// The statement pages are laid out from the field table, never control by control in code.
#include "statement/statementpagebuilder.h"

#include "statement/statementfields.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/coptiongroup.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QShortcut>

#include <algorithm>

namespace karvo::statement {

namespace {

QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// Row 90 of the table is the page's foot; it is laid out below everything else.
constexpr int footRow = 90;

void setCaption(LabelledControl *control, const QString &caption)
{
    control->setCaption(StatementPageBuilder::qtCaption(caption));
}

} // namespace

QString StatementPageBuilder::qtCaption(const QString &caption)
{
    QString out = caption;
    out.replace(u'&', QStringLiteral("&&"));
    out.replace(QStringLiteral("\\<"), QStringLiteral("&"));
    return out;
}

oxbase *StatementPageBuilder::create(const StatementField &f, QWidget *container)
{
    LabelledControl *control = nullptr;
    switch (f.fieldClass) {
    case FieldClass::Label: {
        auto *label = new clabel(container);
        // A label's value is its caption as the page shows it, without the access-key mark.
        label->setValue(text(f.caption).remove(QStringLiteral("\\<")));
        control = label;
        break;
    }
    case FieldClass::EditBox: {
        auto *box = new ceditbox(container);
        box->setRightClick(text(f.rightClickRule));
        box->setMultiLine(f.multiLine);
        setCaption(box, text(f.caption));
        // One line of text, or four for the names and addresses.
        const int lines = f.multiLine ? 4 : 1;
        box->editWidget()->setFixedHeight(box->editWidget()->fontMetrics().lineSpacing() * lines + 12);
        box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        control = box;
        break;
    }
    case FieldClass::OptionGroup: {
        auto *group = new coptiongroup(container);
        const QStringList options = text(f.options).split(u'|');
        group->group()->setButtonCount(int(options.size()));
        for (int i = 0; i < options.size(); ++i)
            group->group()->button(i + 1)->setText(options[i]);
        group->group()->setValue(0);
        if (auto *row = qobject_cast<QBoxLayout *>(group->group()->layout()))
            row->setDirection(QBoxLayout::LeftToRight);
        group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        if (text(f.style) == u"buttons")
            group->group()->setStyleSheet(QStringLiteral(
                "QRadioButton { border: 1px solid palette(mid); border-radius: 3px; padding: 3px 10px; }"
                "QRadioButton::indicator { width: 0px; height: 0px; }"
                "QRadioButton:checked { background: palette(highlight); color: palette(highlighted-text); }"));
        setCaption(group, text(f.caption));
        control = group;
        break;
    }
    case FieldClass::CommandButton: {
        auto *button = new ccmndbtn(container);
        button->button()->setText(qtCaption(text(f.face)));
        setCaption(button, text(f.caption));
        // The page buttons pass no Tab on to the next control.
        button->setIgnoreTabs(text(f.name) == u"NextPage1" || text(f.name) == u"prevPage1");
        control = button;
        break;
    }
    case FieldClass::CheckBox: {
        auto *check = new ccheckbox(container);
        check->box()->setText(QString());
        setCaption(check, text(f.caption));
        control = check;
        break;
    }
    }
    control->setObjectName(text(f.name));
    control->setStored(f.stored);
    control->setHelpText(text(f.help));
    control->setHooks(text(f.changeHook), text(f.leaveHook), text(f.focusHook), text(f.clickHook));
    control->setTabOrderNumber(f.tabIndex);
    if (QWidget *inner = control->inner())
        inner->setFocusPolicy(f.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return control;
}

QList<oxbase *> StatementPageBuilder::build(QWidget *container, int page)
{
    auto *grid = new QGridLayout(container);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);

    const auto rows = StatementFields::page(page);
    int lastRow = 0;
    for (const StatementField &f : rows)
        if (f.row != footRow)
            lastRow = std::max(lastRow, f.row);

    QList<oxbase *> controls;
    QList<std::pair<int, QWidget *>> tabStops;
    for (const StatementField &f : rows) {
        oxbase *control = create(f, container);
        controls.append(control);
        // The foot sits below a stretch that keeps the rows at the top of the page.
        const int row = f.row == footRow ? lastRow + 2 : f.row;
        grid->addWidget(control, row, f.column, 1, f.columnSpan);
        auto *labelled = static_cast<LabelledControl *>(control);
        if (f.tabStop && labelled->inner())
            tabStops.append({f.tabIndex, labelled->inner()});
    }
    grid->setRowStretch(lastRow + 1, 1);
    // A label's access key takes the focus to the control that follows it in tab order.
    for (const StatementField &f : rows) {
        const QString caption = text(f.caption);
        const qsizetype mark = caption.indexOf(QStringLiteral("\\<"));
        if (f.fieldClass != FieldClass::Label || mark < 0 || mark + 2 >= caption.size())
            continue;
        const int after = f.tabIndex;
        QWidget *target = nullptr;
        int best = 0;
        for (const auto &[tab, widget] : tabStops)
            if (tab > after && (!target || tab < best)) {
                target = widget;
                best = tab;
            }
        if (!target)
            continue;
        auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + caption.at(mark + 2).toUpper()), container);
        QObject::connect(shortcut, &QShortcut::activated, target, [target] { target->setFocus(Qt::ShortcutFocusReason); });
    }
    std::sort(tabStops.begin(), tabStops.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (qsizetype i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    return controls;
}

} // namespace karvo::statement
