// Export and import of query sets and template sets.
#include "engine/engine.h"
#include "manager/document_list.h"
#include "manager/entries.h"
#include "manager/sets/dbnxs_file.h"
#include "manager/sets/import_alert.h"
#include "manager/sets/set_format.h"
#include "manager/working_drawing_scope.h"
#include "res/strings/sets.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

// Makes the host's current drawing the engine's working one while the work runs. Without a drawing it does not run.
template <class Work>
void OnCurrentDrawing(const Work& work)
{
    const WorkingDrawingScope working;
    YkApDocument* document = ykDocManagerPtr()->curDocument();
    if (document && getQelCSys().setWorkingYkDbDwg(document->database()))
        work(*document);
}

void Export(YkApDocument& document, const EncodedSet& set, int titleId, int filterId)
{
    if (set.refused) {
        DbNxsMessageBox(nullptr, IDS_SET_RECORD_NOT_WRITABLE, kDefaultCaption, MB_OK, *set.refused);
        return;
    }
    CDbNxsFile file;
    if (!file.Open(CJexDocument(document).GetFileName(), titleId, filterId, CDbNxsFile::Purpose::Writing))
        return;
    file.Replace(set.bytes);
    file.Close();
}

// Empty when the user chooses no file.
template <class Set>
Set ReadSet(YkApDocument& document, int titleId, int filterId, Set (*decode)(const SetFileSource&))
{
    CDbNxsFile file;
    if (!file.Open(CJexDocument(document).GetFileName(), titleId, filterId, CDbNxsFile::Purpose::Reading))
        return {};
    Set set = decode([&](std::span<char> buffer) { return file.Read(buffer); });
    file.Close();
    if (set.foreign)
        DbNxsMessageBox(nullptr, IDS_NOT_A_SET_FILE);
    else if (set.damaged)
        DbNxsMessageBox(nullptr, IDS_SET_FILE_DAMAGED);
    return set;
}

// Asks for other names until a record is stored or the user skips it.
template <class Record, class Store>
void StoreEach(std::vector<Record>& records, CYkDlgImportAlert::Kind kind, const Store& store)
{
    const CTemporaryResourceOverride resources;
    for (Record& record : records) {
        while (!store(record)) {
            CYkDlgImportAlert alert(kind, record.getName(kQelRecordName));
            if (alert.DoModal() != IDOK)
                break;
            record.setName(kQelRecordName, alert.GetName());
        }
    }
}

} // namespace

void ExportQuerySet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        const auto queries = CQelDwgQueries().getList();
        if (queries.empty())
            DbNxsMessageBox(nullptr, IDS_NO_QUERIES_TO_EXPORT);
        else
            Export(document, EncodeQuerySet(queries), IDS_EXPORT_QUERY_SET_TITLE, IDS_QUERY_SET_FILTER);
    });
}

void ImportQuerySet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        auto set = ReadSet(document, IDS_IMPORT_QUERY_SET_TITLE, IDS_QUERY_SET_FILTER, DecodeQuerySet);
        const YkDbUndoGroup oneStep(document.database());
        CQelDwgQueries stored(document.database());
        StoreEach(set.queries, CYkDlgImportAlert::Kind::Query,
                  [&](const CQelQuery& query) { return stored.AddQuery(query); });
    });
}

void ExportTemplateSet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        const auto links = CQelObj::getL().getFullTabList();
        const auto labels = CQelObj::getL().getFullLabList();
        if (links.empty() && labels.empty())
            DbNxsMessageBox(nullptr, IDS_NO_TEMPLATES_TO_EXPORT);
        else
            Export(document, EncodeTemplateSet(links, labels), IDS_EXPORT_TEMPLATE_SET_TITLE, IDS_TEMPLATE_SET_FILTER);
    });
}

void ImportTemplateSet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        auto set = ReadSet(document, IDS_IMPORT_TEMPLATE_SET_TITLE, IDS_TEMPLATE_SET_FILTER, DecodeTemplateSet);
        const YkDbUndoGroup oneStep(document.database());
        StoreEach(set.linkTemplates, CYkDlgImportAlert::Kind::LinkTemplate, [&](const CQelLTable& link) {
            return qelUpiLpnCreate(link.name(), link, link.getColDsc(), &document);
        });
        StoreEach(set.labelTemplates, CYkDlgImportAlert::Kind::LabelTemplate,
                  [&](const CQelLLabelDef& label) { return qelUpiLabelCreate(label, &document); });
    });
}
