// The two pages of the label editor. Each shows its share of the properties and stores it back on request.
#pragma once

#include "engine/records/templates.h"
#include "platform/ui/dialogs/tab_dialog.h"

// An entry that cannot be accepted.
struct LabelInputError {
    int control;
    int message;
};

class CLabelPage : public CYkUiTabChildDialog {
public:
    CLabelPage(int templateId, CQelLabelProps& properties) : CYkUiTabChildDialog(templateId), m_properties(properties)
    {
    }

    // Takes the controls' values into the properties.
    virtual std::optional<LabelInputError> Store() = 0;

protected:
    CQelLabelProps& m_properties;
};

// The text, and the columns that can be put into it.
class CLabelTextPage : public CLabelPage {
public:
    CLabelTextPage(CQelLabelProps& properties, const CQelStringPack& columns);
    std::optional<LabelInputError> Store() override;

private:
    bool OnInitDialog() override;
    void OnAddColumn();

    const CQelStringPack& m_columns;
};

// Height, colour, offset and leader.
class CLabelLookPage : public CLabelPage {
public:
    explicit CLabelLookPage(CQelLabelProps& properties);
    std::optional<LabelInputError> Store() override;

private:
    bool OnInitDialog() override;
    void OnChooseColor();
    void ShowColor();
    std::optional<double> ReadNumber(int control);
};
