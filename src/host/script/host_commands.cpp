/*
 * Carries out the host's own commands. FindHostCommand() looks a name up in kCommands, and the
 * caller runs the entry with an Arguments reader. A command takes its input from that line or,
 * when a person gave the bare name, from prompts and dialogs, where an empty optional means
 * cancelled and ends the command quietly. Failures leave as a CommandError. The commands keep no
 * state here; they work on the host and its current drawing.
 */
#include "host/script/host_commands.h"

#include "host/api/application.h"
#include "host/api/selection.h"
#include "host/core/host_state.h"
#include "host/core/notation.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/registry.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

bool IsByHand()
{
    return !TheHost().console.IsScripted();
}

// A person gave the bare command, and is to be asked for the rest.
bool ShouldAsk(const Arguments& arguments)
{
    return arguments.AtEnd() && IsByHand();
}

void Say(CStringView text)
{
    TheHost().console.PrintLine(text);
}

YkApDocument& CurrentDocument()
{
    YkApDocument* document = ykDocManagerPtr()->curDocument();
    if (!document)
        throw CommandError{u"No drawing is open."};
    return *document;
}

YkDbDatabase& CurrentDrawing()
{
    return *CurrentDocument().database();
}

// --- Drawings

// False when the person cancels.
bool SaveInPlace(YkApDocument& document)
{
    // Three states from here on: no value when the person cancelled, an empty path when the
    // drawing has no file, otherwise the path to write.
    std::optional file = document.fileName();
    if (IsByHand() && (file->empty() || document.isReadOnly()))
        file = TheScreen().AskFileToSave(document);
    if (file && file->empty())
        throw CommandError{u"The drawing has no file yet. Give one: save PATH"};
    if (file)
        ykDocManagerPtr()->saveDocument(document, *file);
    return file.has_value();
}

// False when the person wants to go on working.
bool OfferToSave(YkApDocument& document)
{
    // A script is not asked, so its close and quit drop unsaved changes.
    if (!IsByHand() || !document.database()->isModified())
        return true;
    const auto choice = TheScreen().AskSaveChanges(document);
    // Choosing to save counts as consent only if the saving is not cancelled in its turn.
    return choice == Screen::SaveChoice::Save ? SaveInPlace(document) : choice == Screen::SaveChoice::Discard;
}

void New(Arguments& arguments)
{
    arguments.ExpectEnd();
    ykDocManagerPtr()->newDocument();
}

void Open(Arguments& arguments)
{
    // A path from the line always fills the optional; only the dialog can leave it empty. A bare
    // open in a script reaches Rest(), which refuses it.
    if (const auto file = ShouldAsk(arguments) ? TheScreen().AskFileToOpen() : ToPath(arguments.Rest()))
        ykDocManagerPtr()->openDocument(*file);
}

void Save(Arguments& arguments)
{
    if (arguments.AtEnd())
        SaveInPlace(CurrentDocument());
    else
        ykDocManagerPtr()->saveDocument(CurrentDocument(), ToPath(arguments.Rest()));
}

void SaveAs(Arguments& arguments)
{
    YkApDocument& document = CurrentDocument();
    if (const auto file = ShouldAsk(arguments) ? TheScreen().AskFileToSave(document) : ToPath(arguments.Rest()))
        ykDocManagerPtr()->saveDocument(document, *file);
}

void Close(Arguments& arguments)
{
    arguments.ExpectEnd();
    if (OfferToSave(CurrentDocument()))
        ykDocManagerPtr()->closeDocument(CurrentDocument());
}

void Switch(Arguments& arguments)
{
    const auto documents = ykDocManagerPtr()->documents();
    const auto number = ParseInteger(arguments.Rest());
    if (!number)
        arguments.Refuse();
    // Drawings count from 1 for the user: with 3 open, 1 to 3 pass, and 3 becomes index 2.
    if (*number < 1 || *number > std::ssize(documents))
        throw CommandError{Format(u"There is no drawing %d; %d are open.", *number, documents.size())};
    ykDocManagerPtr()->activateDocument(documents[*number - 1]);
}

void Quit(Arguments& arguments)
{
    arguments.ExpectEnd();
    // Stops at the first drawing for which the person cancels. Those saved before it stay saved,
    // and all of them stay open.
    if (std::ranges::all_of(ykDocManagerPtr()->documents(), [](YkApDocument* each) { return OfferToSave(*each); })) {
        // ScriptRunner::Run() looks at this after each command and then leaves the rest of the
        // script unread.
        TheHost().quitRequested = true;
        TheScreen().Quit();
    }
}

// Drops from the pick-first set what the change removes, so that it does not come back with an undo.
template <class Change>
void KeepingSelectionTidy(const Change& change)
{
    // Only the counts are compared, which is enough as long as a change can take objects out of
    // the set but not swap them for others.
    const size_t selected = ykedSSGetFirst().size();
    change();
    if (const auto left = ykedSSGetFirst(); left.size() != selected)
        ykedSSSetFirst(left);
}

void Undo(Arguments& arguments)
{
    arguments.ExpectEnd();
    KeepingSelectionTidy([] {
        if (!CurrentDrawing().undoController().undo())
            Say(u"Nothing to undo.");
    });
}

// --- Objects

std::optional<YkGePoint> ReadPoint(Arguments& arguments, bool ask, CStringView prompt)
{
    // Braces evaluate from left to right, so X is read before Y; between the parentheses of a call
    // that order would not be certain.
    return ask ? ykedGetPoint(prompt) : YkGePoint{arguments.Real(), arguments.Real()};
}

template <class Shape>
void AddBetweenTwoPoints(Arguments& arguments)
{
    YkDbDatabase& drawing = CurrentDrawing();
    // Decided once, before anything is read: after the last number AtEnd() is true, and testing
    // again would take a complete line for a bare command.
    const bool ask = ShouldAsk(arguments);
    const auto first = ReadPoint(arguments, ask, u"First point:");
    const auto second = first ? ReadPoint(arguments, ask, u"Second point:") : std::nullopt;
    // Comes before the change, so that a line with a number too many leaves the drawing as it was.
    arguments.ExpectEnd();
    if (second)
        drawing.add({Shape{*first, *second}});
}

void Circle(Arguments& arguments)
{
    YkDbDatabase& drawing = CurrentDrawing();
    const bool ask = ShouldAsk(arguments);
    const auto center = ReadPoint(arguments, ask, u"Centre:");
    // On a given line the radius is still to be read, and the centre is used here merely to get
    // past the test below. By hand, a centre at 0,0 and a point at 3,4 give a radius of 5.
    const auto rim = center && ask ? ykedGetPoint(u"Point on the circle:") : center;
    if (!rim)
        return;
    const double radius = ask ? std::hypot(rim->x - center->x, rim->y - center->y) : arguments.Real();
    arguments.ExpectEnd();
    if (radius <= 0)
        throw CommandError{u"The radius must be greater than 0."};
    drawing.add({YkDbCircle{*center, radius}});
}

void Text(Arguments& arguments)
{
    YkDbDatabase& drawing = CurrentDrawing();
    const bool ask = ShouldAsk(arguments);
    const auto position = ReadPoint(arguments, ask, u"Start of the text:");
    if (!position)
        return;
    // Rest() keeps the blanks between words, so text 1 2 Hello world needs no quotes. An empty
    // text adds nothing.
    const auto words = ask ? ykedGetString(u"Text:", YkTextInput::WholeLine) : arguments.Rest();
    if (words && !words->empty())
        drawing.add({YkDbText{*position, *words}});
}

YkDbObjectIdArray NamedObjects(CStringView ids)
{
    auto objects = ParseIds(ids, CurrentDrawing());
    if (!objects)
        throw CommandError{Format(u"\"%s\" does not name objects of this drawing. Write them like 1-3,7.", ids)};
    return std::move(*objects);
}

// Empty when the person cancels.
YkDbObjectIdArray ObjectsToChange(Arguments& arguments)
{
    const YkDbDatabase& drawing = CurrentDrawing();
    // A cancelled selection becomes an empty list, which leaves the callers with nothing to do.
    auto objects = ShouldAsk(arguments) ? ykedSSGet().value_or(YkDbObjectIdArray()) : NamedObjects(arguments.Rest());
    // All are checked before the list is handed over, so one locked object stops the command
    // before it changes the first.
    for (const YkDbObjectId id : objects) {
        if (drawing.isOnLockedLayer(id))
            throw CommandError{Format(u"Object %d is on a locked layer. Nothing was changed.", id.number())};
    }
    return objects;
}

void Block(Arguments& arguments)
{
    const auto members = ObjectsToChange(arguments);
    if (!members.empty() && CurrentDrawing().makeBlock(members).isNull())
        throw CommandError{u"An object is in a block already, or the blocks would lie too deep."};
}

void Erase(Arguments& arguments)
{
    KeepingSelectionTidy([&] {
        for (const YkDbObjectId id : ObjectsToChange(arguments))
            CurrentDrawing().erase(id);
    });
}

void Layer(Arguments& arguments)
{
    YkDbDatabase& drawing = CurrentDrawing();
    const bool ask = ShouldAsk(arguments);
    const auto name = ask ? ykedGetString(u"Layer name:", YkTextInput::WholeLine) : arguments.Word();
    if (!name)
        return;
    if (!ykdbSNValid(*name))
        throw CommandError{Format(u"\"%s\" cannot be the name of a layer.", *name)};

    const YkDbLayer* existing = drawing.layer(*name);
    const bool wasLocked = existing && existing->locked;
    const auto lock = ask ? ykedGetString(Format(u"locked or unlocked <%s>:", wasLocked ? u"locked" : u"unlocked"))
                      : arguments.AtEnd() ? CString()
                                          : arguments.Rest();
    if (!lock)
        return;
    // Giving no word keeps the lock as it is and leaves a new layer unlocked: layer Walls on a
    // locked Walls keeps it locked.
    const bool locked = lock->empty() ? wasLocked : EqualsNoCase(*lock, u"locked");
    // Only the two words are accepted; without this test a misspelt "locked" would unlock the
    // layer.
    if (!lock->empty() && !locked && !EqualsNoCase(*lock, u"unlocked"))
        arguments.Refuse();
    drawing.setClayer({*name, locked});
}

void Select(Arguments& arguments)
{
    YkApDocument& document = CurrentDocument();
    const CString ids = arguments.Rest();
    // "none" is settled here and anything else goes through NamedObjects(), which throws on a
    // wrong list before the old selection is replaced.
    document.setPickfirst(EqualsNoCase(ids, u"none") ? YkDbObjectIdArray() : NamedObjects(ids));
}

void List(Arguments& arguments)
{
    const YkDbDatabase& drawing = CurrentDrawing();
    const bool onlySelected = !arguments.AtEnd();
    if (onlySelected && !EqualsNoCase(arguments.Rest(), u"selected"))
        arguments.Refuse();

    CString lines;
    for (const YkDbObjectId id : onlySelected ? ykedSSGetFirst() : drawing.objects()) {
        const YkDbEntity& entity = *drawing.entity(id);
        lines += Format(u"object %d %s", id.number(), entity.kindName());
        // Line breaks become blanks, to keep one line for each object.
        if (const auto* text = entity.as<YkDbText>())
            lines += u" " + ReplaceAll(text->text, u"\n", u" ");
        lines += u'\n';
    }
    Say(lines);
}

void Zoom(Arguments& arguments)
{
    arguments.ExpectEnd();
    CurrentDocument().zoomToExtents();
}

// --- The host itself

YkResBuf ValueOf(CStringView name)
{
    auto value = ykedGetVar(name);
    if (!value)
        throw CommandError{Format(u"There is no variable \"%s\".", name)};
    return std::move(*value);
}

void Set(Arguments& arguments)
{
    const CString name = arguments.Word();
    const CString text = arguments.Rest();
    YkResBuf value = text;
    // The number is used only where the variable now holds a 16-bit integer and the text fits one:
    // 12 is converted, while 40000 stays text and is left to Set() to judge. ValueOf() is called
    // first, so an unknown name throws its own message whatever the text is.
    if (const auto number = ParseInteger(text);
        std::holds_alternative<std::int16_t>(ValueOf(name)) && number && std::in_range<std::int16_t>(*number))
        value = static_cast<std::int16_t>(*number);
    std::error_code storeError;
    if (TheHost().variables.Set(name, value, &storeError))
        return;
    if (storeError)
        throw CommandError{
            Format(u"Cannot write %s into the profile %s: %s.", name, FromPath(ProfileFolder()), storeError.message())};
    throw CommandError{Format(u"%s cannot be set to \"%s\".", name, text)};
}

void Get(Arguments& arguments)
{
    const CString name = arguments.Rest();
    const YkResBuf value = ValueOf(name);
    const auto* text = std::get_if<CString>(&value);
    const auto* real = std::get_if<double>(&value);
    // Text and real are tried first. After that std::get throws for anything but a 16-bit integer,
    // so a further kind in YkResBuf would need its own case here.
    Say(name + u" = " + (text ? *text : real ? RealText(*real) : ToText(std::get<std::int16_t>(value))));
}

void CleanScreen(Arguments& arguments)
{
    arguments.ExpectEnd();
    ykedSetVar(kYkVarCleanScreen, static_cast<std::int16_t>(ykedGetShortVar(kYkVarCleanScreen) == 0));
}

void Reference(Arguments& arguments)
{
    YkApLongTransactionManager& manager = *ykapLongTransactionManagerPtr();
    const CString action = ToLower(arguments.Rest());
    if (action == u"begin") {
        if (!manager.checkOut(CurrentDocument()))
            throw CommandError{u"A reference is being edited already."};
    } else if (action == u"end" || action == u"abort") {
        if (!(action == u"end" ? manager.checkIn(CurrentDocument()) : manager.abort(CurrentDocument())))
            throw CommandError{u"No reference is being edited."};
    } else {
        arguments.Refuse();
    }
}

void Call(Arguments& arguments)
{
    const CString name = arguments.Word();
    const auto function = ykrxDynamicLinker()->findMenuFunction(name);
    if (!function)
        throw CommandError{Format(u"No module has a menu function \"%s\".", name)};
    // The text lives only until the call returns, so the function must copy what it wants to keep.
    // Without text it gets null, not an empty string.
    function(arguments.AtEnd() ? nullptr : arguments.Rest().c_str());
}

void ReloadMenus(Arguments& arguments)
{
    arguments.ExpectEnd();
    ykedMenuGroups().reload();
}

void Help(Arguments& arguments)
{
    ykedHelp(arguments.AtEnd() ? CString() : arguments.Rest());
}

// The parameters are shown to the user but not checked against the function, so the two must be
// changed together. The table is searched from the top, and the first match wins.
constexpr auto kCommands = std::to_array<HostCommand>({
    {u"new", u"", New},
    {u"open", u"PATH", Open},
    {u"save", u"[PATH]", Save},
    {u"save-as", u"PATH", SaveAs},
    {u"close", u"", Close},
    {u"switch", u"N", Switch},
    {u"quit", u"", Quit},
    {u"undo", u"", Undo},
    {u"line", u"X1 Y1 X2 Y2", AddBetweenTwoPoints<YkDbLine>},
    {u"circle", u"X Y R", Circle},
    {u"rect", u"X1 Y1 X2 Y2", AddBetweenTwoPoints<YkDbRectangle>},
    {u"text", u"X Y WORDS", Text},
    {u"block", u"IDS", Block},
    {u"erase", u"IDS", Erase},
    {u"layer", u"NAME [locked|unlocked]", Layer},
    {u"select", u"IDS|all|none", Select},
    {u"list", u"[selected]", List},
    {u"zoom", u"", Zoom},
    {u"set", u"NAME VALUE", Set},
    {u"get", u"NAME", Get},
    {u"clean-screen", u"", CleanScreen},
    {u"reference", u"begin|end|abort", Reference},
    {u"call", u"FUNCTION [TEXT]", Call},
    {u"reload-menus", u"", ReloadMenus},
    {u"help", u"[TOPIC]", Help},
});

} // namespace

const HostCommand* FindHostCommand(CStringView name)
{
    // The answer points into kCommands, so it stays valid for the whole run.
    const auto* found =
        std::ranges::find_if(kCommands, [&](const HostCommand& command) { return EqualsNoCase(command.name, name); });
    return found == kCommands.end() ? nullptr : found;
}
