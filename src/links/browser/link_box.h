#pragma once

#include "links/browser/catalogue.h"
#include "links/browser/key_text.h"
#include "links/browser/link_browser.h"

inline constexpr EQelClassId kQelDlgLinkBox{92};

// One entry of a list of links.
struct LinkComboItem {
    CString templateName;
    QelLinkId linkId = 0;
    int position = 0; // for CQelDlgLinkBox::SelectLink
};

// A window that shows a CQelDlgLinkBox in controls of its own.
class LinkBoxOwner {
public:
    virtual ~LinkBoxOwner() = default;

    virtual void ShowLinks(std::vector<LinkComboItem> links) = 0;
    // The key of the link that has become the current one.
    virtual void ShowKey(std::vector<KeyCell> key) = 0;
    virtual void ShowModelMessage(CStringView text) = 0;
};

// The action codes that the tiles of a link box's dialog carry.
enum class LinkBoxAction {
    First = 28,
    Previous = 29,
    Next = 30,
    Last = 31,
    Erase = 38,
    WriteKey = 49,
    EraseAll = 53,
    EditKey = 54,
    Accept = kQelDlgAccepted,
    UndoErasing = kQelDlgCancelled,
    Help = 77,
    ChooseDataSource = 81, // value 0 is any name, 1 the first of the level's names, and so on
    ChooseCatalog = 82,
    ChooseSchema = 83,
    ChooseTable = 84,
    ChooseTemplate = 85,
    NestingDepth = 87,
    NestingMode = 88,
    ChooseKeyColumn = 89,
    TypeKeyValue = 94,
    ShowKey = 95,
    LabelMode = 147,
};

// The keys of its tiles. A dialog may leave out any of them.
struct LinkBoxTile {
    static constexpr CStringView kNumber = u"ID_TEXT_LNUMB";
    static constexpr CStringView kTotal = u"ID_TEXT_LTOTAL";
    static constexpr CStringView kTablePath = u"ID_TEXT_PATH";
    static constexpr CStringView kTemplateName = u"ID_TEXT_PNAME";
    static constexpr CStringView kKeyList = u"ID_LBOX_KEYCOL";
    static constexpr CStringView kColumnName = u"ID_TEXT_COLUMN";
    static constexpr CStringView kKeyValue = u"ID_EBOX_KVAL";
    static constexpr CStringView kHeading = u"ID_TEXT_COLLABEL";
    // The filter's five levels, from the data source to the link template.
    static constexpr CStringView kLevels[] = {u"ID_POP_SOURCE", u"ID_POP_CATALOG", u"ID_POP_SCHEMA", u"ID_POP_TABLE",
                                              u"ID_POP_PNAME"};
};

// Browses links and edits their keys, for an owner (link_box.cpp) or through a bound dialog (link_box_tiles.cpp).
// Key values are passed as key_text.h writes them.
class CQelDlgLinkBox : public CQelDlgLink {
public:
    // Only Links offers to edit keys, and only Rows starts out filtered.
    enum class Kind { Admin = 90, Rows = 91, Links = 92 };

    // The owner, if any, must outlive the box, and gets its messages.
    explicit CQelDlgLinkBox(LinkBoxOwner* owner = nullptr) : m_pOwner(owner) {}

    EQelClassId isA() const override { return kQelDlgLinkBox; }
    void ShowMessage(CStringView text) override;

    // Each runs the bound dialog, if there is one; the first two answer "accepted" at once when there are no links.
    EQelDlgStatus Run() override;
    EQelDlgStatus RunWithSelection(const CQelLLinkSel& links);
    EQelDlgStatus RunDialog(Kind kind, const CQelPath& rowsFilter = CQelPath::Any());
    int OnTileAction(const YdsCallbackPacket& packet) override;

    void FillLinkCombo() const;
    // Makes that link the current one and shows it. Nothing changes when there is no such link.
    void SelectLink(int index);
    // Shows the current link again if it is of that template, else selects the template's last link. False when the
    // template has none.
    bool ShowKeyValuesOfTemplate(CStringView templateName);
    // Writes into the current link the values that have a text, all or none of them. Reports a failure.
    bool UpdateKeyValues(std::span<const std::optional<CString>> texts);

private:
    bool SetKeyValue(CQelLKey& key, int column, CStringView text);
    // False, after a message, when the table can be read and no row of it has the key.
    bool CheckKeyNamesRow(const CQelLKey& key);

    void PrepareDialog();
    void ShowPosition() const;
    void ShowCurrentLink() const;
    void FillKeyList() const;
    void ShowKeyColumn(int column) const;
    void ShowKeyColumnValue(const KeyCell* cell) const;
    void ShowColumnLabel() const;
    void ShowPathLevels() const;
    void EnableTile(CStringView key, bool enable) const;
    std::vector<KeyCell> ShownKey() const;
    int SelectedKeyColumn() const;

    bool Perform(LinkBoxAction action, const YdsCallbackPacket& packet);
    void Refresh();
    void Step(int distance, LinkMessage atTheEnd);
    void OnErase();
    void OnEraseAll();
    void OnWriteKey();
    void OnKeyValueTyped(CStringView text);
    bool OnNesting(LinkBoxAction action, int value);
    bool BeginKeyEdit();
    void DropKeyEdit();
    bool CheckTableAccess(const CQelPath& linkTemplate);
    void PickPathLevel(EQelDoNameCode level, int choice);
    std::vector<CQelPath> ChoicesAt(EQelDoNameCode level) const;

    LinkBoxOwner* m_pOwner;
    Kind m_kind = Kind::Links;
    std::vector<CQelPath> m_sortedPaths; // the link templates that the filter offers
    std::optional<CQelLKey> m_editedKey; // while the dialog edits the current link's key
    bool m_bLabelMode = false;
};
