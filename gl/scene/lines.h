#pragma once
// Line objects of the scene graph, and the wireframe cube that node markers
// and the dummy cube draw.
#include "gl/core/render_context_info.h"
#include "gl/core/vector_types.h"

namespace gl {

// The twelve edges of the cube of edge size centred on the origin: lighting
// off, smoothed lines of width 1 in color; stipple: pattern $CCCC, factor
// 1, with source-alpha blending.  States go through the record's cache.
void WireCubeBuildList(T3DRenderContextInfo& rci, bool stipple, const TVector4f& color, float size);

}  // namespace gl
