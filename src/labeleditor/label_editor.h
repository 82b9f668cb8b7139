// YKLBED, the label-template editor.
#pragma once

#include "engine/records/templates.h"

class CZpUiTabExtensionManager;

// Between these two calls the editor can be used.
void InitLabelTemplate();
void UnloadLabelTemplate();

// The host's request to add the editor's pages to the tabbed dialog "QelLabelEditor" that is being built.
void AddLabelEditorTabs(CZpUiTabExtensionManager* manager);

// Lets the user edit the text and the look of the template at `path`, offering the table's columns.
// True when accepted; only then are the properties changed.
bool EditLabelTemplate(const CQelPath& path, const CQelStringPack& columns, CQelLabelProps& properties);
