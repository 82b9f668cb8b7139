#pragma once

#include "links/conversion/link_mappings.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/dialogs/dialog.h"

// Edits the LinkMappings: the user chooses a link template, level by level, and types its old path. The fields always
// belong to the template and the release for which they were filled. Only Apply and OK write the file.
class CDlgLinkConversionDlg : public CYkUiDialog {
public:
    explicit CDlgLinkConversionDlg(CWnd* parent);

private:
    bool OnInitDialog() override;
    void OnOK() override;

    CComboBox& Combo(EQelDoNameCode level);
    CQelPath ChosenPath();
    // Fills the lists below that level, and chooses the first name in each.
    void FillBelow(EQelDoNameCode level);
    void OnLevelChosen(EQelDoNameCode level);
    void OnReleaseChosen(OldRelease release);

    void ShowCurrentPair();
    CQelPath TypedPath();
    // False when the typed path lacks a name that it needs.
    bool StoreCurrentPair();
    // Forgets the old path of the shown template in the shown release.
    void RemoveCurrentPair();
    bool SaveMapping();

    LinkMappings m_mappings;
    bool m_bLoaded = false;
    OldRelease m_release = OldRelease::R13;
    CQelPath m_shownTemplate;
};
