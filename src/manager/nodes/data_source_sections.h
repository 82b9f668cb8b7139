// The branch of the data sources, down to their tables. The palette and the chooser both show it.
#pragma once

#include "manager/nodes/section.h"

// "Data Sources": one child for each data link. One whose file has gone keeps its node.
class CDataSourceSection final : public CSection {
public:
    CString GetDisplayText() const override;
    NodeImage GetImageIndex() const override { return NodeImage::DataSources; }
    void Populate(bool connect) override;
    void OnCommand(int command) override;

    // Lists again what lies below each active data source.
    void RefreshActive();

private:
    int GetMenuResourceId() const override;
};

// What data sources, catalogs and schemas share.
class CContainerSection : public CSection {
public:
    CString GetDisplayText() const override { return NameAt(m_level); }
    void Populate(bool connect) override;
    void OnCommand(int command) override;

protected:
    explicit CContainerSection(EQelDoNameCode level) : m_level(level) {}

    // Replaces the children by the catalogs, schemas or tables: the first of these levels, below the node's own, that
    // the data source has.
    void ListChildren();

    int GetMenuResourceId() const override;
    void UpdateContextMenu(CMenu& popup) const override { UpdateConnectionItems(popup); }

private:
    template <class Node>
    bool AddChildren(const std::optional<std::vector<CQelPath>>& paths);

    EQelDoNameCode m_level;
};

// One data source. Its connection outlives the node.
class CEnvSection final : public CContainerSection {
public:
    CEnvSection() : CContainerSection(kQelEnvName) {}
    ~CEnvSection() override;

    NodeImage GetImageIndex() const override;
    // In the palette, connecting lists nothing by itself: the engine asks for that afterwards.
    void Populate(bool connect) override;
    void OnCommand(int command) override;
    CEnvSection* FindDataSourceNode(const CQelPath& path) override;
    CQelDbSession* GetDbSession() const override { return OpenSession(); }

private:
    CQelDbSession* OpenSession() const;
    void CloseSession();

    int GetMenuResourceId() const override;
    void UpdateContextMenu(CMenu& popup) const override;
};

class CCatSection final : public CContainerSection {
public:
    CCatSection() : CContainerSection(kQelCatName) {}
    NodeImage GetImageIndex() const override { return NodeImage::Catalog; }
};

class CSchemaSection final : public CContainerSection {
public:
    CSchemaSection() : CContainerSection(kQelSchemaName) {}
    NodeImage GetImageIndex() const override { return NodeImage::Schema; }
};
