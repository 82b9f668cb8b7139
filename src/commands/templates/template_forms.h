// Defining templates, in the form that CMDDIA asks for, and the command-line forms of the other template commands.
// A command-line form shows no message box: it reports through USERI5, and answers the same. When it refuses, one line
// on the command line says why.
#pragma once

#include "platform/base/text.h"

#include <memory>

class CQelLTable;

void DefineLinkTemplate();
void DefineLabelTemplate();

// Redefines a link template that exists, unless it has links.
bool DefineLinkTemplateCmdLine();
bool DefineLabelTemplateCmdLine();
// Both refuse a template that is in use.
bool DeleteLinkTemplateCmdLine();
bool DeleteLabelTemplateCmdLine();
// USERI1 gets the number of labels reloaded.
bool ReloadLabelsCmdLine();
// To comma-separated text.
bool ExportLinksCmdLine();

// The drawing's own link template of that name, in any letter case; null when there is none.
std::shared_ptr<const CQelLTable> FindLinkTemplate(CStringView name);

// Asks for a link template and connects its data source. Null when either fails, and a line has said why.
std::shared_ptr<const CQelLTable> PromptConnectedLinkTemplate();
