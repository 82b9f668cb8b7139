#pragma once

#include "engine/engine.h"
#include "platform/base/files.h"
#include "support/data_source.h"
#include "support/module_fixture.h"
#include "support/ui_tree.h"

// The module with the data source "park", not yet connected, and ways to put records into the current drawing.
class PaletteFixture : public ModuleFixture {
protected:
    PaletteFixture();

    // Runs dbNexus first unless the palette exists.
    UiWindow Palette();
    UiTree Tree();
    // Right-clicks a node and chooses the command; 0 only opens the menu.
    void Choose(CStringView path, int command);
    // The line at the top of the guide's window; empty while that is closed.
    static std::string GuideHeading();

    // All three are about the table "trees". The label shows the species.
    static void AddLinkTemplate(CStringView name, CStringView keyColumn = u"id");
    static void AddLabelTemplate(CStringView name);
    static void AddQuery(CStringView name, CStringView sql = u"select * from trees");
    // Links a new circle to the tree with that id, and labels it when a label template is named.
    static void Link(CStringView linkTemplate, int treeId, CStringView labelTemplate = {});

    SqliteSource park;
};
