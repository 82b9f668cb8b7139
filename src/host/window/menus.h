// The host's menus on the screen.
#pragma once

#include "platform/base/text.h"

#include <QPoint>

#include <functional>

class QMenuBar;
class QWidget;

using RunLine = std::function<void(const CString& commandLine)>;

// Makes the bar show what ykedMenuBar holds.
void FillMenuBar(QMenuBar& bar, const RunLine& run);

// Shows the drawing's context menu, with the modules' entries when objects are selected, and runs what is chosen.
void ShowDrawingMenu(QWidget& owner, QPoint screenPoint, const RunLine& run);
