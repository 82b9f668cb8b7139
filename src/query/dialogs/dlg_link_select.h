#pragma once

#include "engine/links/link_selection.h"
#include "engine/records/templates.h"
#include "platform/ui/controls/combo_box.h"
#include "query/dialogs/dlg_base.h"

class CJexQueryInfo;
class YkApDocument;

// How a step's links are combined with those selected so far.
enum class JexSetOperation { Select, Union, Intersect, SubtractNew, SubtractFromNew };

// Link select: builds a selection of links step by step, from queries and from picked objects. Closing it hands the
// objects to the drawing and their rows to the data view, and keeps the state for resuming.
class CJexDlgLinkSelect : public CJexDlgBase {
public:
    // The query must be bound to the link template to start on. pKept is the state to resume from, and pGroup limits
    // the choice of templates; either may be null. All must outlive the dialog.
    CJexDlgLinkSelect(CWnd* pParent, const CQelQuery& query, const YkApDocument& document, const CJexQueryInfo* pKept,
                      const CQelLDG* pGroup);
    ~CJexDlgLinkSelect() override;

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void StartAfresh();
    void Resume(const CJexQueryInfo& kept);

    void FillTableCombo();
    bool IsAllTemplates() const { return m_templateCombo.GetCurSel() == m_templateCombo.GetCount() - 1; }
    void OnTableChanged();
    void UpdateRecordsIndicator();
    void UpdateSourceText();

    JexSetOperation Operation() const { return static_cast<JexSetOperation>(m_operationCombo.GetCurSel()); }
    void SetOperation(JexSetOperation operation);
    void OnOperationChanged();
    void SetQueryMode(bool queryMode);
    void OnQueryMode() { SetQueryMode(true); }
    void OnSelectMode() { SetQueryMode(false); }
    void UpdateCounts();

    void OnExecute();
    std::optional<CQelLLinkSel> QueryLinks();
    std::optional<CQelLLinkSel> QueryAllTables() const;
    std::optional<CQelLLinkSel> PickLinks();
    void ApplySetOperation(CQelLLinkSel links);
    void OnClearSelection();

    void OnClose();
    void IndicateObjects();
    void KeepState();
    bool IndicateRecords();

    const YkApDocument& m_document;
    const CJexQueryInfo* m_pKept;
    const CQelLDG* m_pGroup;
    std::shared_ptr<const CQelLTable> m_pTemplate; // the one last chosen; never null
    std::unique_ptr<CQelPath> m_pSavedCurrent;     // the engine's, put back at the end
    CQelLLinkSel m_selection;
    bool m_bQueryMode = true;
    int m_nObjects = 0;
    int m_nLinks = 0; // of the chosen template
    CYkUiComboBox m_operationCombo;
    CYkUiComboBox m_templateCombo;
};
