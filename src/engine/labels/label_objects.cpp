/*
 * Makes the text and the leader that show a label and fits them to its template. The text must be
 * fitted before the leader, whose end is taken from the text's position and extents in the
 * drawing. QelFitLeader changes the drawing at once, but puts the leader's id only into the
 * caller's link.
 */
#include "engine/labels/label_objects.h"

#include "engine/store/store.h"

namespace {

YkGePoint Beside(YkGePoint start, const CQelLabelProps& properties)
{
    return {start.x + properties.offset.x, start.y + properties.offset.y};
}

// The end of the text's first baseline that is nearer to the tip, so that the leader does not cross the text.
YkGePoint TailAt(const YkDbEntity& label, YkGePoint tip)
{
    const YkGePoint position = label.as<YkDbText>()->position;
    const YkDbExtents extents = label.extents();
    // For a text from x = 10 to 30, a tip at 40 gives 30 and a tip at 5 gives the text's position.
    // A tip right at the centre counts as left.
    return {tip.x > extents.center().x ? extents.max.x : position.x, position.y};
}

} // namespace

YkDbObjectId QelAddLabelText(YkDbDatabase& drawing, const CQelLLabelDef& labelTemplate, const CQelStringPack& values,
                             YkGePoint point, bool attached)
{
    // The caller gets a null id and must take it as "no label made".
    if (drawing.clayer().locked)
        return {};
    const CQelLabelProps& properties = labelTemplate.getProps();
    const YkDbText text{attached ? Beside(point, properties) : point, labelTemplate.labelText(values),
                        properties.height};
    return drawing.add({text, properties.color});
}

void QelFitText(const QelStore& store, const QelLinkRecord& link)
{
    const CQelLabelProps& properties = store.labelTemplates.at(link.labelTemplate)->getProps();
    YkDbEntity label = *store.drawing().entity(link.label);
    YkDbText& text = *label.as<YkDbText>();
    label.color = properties.color;
    text.height = properties.height;
    const auto start = CQelLabelProps::getStartPoint(link.object);
    // A label that is not attached keeps its place and takes only height and colour.
    if (start && link.type() == EQelLinkType::AttachedLabel)
        text.position = Beside(*start, properties);
    store.drawing().modify(link.label, std::move(label));
}

void QelFitLeader(const QelStore& store, QelLinkRecord& link)
{
    const auto tip = CQelLabelProps::getStartPoint(link.object);
    if (!tip || link.type() != EQelLinkType::AttachedLabel ||
        !store.labelTemplates.at(link.labelTemplate)->getProps().leader) {
        link.leader = {};
        return;
    }
    YkDbDatabase& drawing = store.drawing();
    const YkDbEntity& label = *drawing.entity(link.label);
    // Visibility is taken over too, so a hidden label does not get a visible leader.
    YkDbEntity leader{YkDbLeader{*tip, TailAt(label, *tip)}, label.color, label.visible, label.layer};
    // A leader that is there keeps its id, so the link's record stays the same when the leader
    // only moves.
    if (link.leader.isNull())
        link.leader = drawing.add(std::move(leader));
    else
        drawing.modify(link.leader, std::move(leader));
}
