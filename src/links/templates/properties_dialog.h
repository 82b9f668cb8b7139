// When a table has moved, these dialogs point a template at its new place.
#pragma once

#include "engine/records/templates.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/dialogs/dialog.h"

#include <array>

// Shows a template's name and columns, and offers data source, catalog, schema and table in four fields. The lists of
// the lower three are filled only while the data source is connected; any text may be typed.
class CTemplateProperties : public CYkUiDialog {
public:
    // Runs the dialog. True when the user changed something and the engine took it.
    bool Run();

protected:
    static constexpr size_t kFieldCount = 4;

    struct Layout {
        int dialog;
        CStringView dialogName;
        std::array<int, kFieldCount> fields; // by level of the path
        int columnList;
        int helpButton;
    };

    CTemplateProperties(const Layout& layout, const CQelTemplate& edited, std::vector<CString> columns);

    virtual bool Apply(const CQelPath& edited, const CQelPath& table) const = 0;

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(const KeyEvent& key) override;
    // Refuses, with a message, a table that cannot be read or lacks one of the template's columns; nothing changes.
    void OnOK() override;
    void OnFieldChanged(EQelDoNameCode level);
    CString CheckedTable(const CQelPath& table) const;

    CComboBox& Field(EQelDoNameCode level) { return m_fields[level - kQelEnvName]; }
    void FillLowerFields();

    Layout m_layout;
    CQelPath m_initial;
    std::vector<CString> m_columns;
    std::array<CComboBox, kFieldCount> m_fields;
    CQelPath m_current; // what the fields held when they were last looked at
    bool m_bConnected = false;
    bool m_bApplied = false;
};

class CLinkTemplateProperties : public CTemplateProperties {
public:
    explicit CLinkTemplateProperties(const CQelLTable& linkTemplate);

private:
    bool Apply(const CQelPath& edited, const CQelPath& table) const override;
};

class CLabelTemplateProperties : public CTemplateProperties {
public:
    explicit CLabelTemplateProperties(const CQelLLabelDef& labelTemplate);

private:
    bool Apply(const CQelPath& edited, const CQelPath& table) const override;
};
