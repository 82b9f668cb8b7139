/*
 * Turns fonts and input events into our value types, and fonts back into Qt's. A key event yields
 * both a named key and a character, and the two are settled together at the end of FromQKeyEvent.
 */
#include "platform/ui/qt/convert.h"

#include "platform/ui/dialogs/choosers.h"

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>

namespace {

// Shift+Tab reaches us from Qt as Key_Backtab, so it becomes Tab here and is told apart by the
// shift flag. A code that is not in the table gives Other, which FromQKeyEvent may still turn into
// Character.
Key NamedKey(int code)
{
    static constexpr std::pair<int, Key> kKeys[] = {
        {Qt::Key_Backspace, Key::Back}, {Qt::Key_Tab, Key::Tab},       {Qt::Key_Backtab, Key::Tab},
        {Qt::Key_Return, Key::Return},  {Qt::Key_Enter, Key::Return},  {Qt::Key_Escape, Key::Escape},
        {Qt::Key_Space, Key::Space},    {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown},
        {Qt::Key_End, Key::End},        {Qt::Key_Home, Key::Home},     {Qt::Key_Left, Key::Left},
        {Qt::Key_Up, Key::Up},          {Qt::Key_Right, Key::Right},   {Qt::Key_Down, Key::Down},
        {Qt::Key_Insert, Key::Insert},  {Qt::Key_Delete, Key::Delete}, {Qt::Key_F1, Key::F1},
        {Qt::Key_F2, Key::F2},
    };
    for (const auto& [qtKey, key] : kKeys) {
        if (qtKey == code)
            return key;
    }
    return Key::Other;
}

} // namespace

QFont ToQFont(const FontSpec& font)
{
    // An empty face or a size of 0 keeps that of the application's font.
    QFont result = QApplication::font();
    if (!font.face.empty())
        result.setFamily(ToQString(font.face));
    if (font.pointSize > 0)
        result.setPointSize(font.pointSize);
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    result.setStrikeOut(font.strikeOut);
    return result;
}

FontSpec FromQFont(const QFont& font)
{
    // A QFont sized in pixels answers -1 for its point size; QFontInfo then gives the size of the
    // font really used.
    const int pointSize = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    return {FromQString(font.family()), pointSize, font.bold(), font.italic(), font.underline(), font.strikeOut()};
}

KeyEvent FromQKeyEvent(const QKeyEvent& event)
{
    KeyEvent key;
    key.key = NamedKey(event.key());
    key.shift = event.modifiers().testFlag(Qt::ShiftModifier);
    key.ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    key.alt = event.modifiers().testFlag(Qt::AltModifier);
    // With Ctrl held, the event's text is a control character or empty, so the letter comes from
    // the key code: Ctrl+C gives 'C', a capital with or without Shift.
    if ((key.ctrl || key.alt) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        key.character = static_cast<char16_t>(event.key());
    else if (!event.text().isEmpty() && event.text().front().isPrint())
        key.character = event.text().front().unicode();
    // Named keys keep their name even when they carry a character, as Space does.
    if (key.key == Key::Other && key.character != 0)
        key.key = Key::Character;
    return key;
}

MouseEvent FromQMouseEvent(const QMouseEvent& event)
{
    // These are the buttons still held after the event, so the release of the left button reports
    // false.
    return {FromQPoint(event.position().toPoint()), event.modifiers().testFlag(Qt::ShiftModifier),
            event.modifiers().testFlag(Qt::ControlModifier), event.buttons().testFlag(Qt::LeftButton)};
}
