/*
 * Keeps the engine's shared state in one system object and ties it to the host: QelEntryPoint
 * starts and stops it with the module, and classes derived from CQelObj reach the databases,
 * drawings and links through it. The working drawing, the open transactions and the current path
 * live in State. A drawing chosen here yields to the host's current one when a document is
 * activated or a command starts. Drawings are remembered through weak pointers, so a closed one
 * drops out instead of dangling.
 */
#include "engine/system.h"

#include "engine/labels/label_objects.h"
#include "engine/links/link_system.h"
#include "engine/sources/database_system.h"
#include "engine/store/store.h"
#include "engine/upi.h"
#include "host/api/documents.h"
#include "host/api/dynamic_linker.h"
#include "host/api/editor.h"

#include <utility>

namespace {

// Holds the drawing that overrides the host's current one, and forgets it at the proper times.
class WorkingDrawing : public YkApDocManagerReactor, public YkEditorReactor {
public:
    std::weak_ptr<QelStore> chosen;

private:
    void documentActivated(YkApDocument* /*document*/) override { chosen.reset(); }
    void commandWillStart(std::u16string_view /*name*/) override { chosen.reset(); }

    // Declared after `chosen`, so that both attachments end before it is destroyed. They are given
    // `this`, hence the object is built in place by emplace and must not move.
    YkReactorAttachment<YkApDocManagerReactor> m_toDocuments{ykDocManagerPtr(), this};
    YkReactorAttachment<YkEditorReactor> m_toEditor{ykedEditor(), this};
};

} // namespace

struct CQelCSys::State {
    CQelDbSys databases;
    CQelDSys drawings;
    CQelLSys links;
    std::optional<WorkingDrawing> working; // while the engine runs
    std::vector<std::weak_ptr<QelStore>> transactions;
    std::unique_ptr<CQelPath> current;

    // Null when no transaction is open, or its drawing has been closed.
    YkDbUndoController* endTransaction()
    {
        if (transactions.empty())
            return nullptr;
        // The entry goes even if its drawing is closed, so that nested calls stay paired. Starts
        // in A and then in B leave [A, B]: the first end takes B, the second A.
        const auto store = transactions.back().lock();
        transactions.pop_back();
        return store ? &store->drawing().undoController() : nullptr;
    }
};

CQelCSys& getQelCSys()
{
    // State is built within this initialisation, so the constructors of its members must not call
    // getDb, getDwg or getL, which would enter it again.
    static CQelCSys system;
    return system;
}

CQelDbSys& CQelObj::getDb()
{
    return getQelCSys().m_pState->databases;
}

CQelDSys& CQelObj::getDwg()
{
    return getQelCSys().m_pState->drawings;
}

CQelLSys& CQelObj::getL()
{
    return getQelCSys().m_pState->links;
}

int QelEntryPoint(int message, void* packet)
{
    if (message == kYkInitApp) {
        ykrxDynamicLinker()->unlockApplication(packet);
        ykrxDynamicLinker()->registerAppMDIAware(packet);
        getQelCSys().start();
    } else if (message == kYkUnloadApp) {
        getQelCSys().stop();
    }
    return kYkRetOk;
}

CQelCSys::CQelCSys() : m_pState(std::make_unique<State>()) {}

CQelCSys::~CQelCSys() = default;

void CQelCSys::start()
{
    QelStore::Register();
    m_pState->working.emplace();
    ykrxSysRegistry()->put(kQelRegistryEntry, std::make_shared<CQelRxObj>());
}

void CQelCSys::stop()
{
    ykrxSysRegistry()->remove(kQelRegistryEntry);
    qelUpiSetDbNxsHwnd(nullptr);
    // rollbackTrans removes an entry even when it answers false, so the loop ends although some
    // drawings may be closed.
    while (!m_pState->transactions.empty())
        rollbackTrans();
    m_pState->databases.reset();
    m_pState->current.reset();
    m_pState->working.reset();
    errClear();
    QelStore::Unregister();
}

YkDbDatabase* CQelCSys::getWorkingYkDbDwg() const
{
    if (!m_pState->working)
        return nullptr;
    if (const auto chosen = m_pState->working->chosen.lock())
        return &chosen->drawing();
    const YkApDocument* document = ykDocManagerPtr()->curDocument();
    return document ? document->database() : nullptr;
}

bool CQelCSys::setWorkingYkDbDwg(YkDbDatabase* drawing)
{
    // The test for an open document comes first, because the result of Of(drawing) is used below
    // without a test.
    if (!m_pState->working || !getDwg().getDocument(drawing))
        return false;
    m_pState->working->chosen = QelStore::Of(drawing)->weak();
    return true;
}

bool CQelCSys::startTrans()
{
    const QelStore* store = QelStore::Working();
    if (!store)
        return false;
    store->drawing().undoController().startTransaction();
    m_pState->transactions.push_back(store->weak());
    return true;
}

bool CQelCSys::commitTrans()
{
    YkDbUndoController* undo = m_pState->endTransaction();
    return undo && undo->commitTransaction();
}

bool CQelCSys::rollbackTrans()
{
    YkDbUndoController* undo = m_pState->endTransaction();
    return undo && undo->abortTransaction();
}

const CQelPath* CQelCSys::getCurrent() const
{
    return m_pState->current.get();
}

void CQelCSys::setCurrent(const CQelPath& path)
{
    // The path may be the current one itself, as in setCurrent(*getCurrent()). The copy is made
    // before the old object is released, and after that the code uses the copy, not `path`.
    m_pState->current = QelClone(path);
    if (CQelDbSession* session = getDb().getSession(*m_pState->current))
        session->useSchemaOf(*m_pState->current);
}

bool CQelCSys::isConnected(const CQelPath& path) const
{
    const CQelDbSession* session = getDb().getSession(path);
    return session && session->isConnected();
}

std::vector<CString> CQelCSys::getLNames(const CQelPath& table) const
{
    std::vector<CString> names;
    for (const auto& linkTemplate : getL().getTabList(table))
        names.push_back(linkTemplate->name());
    return names;
}

CString CQelCSys::makeRegName(CStringView base, CStringView suffix, EQelClassId classId) const
{
    CString stem = CString(base) + CString(suffix);
    const QelStore* store = QelStore::Working();
    // Without a drawing there are no names to avoid, so the stem goes back without a number.
    if (!store)
        return stem;
    if (classId == kQelLTable)
        return store->linkTemplates.freeName(stem);
    // A class id other than the two named here is taken for a query.
    return classId == kQelLLabelDef ? store->labelTemplates.freeName(stem) : store->queries.freeName(stem);
}

bool CQelCSys::toLKey(const CQelDbRow& row, CQelLKey& key)
{
    QelKeyValues values;
    for (const CQorColumn& column : row.getQorRow())
        values.push_back(column.getData()->Value());
    return key.setValues(values);
}

bool CQelCSys::fromLKey(CQelDbRow& row, const CQelLKey& key)
{
    // The counts must match first, since `position` advances by one column for each key value.
    // Copying stops at the first value refused, and the columns before it keep their new values.
    if (row.colCount() != std::ssize(key.values()))
        return false;
    int position = 0;
    return std::all_of(key.values().begin(), key.values().end(),
                       [&](const QorValue& value) { return row.getQorRow()[position++].getData()->storeValue(value); });
}

void CQelCSys::tellReactors(EQelClassId classId, const std::function<void(CQelObjReactor&)>& tell) const
{
    notify([&](CQelObjReactor* reactor) {
        if (reactor->isKindOf(classId))
            tell(*reactor);
    });
}

YkApDocument* CQelDSys::getDocument(const YkDbDatabase* drawing) const
{
    return ykDocManagerPtr()->document(drawing);
}

bool CQelDSys::isUpdatable(YkDbObjectId object) const
{
    // The object must open before its database is asked about the layer.
    return ykdbOpenYkDbEntity(object) && !object.database()->isOnLockedLayer(object);
}

YkDbObjectId CQelDSys::makeLabel(const CQelStringPack& values, YkGePoint point, const CQelLLabelDef& labelTemplate,
                                 bool attached)
{
    YkDbDatabase* drawing = getQelCSys().getWorkingYkDbDwg();
    return drawing ? QelAddLabelText(*drawing, labelTemplate, values, point, attached) : YkDbObjectId();
}

QelTransaction::~QelTransaction()
{
    if (m_bOpen)
        getQelCSys().rollbackTrans();
}

bool QelTransaction::Commit()
{
    // The flag is cleared before the commit. Even a failed commit has taken its entry off the
    // list, so a rollback by the destructor would end the enclosing transaction instead. A second
    // call answers false.
    return std::exchange(m_bOpen, false) && getQelCSys().commitTrans();
}
