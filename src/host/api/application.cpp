/*
 * Answers questions about the running host: its windows, its help, its working drawing and the
 * names it accepts. It also keeps the list of modules that add pages to tabbed dialogs;
 * ykedExtendTabDialog walks that list while a dialog is built, so a module has to register before
 * then.
 */
#include "host/api/application.h"

#include "host/core/host_state.h"

namespace {

constexpr size_t kLongestName = 255;

// The length of the \U+XXXX or \M+XXXXX that the text starts with, or 0.
size_t EscapeLength(CStringView text)
{
    // Three characters of prefix and four or five hex digits: \U+00E9 gives 7, while \U+00G9 or a
    // text cut short gives 0.
    const size_t length = StartsWithNoCase(text, u"\\U+") ? 7 : StartsWithNoCase(text, u"\\M+") ? 8 : 0;
    const bool complete = length > 0 && text.size() >= length &&
                          text.substr(0, length).find_first_not_of(u"0123456789abcdefABCDEF", 3) == CStringView::npos;
    return complete ? length : 0;
}

} // namespace

CWnd* ykedGetKrvnFrame()
{
    return IsHostRunning() ? &TheScreen().Frame() : nullptr;
}

CWnd* ykedGetKrvnDockCmdLine()
{
    return IsHostRunning() ? &TheScreen().CommandInput() : nullptr;
}

void ykedRestoreStatusBar()
{
    TheScreen().ClearStatusMessage();
}

bool ykedHelp(std::u16string_view topic)
{
    return TheScreen().ShowHelp(topic);
}

bool ykdbSNValid(std::u16string_view name)
{
    constexpr CStringView kForbidden = u"<>/\\\":;?*|,=`";
    if (name.empty() || name.size() > kLongestName || IsSpace(name.front()) || IsSpace(name.back()))
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const bool forbidden = name[i] < u' ' || kForbidden.find(name[i]) != CStringView::npos;
        // An escape can excuse only the backslash that starts it: A\U+00E9 is valid, A\B is not.
        // The loop need not skip the rest of the escape, since none of its characters is
        // forbidden.
        if (forbidden && EscapeLength(name.substr(i)) == 0)
            return false;
    }
    return true;
}

YkDbDatabase* YkDbHostApplicationServices::workingDatabase() const
{
    const YkApDocument* document = ykDocManagerPtr()->curDocument();
    return document ? document->database() : nullptr;
}

const YkDbHostApplicationServices* ykdbHostApplicationServices()
{
    static const YkDbHostApplicationServices services;
    return &services;
}

void ykedRegisterExtendedTab(std::u16string_view module, std::u16string_view dialogName)
{
    auto& tabs = TheHost().extendedTabs;
    // Registering the same pair again moves it to the end instead of doubling it, so the module
    // gets one message per dialog.
    std::erase_if(tabs,
                  [&](const auto& tab) { return EqualsNoCase(tab.module, module) && tab.dialogName == dialogName; });
    tabs.push_back({CString(module), CString(dialogName)});
}

void ykedExtendTabDialog(std::u16string_view dialogName, CZpUiTabExtensionManager* packet)
{
    for (const auto& tab : TheHost().extendedTabs) {
        if (tab.dialogName == dialogName)
            ykrxDynamicLinker()->sendMessage(tab.module, kYkInitTabDialog, packet);
    }
}
