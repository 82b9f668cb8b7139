/*
 * Starts links and labels for the selected rows. Create checks the host and the selection, and
 * then, inside RunOperation, has the edited row validated before it settles the templates and
 * hands over to a LinkOperation. The menu and command entries instead send the command of the
 * frame's current link button. A template still to be defined is asked for on the way, and giving
 * that up ends the operation.
 */
#include "dataview/linking/rows_linker.h"

#include "dataview/command_ids.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/linking/link_operation.h"
#include "dataview/rows/rows_view.h"
#include "links/entries.h"
#include "platform/base/scope_guard.h"
#include "res/strings/linking.h"
#include "shell/host_helpers.h"
#include "shell/resource_scope.h"

void CJexRowsLinker::OnCreateLinkViaMenu()
{
    m_view.SendCommand(m_view.GetFrame().GetCurrentLinkButton());
}

void CJexRowsLinker::CmdCreateLink()
{
    // Stays set while the command is sent, so that IsHostAvailable accepts a host that is busy
    // with the calling command.
    const ScopedValue commandLine(m_view.Host().m_bCommandLine, true);
    if (m_view.Host().IsActiveDocumentAssociated())
        OnCreateLinkViaMenu();
}

void CJexRowsLinker::Create(Kind kind)
{
    const CTemporaryResourceOverride resources;
    if (!m_view.Host().CanExecuteCommand() || !CanLinkToCurrentSelection(m_view.GetGridViewControl()))
        return;
    m_view.Host().RunOperation([&] {
        // A key that is still being typed names no row yet.
        if (!m_view.Editor().ValidateRow() || !m_view.Host().CanGoOn())
            return;
        if (kind == Kind::Link)
            CreateLink();
        else
            CreateLabel(kind == Kind::AttachedLabel);
    });
}

void CJexRowsLinker::CreateLink()
{
    if (const auto linkTemplate = ChosenTemplate(true))
        LinkOperation(m_view, *linkTemplate).QelMakeLinkToObjects();
}

void CJexRowsLinker::CreateLabel(bool fAttached)
{
    const auto linkTemplate = ChosenTemplate(true);
    // The label template is asked for only once the link template is known, so a user who gives up
    // the first is not led into defining the second.
    const auto labelTemplate = linkTemplate ? ChosenTemplate(false) : std::nullopt;
    if (!labelTemplate || m_view.Host().IsCurrentLayerLocked())
        return;
    LinkOperation operation(m_view, *linkTemplate, labelTemplate);
    if (fAttached)
        operation.QelMakeLabelToObjects();
    else
        operation.QelMakeFSLabel();
}

std::optional<CString> CJexRowsLinker::ChosenTemplate(bool bLinkTemplate)
{
    CJexRowsFrame& frame = m_view.GetFrame();
    const auto choice = bLinkTemplate ? frame.GetCurrentLinkTemplate() : frame.GetCurrentLabelTemplate();
    if (!choice)
        return std::nullopt;
    if (!choice->isNew)
        return choice->name;
    // A host command in its command-line form does not start defining a template; it ends with a
    // message instead.
    if (m_view.Host().m_bCommandLine && !getCMDDIA()) {
        CJexRowsFrame::SetMessageText(bLinkTemplate ? IDS_LINK_TEMPLATE_NEEDED : IDS_LABEL_TEMPLATE_NEEDED);
        return std::nullopt;
    }

    const CQelPath table = m_view.GetDataView().GetPath()->getTablePath();
    YkApDocument* document = m_view.GetDataView().GetKrvnDocument();
    CString name;
    if (!(bLinkTemplate ? StartNewLinkTemplate(table, &name, document) : StartNewLabelTemplate(table, name, document)))
        return std::nullopt;
    // The list may have it already: from the reactor, or because the user turned to editing an existing template.
    frame.AddLinkOrLabelTemplate(bLinkTemplate, name, true);
    // The name must be in the list before it can be selected. Once selected, it is what the next
    // operation finds as the current choice.
    if (bLinkTemplate)
        frame.SelectLinkTemplate(name);
    else
        frame.SelectLabelTemplate(name);
    return name;
}
