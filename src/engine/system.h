// The engine's system object, its transactions, and its side of the drawing.
#pragma once

#include "engine/links/key.h"
#include "engine/records/reactors.h"
#include "host/api/reactor_list.h"
#include "host/api/runtime.h"

class YkApDocument;

// The engine's entry in the host's runtime registry: there from the start of Qel.kvx to its unloading.
class CQelRxObj : public YkRxObject {};
inline constexpr CStringView kQelRegistryEntry = u"Qel_Class";
inline constexpr CStringView kQelModuleName = u"QEL.KVX";

// What Qel.kvx does with the host's messages; a program that links the engine may load this as a built-in module.
int QelEntryPoint(int message, void* packet);

class CQelDSys : public CQelObj {
public:
    // Null for a drawing that is not open.
    YkApDocument* getDocument(const YkDbDatabase* drawing) const;
    // Whether the object exists and lies on no locked layer.
    bool isUpdatable(YkDbObjectId object) const;
    // Puts a label's text into the working drawing, for CQelLLink::make to link. `values` holds the text of each
    // display column. A free-standing label stands at the point; an attached one at the template's offset from it. Null
    // without a drawing, and when the current layer is locked.
    YkDbObjectId makeLabel(const CQelStringPack& values, YkGePoint point, const CQelLLabelDef& labelTemplate,
                           bool attached);
};

// Reactors (addReactor, removeReactor, or a YkReactorAttachment) are not owned, and hear of all drawings.
class CQelCSys : public QelClass<CQelCSys, kQelCSys, CQelErr>, public YkReactorList<CQelObjReactor> {
public:
    CQelCSys();
    ~CQelCSys() override;
    CQelCSys(const CQelCSys&) = delete;
    CQelCSys& operator=(const CQelCSys&) = delete;

    // The drawing that the engine works on unless a call names another: the host's current one, or the one set here
    // until a drawing is next activated or a command starts. Null while no drawing is open.
    YkDbDatabase* getWorkingYkDbDwg() const;
    // False for a drawing that is not open.
    bool setWorkingYkDbDwg(YkDbDatabase* drawing);

    // Transactions nest, and each ends in the drawing that was the working one at its start. A rollback takes back
    // every change since, objects included. Prefer QelTransaction.
    bool startTrans();
    bool commitTrans();
    bool rollbackTrans();

    // The object that the user last worked with; null at first. Its session takes its catalog and schema.
    const CQelPath* getCurrent() const;
    void setCurrent(const CQelPath& path);
    bool isConnected(const CQelPath& path) const;

    // The names of the link templates of a table.
    std::vector<CString> getLNames(const CQelPath& table) const;
    // A valid name that no link template, label template or query (by class id) of the working drawing has: the base,
    // the suffix and the lowest free number, such as "treesLink1".
    CString makeRegName(CStringView base, CStringView suffix, EQelClassId classId) const;

    // Copy values by position. False when the numbers of columns differ or a value does not fit its column.
    static bool toLKey(const CQelDbRow& row, CQelLKey& key);
    static bool fromLKey(CQelDbRow& row, const CQelLKey& key);

    // For the engine's own use: tells the reactors that hear of the object's class.
    void tellReactors(EQelClassId classId, const std::function<void(CQelObjReactor&)>& tell) const;

private:
    friend class CQelObj;
    friend int QelEntryPoint(int message, void* packet);
    struct State;

    void start();
    void stop();

    std::unique_ptr<State> m_pState;
};

CQelCSys& getQelCSys();

// A transaction in the working drawing that rolls back unless committed.
class QelTransaction {
public:
    QelTransaction() : m_bOpen(getQelCSys().startTrans()) {}
    ~QelTransaction();
    QelTransaction(const QelTransaction&) = delete;
    QelTransaction& operator=(const QelTransaction&) = delete;

    // False when it could not start: there is no drawing.
    bool IsOpen() const { return m_bOpen; }
    bool Commit();

private:
    bool m_bOpen;
};
