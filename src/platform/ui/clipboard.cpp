/*
 * Reads and writes the clipboard's text through Qt, so a QGuiApplication must exist before any of
 * it is called.
 */
#include "platform/ui/clipboard.h"

#include "platform/ui/qt/convert.h"

#include <QClipboard>
#include <QGuiApplication>

bool ClipboardHasText()
{
    return !QGuiApplication::clipboard()->text().isEmpty();
}

CString GetClipboardText()
{
    return FromQString(QGuiApplication::clipboard()->text());
}

void SetClipboardText(CStringView text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}
