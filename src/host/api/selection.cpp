/*
 * Gets objects from the current document's pick-first set or from an answer at the console. Every
 * prompt goes through one helper, which turns the answer into ids and a status. Picking a single
 * object always collects the block references around it, and the simpler form then reduces that to
 * the outermost.
 */
#include "host/api/selection.h"

#include "host/core/host_state.h"
#include "host/core/notation.h"

namespace {

YkAnswer<YkDbObjectIdArray> AskForObjects(Prompt::Kind kind, CStringView prompt)
{
    const YkApDocument* document = ykDocManagerPtr()->curDocument();
    const auto answer = document ? TheHost().console.Ask({kind, CString(prompt)}) : std::nullopt;
    if (!answer)
        return {YkPromptStatus::Cancelled};
    if (Trim(*answer).empty())
        return {YkPromptStatus::Empty};
    auto objects = ParseIds(*answer, *document->database());
    // An answer that yields no ids ends the prompt with a message. It is not asked again here, so
    // repeating is up to the caller.
    if (!objects || objects->empty()) {
        TheHost().console.PrintLine(u"No such object.");
        return {YkPromptStatus::NothingPicked};
    }
    return {YkPromptStatus::Answered, std::move(*objects)};
}

} // namespace

std::optional<YkDbObjectIdArray> ykedSSGet(YkSelectionMode mode)
{
    if (auto selected = ykedSSGetFirst(); !selected.empty())
        return selected;
    if (mode == YkSelectionMode::PickfirstOnly)
        return std::nullopt;
    auto answer = AskForObjects(Prompt::Kind::Objects, u"Select objects:");
    // The status is dropped, so the caller cannot tell a cancelled prompt from an empty answer.
    return answer ? std::optional(std::move(answer.value)) : std::nullopt;
}

YkDbObjectIdArray ykedSSGetFirst()
{
    const YkApDocument* document = ykDocManagerPtr()->curDocument();
    return document ? document->pickfirst() : YkDbObjectIdArray();
}

void ykedSSSetFirst(std::span<const YkDbObjectId> objects)
{
    if (YkApDocument* document = ykDocManagerPtr()->curDocument())
        document->setPickfirst(objects);
}

void ykedHighlight(std::span<const YkDbObjectId> objects, bool highlighted)
{
    // One id at a time, because the objects may belong to different drawings. Those whose drawing
    // has no open document are skipped.
    for (const YkDbObjectId& id : objects) {
        if (YkApDocument* document = ykDocManagerPtr()->document(id.database()))
            document->setHighlighted({&id, 1}, highlighted);
    }
}

YkAnswer<YkDbObjectId> ykedEntSel(std::u16string_view prompt)
{
    const auto [status, pick] = ykedNEntSelP(prompt);
    // The last container is the outermost. For a line in reference B inside reference A the
    // containers are B, A, and the result is A. Without containers it is the object itself.
    return {status, pick.containers.empty() ? pick.object : pick.containers.back()};
}

YkAnswer<YkNestedPick> ykedNEntSelP(std::u16string_view prompt)
{
    const auto answer = AskForObjects(Prompt::Kind::Object, prompt);
    if (!answer)
        return {answer.status};
    // Only the first id counts if the answer names several. There is one, since AskForObjects does
    // not report an empty list as answered.
    YkNestedPick pick{answer.value.front()};
    const YkDbDatabase& drawing = *pick.object.database();
    // Climbs from owner to owner until there is none, which gives the order from innermost to
    // outermost.
    for (YkDbObjectId owner = drawing.ownerOf(pick.object); !owner.isNull(); owner = drawing.ownerOf(owner))
        pick.containers.push_back(owner);
    return {YkPromptStatus::Answered, std::move(pick)};
}
