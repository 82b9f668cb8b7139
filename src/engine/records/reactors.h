// Listeners to the engine's changes; see CQelCSys::addReactor.
#pragma once

#include "engine/records/object.h"

class YkDbDatabase;

// Hears each change to objects of one class once, right after it is made, also when an undo or a rollback makes it.
// The objects are valid for the length of the call.
class CQelObjReactor {
public:
    virtual ~CQelObjReactor() = default;

    virtual void appended(YkDbDatabase* /*drawing*/, const CQelObj& /*object*/) {}
    // `erasing` is false when an erase is undone.
    virtual void erased(YkDbDatabase* /*drawing*/, const CQelObj& /*object*/, bool /*erasing*/) {}
    virtual void modified(YkDbDatabase* /*drawing*/, const CQelObj& /*before*/, const CQelObj& /*after*/) {}

    // The class of the objects that it hears of.
    virtual EQelClassId isA() const = 0;
    bool isKindOf(EQelClassId id) const { return id == isA(); }
};

template <EQelClassId Id>
class QelReactorOf : public CQelObjReactor {
public:
    EQelClassId isA() const final { return Id; }
};

using CQelLinkTemplateReactor = QelReactorOf<kQelLTable>;
using CQelLabelTemplateReactor = QelReactorOf<kQelLLabelDef>;
using CQelGroupReactor = QelReactorOf<kQelLDG>;
using CQelQueryReactor = QelReactorOf<kQelQuery>;
using CQelATableReactor = QelReactorOf<kQelATable>;
using CQelLinkReactor = QelReactorOf<kQelLLink>;
// A session is appended when it connects and erased when it disconnects; the drawing is null.
using CQelConnectionReactor = QelReactorOf<kQelDbSession>;
