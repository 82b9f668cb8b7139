#include "platform/ui/dialogs/dialog.h"

#include "platform/base/format.h"
#include "platform/base/registry.h"
#include "platform/base/scope_guard.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/posted_work.h"
#include "platform/ui/qt/widgets.h"

#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <utility>

namespace {

constexpr int kNoticeableTimeMs = 300;
constexpr CStringView kBoundsName = u"Bounds"; // "x,y,width,height"

QWidget* TopLevelWidget(const CWnd& dialog)
{
    return dialog.IsWindow() && WidgetOf(dialog)->isWindow() ? WidgetOf(dialog) : nullptr;
}

// The size only: the main window may have moved since, and the dialog goes where that is now.
void RestoreSize(QWidget& dialog, CStringView bounds)
{
    const std::vector<CString> numbers = Split(bounds, u',');
    if (numbers.size() != 4)
        return;
    const QSize size(LeadingInteger(numbers[2]), LeadingInteger(numbers[3]));
    dialog.resize(size.boundedTo(dialog.screen()->availableVirtualSize()));
}

// Over the middle of the window that it belongs to, or else of the main window, and wholly on that window's screen.
void CentreOnOwner(QWidget& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : MainWidget();
    const QRect area = owner ? owner->frameGeometry() : dialog.screen()->availableGeometry();
    // As showing it would: it grows to what its layout needs.
    dialog.ensurePolished();
    if (dialog.layout())
        dialog.layout()->activate();
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const QScreen* screen = QApplication::screenAt(area.center());
    const QRect desk = screen ? screen->availableGeometry() : dialog.screen()->availableGeometry();
    // Before it is shown, its frame is not known yet; the owner's is the best guess.
    const QWidget& framed = dialog.isVisible() || !owner ? dialog : *owner;
    QRect frame({}, dialog.size() + framed.frameGeometry().size() - framed.size());
    frame.moveCenter(area.center());
    frame.moveLeft(std::max(desk.left(), std::min(frame.left(), desk.right() - frame.width() + 1)));
    frame.moveTop(std::max(desk.top(), std::min(frame.top(), desk.bottom() - frame.height() + 1)));
    dialog.move(frame.topLeft());
}

} // namespace

struct CDialog::ModalRun {
    void End(int value)
    {
        if (!result)
            result = value;
        loop.quit();
    }

    void WaitForPerson(QWidget& dialog)
    {
        const ModalScope modal;
        dialog.show();
        if (!result)
            loop.exec();
    }

    // Outlasts even a request to quit, since the work still uses the dialog.
    void WaitForWork(const CDialog& dialog)
    {
        QWidget* widget = WidgetOf(dialog);
        widget->setProperty(kFinishesByItselfProperty, true);
        const ExclusivePosting exclusive(dialog);
        QTimer::singleShot(kNoticeableTimeMs, ConnectionContext(dialog), [widget] { widget->show(); });
        while (!result) {
            const auto input = widget->isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
            loop.processEvents(input | QEventLoop::WaitForMoreEvents);
        }
    }

    QEventLoop loop;
    std::optional<int> result;
};

CDialog::CDialog(int templateId, CWnd* parent) : m_nTemplateId(templateId), m_pParentWnd(parent)
{
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    if (!AfxGetApp() || m_pModal || !CreateDialogWindow(m_pParentWnd))
        return kNotCreated;
    ModalRun run;
    const ScopedValue running(m_pModal, &run);
    const ScopeGuard destroy([this] { DestroyWindow(); });
    QObject::connect(ConnectionContext(*this), &QObject::destroyed, &run.loop, [&run] { run.End(IDCANCEL); });
    WidgetOf(*this)->setWindowModality(Qt::ApplicationModal);

    InitDialog();
    if (run.result)
        return *run.result;
    CenterWindow();
    if (FinishesByItself())
        run.WaitForWork(*this);
    else if (!AfxGetApp()->IsUnattended())
        run.WaitForPerson(*WidgetOf(*this));
    if (!run.result)
        OnCancel();
    return run.result.value_or(IDCANCEL);
}

bool CDialog::Create(CWnd* parent)
{
    if (!AfxGetApp() || !CreateDialogWindow(parent ? parent : m_pParentWnd))
        return false;
    InitDialog();
    CenterWindow();
    return IsWindow();
}

bool CDialog::CreateDialogWindow(CWnd* parent)
{
    auto widget = std::make_unique<DialogWidget<QDialog>>(OwnerWidget(parent));
    widget->setProperty(kTemplateIdProperty, m_nTemplateId);
    return LoadTemplate(m_nTemplateId, *widget) && AdoptWidget(*this, std::move(widget));
}

void CDialog::InitDialog()
{
    CDataExchange binding{*this, CDataExchange::Direction::Bind};
    DoDataExchange(binding);
    OnInitDialog();
}

void CDialog::EndDialog(int result)
{
    if (m_pModal)
        m_pModal->End(result);
    else
        DestroyWindow();
}

bool CDialog::HasEnded() const
{
    return m_pModal && m_pModal->result;
}

void CDialog::UpdateData(bool save)
{
    CDataExchange dx{*this, save ? CDataExchange::Direction::FromControls : CDataExchange::Direction::ToControls};
    if (IsWindow())
        DoDataExchange(dx);
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

CString CDialog::GetDlgItemText(int id)
{
    return Item(id).GetWindowText();
}

void CDialog::SetDlgItemText(int id, CStringView text)
{
    Item(id).SetWindowText(text);
}

bool CDialog::IsDlgButtonChecked(int id)
{
    return Item<CButton>(id).GetCheck();
}

void CDialog::CheckDlgButton(int id, bool check)
{
    Item<CButton>(id).SetCheck(check);
}

void CDialog::EnableDlgItem(int id, bool enable)
{
    Item(id).EnableWindow(enable);
}

void CDialog::ShowDlgItem(int id, bool show)
{
    Item(id).ShowWindow(show);
}

void CDialog::GotoDlgCtrl(int id)
{
    Item(id).SetFocus();
    if (auto* line = WidgetAs<QLineEdit>(Item(id)))
        line->selectAll();
}

int CDialog::GetFocusedCtrlID() const
{
    if (!HasFocus())
        return 0;
    // The outermost control counts: an editor inside a grid is part of the grid.
    int id = 0;
    const QWidget* self = WidgetOf(*this);
    for (const QWidget* widget = self->window()->focusWidget(); widget != self; widget = widget->parentWidget()) {
        if (ControlIdOf(*widget) != 0 && widget->focusPolicy() != Qt::NoFocus)
            id = ControlIdOf(*widget);
    }
    return id;
}

void CDialog::SetDefID(int id)
{
    if (auto* button = WidgetAs<QPushButton>(Item(id)))
        button->setDefault(true);
}

void CDialog::CenterWindow()
{
    if (QWidget* dialog = TopLevelWidget(*this))
        CentreOnOwner(*dialog);
}

bool CYkUiDialog::SetDialogData(CStringView name, int value, std::error_code* error)
{
    return GetDialogData(name) == value ||
           CZpUiRegistryWriteAccess(DialogDataKey(m_strDialogName)).SetDWord(name, value, error);
}

bool CYkUiDialog::SetDialogData(CStringView name, CStringView value, std::error_code* error)
{
    CZpUiRegistryWriteAccess key(DialogDataKey(m_strDialogName));
    return key.GetString(name) == value || key.SetString(name, value, error);
}

std::optional<int> CYkUiDialog::GetDialogData(CStringView name) const
{
    return CZpUiRegistryAccess(DialogDataKey(m_strDialogName)).GetDWord(name);
}

void CYkUiDialog::StorePixelData()
{
    const QWidget* dialog = TopLevelWidget(*this);
    if (dialog && dialog->isVisible() && !m_strDialogName.empty())
        SetDialogData(kBoundsName, Format(u"%d,%d,%d,%d", dialog->x(), dialog->y(), dialog->width(), dialog->height()));
}

void CYkUiDialog::LockDialogHeight()
{
    if (QWidget* dialog = TopLevelWidget(*this))
        dialog->setFixedHeight(std::max(dialog->sizeHint().height(), dialog->heightForWidth(dialog->width())));
}

void CYkUiDialog::OnDialogHelp()
{
    Raise(AfxGetApp()->onHelp, HelpRequest{m_strHelpPrefix, m_strHelpTag.empty() ? m_strDialogName : m_strHelpTag});
}

bool CYkUiDialog::OnInitDialog()
{
    if (QWidget* dialog = TopLevelWidget(*this); dialog && !m_strDialogName.empty())
        RestoreSize(*dialog, CZpUiRegistryAccess(DialogDataKey(m_strDialogName)).GetString(kBoundsName).value_or(u""));
    return CDialog::OnInitDialog();
}

void CYkUiDialog::OnDestroy()
{
    StorePixelData();
}

bool CYkUiDialog::OnHelpInfo()
{
    if (m_strHelpTag.empty() && m_strDialogName.empty())
        return false;
    OnDialogHelp();
    return true;
}

struct EditorCommandScope::HiddenDialogs {
    std::vector<QPointer<QWidget>> innermostFirst;
};

EditorCommandScope::EditorCommandScope(CDialog& dialog) : m_pHidden(std::make_unique<HiddenDialogs>())
{
    for (QWidget* widget = WidgetOf(dialog); widget; widget = widget->parentWidget()) {
        if (widget->isWindow() && widget->isModal() && widget->isVisible()) {
            widget->move(widget->pos()); // or Qt would centre it again when it comes back
            widget->hide();
            m_pHidden->innermostFirst.emplace_back(widget);
        }
    }
    if (CWnd* main = AfxGetMainWnd())
        main->SetActiveWindow();
}

void EditorCommandScope::CompleteEditorCommand()
{
    auto hidden = std::exchange(m_pHidden->innermostFirst, {});
    for (auto widget = hidden.rbegin(); widget != hidden.rend(); ++widget) {
        if (*widget && WindowAt(*widget))
            (*widget)->show();
    }
}

EditorCommandScope::~EditorCommandScope()
{
    CompleteEditorCommand();
}

EditorCommandScope CDialog::BeginEditorCommand()
{
    return EditorCommandScope(*this);
}
