/*
 * Builds a toolbar's Qt widget from resource lines and keeps its buttons in step with the
 * program's commands. Create lays out buttons, separators and a closing stretch; AddComboBox later
 * puts lists in front of that stretch. The command stored in a button is the shared state: clicks,
 * tooltips, GetItemID and the idle update read it afresh, so a change by SetButtonInfo reaches
 * them all. Methods that take an index go through ButtonAt, which yields null when there is no
 * such button.
 */
#include "platform/ui/docking/tool_bar.h"

#include "platform/base/resources.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/wnd_impl.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

namespace {

constexpr QSize kIconSize(20, 20);
constexpr int kSpacing = 2;
constexpr int kSeparatorWidth = 12;
constexpr int kOrdinaryNameLength = 10; // characters that a list in a toolbar always has room for

class Button : public QToolButton {
public:
    Button(CToolBar& toolbar, int index, bool split) : m_toolbar(toolbar), m_index(index)
    {
        setAutoRaise(true);
        setIconSize(kIconSize);
        // A click must not take the keyboard focus away from the window the user is working in.
        setFocusPolicy(Qt::NoFocus);
        if (split)
            setPopupMode(MenuButtonPopup);
    }

    // Replaces the command, the icon and the accessible name together, both at creation and when
    // SetButtonInfo gives the button another command.
    void SetCommand(int command, CStringView iconName)
    {
        setProperty("id", command);
        setIcon(LoadIcon(iconName));
        setAccessibleName(ToQString(LoadString(command)));
    }

private:
    // False for a button without an arrow, so a press anywhere on it counts as an ordinary click.
    bool IsOverArrow(QPoint point) const
    {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        return popupMode() == MenuButtonPopup &&
               style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this).contains(point);
    }

    // Qt calls this on a click to toggle a checkable button. Left empty, it leaves the check mark
    // to OnIdleUpdateCmdUI.
    void nextCheckState() override {}

    void mousePressEvent(QMouseEvent* event) override
    {
        // A press on the arrow does not reach QToolButton, so the button does not go down and no
        // clicked signal posts the command as well.
        if (event->button() == Qt::LeftButton && IsOverArrow(event->pos()))
            Raise(m_toolbar.onDropDown, int{m_index});
        else
            QToolButton::mousePressEvent(event);
    }

    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QToolButton::event(event);
        const auto& help = static_cast<const QHelpEvent&>(*event);
        const int command = ControlIdOf(*this);
        const auto& choose = m_toolbar.onToolTipNotify;
        // Without a callback the command's own number picks the string.
        const int text = choose ? choose(command, IsOverArrow(help.pos())) : command;
        QToolTip::showText(help.globalPos(), ToQString(LoadString(text)), this);
        return true;
    }

    CToolBar& m_toolbar;
    int m_index;
};

// Lists buttons in the order in which Create made them, which is what ties a position here to the
// button's m_index. The cast passes over separators, lists and the layout, which are children too.
std::vector<Button*> ButtonsOf(const CToolBar& toolbar)
{
    std::vector<Button*> buttons;
    if (const QWidget* widget = WidgetOf(toolbar)) {
        for (QObject* child : widget->children()) {
            if (auto* button = dynamic_cast<Button*>(child))
                buttons.push_back(button);
        }
    }
    return buttons;
}

// A negative int index becomes a huge size_t here and so fails the range check like one past the
// end.
Button* ButtonAt(const CToolBar& toolbar, size_t index)
{
    const auto buttons = ButtonsOf(toolbar);
    return index < buttons.size() ? buttons[index] : nullptr;
}

// The lines below the toolbar's own; none when there is no such toolbar.
std::vector<ResourceLine> LoadToolBar(int toolbarId)
{
    const auto lines = LoadResourceLines("toolbars");
    const auto head = std::ranges::find_if(lines, [&](const ResourceLine& line) {
        return line.indent == 0 && line.fields.size() > 1 && LeadingInteger(line.fields[1]) == toolbarId;
    });
    if (head == lines.end())
        return {};
    // The toolbar ends at the next line without indent, or at the end of the resource.
    return {head + 1, std::find_if(head + 1, lines.end(), [](const ResourceLine& line) { return line.indent == 0; })};
}

// As wide as a list whose text field holds `text`.
int ComboWidthFor(const QComboBox& box, const QString& text)
{
    // The style adds its frame and arrow to the bare size of the text.
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const QSize field(box.fontMetrics().horizontalAdvance(text), box.fontMetrics().height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, field, &box).width();
}

// Adds the chosen entry to the list's tooltip where the list is too narrow to show it whole.
bool ShowWholeEntry(QComboBox& box, const QHelpEvent& help)
{
    // False lets the event go on, so the ordinary tooltip appears.
    if (box.width() >= ComboWidthFor(box, box.currentText()))
        return false;
    QToolTip::showText(help.globalPos(), box.toolTip() + u'\n' + box.currentText(), &box);
    return true;
}

std::unique_ptr<QWidget> MakeSeparator()
{
    auto line = std::make_unique<QFrame>();
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setFixedWidth(kSeparatorWidth);
    return line;
}

} // namespace

bool CToolBar::Create(CWnd& parent, int toolbarId)
{
    enum Field { Kind, Command, Name, Icon };

    const auto lines = LoadToolBar(toolbarId);
    if (lines.empty())
        return false;
    auto bar = std::make_unique<QWidget>();
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(bar.get());
    row->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    row->setSpacing(kSpacing);
    int index = 0;
    for (const ResourceLine& line : lines) {
        // A button needs all four fields. A shorter line becomes a separator and leaves index
        // alone: button, separator, button gives indexes 0 and 1.
        if (line.fields.size() <= Icon) {
            row->addWidget(MakeSeparator().release());
            continue;
        }
        auto* button = new Button(*this, index++, line.fields[Kind] == u"split");
        row->addWidget(button);
        button->SetCommand(LeadingInteger(line.fields[Command]), line.fields[Icon]);
        // The command is read at the time of the click, not captured, because SetButtonInfo may
        // have changed it.
        QObject::connect(button, &Button::clicked, button, [this, button] { PostCommand(ControlIdOf(*button)); });
    }
    // The stretch keeps the buttons together on the left. It must stay the last entry, since
    // AddComboBox counts on it.
    row->addStretch();
    return CreateWidget(*this, std::move(bar), parent, toolbarId);
}

bool CToolBar::AddComboBox(CComboBox& combo, int id)
{
    if (!IsWindow() || !combo.Create(*this, id))
        return false;
    auto* box = WidgetAs<QComboBox>(combo);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMinimumWidth(ComboWidthFor(*box, QString(kOrdinaryNameLength, u'x')));
    // Answering true consumes the tooltip event once the longer text is shown.
    WatchEvents(combo, *box, [box](QEvent& event) {
        return event.type() == QEvent::ToolTip && ShowWholeEntry(*box, static_cast<const QHelpEvent&>(event));
    });
    auto* row = static_cast<QHBoxLayout*>(WidgetOf(*this)->layout());
    row->removeWidget(box);
    // The last entry is the stretch. With three buttons and the stretch, count is 4 and the list
    // goes in at 3; a second list follows at 4.
    row->insertWidget(row->count() - 1, box);
    box->show();
    return true;
}

int CToolBar::GetItemID(int index) const
{
    const Button* button = ButtonAt(*this, index);
    return button ? ControlIdOf(*button) : 0;
}

void CToolBar::SetButtonInfo(int index, int command, CStringView iconName)
{
    if (Button* button = ButtonAt(*this, index))
        button->SetCommand(command, iconName);
}

CPoint CToolBar::GetDropDownPoint(int index) const
{
    const Button* button = ButtonAt(*this, index);
    // One row of pixels stays free below the button: at a height of 24 it covers rows 0 to 23, and
    // the point is at 25.
    return button ? FromQPoint(button->mapToGlobal(QPoint(0, button->height() + 1))) : CPoint{};
}

void CToolBar::OnIdleUpdateCmdUI()
{
    for (Button* button : ButtonsOf(*this)) {
        // A state that the handler left unset keeps the button as it is.
        const CCmdUI state = QueryCommandState(ControlIdOf(*button));
        if (state.enabled)
            button->setEnabled(*state.enabled);
        if (state.checked && *state.checked != button->isChecked()) {
            // Qt ignores setChecked on a button that is not checkable, so this comes first. A
            // button whose command is never checked thus never becomes checkable.
            button->setCheckable(true);
            button->setChecked(*state.checked);
        }
    }
}
