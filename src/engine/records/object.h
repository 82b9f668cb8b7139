// The root of the engine's classes, and its diagnostics.
#pragma once

#include "platform/base/text.h"

#include <memory>
#include <type_traits>

class CQelDbSys;
class CQelDSys;
class CQelLSys;

// Modules number their own classes too, so any value may occur.
enum EQelClassId : std::int32_t {
    kQelNoClass = 0,
    kQelColDsc = 2,
    kQelPath = 3,
    kQelPack = 4,
    kQelStringPack = 5,
    kQelCRef = 8,
    kQelCSys = 9,
    kQelCEnv = 11,
    kQelCCat = 12,
    kQelCSchema = 13,
    kQelCTable = 14,
    kQelCSynchEntry = 15,
    kQelCSynch = 16,
    kQelLPack = 21,
    kQelLKey = 22,
    kQelLTable = 23,
    kQelLLabelDef = 25,
    kQelLDG = 26,
    kQelLLinkSel = 27,
    kQelLLink = 28,
    kQelLSContainer = 29,
    kQelLMemory = 30,
    kQelLSys = 31,
    kQelDbSys = 33,
    kQelDbSession = 34,
    kQelDbStm = 35,
    kQelDbCsr = 36,
    kQelDbRow = 37,
    kQelDEntity = 52,
    kQelDEntSel = 56,
    kQelDTable = 65,
    kQelDLPNTable = 66,
    kQelDMLPNTable = 67,
    kQelDLDEFTable = 68,
    kQelDLDGTable = 69,
    kQelDLabelTable = 70,
    kQelDATableTable = 71,
    kQelDQueryTable = 72,
    kQelQuery = 115,
    kQelATable = 119,
};

enum EQelCmp { kQelDifferent = -2, kQelEqual = 0 };

// The sets of the engine's message catalogue.
enum EQelMessageSet { kQelGeneralMessages = 2100, kQelLinkMessages = 2600 };

// Records are values: make them on the stack, and copy or assign them freely.
class CQelObj {
public:
    virtual ~CQelObj() = default;

    virtual EQelClassId isA() const { return kQelNoClass; }
    // True for the class's own id and those of its bases.
    virtual bool isKindOf(EQelClassId /*id*/) const { return false; }
    // A copy of the same class; null where the class cannot be copied. See also QelClone.
    virtual std::unique_ptr<CQelObj> clone() const { return nullptr; }
    // Unless a class says otherwise, an object equals only itself.
    virtual EQelCmp compare(const CQelObj& other) const { return &other == this ? kQelEqual : kQelDifferent; }
    friend bool operator==(const CQelObj& a, const CQelObj& b) { return a.compare(b) == kQelEqual; }

    // The engine's three systems: data sources, the drawing, and templates with their links.
    static CQelDbSys& getDb();
    static CQelDSys& getDwg();
    static CQelLSys& getL();

    // A text of the message catalogue, some of them formats; see resources/strings/engine.txt.
    static CString qelRMsg(EQelMessageSet set, int number);

protected:
    CQelObj() = default;
    CQelObj(const CQelObj&) = default;
    CQelObj& operator=(const CQelObj&) = default;
};

// Gives a class its id, and its clone() when it can be copied.
template <class Derived, EQelClassId Id, class Base = CQelObj>
class QelClass : public Base {
public:
    using Base::Base;

    EQelClassId isA() const override { return Id; }
    bool isKindOf(EQelClassId id) const override { return id == Id || Base::isKindOf(id); }
    std::unique_ptr<CQelObj> clone() const override
    {
        if constexpr (std::is_copy_constructible_v<Derived>)
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        else
            return nullptr;
    }
};

// clone(), typed as the original is known. The copy of a link template held as a path is a link template.
template <class T>
std::unique_ptr<T> QelClone(const T& original)
{
    return std::unique_ptr<T>(static_cast<T*>(original.clone().release()));
}

// Records as a drawing holds them. They never change: an edit puts a new record in the old one's place. So an element
// is safe to keep, but does not follow later edits.
template <class Record>
using CQelList = std::vector<std::shared_ptr<const Record>>;

// The reasons for an object's latest failure, as texts for the user, the cause first.
class CQelErr : public CQelObj {
public:
    int errQty() const { return static_cast<int>(m_diagnostics.size()); }
    const CString& getDiagPar(int index) const { return m_diagnostics.at(static_cast<size_t>(index)); }
    const std::vector<CString>& getRes() const { return m_diagnostics; }

    void errPush(CString text) { m_diagnostics.push_back(std::move(text)); }
    void errClear() { m_diagnostics.clear(); }

private:
    std::vector<CString> m_diagnostics;
};
