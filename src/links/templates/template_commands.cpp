// The commands that let the user pick templates and then do one thing to each.

#include "engine/links/link_system.h"
#include "engine/upi.h"
#include "host/api/documents.h"
#include "links/templates/picker.h"
#include "res/strings/common.h"
#include "res/strings/templates.h"
#include "shell/messages.h"

namespace {

void Warn(int messageId)
{
    JexDlgMessageBox(nullptr, messageId, kDefaultCaption, MB_ICONEXCLAMATION);
}

template <class Operation>
void ForLabelsOfChosenTemplates(int promptId, const Operation& operation)
{
    // The picker runs once, before the first operation, and a cancelled one gives no names, so
    // nothing is done. A template for which the filter returns no selection is passed over.
    for (const CString& name : SelectSeveral(CYkDlgSelect::LabelTemplates(), promptId)) {
        if (const auto labels = qelUpiLSelFilterByLabelTemplate(name, ykDocManagerPtr()->curDocument()))
            operation(*labels);
    }
}

} // namespace

void DeleteLinkTemplate()
{
    for (const CString& name : SelectSeveral(CYkDlgSelect::LinkTemplates(), IDS_PICK_LINK_TEMPLATES_TO_DELETE)) {
        const auto linkTemplate = CQelObj::getL().getTable(name);
        // A name that no longer leads to a template is skipped silently; only a failed erase
        // warns, and the loop then goes on with the remaining names.
        if (linkTemplate && !qelUpiLpnErase(*linkTemplate))
            Warn(IDS_CANNOT_DELETE_LINK_TEMPLATE);
    }
}

void DeleteLinksOfLinkTemplate()
{
    for (const CString& name : SelectSeveral(CYkDlgSelect::LinkTemplates(), IDS_PICK_LINKS_TO_DELETE)) {
        // Only links in the current drawing are deleted, and the template itself is kept.
        if (const auto links = qelUpiLSelFilterByLinkTemplate(name, ykDocManagerPtr()->curDocument()))
            qelUpiLinksDelete(*links);
    }
}

void DeleteLabelTemplate()
{
    for (const CString& name : SelectSeveral(CYkDlgSelect::LabelTemplates(), IDS_PICK_LABEL_TEMPLATES_TO_DELETE)) {
        if (CQelObj::getL().getLabel(name) && !qelUpiLabelErase(name))
            Warn(IDS_CANNOT_DELETE_LABEL_TEMPLATE);
    }
}

void ReloadLabelsOfTemplate()
{
    QelReloadCount count;
    ForLabelsOfChosenTemplates(IDS_PICK_LABELS_TO_RELOAD,
                               [&](const QelLinks& labels) { qelUpiLabelReload(labels, count); });
}

void ShowLabelsOfTemplate()
{
    ForLabelsOfChosenTemplates(IDS_PICK_LABELS_TO_SHOW, qelUpiLabelShow);
}

void HideLabelsOfTemplate()
{
    ForLabelsOfChosenTemplates(IDS_PICK_LABELS_TO_HIDE, qelUpiLabelHide);
}

void DeleteLabelsOfTemplate()
{
    // Labels are removed by the same engine call as links, here given a selection filtered by
    // label template.
    ForLabelsOfChosenTemplates(IDS_PICK_LABELS_TO_DELETE, qelUpiLinksDelete);
}

std::shared_ptr<const CQelLTable> SelectLinkTemplateForEdit()
{
    auto linkTemplate = SelectLinkTemplate(IDS_PICK_LINK_TEMPLATE_TO_EDIT, PickerAction::Continue);
    // A template that already has links is refused for editing. The user has been told by then, so
    // the caller can treat the null pointer like a cancelled choice and needs no message of its
    // own.
    if (linkTemplate && CQelObj::getL().TemplateHasLnkObjects(*linkTemplate)) {
        Warn(IDS_LINK_TEMPLATE_HAS_LINKS);
        return nullptr;
    }
    return linkTemplate;
}
