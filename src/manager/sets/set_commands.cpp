// Export and import of query sets and template sets.
#include "engine/engine.h"
#include "host/api/command_line.h"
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
    // Declared first and named, so that it lasts until the work has returned.
    const WorkingDrawingScope working;
    YkApDocument* document = ykDocManagerPtr()->curDocument();
    // When the engine does not accept the drawing, the command ends without a message.
    if (document && getQelCSys().setWorkingYkDbDwg(document->database()))
        work(*document);
}

// What a set file dialog is about: its title, its filter, and what the command line is told.
struct SetKind {
    // The export kinds leave foreignId at 0, as only ReadSet uses it.
    int titleId;
    int filterId;
    int doneId;      // filled with the file and the number of records
    int foreignId{}; // for reading: a file of another kind
};

constexpr SetKind kExportQueries{IDS_EXPORT_QUERY_SET_TITLE, IDS_QUERY_SET_FILTER, IDS_QUERIES_EXPORTED};
constexpr SetKind kImportQueries{IDS_IMPORT_QUERY_SET_TITLE, IDS_QUERY_SET_FILTER, IDS_QUERIES_IMPORTED,
                                 IDS_NOT_A_QUERY_SET_FILE};
constexpr SetKind kExportTemplates{IDS_EXPORT_TEMPLATE_SET_TITLE, IDS_TEMPLATE_SET_FILTER, IDS_TEMPLATES_EXPORTED};
constexpr SetKind kImportTemplates{IDS_IMPORT_TEMPLATE_SET_TITLE, IDS_TEMPLATE_SET_FILTER, IDS_TEMPLATES_IMPORTED,
                                   IDS_NOT_A_TEMPLATE_SET_FILE};

void SayDone(const SetKind& kind, const CString& path, int count)
{
    const CTemporaryResourceOverride resources;
    ykutPrintf(FormatString(kind.doneId, path, count));
}

void Export(YkApDocument& document, const EncodedSet& set, const SetKind& kind)
{
    // Checked before the dialog, so the user is not asked for a file that could not be written.
    // The message names the record that was refused.
    if (set.refused) {
        DbNxsMessageBox(nullptr, IDS_SET_RECORD_NOT_WRITABLE, kDefaultCaption, MB_OK, *set.refused);
        return;
    }
    CDbNxsFile file;
    if (!file.Open(CJexDocument(document).GetFileName(), kind.titleId, kind.filterId, CDbNxsFile::Purpose::Writing))
        return;
    // Replaces the file while the lock from Open is still held; Close releases it only afterwards.
    const bool written = file.Replace(set.bytes);
    // Close stands first so that it runs even when writing failed. Both calls have already shown
    // their own errors, so here only the success message is held back.
    if (file.Close() && written)
        SayDone(kind, file.Path(), set.written);
}

// Empty when the user chooses no file.
template <class Set>
Set ReadSet(YkApDocument& document, const SetKind& kind, Set (*decode)(const SetFileSource&), CString& path)
{
    // The path is filled in only after a successful Open. An empty set alone would not tell the
    // caller whether the user cancelled or the file held no records.
    CDbNxsFile file;
    if (!file.Open(CJexDocument(document).GetFileName(), kind.titleId, kind.filterId, CDbNxsFile::Purpose::Reading))
        return {};
    path = file.Path();
    // The decoder pulls its bytes through this function, so the file must stay open until it
    // returns.
    Set set = decode([&](std::span<char> buffer) { return file.Read(buffer); });
    // Closed before any message appears, so that other programs need not wait for the lock while
    // the user reads.
    file.Close();
    // Foreign and damaged differ for the caller too: a foreign file ends the import, while the
    // records read ahead of the damage are still imported.
    if (set.foreign)
        DbNxsMessageBox(nullptr, kind.foreignId);
    else if (set.damaged)
        DbNxsMessageBox(nullptr, IDS_SET_FILE_DAMAGED);
    return set;
}

// Asks for other names until a record is stored or the user skips it. Answers how many were stored.
template <class Record, class Store>
int StoreEach(std::vector<Record>& records, CYkDlgImportAlert::Kind kind, const Store& store)
{
    // Covers the alerts, which are built inside the loop.
    const CTemporaryResourceOverride resources;
    int count = 0;
    for (Record& record : records) {
        bool stored = store(record);
        // Any refusal by the store leads to the alert, which proposes the name that just failed.
        // If "A" is taken and the user enters "B", also taken, the next alert shows "B"; entering
        // a free "C" stores the record, and it counts once.
        while (!stored) {
            CYkDlgImportAlert alert(kind, record.getName(kQelRecordName));
            // Cancel gives up this record only; the loop goes on with the next.
            if (alert.DoModal() != IDOK)
                break;
            record.setName(kQelRecordName, alert.GetName());
            stored = store(record);
        }
        count += stored ? 1 : 0;
    }
    return count;
}

} // namespace

void ExportQuerySet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        // Names no drawing, and so depends on the working one that OnCurrentDrawing has set.
        const auto queries = CQelDwgQueries().getList();
        if (queries.empty())
            DbNxsMessageBox(nullptr, IDS_NO_QUERIES_TO_EXPORT);
        else
            Export(document, EncodeQuerySet(queries), kExportQueries);
    });
}

void ImportQuerySet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        CString path;
        auto set = ReadSet(document, kImportQueries, DecodeQuerySet, path);
        // ReadSet has already told the user about a foreign file, and a cancelled dialog needs no
        // message.
        if (path.empty() || set.foreign)
            return;
        // Opened before the first record is stored, so that one undo takes back the whole import,
        // however many queries it added.
        const YkDbUndoGroup oneStep(document.database());
        CQelDwgQueries stored(document.database());
        const int count = StoreEach(set.queries, CYkDlgImportAlert::Kind::Query,
                                    [&](const CQelQuery& query) { return stored.AddQuery(query); });
        SayDone(kImportQueries, path, count);
    });
}

void ExportTemplateSet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        // Both lists are fetched before the test, since a set with only one kind of template is
        // still worth exporting.
        const auto links = CQelObj::getL().getFullTabList();
        const auto labels = CQelObj::getL().getFullLabList();
        if (links.empty() && labels.empty())
            DbNxsMessageBox(nullptr, IDS_NO_TEMPLATES_TO_EXPORT);
        else
            Export(document, EncodeTemplateSet(links, labels), kExportTemplates);
    });
}

void ImportTemplateSet()
{
    OnCurrentDrawing([](YkApDocument& document) {
        CString path;
        auto set = ReadSet(document, kImportTemplates, DecodeTemplateSet, path);
        if (path.empty() || set.foreign)
            return;
        // Spans both calls of StoreEach, so link and label templates are undone together.
        const YkDbUndoGroup oneStep(document.database());
        // The name is read from the record at each try, so a retry uses the one the user has just
        // entered.
        int count = StoreEach(set.linkTemplates, CYkDlgImportAlert::Kind::LinkTemplate, [&](const CQelLTable& link) {
            return qelUpiLpnCreate(link.name(), link, link.getColDsc(), &document);
        });
        // Adds to the same total: 2 link templates and 3 label templates are reported as 5.
        count += StoreEach(set.labelTemplates, CYkDlgImportAlert::Kind::LabelTemplate,
                           [&](const CQelLLabelDef& label) { return qelUpiLabelCreate(label, &document); });
        SayDone(kImportTemplates, path, count);
    });
}
