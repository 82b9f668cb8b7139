// How the data view follows the engine and the host. Each reactor passes its events on to the bar, which outlives it.
#pragma once

#include "dataview/data_view.h"
#include "engine/records/reactors.h"
#include "host/api/documents.h"
#include "host/api/editor.h"
#include "host/api/long_transactions.h"

template <class EngineReactor>
class CDataViewTemplateReactor : public EngineReactor {
public:
    explicit CDataViewTemplateReactor(CJexDataView& bar) : m_bar(bar) {}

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
};

using CDataViewLinkTReactor = CDataViewTemplateReactor<CQelLinkTemplateReactor>;
using CDataViewLabelTReactor = CDataViewTemplateReactor<CQelLabelTemplateReactor>;

class CDataViewEditorReactor : public YkEditorReactor {
public:
    explicit CDataViewEditorReactor(CJexDataView& bar) : m_bar(bar) {}

    void pickfirstModified() override { m_bar.onPickfirstModified(); }
    void saveComplete(YkDbDatabase* pDwg, CStringView pActualName) override;

private:
    CJexDataView& m_bar;
};

class CDataViewDocManReactor : public YkApDocManagerReactor {
public:
    explicit CDataViewDocManReactor(CJexDataView& bar) : m_bar(bar) {}

    void documentToBeDestroyed(YkApDocument* pDoc) override { m_bar.onDocumentToBeDestroyed(pDoc->database()); }

private:
    CJexDataView& m_bar;
};

// Disables the bar for the length of a reference edit in its drawing.
class CDataViewLongTransactionReactor : public YkApLongTransactionReactor {
public:
    explicit CDataViewLongTransactionReactor(CJexDataView& bar) : m_bar(bar) {}

    void beginCheckOut(const YkDbLongTransaction& transaction) override;
    void endCheckIn(const YkDbLongTransaction& transaction) override;
    void abortLongTransaction(const YkDbLongTransaction& transaction) override { endCheckIn(transaction); }

private:
    CJexDataView& m_bar;
    const YkApDocument* m_pEdited = nullptr; // whose edit has disabled the bar
};

// All five, attached for as long as this object lives.
class CDataViewReactors {
public:
    explicit CDataViewReactors(CJexDataView& bar);

private:
    template <class Reactor, class Base>
    struct Attached {
        Attached(CJexDataView& bar, YkReactorList<Base>* source) : reactor(bar), attachment(source, &reactor) {}

        Reactor reactor;
        YkReactorAttachment<Base> attachment;
    };

    Attached<CDataViewLinkTReactor, CQelObjReactor> m_linkTemplates;
    Attached<CDataViewLabelTReactor, CQelObjReactor> m_labelTemplates;
    Attached<CDataViewEditorReactor, YkEditorReactor> m_editor;
    Attached<CDataViewDocManReactor, YkApDocManagerReactor> m_documents;
    Attached<CDataViewLongTransactionReactor, YkApLongTransactionReactor> m_longTransactions;
};
