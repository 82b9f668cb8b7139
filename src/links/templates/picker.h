#pragma once

#include "links/entries.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/dialog.h"

// The one dialog in which link templates, label templates and stored queries are chosen by name.
class CYkDlgSelect : public CYkUiDialog {
public:
    // What there is to choose from, and the string that stands in the list when that is nothing.
    struct Choices {
        std::vector<CString> names;
        int emptyTextId = 0;
    };
    static Choices LinkTemplates();
    static Choices LinkTemplates(const CQelList<CQelLTable>& given);
    static Choices LabelTemplates(const CQelPath& table = CQelPath::Any());
    static Choices Queries();

    enum class Mode { One, Several, OneOrNew };

    CYkDlgSelect(Choices choices, int promptId, PickerAction action, Mode mode = Mode::One);

    // Runs the dialog. The chosen names are joined by ";"; empty when there is none.
    CString Choose();
    bool IsNewChosen() const { return m_bNewChosen; }

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSelChange();
    void OnNew();

    Choices m_choices;
    int m_nPromptId;
    PickerAction m_action;
    Mode m_mode;
    CZpUiListBox m_list;
    CString m_strResult;
    bool m_bNewChosen = false;
};

// Takes the last name off a list joined by ";".
CString SplitOffLastName(CString& names);

// Lets the user choose any number of names, and answers them from the last to the first.
std::vector<CString> SelectSeveral(CYkDlgSelect::Choices choices, int promptId);

// The names of those templates that are the drawing's own.
template <class Template>
std::vector<CString> OwnTemplateNames(const CQelList<Template>& templates)
{
    std::vector<CString> names;
    for (const auto& candidate : templates) {
        if (candidate->access(kQelAccessAll))
            names.push_back(candidate->name());
    }
    return names;
}
