/*
 * Passes events of the host and the engine on to the tree and the palette. Document events add,
 * remove and select drawing nodes; record events look up the drawing's node by its database and do
 * nothing when there is none. Two separate flags remember why the palette was closed, so that it
 * comes back only if it was showing when that cause closed it.
 */
#include "manager/reactors.h"

#include "host/api/variables.h"
#include "manager/entries.h"
#include "manager/manager_tree.h"
#include "manager/nodes/drawing_section.h"
#include "manager/nodes/manager_section.h"
#include "manager/work_session.h"
#include "shell/globals.h"

#include <utility>

void CJexDocManReactor::documentCreated(YkApDocument* document)
{
    m_tree.Root().AddDocument(*document);
    // The count is tested first, so the flag is used up only by the document that is alone again
    // after the palette was hidden.
    if (ykDocManagerPtr()->documentCount() == 1 && std::exchange(m_bAutoHidden, false)) {
        dbnKrvnMenu.removeDataViewMenu();
        ShowDbNxsManager();
    }
}

void CJexDocManReactor::documentToBeDestroyed(YkApDocument* document)
{
    m_tree.Root().RemoveDocument(*document);
    // The document that is going is still counted here, so 1 means that it is the last.
    if (ykDocManagerPtr()->documentCount() == 1 && IsManagerShowing()) {
        CloseDbNxsManager();
        m_bAutoHidden = true;
    }
}

void CJexDocManReactor::documentActivated(YkApDocument* document)
{
    m_tree.SelectCurrentDrawing(document);
}

void CJexEditorReactor::sysVarChanged(CStringView name)
{
    if (!EqualsNoCase(name, kYkVarCleanScreen))
        return;
    // The state is noted before the palette is closed; afterwards IsManagerShowing could no longer
    // tell whether to bring it back.
    if (ykedGetShortVar(kYkVarCleanScreen) == 1) {
        m_bHiddenByCleanScreen = IsManagerShowing();
        CloseDbNxsManager();
    } else if (std::exchange(m_bHiddenByCleanScreen, false)) {
        ShowDbNxsManager();
    }
}

void CJexEditorReactor::OnDrawingSaved(const YkDbDatabase* drawing)
{
    if (CDrawingSection* node = m_tree.Root().FindDrawingByDatabase(drawing))
        node->UpdateItem();
}

void CJexEditorReactor::OnMenusUnloading()
{
    // Only popups now in the menu bar are remembered, and the search must come before the
    // unloading that takes them away.
    m_popupsToRestore = {CQelKrvnMenu::kMainPopup, CQelKrvnMenu::kDataViewPopup};
    std::erase_if(m_popupsToRestore, [](CStringView tag) { return !dbnKrvnMenu.FindPopupInMenuBar(tag); });
    dbnKrvnMenu.UnloadMenuGroup();
}

void CJexEditorReactor::OnMenusReloaded()
{
    // The list is emptied as it is handed over, so a second reload without an unload before it
    // inserts nothing.
    InsertPopups(std::exchange(m_popupsToRestore, {}));
}

void CJexTreeReactor::appended(YkDbDatabase* drawing, const CQelObj& object)
{
    m_tree.Root().OnObjectAppended(drawing, object);
}

void CJexTreeReactor::erased(YkDbDatabase* drawing, const CQelObj& object, bool erasing)
{
    // An erasure that is undone counts as a new record and gives the object its node back.
    if (!erasing)
        appended(drawing, object);
    else if (CDrawingSection* node = m_tree.Root().FindDrawingByDatabase(drawing))
        node->RemoveChild(object);
}

void CJexTreeReactor::modified(YkDbDatabase* drawing, const CQelObj& before, const CQelObj& after)
{
    if (CDrawingSection* node = m_tree.Root().FindDrawingByDatabase(drawing))
        node->OnChildModified(before, after);
}
