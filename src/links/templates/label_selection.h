// Choosing, or making on the spot, a label template for objects that the user has selected.
#pragma once

#include "engine/records/templates.h"
#include "platform/ui/dialogs/dialog.h"
#include "shell/controls/list_box_divider.h"

// Lists all label templates, with a button for a new one.
class CSelLabelTemplate : public CYkUiDialog {
public:
    // `current`, which may be null, starts out selected and is the base of a new template's name.
    CSelLabelTemplate(const CQelLLabelDef* current, bool allowNew);

    // After IDOK: the chosen name, or a free one proposed for a new template.
    const CString& GetResult() const { return m_strResult; }

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnNew();

    CQelPath m_current;
    bool m_bAllowNew;
    CJexListBoxDivider m_list;
    CString m_strResult;
};

// True when `labelTemplate` has become another template, chosen or newly made. It may be null; a name that is new then
// leads to a sample template.
bool StartSelLabelTemplate(CQelLLabelDef* labelTemplate);

// Gives the labels the template that the user chooses, or else their own again.
bool ChangeLabelTemplateOfLabels(const YkDbObjectIdArray& labels);
// A new label template for the table that the objects are linked to.
bool NewLabelTemplateFromLink(const YkDbObjectIdArray& objects);
