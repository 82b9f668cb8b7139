// The steps of defining a label template. See also links/entries.h.
#pragma once

#include "engine/records/templates.h"

class YkApDocument;

// A name that no label template has yet, made from `base`, or from the path's level-5 name or else its table.
CString MakeLabelTemplateName(CStringView base);
CString MakeLabelTemplateName(const CQelPath& path);

// The columns that a label of the table can show, connecting as needed. When there are none because of a failure, the
// command line says why.
CQelStringPack ListLabelTemplateColumns(const CQelPath& table);

// Makes the columns that the text refers to the template's display columns, in the table's order. An empty text leaves
// them as they are.
void SetLabelDisplayColumns(CQelLLabelDef& labelTemplate, const CQelLabelProps& properties,
                            const CQelStringPack& tableColumns);

// Runs the label editor and stores the result. The look comes from the label template `modelName`, if there is one; its
// text too when it is for the same table.
bool CreateLabelTemplate(CStringView name, const CQelPath& table, CStringView modelName, YkApDocument* document);

// A new label template for no table in particular. It can be made only when "*" leads the engine to a data source.
void StartNewSampleLabelTemplate(CStringView name);
