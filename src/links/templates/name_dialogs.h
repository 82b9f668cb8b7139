// The first step in defining a template: its name, and perhaps an existing template to start from.
#pragma once

#include "engine/records/path.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/dialogs/dialog.h"

// What the two kinds share. The accept button is enabled only while the name is one that may be made; otherwise a line
// under the name says why.
class CTemplateNameDialog : public CYkUiDialog {
public:
    // Both hold after IDOK. The name is trimmed; the model's is empty when there is none.
    const CString& GetName() const { return m_strName; }
    const CString& GetModelName() const { return m_strModelName; }

protected:
    struct Layout {
        int dialog;
        CStringView dialogName;
        int nameEdit;
        int nameHint;
        int modelCombo;
        int acceptButton;
        int helpButton;
        int noModelText;
    };

    CTemplateNameDialog(const Layout& layout, CString proposedName, std::vector<CString> models);

    bool OnInitDialog() override;
    // Whether the dialog may close with this name.
    virtual bool AcceptName(const CString& name) = 0;
    void ReturnToName() { GotoDlgCtrl(m_layout.nameEdit); }

    CYkUiEdit m_editName;

private:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnNameChanged();

    Layout m_layout;
    CString m_strName;
    std::vector<CString> m_models;
    CString m_strModelName;
    CYkUiComboBox m_comboModel;
};

// Offers the table's other link templates as models, and refuses a name that is taken.
class CNewLinkTempl : public CTemplateNameDialog {
public:
    explicit CNewLinkTempl(const CQelPath& table);

private:
    bool AcceptName(const CString& name) override;
};

// Offers all label templates as models. For a name that is taken it offers to edit that template instead.
class CNewLabelTemplate : public CTemplateNameDialog {
public:
    explicit CNewLabelTemplate(CString proposedName);

    bool UseExisting() const { return m_bUseExisting; }

private:
    bool AcceptName(const CString& name) override;

    bool m_bUseExisting = false;
};
