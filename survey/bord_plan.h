#pragma once
// A plan wall of a shot for a bearing the caller already holds: the segment
// BordDroitGal or BordGaucheGal gives, without computing the shot's bearing
// (GTVisee) again.  For the outline walks, which look at each shot's bearing
// and both its walls.
#include "foundation/point_topo.h"

namespace survey {

class TVisee;

// The shot's right (droite) or left wall for its bearing gt, which must be
// the shot's GTVisee: the origin's and the end's points carried across the
// bearing by their wall widths.  An empty segment for a shot without both
// ends.
foundation::TSegment BordPlanSelonCap(const TVisee& v, bool droite, double gt);

}  // namespace survey
