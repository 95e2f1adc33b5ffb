#pragma once
// The layout editor's view over layout space in the views' tests.
#include "foundation/contexte_foundation.h"

namespace testviews {

// EchelleVue screen pixels per preview pixel, the screen's upper left corner
// at preview pixel (XDeb, YDeb) (Y up), in plan.
inline void VueMep(double EchelleVue, double XDeb = 0, double YDeb = 5000) {
  foundation::ContexteVue& v = foundation::ContexteFoundation().Vue;
  v.TypeDessinCourant = foundation::TTypeDeDessin::tddPlani;
  v.Xmin = v.Ymin = 0;
  v.EchelleVue = EchelleVue;
  v.XDebVue = XDeb;
  v.YDebVue = YDeb;
}

}  // namespace testviews
