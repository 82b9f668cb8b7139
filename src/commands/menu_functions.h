// What the module exports for the host's menus and macros, which find these functions by name. Unlike the commands they
// also run during a reference edit. A null link-template name leaves the choice to the user.
#pragma once

extern "C" {

// ---- Data sources and tables

void mnuDsConfig();
bool mnuConnectDS();
bool mnuDisconnectDS();
void mnuAttachTable();
void mnuViewTable();
void mnuEditTable();
void mnuViewLinkedTable();
void mnuEditLinkedTable();

// ---- Templates

void mnuNewLinkTemplate();
// False only for a template that has links.
bool mnuEditLinkTemplate(const char16_t* linkTemplateName);
// Erases the named template and then offers the others. False, and neither, when it has links.
bool mnuDelLinkTemplate(const char16_t* linkTemplateName);
void mnuNewLabelTemplate();
void mnuEditLabelTemplate();
void mnuDelLabelTemplate();

// ---- Queries

void mnuNewQuery();
void mnuNewQueryLT();
void mnuEditQuery();
void mnuDeleteQuery();
void mnuExeQuery();

// ---- Links

void mnuSelectLinks();
void mnuLinkManager();
void mnuLinkConversion();
void mnuSync(const char* unused);
// With a name: all of that template's links, or else none and false.
bool mnuDeleteLinks(const char16_t* linkTemplateName);
// The command-line form asks for the template, whatever is named here.
void mnuExportLinks(const char16_t* linkTemplateName);

// ---- Labels

// These four always answer true.
bool mnuReloadLabels();
bool mnuShowLabels();
bool mnuHideLabels();
bool mnuDeleteLabels();
// Of the labels in the pick-first set.
bool mnuShowLeaders();
bool mnuHideLeaders();

// ---- Names that stay known, so that old menus do not fail on them. They do nothing.

void mnuDetachTable();
void mnuExplodeLTGrp();
}
