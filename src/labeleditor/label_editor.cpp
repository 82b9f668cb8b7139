/*
 * Runs the modal editor for a label template on a copy of the caller's properties and hands the
 * copy back on OK. While the dialog initialises, it asks the host to extend it; the request comes
 * back through AddLabelEditorTabs, which recognises the dialog by its type and inserts the two
 * pages. Both pages edit the dialog's one copy, so a cancelled edit does not reach the caller.
 */
#include "labeleditor/label_editor.h"

#include "host/api/application.h"
#include "labeleditor/pages.h"
#include "platform/base/resources.h"
#include "platform/ui/dialogs/message_box.h"
#include "res/dialogs/label_editor.h"
#include "res/strings/label_editor.h"

namespace {

bool g_bInitialised = false;

// An extensible tabbed dialog: the host asks the modules that have registered for it to add the pages.
class CLabelEditorDlg : public CYkUiTabMainDialog {
public:
    CLabelEditorDlg(const CQelPath& path, const CQelStringPack& columns, CQelLabelProps properties)
        : CYkUiTabMainDialog(IDD_LABEL_EDITOR), m_path(path), m_properties(std::move(properties)),
          m_textPage(m_properties, columns), m_lookPage(m_properties)
    {
        MapCommand(IDC_LABEL_EDITOR_HELP, [this] { OnDialogHelp(); });
    }

    const CQelLabelProps& Properties() const { return m_properties; }

    void AddPages(CZpUiTabExtensionManager& manager)
    {
        manager.AddTab(LoadString(IDS_LABEL_EDITOR_TEXT_TAB), m_textPage);
        manager.AddTab(LoadString(IDS_LABEL_EDITOR_LOOK_TAB), m_lookPage);
    }

private:
    void DoDataExchange(CDataExchange& dx) override { DDX_Control(dx, IDC_LABEL_EDITOR_TABS, m_tabs); }

    bool OnInitDialog() override
    {
        SetDialogName(u"label_template_editor");
        CYkUiTabMainDialog::OnInitDialog();
        SetWindowText(FormatString(IDS_LABEL_EDITOR_TITLE, m_path.getName(kQelRecordName)));
        SetDlgItemText(IDC_LABEL_EDITOR_TABLE, FormatString(IDS_LABEL_EDITOR_TABLE, m_path.getName(kQelTableName)));
        CZpUiTabExtensionManager manager(*this, m_tabs);
        ykedExtendTabDialog(kLabelEditorDialogName, &manager);
        // With no pages there is nothing to edit, so the dialog ends as cancelled.
        if (m_tabs.GetTabCount() == 0)
            EndDialog(IDCANCEL);
        return true;
    }

    // Stores page after page and stops at the first refused entry, leaving the dialog open. Pages
    // stored before that have changed only the working copy. Tabs that are not a CLabelPage are
    // passed over.
    void OnOK() override
    {
        for (int tab = 0; tab < m_tabs.GetTabCount(); ++tab) {
            auto* page = dynamic_cast<CLabelPage*>(m_tabs.GetTab(tab));
            if (const auto error = page ? page->Store() : std::nullopt) {
                // The tab comes to the front first, so that the control that gets the focus is on
                // the visible page.
                m_tabs.SetActiveTab(tab);
                MessageBox(this, LoadString(error->message), GetWindowText(), MB_ICONEXCLAMATION);
                page->GotoDlgCtrl(error->control);
                return;
            }
        }
        CYkUiTabMainDialog::OnOK();
    }

    const CQelPath& m_path;
    // The working copy, to which both pages hold a reference. Declared before them, it is
    // constructed earlier and destroyed later than they are.
    CQelLabelProps m_properties;
    CYkUiTab m_tabs;
    CLabelTextPage m_textPage;
    CLabelLookPage m_lookPage;
};

} // namespace

void InitLabelTemplate()
{
    g_bInitialised = true;
}

void UnloadLabelTemplate()
{
    g_bInitialised = false;
}

void AddLabelEditorTabs(CZpUiTabExtensionManager* manager)
{
    // A null manager, or one that belongs to another dialog, is ignored.
    if (auto* editor = manager ? dynamic_cast<CLabelEditorDlg*>(&manager->GetDialog()) : nullptr)
        editor->AddPages(*manager);
}

bool EditLabelTemplate(const CQelPath& path, const CQelStringPack& columns, CQelLabelProps& properties)
{
    CLabelEditorDlg editor(path, columns, properties);
    // Before InitLabelTemplate or after UnloadLabelTemplate the dialog is not opened, and the
    // result is the same as for a cancel.
    if (!g_bInitialised || editor.DoModal() != IDOK)
        return false;
    properties = editor.Properties();
    return true;
}
