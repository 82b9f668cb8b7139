/*
 * Creates and edits label templates: it proposes a name, runs the label editor on a copy of the
 * definition and stores what the user leaves. Edited is the step that both ways share; it lists
 * the table's columns, opens the editor and derives the display columns from the edited text. A
 * new template is then simply stored, while a changed one also has its labels reloaded and
 * restored. If the user cancels, nothing is stored.
 */
#include "links/templates/label_template.h"

#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/command_line.h"
#include "host/drawing/undo.h"
#include "labeleditor/label_editor.h"
#include "links/entries.h"
#include "links/templates/name_dialogs.h"
#include "links/templates/table_columns.h"
#include "res/strings/common.h"
#include "res/strings/templates.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

void PrintFailure(CStringView text)
{
    ykutPrintf(text);
    ykedPostCommandPrompt();
}

CQelLabelProps PropertiesFromModel(CStringView modelName, const CQelPath& table)
{
    CQelLabelProps properties;
    if (const auto model = CQelObj::getL().getLabel(modelName)) {
        properties = model->getProps();
        // The text refers to columns of the model's table, so for another table it is dropped and
        // the remaining properties are kept. Without a model the properties keep their defaults.
        if (!model->isSameTable(table))
            properties.text.clear();
    }
    return properties;
}

// The template as the user leaves it in the label editor; nothing when that is cancelled or cannot be opened.
std::optional<CQelLLabelDef> Edited(CQelLLabelDef labelTemplate)
{
    const CQelStringPack columns = ListLabelTemplateColumns(labelTemplate);
    CQelLabelProps properties = labelTemplate.getProps();
    // Without columns the editor is not opened; if a failure is the cause,
    // ListLabelTemplateColumns has already printed it.
    if (columns.qty() == 0 || !EditLabelTemplate(labelTemplate, columns, properties))
        return std::nullopt;
    // Must come before the next line, which reads the display columns back to build the result.
    SetLabelDisplayColumns(labelTemplate, properties, columns);
    return CQelLLabelDef(labelTemplate, labelTemplate.getDaCols(), properties);
}

} // namespace

CString MakeLabelTemplateName(CStringView base)
{
    return getQelCSys().makeRegName(base, LoadString(IDS_LABEL_TEMPLATE_SUFFIX), kQelLLabelDef);
}

CString MakeLabelTemplateName(const CQelPath& path)
{
    // A plain table path, or one with an empty record name, falls back on the name of the table.
    const bool named = path.isA() != kQelATable && !path.getName(kQelRecordName).empty();
    return MakeLabelTemplateName(path.getName(named ? kQelRecordName : kQelTableName));
}

CQelStringPack ListLabelTemplateColumns(const CQelPath& table)
{
    // The pack stays empty on both failures, which is how Edited notices them.
    CQelStringPack names;
    if (!CQelObj::getDb().connectedSession(table)) {
        PrintFailure(FormatString(IDS_CANNOT_CONNECT, table.getName(kQelEnvName)));
    } else if (const auto columns = ReadTemplateColumns(table)) {
        for (const CQelColDsc& column : *columns)
            names.append(column.getName());
    } else {
        PrintFailure(Format(u"\nCannot open table %s", table.getName(kQelTableName)));
    }
    return names;
}

void SetLabelDisplayColumns(CQelLLabelDef& labelTemplate, const CQelLabelProps& properties,
                            const CQelStringPack& tableColumns)
{
    if (properties.text.empty())
        return;
    CQelStringPack shown;
    // Going through the table's columns rather than the text gives the table's order and lists
    // each column once: for columns ID, NAME and AREA, a text that refers to AREA and then twice
    // to ID yields ID, AREA. A text that refers to no column leaves the template without display
    // columns.
    for (const CString& column : tableColumns.texts()) {
        if (properties.text.find(CQelLabelProps::FieldReference(column)) != CString::npos)
            shown.append(column);
    }
    labelTemplate.setDaCols(shown);
}

bool CreateLabelTemplate(CStringView name, const CQelPath& table, CStringView modelName, YkApDocument* document)
{
    // Tested before the editor opens, so that the user does not design a label that cannot be
    // stored under this name.
    if (qelUpiLabelDsc(name, document)) {
        ykutPrintf(Format(u"\nlabel template %s already exist", name));
        return false;
    }
    // The display columns start out empty and are filled in by Edited from the text.
    const auto created =
        Edited(CQelLLabelDef(table.withName(kQelRecordName, name), {}, PropertiesFromModel(modelName, table)));
    return created && qelUpiLabelCreate(*created, document);
}

bool StartNewLabelTemplate(const CQelPath& path, CString& newName, YkApDocument* document)
{
    const CTemporaryResourceOverride resources;
    // Cleared at once, so that the caller finds an empty name after every false answer.
    newName.clear();
    CNewLabelTemplate naming(MakeLabelTemplateName(path));
    if (naming.DoModal() != IDOK)
        return false;

    // Null unless the user agreed to edit the template that already has this name. The pointer
    // also keeps that template alive during the edit and for the name read below.
    const auto existing = naming.UseExisting() ? CQelObj::getL().getLabel(naming.GetName()) : nullptr;
    const bool stored = existing ? StartEditLabelTemplate(*existing)
                                 : CreateLabelTemplate(naming.GetName(), path, naming.GetModelName(), document);
    // For an existing template its own name is returned, which may be spelled differently from
    // what the user typed.
    if (stored)
        newName = existing ? existing->name() : naming.GetName();
    return stored;
}

bool StartEditLabelTemplate(const CQelLLabelDef& labelTemplate)
{
    const CTemporaryResourceOverride resources;
    const auto edited = Edited(labelTemplate);
    if (!edited)
        return false;

    // Opened after the editor has closed, so that it spans the update, the reload and the restore,
    // which are to be undone together, and is not reached when the user cancels.
    const YkDbUndoGroup oneStep(getQelCSys().getWorkingYkDbDwg());
    if (!qelUpiLabelUpdate(edited->name(), edited->getProps(), edited->getDaCols()))
        return false;
    // One label whose row is gone does not keep the others from getting the new look.
    QelReloadCount count;
    const bool reloaded = qelUpiLabelReload(edited->name(), nullptr, count);
    const bool restored = qelUpiLabelRestore(edited->name());
    // A failed reload is reported but does not change the answer, which depends on the restore. By
    // then the template itself has been updated.
    if (!reloaded || !restored)
        JexDlgMessageBox(nullptr, IDS_LABELS_NOT_RELOADED);
    return restored;
}

void StartNewSampleLabelTemplate(CStringView name)
{
    const CTemporaryResourceOverride resources;
    // Set before the name is proposed, because the proposal and the later storing both go through
    // the engine.
    getQelCSys().setWorkingYkDbDwg(ykdbHostApplicationServices()->workingDatabase());
    CNewLabelTemplate naming(
        MakeLabelTemplateName(name.empty() ? LoadString(IDS_LABEL_TEMPLATE_SUFFIX) : CString(name)));
    if (naming.DoModal() == IDOK)
        CreateLabelTemplate(naming.GetName(), CQelPath::Any().withName(kQelTableName, u"SampleTableName"), {}, nullptr);
}
