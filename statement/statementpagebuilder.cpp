// The statement pages are laid out from the field table, never control by control in code: each
// control at its place in the page's column grid, with the look its style names.
#include "statement/statementpagebuilder.h"

#include "statement/statementfields.h"
#include "statement/statementpagelayout.h"
#include "statement/statementpagerules.h"

#include "framework/buttonrow.h"
#include "framework/ccheckbox.h"
#include "framework/ccmndbtn.h"
#include "framework/ceditbox.h"
#include "framework/clabel.h"
#include "framework/coptiongroup.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace karvo::statement {

namespace {

QString text(const char *s)
{
    return QString::fromUtf8(s);
}

void setCaption(LabelledControl *control, const QString &caption)
{
    control->setCaption(StatementPageBuilder::qtCaption(caption));
}

// The box part of a place spec stands in an amount column.
bool inAmountColumn(QStringView place)
{
    const qsizetype bar = place.indexOf(u'|');
    const QStringView box = bar < 0 ? place : place.mid(bar + 1);
    return box == u"borrower" || box == u"seller" || box == u"b.amount" || box == u"s.amount";
}

// Numbers stand right-aligned in their boxes, whichever editor the box uses.
void alignRight(QWidget *editor)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        QTextOption option = plain->document()->defaultTextOption();
        option.setAlignment(Qt::AlignRight);
        plain->document()->setDefaultTextOption(option);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void makeBold(QWidget *widget, int larger = 0)
{
    QFont font = widget->font();
    font.setBold(true);
    if (larger && font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + larger);
    widget->setFont(font);
}

// The page's ruling draws the lines; a control's own outline around caption and box would make
// every caption and heading read as one more box to fill.
void hideEdges(oxbase *control)
{
    for (int side = 0; side < oxedge::sides; ++side)
        control->setEdgeShown(oxedge::Side(side), false);
}

// How the field's look shows: headings bold on their band, totals bold in a ruled box, numbers
// right-aligned. A caption that only changes its font stays painted by its control; one that
// wraps, aligns or has a frame needs its label widget.
void applyLook(LabelledControl *control, const StatementField &f)
{
    hideEdges(control);
    const QString style = text(f.style);
    const bool captioned = !text(f.caption).isEmpty();
    if (style == u"heading" && captioned) {
        makeBold(control, 1);
    } else if ((style == u"subheading" || style == u"pagenumber") && captioned) {
        makeBold(control);
    } else if (style == u"columnhead" && captioned) {
        QLabel *label = control->label();
        makeBold(label);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    if (auto *box = qobject_cast<ceditbox *>(control)) {
        if (f.multiLine && captioned) {
            QLabel *label = control->label();
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        }
        if (style == u"amount" || style == u"total" || inAmountColumn(text(f.place)))
            alignRight(box->inner());
        if (style == u"total") {
            // Written by the totals: bold on the page's own colour, still open to the agent's edit.
            makeBold(box->inner());
            QPalette palette = box->inner()->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            box->inner()->setPalette(palette);
        }
    } else if (style == u"total" && captioned) {
        QLabel *label = control->label();
        makeBold(label);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setFrameShape(QFrame::Box);
        label->setMargin(2);
    }
}

StatementPageLayout::Role roleOf(const StatementField &f)
{
    const QString style = text(f.style);
    if (style == u"heading")
        return StatementPageLayout::Role::Band;
    if (style == u"columnhead")
        return StatementPageLayout::Role::Wraps;
    return StatementPageLayout::Role::Plain;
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
        if (text(f.style) == u"buttons")
            group->group()->setStyleSheet(QStringLiteral(
                "QRadioButton { border: 1px solid palette(mid); border-radius: 3px; padding: 2px 6px; spacing: 0px; }"
                "QRadioButton::indicator { image: none; border: none; width: 0px; height: 0px; margin: 0px; }"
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
    applyLook(control, f);
    if (QWidget *inner = control->inner())
        inner->setFocusPolicy(f.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    return control;
}

QList<oxbase *> StatementPageBuilder::build(QWidget *container, int page)
{
    auto *layout = new StatementPageLayout(container, page);
    auto *rules = new StatementPageRules(container);
    rules->lower();
    layout->setRules(rules);

    const auto rows = StatementFields::page(page);
    QList<oxbase *> controls;
    QList<std::pair<int, QWidget *>> tabStops;
    for (const StatementField &f : rows) {
        oxbase *control = create(f, container);
        controls.append(control);
        auto *labelled = static_cast<LabelledControl *>(control);
        layout->addControl(labelled, f.row, text(f.place), roleOf(f), f.multiLine);
        if (f.tabStop && labelled->inner())
            tabStops.append({f.tabIndex, labelled->inner()});
    }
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
    // An option group's options follow the group in the chain, and the next field follows its
    // last option; otherwise a Tab from an option would leave the page.
    QWidget *previous = nullptr;
    for (const auto &[tab, widget] : tabStops) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
        if (auto *row = qobject_cast<ButtonRow *>(widget))
            for (int n = 1; n <= row->buttonCount(); ++n) {
                QWidget::setTabOrder(previous, row->button(n));
                previous = row->button(n);
            }
    }
    return controls;
}

} // namespace karvo::statement
