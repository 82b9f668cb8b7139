/*
 * Takes a link template from its name to its stored definition with two dialogs in turn: the first
 * asks for name and model, the second for the key columns, and it is the second that stores.
 * Editing goes straight to the second.
 */
#include "engine/links/link_system.h"
#include "links/entries.h"
#include "links/templates/key_columns_dialog.h"
#include "links/templates/name_dialogs.h"
#include "shell/resource_scope.h"

bool StartNewLinkTemplate(const CQelPath& table, CString* newName, YkApDocument* document)
{
    const CTemporaryResourceOverride resources;
    CNewLinkTempl naming(table);
    if (naming.DoModal() != IDOK)
        return false;

    // Null when no model was chosen; then no model keys are ticked.
    const auto model = CQelObj::getL().getTable(naming.GetModelName());
    if (clt(table, model.get(), naming.GetName(), document).DoModal() != IDOK)
        return false;
    // Written only after the template is stored, and `newName` may be null.
    if (newName)
        *newName = naming.GetName();
    return true;
}

bool StartNewLinkTemplateForTable(const CQelPath& table)
{
    return StartNewLinkTemplate(table, nullptr, nullptr);
}

bool StartEditLinkTemplate(const CQelLTable& linkTemplate)
{
    const CTemporaryResourceOverride resources;
    // The template serves both as the path to its table and as the model, so its present keys
    // start out ticked.
    return clt(linkTemplate, &linkTemplate, linkTemplate.name(), nullptr).DoModal() == IDOK;
}
