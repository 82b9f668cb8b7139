/*
 * Brings objects of the drawing into view. The extents of all objects that have any are joined
 * into one window, which is then centred or zoomed to, as the settings say. With both automatic
 * panning and zooming off, no object is even opened.
 */
#include "dataview/linking/zoom.h"

#include "host/api/command_line.h"
#include "host/api/view.h"
#include "host/drawing/entity.h"
#include "platform/base/resources.h"
#include "res/strings/linking.h"
#include "shell/settings.h"

namespace {

constexpr double kWholeView = 100; // per cent

std::optional<YkDbExtents> GetEntityExtents(YkDbObjectId object)
{
    const YkDbEntity* entity = ykdbOpenYkDbEntity(object);
    if (entity == nullptr)
        return std::nullopt;
    if (const YkDbExtents extents = entity->extents(); !extents.isEmpty())
        return extents;
    ykutPrintf(FormatString(IDS_OBJECT_HAS_NO_EXTENTS, entity->kindName()) + u'\n');
    return std::nullopt;
}

// A window that is a single point is only centred.
void ZoomToWindow(const YkDbExtents& window)
{
    const double size = std::max(window.width(), window.height());
    // Without automatic zooming the scale stays as it is. A size of 0 gives nothing to scale by.
    if (!dbNexusSettings().isAutoZoom() || size == 0) {
        ykedSetView(window.center());
        return;
    }
    const int percent = dbNexusSettings().zoomFactor();
    // At 50 per cent the share is 0.5, so a window 10 wide asks for a view 20 wide. A factor of 0
    // or less counts as the whole view, which also avoids dividing by zero.
    const double share = percent > 0 ? percent / kWholeView : 1;
    ykedSetView(window.center(), window.width() / share, size / share);
}

} // namespace

void ZoomToSelectionSet(std::span<const YkDbObjectId> objects)
{
    if (!dbNexusSettings().isAutoPan() && !dbNexusSettings().isAutoZoom())
        return;
    YkDbExtents all;
    for (const YkDbObjectId object : objects) {
        if (const auto extents = GetEntityExtents(object))
            all.add(*extents);
    }
    if (!all.isEmpty())
        ZoomToWindow(all);
}
