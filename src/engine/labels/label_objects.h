// The texts and leaders that show labels in a drawing.
#pragma once

#include "engine/records/templates.h"

class QelStore;
struct QelLinkRecord;

// See CQelDSys::makeLabel.
YkDbObjectId QelAddLabelText(YkDbDatabase& drawing, const CQelLLabelDef& labelTemplate, const CQelStringPack& values,
                             YkGePoint point, bool attached);

// Gives a label its template's height and colour, and an attached one its place.
void QelFitText(const QelStore& store, const QelLinkRecord& link);

// Gives the link the leader that it should have, drawn from the text as it stands: adds or changes one, or sets
// `leader` to null. The caller stores the link, and then erases a leader that it lost.
void QelFitLeader(const QelStore& store, QelLinkRecord& link);
