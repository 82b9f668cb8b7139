/*
 * Gives dialog operations one way to reach the user: the status tile when a dialog is bound, the
 * command line otherwise. BindDialog takes ownership of the dialog and routes its tile actions to
 * the virtual OnTileAction. ShowValue formats its argument and passes it on to ShowMessage, so an
 * override of that sees both.
 */
#include "links/browser/dialog_op.h"

#include "engine/records/templates.h"
#include "host/api/application.h"
#include "host/api/command_line.h"
#include "host/api/dialog_language.h"
#include "links/browser/link_box.h"
#include "platform/base/format.h"

namespace {

// By class id. Only the link box has a topic of its own.
constexpr std::pair<EQelClassId, CStringView> kHelpTopics[] = {
    {kQelDlgLinkBox, u"QELLINKS"},
};

// A record gets its name and the four levels above it, on a line of its own. Other levels get a
// row of three flags, padded into columns.
std::optional<CString> PathReport(const CQelPath& path)
{
    const EQelDoNameCode level = path.pathCode();
    if (level == kQelNoLevel)
        return std::nullopt;
    if (level == kQelRecordName) {
        return Format(u"\n%-35s - %s.%s.%s.%s", path.getName(level), path.getName(kQelEnvName),
                      path.getName(kQelCatName), path.getName(kQelSchemaName), path.getName(kQelTableName));
    }
    const auto has = [&](EQelPathAttr attribute) { return (path.getAttr() & attribute) != 0; };
    const auto yesOrNo = [&](EQelPathAttr attribute) { return has(attribute) ? u"Yes" : u"No"; };
    // The question mark appears only when the path is marked unknown and not as existing; if both
    // are set, the answer is Yes.
    const CStringView exists = !has(kQelAttrExists) && has(kQelAttrUnknown) ? u"?" : yesOrNo(kQelAttrExists);
    return Format(u"%-20s %10s %10s %10s", path.getName(level), yesOrNo(kQelAttrConnected), exists,
                  yesOrNo(kQelAttrCurrent));
}

} // namespace

// Defined here and not in the header, where YdsDialog is only declared: the unique_ptr needs the
// complete type to delete it.
CQelDlgOp::CQelDlgOp() = default;
CQelDlgOp::~CQelDlgOp() = default;

void CQelDlgOp::BindDialog(std::unique_ptr<YdsDialog> dialog)
{
    m_pDialog = std::move(dialog);
    m_pDialog->onAction = [this](const YdsCallbackPacket& packet) { OnTileAction(packet); };
}

void CQelDlgOp::SetTile(CStringView key, CStringView text) const
{
    // Drops one leading line break, which is meant for the command line: "\nDone" shows as "Done".
    yds_set_tile(Dialog(), key, text.substr(text.starts_with(u'\n') ? 1 : 0));
}

CString CQelDlgOp::GetTileText(CStringView key) const
{
    return yds_get_tile(Dialog(), key);
}

// On the command line a line break is put in front unless the text brings one, and an empty text
// prints nothing.
void CQelDlgOp::ShowMessage(CStringView text)
{
    if (m_pDialog)
        SetTile(kStatusTile, text);
    else if (!text.empty())
        ykutPrintf(text.starts_with(u'\n') ? CString(text) : u'\n' + CString(text));
}

// Without a format, the argument "A" is shown as "<A>".
void CQelDlgOp::ShowValue(std::optional<CStringView> format, CStringView argument)
{
    ShowMessage(Format(format.value_or(u"\n<%s>"), argument));
}

bool CQelDlgOp::ShowHelp() const
{
    for (const auto& [classId, topic] : kHelpTopics) {
        // Compares the exact class id, so a derived class with an id of its own needs its own
        // entry in the table.
        if (classId == isA())
            return ykedHelp(topic);
    }
    return false;
}

std::optional<CString> CQelDlgOp::PrintReport(const CQelObj& object)
{
    if (const auto* column = dynamic_cast<const CQelColDsc*>(&object))
        return column->getName().empty() ? std::nullopt : std::optional(column->getName());
    if (const auto* path = dynamic_cast<const CQelPath*>(&object))
        return PathReport(*path);
    return CString();
}
