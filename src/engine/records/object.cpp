/*
 * Loads catalogue texts by number: message 5 of the general set is string 61105.
 */
#include "engine/records/object.h"

#include "platform/base/resources.h"

CString CQelObj::qelRMsg(EQelMessageSet set, int number)
{
    constexpr int kStringOfSetZero = 59000;
    return LoadString(kStringOfSetZero + set + number);
}
