/*
 * Opens the label template editor with scripted input and compares the properties it hands back.
 * The editor takes extra tabs from a module, so the fixture registers ModuleEntryPoint under a
 * module name and loads it before a dialog opens. Edit queues the script first and then opens the
 * dialog, which runs it.
 */
#include "host/api/application.h"
#include "labeleditor/label_editor.h"
#include "res/dialogs/label_editor.h"
#include "res/dialogs/label_editor_look.h"
#include "res/dialogs/label_editor_text.h"
#include "support/engine_fixture.h"

namespace {

// What a module does for the editor.
int ModuleEntryPoint(int message, void* packet)
{
    if (message == kYkInitApp) {
        InitLabelTemplate();
        // The module name has to be the one the fixture loads.
        ykedRegisterExtendedTab(u"pages.kvx", kLabelEditorDialogName);
    } else if (message == kYkUnloadApp) {
        UnloadLabelTemplate();
    } else if (message == kYkInitTabDialog) {
        // For this message the packet is the manager of the dialog's tabs.
        AddLabelEditorTabs(static_cast<CZpUiTabExtensionManager*>(packet));
    }
    return kYkRetOk;
}

class LabelEditor : public EngineFixture {
protected:
    LabelEditor()
    {
        ykrxDynamicLinker()->addBuiltInModule(u"pages.kvx", ModuleEntryPoint);
        ykrxDynamicLinker()->loadModule(u"pages.kvx");
    }

    bool Edit(const UiDriver::Script& script)
    {
        ui.ExpectDialog(IDD_LABEL_EDITOR, script);
        return EditLabelTemplate(CQelPath(u"park", {}, {}, u"trees", u"TreeLabel"),
                                 std::vector<CString>{u"id", u"species", u"height"}, properties);
    }

    CQelLabelProps properties;
};

TEST_F(LabelEditor, InsertsColumnsAndSetsTheLook)
{
    EXPECT_TRUE(Edit([&](UiWindow& dialog) {
        dialog.DoubleClick(IDC_LABEL_EDITOR_COLUMNS, u"species");
        dialog.Select(IDC_LABEL_EDITOR_COLUMNS, u"height");
        dialog.Click(IDC_LABEL_EDITOR_ADD);
        dialog.Type(u" m");
        dialog.SelectIndex(IDC_LABEL_EDITOR_TABS, 1);
        dialog.SetText(IDC_LABEL_EDITOR_HEIGHT, u"1.25");
        dialog.SetText(IDC_LABEL_EDITOR_OFFSET_X, u"-3");
        dialog.SetChecked(IDC_LABEL_EDITOR_LEADER, false);
        // Announced before the click, which opens the colour dialog at once.
        ui.ExpectColorDialog(3);
        dialog.Click(IDC_LABEL_EDITOR_COLOR);
        dialog.Click(IDOK);
    }));
    // Each inserted column starts a new line, and typing goes on behind the last one. The vertical
    // offset was not touched and keeps its 5.
    EXPECT_EQ(properties, (CQelLabelProps{u"#(species)\n#(height) m", 1.25, 3, {-3, 5}, false}));
}

TEST_F(LabelEditor, LeadsToBadInputAndChangesNothingOnCancel)
{
    EXPECT_FALSE(Edit([&](UiWindow& dialog) {
        ui.ExpectMessage(u"label is empty");
        dialog.Click(IDOK);
        // Fills the label, so that the height is the only thing left to complain about.
        dialog.Click(IDC_LABEL_EDITOR_ADD);
        dialog.SelectIndex(IDC_LABEL_EDITOR_TABS, 1);
        for (const CStringView height : {u"0", u"tall", u""}) {
            dialog.SetText(IDC_LABEL_EDITOR_HEIGHT, height);
            // Leaves the page with the bad height, so OK has to bring that page back to the front.
            dialog.SelectIndex(IDC_LABEL_EDITOR_TABS, 0);
            ui.ExpectMessage(u"above 0");
            dialog.Click(IDOK);
            EXPECT_TRUE(dialog.IsVisible(IDC_LABEL_EDITOR_HEIGHT));
        }
        dialog.Click(IDCANCEL);
    }));
    EXPECT_EQ(properties, CQelLabelProps());
}

} // namespace
