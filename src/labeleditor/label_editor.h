// YKLBED, the label-template editor.
#pragma once

#include "engine/records/templates.h"

class CZpUiTabExtensionManager;

// The name under which a module registers with ykedRegisterExtendedTab to give the editor its pages.
inline constexpr CStringView kLabelEditorDialogName = u"QelLabelEditor";

// Between these two calls the editor can be used.
void InitLabelTemplate();
void UnloadLabelTemplate();

// The host's request to add the editor's pages to the tabbed dialog that is being built.
void AddLabelEditorTabs(CZpUiTabExtensionManager* manager);

// Lets the user edit the text and the look of the template at `path`, offering the table's columns.
// True when accepted; only then are the properties changed.
bool EditLabelTemplate(const CQelPath& path, const CQelStringPack& columns, CQelLabelProps& properties);
