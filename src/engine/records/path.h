// Lists of names, and paths to the objects of a data source.
#pragma once

#include "engine/records/object.h"
#include "engine/records/res_buf.h"

class CQelPack : public QelClass<CQelPack, kQelPack> {};

// Texts by position, from 0.
class CQelStringPack : public QelClass<CQelStringPack, kQelStringPack, CQelPack> {
public:
    CQelStringPack() = default;
    CQelStringPack(std::vector<CString> texts) : m_texts(std::move(texts)) {}

    int qty() const { return static_cast<int>(m_texts.size()); }
    // Empty where nothing was put.
    const CString& get(int position) const;
    // Grows as needed.
    void put(int position, CStringView text);
    void append(CStringView text) { m_texts.emplace_back(text); }
    void clean() { m_texts.clear(); }
    const std::vector<CString>& texts() const { return m_texts; }

    // Appends all of the record to the list.
    virtual void writeSesBuf(CQelResBuf& items) const;
    // Takes a whole list as writeSesBuf of the same class made it. False, and no change, for anything else.
    virtual bool readSesBuf(const CQelResBuf& items);

private:
    std::vector<CString> m_texts;
};

// The levels of a path.
enum EQelDoNameCode {
    kQelNoLevel = 0,
    kQelEnvName = 1, // data source
    kQelCatName = 2,
    kQelSchemaName = 3,
    kQelTableName = 4,
    kQelRecordName = 5, // link template, label template or query
};

// At any level of a path: any name.
inline constexpr CStringView kQelAnyName = u"*";

// Bit of CQelPath::GetStatus, in the lists of CQelDbSys: the table is attached to the working drawing.
inline constexpr std::uint32_t kQelStatusAttached = 2;

// Bits of CQelPath::getAttr; CQelCRef::init finds them out.
enum EQelPathAttr {
    kQelAttrCurrent = 2,
    kQelAttrExists = 4,
    kQelAttrConnected = 8,
    kQelAttrUnknown = 16,    // not connected, so nobody knows whether it exists
    kQelAttrUnreadable = 32, // it exists, but cannot be opened
};

// Up to five raw names; any of them may be empty. Comparisons ignore letter case, and "*" matches every name.
// While the data source is connected, levels 2 to 4 compare as they do there: letter case may count, and two paths of
// tables need not agree in a level that the source lacks, or in a catalog that one of them leaves to the connection.
class CQelPath : public QelClass<CQelPath, kQelPath, CQelStringPack> {
public:
    CQelPath() = default;
    explicit CQelPath(CStringView dataSource, CStringView catalog = {}, CStringView schema = {}, CStringView table = {},
                      CStringView name = {});
    // "*" at every level.
    static CQelPath Any();

    // Reads the text form, whose first name belongs to the level `first`. False, and no change, when it is malformed.
    bool init(CStringView text, EQelDoNameCode first = kQelEnvName);
    // The text form down to a level, such as  park...trees  or  "a.b".main.public.trees.TreeLink
    CString getPath(EQelDoNameCode last = kQelRecordName) const;
    // The same for a person to read, without the levels that have no name, such as  park.trees
    CString getShownPath(EQelDoNameCode last = kQelRecordName) const;

    const CString& getName(EQelDoNameCode level) const { return get(level - 1); }
    void setName(EQelDoNameCode level, CStringView name) { put(level - 1, name); }
    // A plain path like this one, with another name at one level.
    CQelPath withName(EQelDoNameCode level, CStringView name) const;
    // A plain path of levels 1 to 4.
    CQelPath getTablePath() const { return withName(kQelRecordName, {}); }
    // The deepest level that has a name.
    EQelDoNameCode pathCode() const;
    // Takes the five names and nothing else, whatever the two classes are.
    void copyFrom(const CQelPath& other);

    EQelCmp comparePath(const CQelPath& other, EQelDoNameCode first, EQelDoNameCode last) const;
    EQelCmp compareName(const CQelPath& other, EQelDoNameCode level) const { return comparePath(other, level, level); }
    bool isSameTable(const CQelPath& other) const;
    // All five levels. Records of different classes differ; a plain path can equal any of them.
    EQelCmp compare(const CQelObj& other) const override;

    // The link template that this path narrows its table's links to; empty or "*" for all of them.
    virtual CString linkTemplateName() const { return getName(kQelRecordName); }

    // Paths of older releases. R13 needs data source, table and link name; R12 has three names, DBMS, database and
    // table, at levels 1 to 3, and needs the first and the last. An empty path has no name at all, and is not valid.
    bool validR13() const;
    bool validR12() const;
    bool emptyR13() const;
    bool emptyR12() const;

    int getAttr() const { return m_nAttr; }
    void setAttr(int attributes) { m_nAttr = attributes; }
    std::uint32_t GetStatus() const { return m_nStatus; }
    void SetStatus(std::uint32_t status) { m_nStatus = status; }

private:
    using CQelStringPack::append;
    using CQelStringPack::put;

    int m_nAttr = 0;
    std::uint32_t m_nStatus = 0;
};
