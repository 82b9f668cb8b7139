/*
 * Makes dialogs whose pages are dialogs too, held in a QTabWidget. AddTab has the page load its
 * template into the tab control, then sets the title and the page count, and only then initialises
 * the page. Later the main dialog finds the tab control among its widgets and passes data exchange
 * and help on to the pages, while a page sends its OK and Cancel to the tab control as commands.
 */
#include "platform/ui/dialogs/tab_dialog.h"

#include "platform/ui/qt/widgets.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

// Qt would put a page's controls behind the main dialog's buttons.
void FollowInTabOrder(QWidget& tabBar, const QWidget& page)
{
    // Collected first, because setTabOrder relinks the very chain this loop walks. The chain is a
    // ring, so the walk ends back at the page.
    std::vector<QWidget*> controls;
    for (QWidget* widget = page.nextInFocusChain(); widget != &page; widget = widget->nextInFocusChain()) {
        if (page.isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0 && !widget->focusProxy())
            controls.push_back(widget);
    }
    QWidget* previous = &tabBar;
    for (QWidget* control : controls)
        QWidget::setTabOrder(std::exchange(previous, control), control);
}

const CYkUiTab* TabControlOf(const CWnd& dialog)
{
    const QWidget* widget = WidgetOf(dialog);
    return widget ? dynamic_cast<CYkUiTab*>(WindowAt(widget->findChild<QTabWidget*>())) : nullptr;
}

} // namespace

// Leaves out the base's OnOK, which would save and end this page alone.
void CYkUiTabChildDialog::OnOK()
{
    if (CWnd* tabs = GetParent())
        tabs->SendCommand(IDOK);
}

void CYkUiTabChildDialog::OnCancel()
{
    if (CWnd* tabs = GetParent())
        tabs->SendCommand(IDCANCEL);
}

bool CYkUiTabChildDialog::CreateDialogWindow(CWnd* parent)
{
    auto* tabs = parent ? WidgetAs<QTabWidget>(*parent) : nullptr;
    auto page = std::make_unique<QWidget>();
    if (!tabs || !LoadTemplate(GetTemplateId(), *page))
        return false;
    page->setProperty(kTemplateIdProperty, GetTemplateId());
    // The first page added becomes the current one, which must not count as a switch by the user.
    const QSignalBlocker quiet(tabs);
    tabs->addTab(page.get(), {});
    FollowInTabOrder(*tabs->tabBar(), *page);
    return AdoptWidget(*this, std::move(page));
}

void CYkUiTab::ConnectWidget()
{
    const auto* tabs = WidgetAs<QTabWidget>(*this);
    if (!tabs)
        return;
    // The tab bar is told last, when it has finished its own part of the switch. Pages that go are no switch.
    QObject::connect(tabs->tabBar(), &QTabBar::currentChanged, ConnectionContext(*this), [this, tabs] {
        // Blocked signals mark a switch made by code. A count that differs from m_nPages means
        // that pages are coming or going: when one of three is removed, the bar has 2 and m_nPages
        // is still 3.
        if (!tabs->signalsBlocked() && GetTabCount() == m_nPages && !GetImpl().destroying)
            Raise(onSelChange);
    });
}

bool CYkUiTab::AddTab(CStringView title, CYkUiTabChildDialog& page)
{
    if (!page.CreateDialogWindow(this))
        return false;
    // The new page is the last one, so its index is the count less one. Title and count are set
    // before InitDialog, so that the page's OnInitDialog finds them in place.
    m_nPages = GetTabCount();
    WidgetAs<QTabWidget>(*this)->setTabText(m_nPages - 1, ToQString(title));
    page.InitDialog();
    return true;
}

int CYkUiTab::GetTabCount() const
{
    const auto* tabs = WidgetAs<QTabWidget>(*this);
    return tabs ? tabs->tabBar()->count() : 0;
}

CYkUiTabChildDialog* CYkUiTab::GetTab(int index) const
{
    const auto* tabs = WidgetAs<QTabWidget>(*this);
    return tabs ? dynamic_cast<CYkUiTabChildDialog*>(WindowAt(tabs->widget(index))) : nullptr;
}

int CYkUiTab::GetActiveTab() const
{
    const auto* tabs = WidgetAs<QTabWidget>(*this);
    return tabs ? tabs->currentIndex() : -1;
}

void CYkUiTab::SetActiveTab(int index)
{
    if (auto* tabs = WidgetAs<QTabWidget>(*this)) {
        // Blocks the tab widget but not its bar: the bar's signal must still reach the widget to
        // turn the page, and the handler in ConnectWidget checks the widget's block.
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(index);
    }
}

void CYkUiTabMainDialog::UpdateData(bool save)
{
    CYkUiDialog::UpdateData(save);
    const CYkUiTab* tabs = TabControlOf(*this);
    // Does nothing while there are no pages; a page added later gets its first exchange from its
    // own OnInitDialog.
    for (int index = 0; tabs && index < tabs->GetTabCount(); ++index) {
        if (CYkUiTabChildDialog* page = tabs->GetTab(index))
            page->UpdateData(save);
    }
}

void CYkUiTabMainDialog::OnDialogHelp()
{
    const CYkUiTab* tabs = TabControlOf(*this);
    CYkUiTabChildDialog* page = tabs ? tabs->GetTab(tabs->GetActiveTab()) : nullptr;
    if (page && !page->GetDialogHelpTag().empty())
        page->OnDialogHelp();
    else
        CYkUiDialog::OnDialogHelp();
}

bool CYkUiTabMainDialog::PreTranslateMessage(const KeyEvent& key)
{
    const CYkUiTab* tabs = key.key == Key::Tab && key.ctrl ? TabControlOf(*this) : nullptr;
    // The test for no tabs also keeps the remainder below from dividing by zero.
    if (!tabs || !tabs->IsWindowEnabled() || tabs->GetTabCount() == 0)
        return false;
    const int count = tabs->GetTabCount();
    // Goes past SetActiveTab, which would keep onSelChange from being raised. Adding count - 1
    // steps back without going negative: of three tabs, 0 leads back to 2, and 2 leads forward to
    // 0.
    WidgetAs<QTabWidget>(*tabs)->setCurrentIndex((tabs->GetActiveTab() + (key.shift ? count - 1 : 1)) % count);
    return true;
}
