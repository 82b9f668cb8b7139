#pragma once

#include "dataview/data_view.h"
#include "dataview/frame/template_combo.h"
#include "platform/ui/docking/tool_bar.h"

// The window inside the data view: its toolbar, above the rows view or the print preview. It keeps what the toolbar
// shows (the chosen templates, the link mode, the auto view, the busy state) and mirrors it in the host's menu.
class CJexRowsFrame : public CWnd {
public:
    // Which lookup runs by itself whenever the selection changes; never both.
    enum class AutoView { Off, Objects, Records };

    static constexpr int kLinkTemplateComboId = 26088;
    static constexpr int kLabelTemplateComboId = 26072;

    explicit CJexRowsFrame(CJexDataView& dataView);

    void UpdateFrameTitle();
    // Prints a line on the host's command line, and the prompt after it. An empty text prints nothing.
    static void SetMessageText(CStringView text);
    static void SetMessageText(int stringId);
    // Hides the toolbar and the rows view, or shows them again.
    void OnSetPreviewMode(bool preview);

    // List the templates of the data view's table, and select the one that its records came from.
    void LoadLinkTemplates();
    void LoadLabelTemplates();
    // By the whole name, or else by its beginning.
    bool SelectLinkTemplate(CStringView name);
    bool SelectLabelTemplate(CStringView name);
    bool IsLinkTemplateSelected(bool fNewEntryValid) const;
    std::optional<TemplateChoice> GetCurrentLinkTemplate() const { return m_cbLinkTemplates.GetChoice(); }
    std::optional<TemplateChoice> GetCurrentLabelTemplate() const { return m_cbLabelTemplates.GetChoice(); }
    // See CTemplateCombo.
    bool AddLinkOrLabelTemplate(bool bLinkTemplate, CStringView name, bool fSelect);
    bool DeleteLinkOrLabelTemplate(bool bLinkTemplate, CStringView name);
    bool ModifyLinkOrLabelTemplate(bool bLinkTemplate, CStringView oldName, CStringView newName);

    // ID_CREATE_LINK, ID_CREATE_LABEL or ID_CREATE_ATTACHED_LABEL.
    int GetCurrentLinkButton() const;
    // A value that is no mode changes nothing.
    void SetLinkMode(CJexDataView::eLinkMode mode);
    void OnLinkMenuLink() { SetLinkMode(CJexDataView::eLinkMode::Link); }
    void OnLinkMenuLabel() { SetLinkMode(CJexDataView::eLinkMode::Label); }
    void OnLinkMenuLinkLabel() { SetLinkMode(CJexDataView::eLinkMode::LinkAndLabel); }
    // Checks the current mode in the host's menu.
    void CheckMenuLinkMode() const;

    AutoView GetAutoView() const
    {
        return m_bAutoObjects ? AutoView::Objects : m_bAutoRecords ? AutoView::Records : AutoView::Off;
    }
    // Each flips its toggle.
    void CheckAutoObjects() { ToggleAutoView(AutoView::Objects); }
    void CheckAutoRecords() { ToggleAutoView(AutoView::Records); }
    // On, and able to work just now.
    bool IsAutoObjectsOn() const { return m_bAutoObjects && CanLookUpLinks(); }
    bool IsAutoRecordsOn() const { return m_bAutoRecords && CanLookUpLinks(); }

    bool EnableViewObjects() const;
    bool EnableLinkButtons() const;

    // Busy while printing, in the print preview, and during a pick in the drawing.
    bool IsFrameBusy() const { return !m_bReady; }
    // The menu item for the print preview follows only with fSetPreview.
    void SetFrameBusy(bool fBusy, bool fSetPreview);
    void EnableForSelect(bool fEnable);

protected:
    bool OnCreate() override;
    void OnDestroy() override;

private:
    void MapCommands();
    CTemplateCombo& Templates(bool bLinkTemplate) { return bLinkTemplate ? m_cbLinkTemplates : m_cbLabelTemplates; }
    bool CanLookUpLinks() const;
    void ToggleAutoView(AutoView view);
    void OnAutoObjects() { CheckAutoObjects(); }
    void OnAutoRecords() { CheckAutoRecords(); }
    void OnUpdateDefault(CCmdUI& ui) const { ui.Enable(!IsFrameBusy()); }
    void OnUpdateViewObjects(CCmdUI& ui) const { ui.Enable(EnableViewObjects()); }
    void OnUpdateViewRecords(CCmdUI& ui) const { ui.Enable(CanLookUpLinks()); }
    void OnUpdateLinkButton(CCmdUI& ui) const;
    void OnUpdateAutoObjects(CCmdUI& ui) const { OnUpdateAutoView(ui, AutoView::Objects); }
    void OnUpdateAutoRecords(CCmdUI& ui) const { OnUpdateAutoView(ui, AutoView::Records); }
    void OnUpdateAutoView(CCmdUI& ui, AutoView view) const;
    void OnDropDown(int button);
    int OnToolTipNotify(int command, bool overArrow) const;
    void OnReQuery();

    CJexDataView* m_pDataView; // the bar that holds the frame
    CToolBar m_wndToolBar;
    CTemplateCombo m_cbLinkTemplates;
    CTemplateCombo m_cbLabelTemplates;
    bool m_bAutoObjects = false; // never together with m_bAutoRecords
    bool m_bAutoRecords = false;
    bool m_bReady = true;
};
