/*
 * Holds the open drawings and carries out opening, saving, activating and closing them. Opening
 * and creating both end in adopt, which lists the document, announces it and then tries to make it
 * current. A document owns its drawing together with the view and the selection, and repaints for
 * changed objects only while it is current. Files are compared by full path, so that one file is
 * not open as two drawings. Failures to read or write are thrown as YkFileError before the
 * document or the list has changed.
 */
#include "host/api/documents.h"

#include "host/core/host_state.h"
#include "host/drawing/drawing_file.h"
#include "platform/base/files.h"
#include "platform/base/format.h"

#include <unistd.h>

namespace {

constexpr double kSmallestView = 1e-6;
constexpr double kLargestView = 1e13;

template <class Reason>
YkFileError FileError(CStringView verb, const std::filesystem::path& file, const Reason& reason)
{
    return {Format(u"Cannot %s %s: %s.", verb, FromPath(file), reason)};
}

std::filesystem::path FullPath(const std::filesystem::path& file)
{
    // Makes different spellings of a path equal, for the comparison in documentOfFile. The file
    // need not exist yet, as when saving under a new name; on an error the path stays as given.
    std::error_code error;
    const auto full = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
    return error ? file : full;
}

// Each object on its own, so that two objects far apart do not repaint all that lies between them.
template <class Objects>
void RefreshWhereDrawn(const YkDbDatabase& drawing, const Objects& objects)
{
    for (const YkDbObjectId id : objects) {
        if (const YkDbEntity* entity = drawing.entity(id))
            TheScreen().RefreshArea(entity->extents());
    }
}

// A file that nobody may write counts as read-only also for the administrator, whom the system would let write it.
bool IsWriteProtected(const std::filesystem::path& file)
{
    using enum std::filesystem::perms;
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // A missing file is not protected, so a drawing can be saved under a new name.
    if (error || !std::filesystem::exists(status))
        return false;
    // Mode 0444 has no write bit and counts as protected for everyone. With 0644 a bit is set, and
    // access decides whether this user may write.
    return (status.permissions() & (owner_write | group_write | others_write)) == none ||
           access(file.c_str(), W_OK) != 0;
}

std::unique_ptr<YkDbDatabase> ReadDrawing(const std::filesystem::path& file)
{
    RemoveDraftsOfEndedWriters(file);
    std::error_code error;
    const auto content = ReadWholeFile(file, &error);
    if (!content)
        throw FileError(u"open", file, error.message());
    try {
        return DrawingFile::parse(*content);
    } catch (const DrawingFile::Error& damage) {
        // Damaged content is turned into the same error type as an unreadable file, so callers
        // have one type to catch.
        throw FileError(u"open", file, damage.what());
    }
}

} // namespace

YkApDocument::YkApDocument(std::unique_ptr<YkDbDatabase> drawing, CString title)
    : m_drawing(std::move(drawing)), m_title(std::move(title))
{
    // The callback holds this document's address. The document owns the drawing and has to stay in
    // one place, which the manager ensures by keeping documents behind pointers.
    m_drawing->onObjectsChanged = [this](const YkDbExtents& area) {
        if (ykDocManagerPtr()->curDocument() == this)
            TheScreen().RefreshArea(area);
    };
}

bool YkApDocument::isQuiescent() const
{
    return ykedEditor()->isQuiescent();
}

void YkApDocument::setView(const YkView& view)
{
    m_view = {view.center, std::clamp(view.height, kSmallestView, kLargestView)};
    TheScreen().RefreshView();
}

void YkApDocument::zoomToExtents()
{
    constexpr double kMargin = 1.1;
    YkDbExtents all;
    for (const YkDbObjectId id : m_drawing->objects())
        all.add(m_drawing->entity(id)->extents());
    if (all.isEmpty())
        return;
    // The height that fits both directions, plus a tenth. Objects 200 wide and 50 high on a screen
    // of ratio 2 need max(50, 100) * 1.1 = 110.
    const double height = std::max(all.height(), all.width() / TheScreen().AspectRatio()) * kMargin;
    // A lone point has no height, so the present zoom is kept and only the centre moves.
    setView({all.center(), height > 0 ? height : m_view.height});
}

YkDbObjectIdArray YkApDocument::pickfirst() const
{
    // Filters a copy: objects may have been erased since they were selected, and callers should
    // get ids that still lead to an entity.
    YkDbObjectIdArray existing = m_pickfirst;
    std::erase_if(existing, [this](YkDbObjectId id) { return !m_drawing->entity(id); });
    return existing;
}

void YkApDocument::setPickfirst(std::span<const YkDbObjectId> objects)
{
    YkDbObjectIdArray selected;
    // The old places are repainted as well as the new ones below. This has to come before the
    // clear, while the old highlights are still known.
    RefreshWhereDrawn(*m_drawing, m_highlighted);
    m_highlighted.clear();
    for (const YkDbObjectId id : objects) {
        // The highlight set also removes duplicates: 3, 3, 7 becomes 3, 7 in the order given. Ids
        // without an entity are dropped.
        if (m_drawing->entity(id) && m_highlighted.insert(id).second)
            selected.push_back(id);
    }
    // Going from empty to empty is not announced; selecting the same objects again is.
    const bool changed = !selected.empty() || !m_pickfirst.empty();
    m_pickfirst = std::move(selected);
    RefreshWhereDrawn(*m_drawing, m_pickfirst);
    if (changed && ykDocManagerPtr()->curDocument() == this)
        ykedEditor()->pickfirstChanged();
}

// Changes the highlight alone; the pick-first set stays as it is.
void YkApDocument::setHighlighted(std::span<const YkDbObjectId> objects, bool highlighted)
{
    for (const YkDbObjectId id : objects) {
        if (highlighted)
            m_highlighted.insert(id);
        else
            m_highlighted.erase(id);
    }
    RefreshWhereDrawn(*m_drawing, objects);
}

std::vector<YkApDocument*> YkApDocManager::documents() const
{
    std::vector<YkApDocument*> all;
    all.reserve(m_documents.size());
    for (const auto& each : m_documents)
        all.push_back(each.get());
    return all;
}

YkApDocument* YkApDocManager::document(const YkDbDatabase* drawing) const
{
    const auto found = std::ranges::find(m_documents, drawing, &YkApDocument::database);
    return found == m_documents.end() ? nullptr : found->get();
}

bool YkApDocManager::activateDocument(YkApDocument* document)
{
    // Also turns away null, since no listed document has that address.
    if (std::ranges::none_of(m_documents, [&](const auto& each) { return each.get() == document; }))
        return false;
    if (document == m_current)
        return true;
    // A waiting prompt belongs to the current document, so switching is refused. With no current
    // document the switch goes ahead, which closeDocument relies on.
    if (m_current && TheHost().console.IsWaiting())
        return false;
    m_current = document;
    TheScreen().RefreshFrame();
    notify(&YkApDocManagerReactor::documentActivated, document);
    return true;
}

YkApDocument& YkApDocManager::newDocument()
{
    return adopt(
        std::make_unique<YkApDocument>(std::make_unique<YkDbDatabase>(), u"Drawing" + ToText(++m_untitledCount)));
}

YkApDocument& YkApDocManager::openDocument(const std::filesystem::path& file)
{
    if (YkApDocument* open = documentOfFile(file)) {
        // The open document is returned even if a waiting prompt kept it from becoming current.
        activateDocument(open);
        return *open;
    }
    // Throws before anything is listed, so a failed opening leaves the manager unchanged.
    auto document = std::make_unique<YkApDocument>(ReadDrawing(file), FromPath(file.filename()));
    document->m_fileName = FullPath(file);
    document->m_readOnly = IsWriteProtected(file);
    document->zoomToExtents();
    return adopt(std::move(document));
}

void YkApDocManager::saveDocument(YkApDocument& document, const std::filesystem::path& file)
{
    const auto target = FullPath(file);
    // Saving over the document's own file is allowed; replacing the file of another open drawing
    // is not.
    if (const YkApDocument* other = documentOfFile(file); other && other != &document)
        throw FileError(u"save", file, "it is open as another drawing");
    if (IsWriteProtected(target))
        throw FileError(u"save", file, "the file is read-only");
    if (const auto error = ReplaceFile(target, DrawingFile::serialize(*document.database())))
        throw FileError(u"save", file, error.message());

    // Reached only after the file was written. Until then the document keeps its old name and
    // counts as unsaved.
    DrawingFile::markSaved(*document.database());
    document.m_title = FromPath(target.filename());
    document.m_fileName = target;
    document.m_readOnly = false;
    TheScreen().RefreshFrame();
    ykedEditor()->notify(&YkEditorReactor::saveComplete, document.database(), FromPath(target));
}

void YkApDocManager::closeDocument(YkApDocument& document)
{
    // The long transaction is ended and the reactors are told while the document is still listed
    // and whole. It must be one of this manager's documents, since its place is used below without
    // a test.
    ykapLongTransactionManagerPtr()->abort(document);
    notify(&YkApDocManagerReactor::documentToBeDestroyed, &document);

    const auto place = std::ranges::find(m_documents, &document, &std::unique_ptr<YkApDocument>::get);
    const auto position = static_cast<size_t>(place - m_documents.begin());
    if (m_current == &document)
        m_current = nullptr;
    // Keeps the document alive until the end of the function, after its successor has been
    // activated.
    const auto closed = std::move(*place);
    m_documents.erase(place);
    // The next document moves up into the freed place; after the last one, the one before it is
    // taken. Of A, B, C, closing B activates C, and closing C activates B.
    if (!m_current && !m_documents.empty())
        activateDocument(m_documents[std::min(position, m_documents.size() - 1)].get());
    TheScreen().RefreshFrame();
}

YkApDocument* YkApDocManager::documentOfFile(const std::filesystem::path& file) const
{
    const auto found = std::ranges::find(m_documents, FullPath(file), &YkApDocument::fileName);
    // An empty path names no file; without this test it could match a document that has not been
    // saved yet.
    return found == m_documents.end() || file.empty() ? nullptr : found->get();
}

YkApDocument& YkApDocManager::adopt(std::unique_ptr<YkApDocument> document)
{
    // The reference outlasts any growth of the vector, because only the pointers to the documents
    // move.
    YkApDocument& adopted = *m_documents.emplace_back(std::move(document));
    notify(&YkApDocManagerReactor::documentCreated, &adopted);
    // May be refused while a prompt waits; the document is then open but not current.
    activateDocument(&adopted);
    return adopted;
}

YkApDocManager* ykDocManagerPtr()
{
    return &TheHost().documents;
}
