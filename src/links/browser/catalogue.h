// The texts of the engine's message catalogue that the link browsers show.
#pragma once

#include "engine/records/object.h"
#include "platform/base/format.h"

// Maps message names to numbers in two of the engine's message sets. The enum type selects the set
// and the value selects the text in it, so the numbers must agree with the catalogue; 28 occurs in
// both enums and means a different message in each.
enum class GeneralMessage {
    KeyUnreadable = 3,
    CurrentPath = 14,
    ValueRefused = 28,
};

enum class LinkMessage {
    PickObject = 1,
    ObjectNotLinked = 2,
    Position = 3,
    NoLinksOnPath = 8,
    AtFirstLink = 10,
    AtLastLink = 11,
    Template = 13,
    LabelColumns = 14,
    KeyValues = 15,
    ValueNeeded = 17,
    NotConnected = 18,
    TableMissing = 19,
    TableUnreadable = 20,
    NotErased = 28,
    Erased = 29,
    SomeRemain = 30,
    AllErased = 31,
    Locked = 32,
    NothingToRestore = 35,
    KeyHeading = 36,
    LabelHeading = 37,
    KeyNamesNoRow = 38,
};

// The message, filled as a format.
template <class Message, class... Arguments>
CString CatalogueText(Message message, const Arguments&... arguments)
{
    // Any type other than LinkMessage falls to the general set, so an enum for a third set would
    // need its own case here.
    constexpr EQelMessageSet kSet = std::is_same_v<Message, LinkMessage> ? kQelLinkMessages : kQelGeneralMessages;
    return Format(CQelObj::qelRMsg(kSet, static_cast<int>(message)), arguments...);
}
