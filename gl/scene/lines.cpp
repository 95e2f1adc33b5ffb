#include "gl/scene/lines.h"

#include "gl/core/contexte_gl_core.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/state_cache.h"

namespace gl {

void WireCubeBuildList(T3DRenderContextInfo& rci, bool stipple, const TVector4f& color, float size) {
  T3DStateCache& states = *rci.GLStates;
  states.Disable(T3DState::stLighting);
  states.Enable(T3DState::stLineSmooth);
  if (stipple) {
    states.Enable(T3DState::stLineStipple);
    states.Enable(T3DState::stBlend);
    states.SetBlendFunc(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOneMinusSrcAlpha);
    states.SetLineStippleFactor(1);
    states.SetLineStipplePattern(0xCCCC);
  }
  states.SetLineWidth(1);
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  g.Color4fv(&color.X);
  const float h = size * 0.5f;
  // Nine edges in one strip, then the three left.
  g.Begin(GL_LINE_STRIP);
  g.Vertex3f(h, -h, -h);
  g.Vertex3f(h, h, -h);
  g.Vertex3f(h, h, h);
  g.Vertex3f(h, -h, h);
  g.Vertex3f(h, -h, -h);
  g.Vertex3f(-h, -h, -h);
  g.Vertex3f(-h, -h, h);
  g.Vertex3f(-h, h, h);
  g.Vertex3f(-h, h, -h);
  g.Vertex3f(h, h, -h);
  g.End();
  g.Begin(GL_LINES);
  g.Vertex3f(h, h, h);
  g.Vertex3f(-h, h, h);
  g.Vertex3f(-h, -h, -h);
  g.Vertex3f(-h, h, -h);
  g.Vertex3f(h, -h, h);
  g.Vertex3f(-h, -h, h);
  g.End();
}

}  // namespace gl
