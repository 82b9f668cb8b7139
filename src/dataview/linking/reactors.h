// How the data view follows the engine and the host. Each reactor passes its events on to the bar, which outlives it.
#pragma once

#include "dataview/data_view.h"
#include "engine/records/reactors.h"
#include "host/api/documents.h"
#include "host/api/editor.h"
#include "host/api/long_transactions.h"

// Each reactor is attached to its source for as long as it lives.
template <class EngineReactor>
class CDataViewTemplateReactor : public EngineReactor {
public:
    explicit CDataViewTemplateReactor(CJexDataView& bar);

    void appended(YkDbDatabase* pDwg, const CQelObj& pObj) override { m_bar.onAppendedQelObj(pDwg, pObj); }
    // Without pErasing the template came back, by undo.
    void erased(YkDbDatabase* pDwg, const CQelObj& pObj, bool pErasing) override
    {
        if (pErasing)
            m_bar.onDestroyedQelObj(pDwg, pObj);
        else
            m_bar.onAppendedQelObj(pDwg, pObj);
    }
    void modified(YkDbDatabase* pDwg, const CQelObj& before, const CQelObj& after) override
    {
        m_bar.onModifiedQelObj(pDwg, before, after);
    }

private:
    CJexDataView& m_bar;
    YkReactorAttachment<CQelObjReactor> m_attachment;
};

class CDataViewLinkTReactor : public CDataViewTemplateReactor<CQelLinkTemplateReactor> {
public:
    using CDataViewTemplateReactor::CDataViewTemplateReactor;
};

class CDataViewLabelTReactor : public CDataViewTemplateReactor<CQelLabelTemplateReactor> {
public:
    using CDataViewTemplateReactor::CDataViewTemplateReactor;
};

class CDataViewEditorReactor : public YkEditorReactor {
public:
    explicit CDataViewEditorReactor(CJexDataView& bar);

    void pickfirstModified() override { m_bar.onPickfirstModified(); }
    void saveComplete(YkDbDatabase* pDwg, CStringView pActualName) override;

private:
    CJexDataView& m_bar;
    YkReactorAttachment<YkEditorReactor> m_attachment;
};

class CDataViewDocManReactor : public YkApDocManagerReactor {
public:
    explicit CDataViewDocManReactor(CJexDataView& bar);

    void documentToBeDestroyed(YkApDocument* pDoc) override { m_bar.onDocumentToBeDestroyed(pDoc->database()); }

private:
    CJexDataView& m_bar;
    YkReactorAttachment<YkApDocManagerReactor> m_attachment;
};

// Disables the bar for the length of a reference edit in its drawing.
class CDataViewLongTransactionReactor : public YkApLongTransactionReactor {
public:
    explicit CDataViewLongTransactionReactor(CJexDataView& bar);

    void beginCheckOut(const YkDbLongTransaction& transaction) override;
    void endCheckIn(const YkDbLongTransaction& transaction) override;
    void abortLongTransaction(const YkDbLongTransaction& transaction) override { endCheckIn(transaction); }

private:
    CJexDataView& m_bar;
    const YkApDocument* m_pEdited = nullptr; // whose edit has disabled the bar
    YkReactorAttachment<YkApLongTransactionReactor> m_attachment;
};
