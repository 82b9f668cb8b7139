// Link templates say which columns identify a row; label templates say what a label shows and how it looks.
// Both are paths: the table at levels 1 to 4, and their own name at level 5.
#pragma once

#include "engine/records/path.h"
#include "host/drawing/entity.h"
#include "platform/sqldata/row.h"

class CQelLKey;

// The name and type of one column.
class CQelColDsc : public QelClass<CQelColDsc, kQelColDsc> {
public:
    explicit CQelColDsc(DBCOLUMNINFO info) : m_info(std::move(info)) {}
    explicit CQelColDsc(const CQorColumn& column) : m_info(column.ColumnInfo()) {}

    const CString& getName() const { return m_info.name; }
    // Without regard to case.
    EQelCmp compareName(CStringView name) const;
    // Equal for the same name and type.
    EQelCmp compare(const CQelObj& other) const override;

    // Whether its values can identify a row or stand in a label: not bits, long data, or of no type.
    bool canBeKey() const;

    const DBCOLUMNINFO& info() const { return m_info; }
    // As it is declared in SQL, such as "VARCHAR(20)".
    CString typeName() const;
    // A column of this name and type, holding NULL.
    CQorColumn toQorColDsc() const { return CQorColumn(m_info); }

private:
    DBCOLUMNINFO m_info;
};

// Columns in order.
using CQelLDsc = std::vector<CQelColDsc>;

// The column of exactly this name, else one that differs in letter case, else null.
const CQelColDsc* QelFindColumn(const CQelLDsc& columns, CStringView name);
// Whether `column`, which is an element of `columns`, is the one that QelFindColumn gives for one of the keys.
bool QelIsKeyColumn(const CQelColDsc& column, const CQelLDsc& columns, const CQelLDsc& keys);

// Bit of getStatus: the template is the drawing's own, and so is exported. Every template starts out with it.
inline constexpr std::uint16_t kQelTemplateOwn = 1;

// What `access` is asked.
enum EQelAccess { kQelAccessRead = 1, kQelAccessAll = 29 };

// What the two kinds of template share.
class CQelTemplate : public CQelPath {
public:
    const CString& name() const { return getName(kQelRecordName); }

    std::uint16_t getStatus() const { return m_nTemplateStatus; }
    void setStatus(std::uint16_t status) { m_nTemplateStatus = status; }
    // Any template may be read; only a drawing's own may be listed and changed.
    bool access(EQelAccess wanted = kQelAccessAll) const;

    // Where the template comes from when it is not the drawing's own.
    const CString& getXname() const { return m_strXname; }
    void setXname(CStringView name) { m_strXname = name; }
    YkDbDatabase* getXDatabase() const { return m_pXDatabase; }
    void setXDatabase(YkDbDatabase* drawing) { m_pXDatabase = drawing; }

private:
    std::uint16_t m_nTemplateStatus = kQelTemplateOwn;
    CString m_strXname;
    YkDbDatabase* m_pXDatabase = nullptr;
};

// A link template.
class CQelLTable : public QelClass<CQelLTable, kQelLTable, CQelTemplate> {
public:
    CQelLTable() = default;
    CQelLTable(const CQelPath& path, CQelLDsc keyColumns);

    const CQelLDsc& getColDsc() const { return m_keyColumns; }
    // This engine makes no groups.
    bool isInGroup() const { return false; }
    // Whether a link of the working drawing has this template and that key. See CQelLKey::getEntSel.
    bool set(const CQelLKey& key) const;

    void writeSesBuf(CQelResBuf& items) const override;
    bool readSesBuf(const CQelResBuf& items) override;

private:
    CQelLDsc m_keyColumns;
};

// A named group of link templates, whose names are its texts.
class CQelLDG : public QelClass<CQelLDG, kQelLDG, CQelStringPack> {
public:
    CQelLDG(CStringView name, const CQelStringPack& members);

    const CString& getLDGName() const { return m_strName; }
    const std::vector<CString>& getNamesInGroup() const { return texts(); }

private:
    CString m_strName;
};

// How a label looks.
struct CQelLabelProps {
    CString text; // with a FieldReference for each value shown; '\n' separates lines
    double height = kYkDefaultTextHeight;
    int color = kYkDefaultColor;
    YkGePoint offset{5, 5}; // from an object's start point to its attached label
    bool leader = true;     // whether an attached label points at its object

    // "#(COLUMN)"
    static CString FieldReference(CStringView column);

    void setDefaults() { *this = {}; }
    // A height above 0, a colour of the host's, and finite numbers.
    bool isValid() const;
    // The point of an object that its attached label refers to; nothing when it has no extents.
    static std::optional<YkGePoint> getStartPoint(YkDbObjectId object);

    bool operator==(const CQelLabelProps&) const = default;
};

// A label template.
class CQelLLabelDef : public QelClass<CQelLLabelDef, kQelLLabelDef, CQelTemplate> {
public:
    CQelLLabelDef() = default;
    // Properties without a text get one that shows the columns, one a line.
    CQelLLabelDef(const CQelPath& path, CQelStringPack displayColumns, CQelLabelProps properties = {});

    const CQelStringPack& getDaCols() const { return m_displayColumns; }
    void setDaCols(CQelStringPack columns) { m_displayColumns = std::move(columns); }
    const CQelLabelProps& getProps() const { return m_properties; }
    const CString& getTemplate() const { return m_properties.text; }
    // The text of a label, given the value of each display column.
    CString labelText(const CQelStringPack& values) const;

    CString linkTemplateName() const override { return {}; }
    void writeSesBuf(CQelResBuf& items) const override;
    bool readSesBuf(const CQelResBuf& items) override;

private:
    CQelStringPack m_displayColumns;
    CQelLabelProps m_properties;
};
