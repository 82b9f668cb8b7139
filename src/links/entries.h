// What the rest of the module may ask of link templates, label templates and links.
//
// Each function runs its dialogs modally, inside a resource scope of its own, and reports its own failures. A null
// document stands for the engine's working drawing.
#pragma once

#include "engine/records/templates.h"

class CWnd;
class YkApDocument;

// ---- Defining templates. Each answers true when a template was stored.

bool StartNewLinkTemplate(const CQelPath& table, CString* newName, YkApDocument* document);
bool StartNewLinkTemplateForTable(const CQelPath& table);
// Lets the user choose other key columns.
bool StartEditLinkTemplate(const CQelLTable& linkTemplate);

// A name at level 5 of the path is the base of the proposed name. The user may turn to editing a template that exists,
// so `newName` can be one that the caller knows already.
bool StartNewLabelTemplate(const CQelPath& path, CString& newName, YkApDocument* document = nullptr);
// Also brings the template's labels up to date.
bool StartEditLabelTemplate(const CQelLLabelDef& labelTemplate);

// Point a template at another data source or table.
bool ShowLinkTemplateProperties(const CQelLTable& linkTemplate);
bool ShowLabelTemplateProperties(const CQelLLabelDef& labelTemplate);

// ---- Picking by name. Null or empty when nothing was chosen.

enum class PickerAction {
    Apply = 1,    // the choice ends the command: the button reads "OK"
    Continue = 2, // another dialog follows: the button reads "Continue", and a double click accepts
};

std::shared_ptr<const CQelLTable> SelectLinkTemplate(int promptId, PickerAction action);
std::shared_ptr<const CQelLLabelDef> SelectLabelTemplate(int promptId, PickerAction action);
// Refuses a template through which objects are linked.
std::shared_ptr<const CQelLTable> SelectLinkTemplateForEdit();
// A label template of the table, or a new one: for existing labels, and for labelling links.
std::shared_ptr<const CQelLLabelDef> SelectOrCreateLabelTemplate(const CQelPath& table);
std::shared_ptr<const CQelLLabelDef> SelectOrCreateLabelTemplateAlt(const CQelPath& table);

// The name of a stored query: to edit it, and to view its rows.
CString SelectDrawingQuery();
CString SelectDrawingQueryForTree();
// The names of any number of stored queries, the last of the list first.
std::vector<CString> SelectDrawingQueries(int promptId);

// ---- Each lets the user pick any number of templates, and then works on the current drawing.

void DeleteLinkTemplate();
void DeleteLinksOfLinkTemplate();
void DeleteLabelTemplate();
void ReloadLabelsOfTemplate();
void ShowLabelsOfTemplate();
void HideLabelsOfTemplate();
void DeleteLabelsOfTemplate();

// ---- Keeping links in step

// Checks the template's links against its table, whose data source must be connected, and offers to fix them.
void JexDlgSynchronizeLinks(CWnd* parent, const CQelPath& linkTemplate);

// Shows the links of one object: the selected one, or else one that the user picks. True when it ended with OK.
bool StartLinkManager();

// Edits the table that maps the link paths of releases R12 and R13 to link templates.
void StartLinkConversion();

// Exports the links of every object that is linked through the named template; without a name, of the objects that the
// user selects.
void ExportLinks(CStringView linkTemplateName = {});
// Exports the links of the objects. Where these use several templates, the user chooses one.
void ExportLinksOfTemplate(const YkDbObjectIdArray& objects);
