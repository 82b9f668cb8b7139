#pragma once

#include "engine/links/link.h"

// What the engine knows about an object's links. A block reference counts those of its members too.
class CQelLMemory : public QelClass<CQelLMemory, kQelLMemory> {
public:
    bool isEntLinked(YkDbObjectId object) const { return getLinkCountFromEntity(object) > 0; }
    int getLinkCountFromEntity(YkDbObjectId object, EQelLinkType type = EQelLinkType::Any) const;
    // Whether it is the text or the leader of an attached label. Those carry no links of their own.
    bool isLeaderLinkComponent(YkDbObjectId object) const;
};

// The templates of the working drawing; none while no drawing is open. Names ignore letter case, and lists are in order
// of creation.
class CQelLSys : public QelClass<CQelLSys, kQelLSys, CQelLMemory> {
public:
    // Null when there is none of that name.
    std::shared_ptr<const CQelLTable> getTable(CStringView name) const;
    std::shared_ptr<const CQelLLabelDef> getLabel(CStringView name) const;

    CQelList<CQelLTable> getFullTabList() const;
    CQelList<CQelLLabelDef> getFullLabList() const;
    // The templates of the table at levels 1 to 4 of the path, which may hold "*".
    CQelList<CQelLTable> getTabList(const CQelPath& table) const;
    CQelList<CQelLLabelDef> getLabelList(const CQelPath& table) const;

    // Whether any link uses the link template named at level 5.
    bool TemplateHasLnkObjects(const CQelPath& linkTemplate) const;

    // The same transactions as CQelCSys's.
    bool startTrans();
    bool commitTrans();
    bool rollbackTrans();
};
