#pragma once

#include "dataview/query_info.h"
#include "platform/ui/docking/dock_control_bar.h"

#include <memory>

class CDataViewDocManReactor;
class CDataViewEditorReactor;
class CDataViewLabelTReactor;
class CDataViewLinkTReactor;
class CDataViewLongTransactionReactor;
class CJexRecordset;
class CJexRowsDoc;
class CJexRowsFrame;
class CJexRowsView;
class CQelObj;
class CQelPath;
class YkApDocument;
class YkDbDatabase;

// The docked window that shows the rows of a table or a query. It owns the shown record set, and the frame, document
// and view that present it. There is at most one; see CJexDataViewManager.
class CJexDataView : public CZpUiDockControlBar {
public:
    enum class eLinkMode { Link = 0, LinkAndLabel = 1, Label = 2 };
    enum class eSelectType { All = 0, First = 1, Last = 2, Next = 3, Previous = 4, Range = 5, Value = 6 };

    CJexDataView();
    ~CJexDataView() override;

    // Makes the window and shows the records. False when the window cannot be made.
    bool CreateView(std::unique_ptr<CJexRecordset> pRecordset, const CQelPath& path, eQueryInfoState queryState,
                    CQelLLinkSel* pLinkSelect);
    // Shows other records. Refuses, with a message, while in use or until the shown ones have been committed.
    bool UpdateView(std::unique_ptr<CJexRecordset> pRecordset, const CQelPath& path, eQueryInfoState queryState,
                    CQelLLinkSel* pLinkSelect);
    // Commits the edits and keeps the records. Refuses, with a message, while an operation holds the view.
    bool CommitEdits();
    // Commits the edits and releases the records. Refuses as CommitEdits does.
    bool Commit();
    // Runs `open` while other records open under a window that lets the user cancel, with the shown ones held as they
    // are: nothing reads them and no operation takes the view meanwhile. Answers what `open` does.
    bool HoldWhile(const std::function<bool()>& open);
    // Commits, releases the records and hides the bar.
    void CloseDataView();
    // Shows the bar again.
    void Activate();
    void SetTitle(CStringView title);

    // Where the shown records come from; null while none are shown.
    const CQelPath* GetPath() const { return m_pPath.get(); }
    eQueryInfoState GetQueryState() const { return m_eQueryState; }
    // The drawing that the records belong to, and its document; null once it has been closed.
    YkDbDatabase* GetYkDbDatabase() const { return m_pDwg; }
    YkApDocument* GetKrvnDocument() const;
    // Null without a window.
    CJexRowsFrame* GetFrame() const { return m_pFrame.get(); }
    CJexRowsView* GetView() const { return m_pView.get(); }

    // Records are shown, and no operation holds the view.
    bool CanExecuteCommand() const;

    // The doors of the commands. Each answers false, without a message, unless CanExecuteCommand.
    bool ViewLinkedObjects(bool fSync);
    bool ViewLinkedRecords();
    bool Link();
    bool ClearMarks();
    bool Find();
    bool Replace();
    bool Print();
    // Starts the print preview, or ends it when it is shown.
    bool PrintView();
    bool Format();
    bool SetLinkMode(eLinkMode eMode);
    // Each flips its toggle. Switching one on switches the other off.
    bool SetAutoViewObjects();
    bool SetAutoViewRecords();
    // The toggle itself, also while no link template is chosen and it has no effect.
    bool GetAutoViewObjects(bool& fAutoState) const;
    bool GetAutoViewRecords(bool& fAutoState) const;
    // text holds the ranges or the value to find. Also false when nothing fits.
    bool SelectRows(eSelectType eType, CStringView text, int& nActualRowsSelected, bool nFindExact, bool nFindAll);

    // These need only the window. A template is chosen by its name, or else by the beginning of it.
    bool SelectLinkTemplate(CStringView name);
    bool SelectLabelTemplate(CStringView name);
    bool SelectColumn(CStringView column);
    // Whether the view has the column of this name or number, counting from 1; false without a window.
    bool HasColumn(CStringView numberOrName) const;
    // The rows that exist, without the empty row at the end of an editable view.
    int RecordRowCount() const;
    // Whether each of the ranges, such as "2-4,7", names rows that exist.
    bool NamesRows(CStringView ranges) const;
    // Refused while in use.
    bool Sort(CStringView columns, CStringView collation);

    // What the reactors report; see linking/reactors.h. The lists of templates follow the drawing's, a new pick-first
    // set starts the automatic lookup, and the data view closes with its drawing.
    void onAppendedQelObj(const YkDbDatabase* pDwg, const CQelObj& object);
    void onDestroyedQelObj(const YkDbDatabase* pDwg, const CQelObj& object);
    void onModifiedQelObj(const YkDbDatabase* pDwg, const CQelObj& before, const CQelObj& after);
    void onPickfirstModified();
    void onDocumentToBeDestroyed(const YkDbDatabase* pDwg);

    // Set while an operation holds the view: a pick in the drawing, a sort, or replacing all.
    bool m_bInUse = false;

protected:
    bool OnCreate() override;
    bool OnClosing() override;
    void OnChangedDockedState() override;
    bool OnHelpInfo() override;

private:
    void ShowRecords();
    void ReleaseRecords();
    // Runs the operation if CanExecuteCommand, and answers whether it did.
    bool Forward(const std::function<void()>& operation) const;

    YkDbDatabase* m_pDwg = nullptr;
    std::unique_ptr<CQelPath> m_pPath;
    CQelLLinkSel* m_pLinkSel = nullptr; // not owned
    std::unique_ptr<CJexRecordset> m_pRecordset;
    eQueryInfoState m_eQueryState = eQueryInfoState::Table;
    std::unique_ptr<CJexRowsDoc> m_pDoc;
    std::unique_ptr<CJexRowsFrame> m_pFrame;
    std::unique_ptr<CJexRowsView> m_pView;
    const CRect m_rcInitial; // where the bar floats until it has a place of its own
    bool m_bDocked = false;
    bool m_bRestored = false; // the bar has been given its saved place
    std::unique_ptr<CDataViewLinkTReactor> m_pLinkTReactor;
    std::unique_ptr<CDataViewLabelTReactor> m_pLabelTReactor;
    std::unique_ptr<CDataViewEditorReactor> m_pEditorReactor;
    std::unique_ptr<CDataViewDocManReactor> m_pDocManReactor;
    std::unique_ptr<CDataViewLongTransactionReactor> m_pLongTransReactor;
};
