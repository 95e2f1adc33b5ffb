/*
 * Implements the line objects declared in lines.h: the shared line style, coloured nodes, node
 * markers, the curve drawing of each spline mode, the wire cube, and the stream registration of
 * the three line classes. A style, node or node-colour change ends in StructureChanged, which
 * marks the display list for rebuilding. BuildList then runs ApplyLineStyle, optional XOR logic,
 * one of three drawing routes (NURBS through GLU, Bezier through the GL evaluators, or
 * immediate-mode vertices), and finally the node markers through DrawNodeMarker. Every GL state it
 * changes goes through the render record's state cache, apart from the Bezier evaluator
 * attributes, which are pushed and popped directly.
 */
#include "gl/scene/lines.h"

#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/state_cache.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

// Shared by stippling, smoothing, translucent colours and node markers; calling it twice in one
// frame only repeats the same cached state.
void SourceAlphaBlending(T3DStateCache& states) {
  states.Enable(T3DState::stBlend);
  states.SetBlendFunc(T3DBlendFunction::bfSrcAlpha, T3DBlendFunction::bfOneMinusSrcAlpha);
}

// Exact component equality, with no tolerance, so only a colour copied unchanged from the old node
// colour counts as equal.
bool SameColor(const TVector4f& a, const TVector4f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W; }

}  // namespace

// --- Line style ----------------------------------------------------------------------

T3DLineBase::T3DLineBase(TComponent* owner)
    : T3DImmaterialSceneObject(owner), FLineColor(T3DColor::CreateInitialized(this, {1, 1, 1, 1})) {}

T3DLineBase::~T3DLineBase() = default;

// Copies the components without raising the colour's own notice, so the structure change here is
// the only one.
void T3DLineBase::SetLineColor(const T3DColor& value) {
  FLineColor->SetDirectColor(value.Color());
  StructureChanged();
}

// StoreChanged skips equal values, so setting the current pattern again causes no rebuild.
void T3DLineBase::SetLinePattern(uint16_t value) { StoreChanged(FLinePattern, value); }

void T3DLineBase::SetLineWidth(float value) { StoreChanged(FLineWidth, value); }

void T3DLineBase::SetAntiAliased(bool value) { StoreChanged(FAntiAliased, value); }

// The style setters run before the base copy, and each one raises its own structure change when
// the value differs.
void T3DLineBase::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DLineBase*>(source)) {
    SetLineColor(*other->FLineColor);
    SetLinePattern(other->FLinePattern);
    SetLineWidth(other->FLineWidth);
    SetAntiAliased(other->FAntiAliased);
  }
  T3DImmaterialSceneObject::Assign(source);
}

// The line colour was made with this object as its owner, so its notices arrive here with the
// colour as the sender.
void T3DLineBase::NotifyChange(TObject* sender) {
  if (sender == FLineColor.get()) StructureChanged();
  T3DImmaterialSceneObject::NotifyChange(sender);
}

// Stipple and smoothing both turn blending on, so a translucent colour only needs to enable it
// when neither has done so.
void T3DLineBase::ApplyLineStyle(T3DRenderContextInfo& rci) {
  T3DStateCache& states = *rci.GLStates;
  states.Disable(T3DState::stLighting);
  // Pattern $FFFF draws every pixel, so stippling is switched off rather than programmed with a
  // solid pattern.
  if (FLinePattern == 0xFFFF) {
    states.Disable(T3DState::stLineStipple);
  } else {
    states.Enable(T3DState::stLineStipple);
    SourceAlphaBlending(states);
    states.SetLineStippleFactor(1);
    states.SetLineStipplePattern(FLinePattern);
  }
  // Smoothed lines are blended by their coverage alpha, so blending is enabled here whatever the
  // colour's alpha.
  if (FAntiAliased) {
    states.Enable(T3DState::stLineSmooth);
    SourceAlphaBlending(states);
  } else {
    states.Disable(T3DState::stLineSmooth);
  }
  states.SetLineWidth(FLineWidth);
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  // At an alpha of exactly 1 the three-component call is enough; any other alpha takes the
  // four-component call and blending.
  if (FLineColor->Alpha() == 1.0f) {
    g.Color3fv(FLineColor->AsAddress());
  } else {
    // When smoothing is on, blending is already enabled just above.
    if (!FAntiAliased) SourceAlphaBlending(states);
    g.Color4fv(FLineColor->AsAddress());
  }
}

// --- Nodes with a colour ------------------------------------------------------------------

T3DLinesNode::T3DLinesNode(TCollection* collection) : T3DNode(collection) {
  // A null collection, or one whose owner is not a noded line object, leaves lines null and fails
  // the assertion before it is dereferenced.
  auto* lines = collection ? dynamic_cast<T3DNodedLines*>(collection->GetOwner()) : nullptr;
  Assert(lines != nullptr, "Invalid class typecast: a line node belongs to the nodes of a line object");
  // The callback captures the node list, so a change to this node's colour reaches
  // T3DLinesNodes::NotifyChange and, from there, the owner's structure change.
  auto* nodes = static_cast<T3DLinesNodes*>(collection);
  // Owned by the node, which hears nothing: only the list is told.
  FColor = T3DColor::CreateInitialized(this, lines->NodeColor().Color(), [nodes](TObject*) { nodes->NotifyChange(); });
}

T3DLinesNode::~T3DLinesNode() = default;

void T3DLinesNode::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DLinesNode*>(source)) FColor->SetDirectColor(other->FColor->Color());
  T3DNode::Assign(source);
}

T3DLinesNodes::T3DLinesNodes(TPersistent* owner)
    : T3DNodes(owner, [](TCollection* c) -> TCollectionItem* { return new T3DLinesNode(c); }) {}

// Returns early while the list is inside BeginUpdate/EndUpdate, so a batch of node changes raises
// no structure change from here.
void T3DLinesNodes::NotifyChange() {
  if (UpdateCount() != 0) return;
  if (auto* owner = dynamic_cast<T3DBaseSceneObject*>(GetOwner())) owner->StructureChanged();
}

// --- Noded lines ---------------------------------------------------------------------

T3DNodedLines::T3DNodedLines(TComponent* owner) : T3DLineBase(owner) {
  // The list must exist before the node colour, because that colour is created with the list as
  // its owner.
  FNodes = std::make_unique<T3DLinesNodes>(this);
  // Owned by the node list, which hears nothing: only NodeColorChanged
  // runs.
  FNodeColor = T3DColor::CreateInitialized(FNodes.get(), {0, 0, 1, 1}, [this](TObject*) { NodeColorChanged(); });
}

// The node colour goes first: it belongs to the node list, and its callback captures this object.
T3DNodedLines::~T3DNodedLines() {
  FNodeColor.reset();
  FNodes.reset();
}

// Assign rebuilds the nodes from the copy; the structure change then covers that replacement.
void T3DNodedLines::SetNodes(const T3DNodes& value) {
  FNodes->Assign(&value);
  StructureChanged();
}

void T3DNodedLines::SetNodeColor(const T3DColor& value) {
  FNodeColor->SetColor(value.Color());
  StructureChanged();
}

// For example, 0 or -5 is stored as 1, and 2.5 is kept; a structure change follows even when the
// value is unchanged.
void T3DNodedLines::SetNodeSize(float value) {
  FNodeSize = value <= 0 ? 1.0f : value;
  StructureChanged();
}

// Runs through the node-colour callback: nodes that still carry the previous node colour follow
// the new one, while nodes given their own colour keep it.
void T3DNodedLines::NodeColorChanged() {
  const TVector4f now = FNodeColor->Color();
  if (FNodes) {
    FNodes->BeginUpdate();
    for (int i = 0; i < FNodes->Count(); ++i) {
      T3DColor& c = FNodes->Items(i)->Color();
      // SetDirectColor changes the node's colour without its callback, and the update bracket
      // above suppresses the list's notices during the loop.
      if (SameColor(c.Color(), FOldNodeColor)) c.SetDirectColor(now);
    }
    FNodes->EndUpdate();
  }
  // Remembers the colour so the next change can tell which nodes were still following it.
  FOldNodeColor = now;
}

// Add creates a T3DLinesNode, whose colour starts as the current NodeColor.
void T3DNodedLines::AppendNode(const TVector4f& value) {
  FNodes->Add()->SetAsVector(value);
  StructureChanged();
}

void T3DNodedLines::AddNode(const T3DCoordinates3* coords) {
  if (coords) {
    AppendNode(coords->AsVector());
  } else {
    // With no coordinates the new node keeps the position its constructor gives it.
    FNodes->Add();
    StructureChanged();
  }
}

void T3DNodedLines::AddNode(float x, float y, float z) { AppendNode({x, y, z, 1}); }

void T3DNodedLines::AddNode(const TVector4f& value) { AppendNode(value); }

// For example, (1, 2, 3) is stored as (1, 2, 3, 0), whereas AddNode(1, 2, 3) stores W as 1.
void T3DNodedLines::AddNode(const TVector3f& value) { AppendNode({value.X, value.Y, value.Z, 0}); }

// SetNodes raises a structure change; the aspect and size are copied straight into the fields, and
// the node colour goes through SetColor.
void T3DNodedLines::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DNodedLines*>(source)) {
    SetNodes(*other->FNodes);
    FNodesAspect = other->FNodesAspect;
    FNodeColor->SetColor(other->FNodeColor->Color());
    FNodeSize = other->FNodeSize;
  }
  T3DLineBase::Assign(source);
}

// The origin starts every maximum, so an empty list yields (0, 0, 0, 0); nodes (1, -3, 2, 1) and
// (-2, 1, 0, 1) yield (2, 3, 2, 1).
TVector4f T3DNodedLines::AxisAlignedDimensionsUnscaled() {
  TVector4f d{0, 0, 0, 0};
  for (int i = 0; i < FNodes->Count(); ++i) {
    const TVector4f& p = FNodes->Items(i)->AsVector();
    for (int k = 0; k < 4; ++k) d[k] = std::max(d[k], std::fabs(p[k]));
  }
  return d;
}

// Called once per node by BuildList, inside that object's display list.
void T3DNodedLines::DrawNodeMarker(T3DRenderContextInfo& rci, float x, float y, float z, const TVector4f& color) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  // The push and pop keep each marker's translation from adding up with the next one.
  g.PushMatrix();
  g.Translatef(x, y, z);
  switch (FNodesAspect) {
    case T3DLineNodesAspect::lnaAxes: DrawAxes(rci, 0xCCCC, FNodeSize * 0.5f); break;
    case T3DLineNodesAspect::lnaCube: WireCubeBuildList(rci, false, color, FNodeSize); break;
    default: break;
  }
  g.PopMatrix();
}

// --- Lines ---------------------------------------------------------------------------

T3DLines::T3DLines(TComponent* owner) : T3DNodedLines(owner), FNURBSKnots(std::make_unique<T3DSingleList>()) {}

T3DLines::~T3DLines() = default;

// No equality test is made, unlike the other setters.
void T3DLines::SetOptions(T3DLinesOptions value) {
  FOptions = value;
  StructureChanged();
}

// The NURBS knots, order and tolerance are not copied.
void T3DLines::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DLines*>(source)) {
    SetDivision(other->FDivision);
    SetSplineMode(other->FSplineMode);
    SetOptions(other->FOptions);
  }
  T3DNodedLines::Assign(source);
}

namespace {

// The NURBS renderer, deleted on every way out.
struct TNurbsRenderer {
  // Made when the object is built, so a renderer exists for exactly the scope of the block that
  // declares it.
  GLUnurbs* nurbs = gluNewNurbsRenderer();
  ~TNurbsRenderer() {
    if (nurbs) gluDeleteNurbsRenderer(nurbs);
  }
};

// The Bezier evaluators' attributes pushed, popped on every way out.
struct TEvalBit {
  T3DExtensionsAndEntryPoints* g = nullptr;
  // Only set while the Bezier maps are active; BuildList clears it after its own PopAttrib, so the
  // attributes are popped exactly once.
  ~TEvalBit() {
    if (g) g->PopAttrib();
  }
};

}  // namespace

// Runs while the object's display list is being compiled; every route draws the curve first and
// the markers after it.
void T3DLines::BuildList(T3DRenderContextInfo& rci) {
  const T3DLinesNodes& nodes = Nodes();
  const int n = nodes.Count();
  // Zero or one node draws nothing, not even a marker.
  if (n < 2) return;
  T3DStateCache& states = *rci.GLStates;
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  ApplyLineStyle(rci);
  // Turns depth testing on when the buffer uses it and otherwise leaves it as it is.
  if (rci.BufferDepthTest) states.Enable(T3DState::stDepthTest);
  // XOR drawing turns the colour logic op on, and it is switched off again after the curve.
  if (FOptions.Contient(T3DLinesOption::loColorLogicXor)) {
    states.Enable(T3DState::stColorLogicOp);
    states.SetLogicOpMode(T3DLogicOp::loXOr);
  }
  // Only the cubic-spline and plain-vertex routes look at this option; the Bezier route always
  // evaluates the node colours.
  const bool nodeColors = FOptions.Contient(T3DLinesOption::loUseNodeColorForLines);
  std::vector<float> points, colors;
  TEvalBit evalBit;
  // Both curve kinds need the nodes as flat arrays: XYZ triples for the control points and RGBA
  // quads for the Bezier colour map.
  if (FSplineMode == T3DLineSplineMode::lsmBezierSpline || FSplineMode == T3DLineSplineMode::lsmNURBSCurve) {
    points.reserve(size_t(n) * 3);
    colors.reserve(size_t(n) * 4);
    for (int i = 0; i < n; ++i) {
      const TVector4f& p = nodes[i]->AsVector();
      points.insert(points.end(), {p.X, p.Y, p.Z});
      const TVector4f& c = nodes[i]->Color().Color();
      colors.insert(colors.end(), {c.X, c.Y, c.Z, c.W});
    }
  }
  // The evaluator state is pushed before it is changed, and the guard remembers that a pop is
  // owed.
  if (FSplineMode == T3DLineSplineMode::lsmBezierSpline) {
    g.PushAttrib(GL_EVAL_BIT);
    evalBit.g = &g;
    g.Enable(GL_MAP1_VERTEX_3);
    g.Enable(GL_MAP1_COLOR_4);
    // Every node is a control point: the order equals the node count, with strides of 3 and 4
    // floats over the domain 0 to 1.
    g.Map1f(GL_MAP1_VERTEX_3, 0, 1, 3, n, points.data());
    g.Map1f(GL_MAP1_COLOR_4, 0, 1, 4, n, colors.data());
  }
  // A NURBS curve with a division below 2 takes the other branch, where the default case draws a
  // plain polyline through the nodes.
  if (FSplineMode == T3DLineSplineMode::lsmNURBSCurve && FDivision >= 2) {
    // Without an order or knots nothing is drawn for the curve, though the markers still follow.
    if (FNURBSOrder > 0 && FNURBSKnots->Count() > 0) {
      TNurbsRenderer renderer;
      gluNurbsProperty(renderer.nurbs, GLU_SAMPLING_TOLERANCE, FNURBSTolerance);
      gluNurbsProperty(renderer.nurbs, GLU_DISPLAY_MODE, GLU_FILL);
      gluBeginCurve(renderer.nurbs);
      // Gets the knot count, knots, XYZ stride 3, control points and order; the node colours play
      // no part here.
      gluNurbsCurve(renderer.nurbs, FNURBSKnots->Count(), FNURBSKnots->List(), 3, points.data(), FNURBSOrder,
                    GL_MAP1_VERTEX_3);
      gluEndCurve(renderer.nurbs);
    }
  } else {
    // A NURBS curve with a division below 2, the cubic and Bezier splines, and the plain lines all
    // draw as a line strip.
    switch (FSplineMode) {
      case T3DLineSplineMode::lsmSegments: g.Begin(GL_LINES); break;
      case T3DLineSplineMode::lsmLoop: g.Begin(GL_LINE_LOOP); break;
      default: g.Begin(GL_LINE_STRIP); break;
    }
    // The spline runs through the nodes at parameters 0 to n - 1, with FDivision samples per
    // interval.
    if (FDivision >= 2 && FSplineMode == T3DLineSplineMode::lsmCubicSpline) {
      const std::unique_ptr<TCubicSpline> spline = nodes.CreateNewCubicSpline();
      const float f = 1.0f / float(FDivision);
      // For example, 3 nodes and division 10 give i from 0 to 20, which is 21 vertices.
      for (int i = 0; i <= (n - 1) * FDivision; ++i) {
        float x, y, z;
        spline->SplineXYZ(i * f, x, y, z);
        if (nodeColors) {
          // k is the interval being sampled; with division 10, i = 13 gives k = 1 and u = 0.3,
          // mixing 70 % of node 1 with 30 % of node 2.
          const int k = i / FDivision;
          if (k < n - 1) {
            const TVector4f& a = nodes[k]->Color().Color();
            const TVector4f& b = nodes[k + 1]->Color().Color();
            const float u = float(i % FDivision) * f;
            const float c[4] = {a.X + (b.X - a.X) * u, a.Y + (b.Y - a.Y) * u, a.Z + (b.Z - a.Z) * u,
                                a.W + (b.W - a.W) * u};
            g.Color4fv(c);
          } else {
            // Only the last sample, i = (n - 1) * FDivision, reaches here, and it takes the last
            // node's colour.
            g.Color4fv(nodes[n - 1]->Color().AsAddress());
          }
        }
        g.Vertex3f(x, y, z);
      }
    } else if (FDivision >= 2 && FSplineMode == T3DLineSplineMode::lsmBezierSpline) {
      const float f = 1.0f / float(FDivision);
      // FDivision + 1 evaluations from 0 to 1 inclusive; each one also sets the colour from the
      // colour map.
      for (int i = 0; i <= FDivision; ++i) g.EvalCoord1f(i * f);
    } else {
      // Polyline, segments, loop, and every curve with a division below 2: the nodes as vertices,
      // with their own colours when the option is set.
      for (int i = 0; i < n; ++i) {
        if (nodeColors) g.Color4fv(nodes[i]->Color().AsAddress());
        const TVector4f& p = nodes[i]->AsVector();
        g.Vertex3f(p.X, p.Y, p.Z);
      }
    }
    g.End();
  }
  // Disabled on every route, whether or not the XOR option turned it on.
  states.Disable(T3DState::stColorLogicOp);
  // Clearing the guard first stops its destructor from popping a second time.
  if (evalBit.g) {
    evalBit.g = nullptr;
    g.PopAttrib();
  }
  // Markers are drawn after the curve and its states are restored; the line style and width stay
  // in force for them.
  if (NodesAspect() != T3DLineNodesAspect::lnaInvisible) {
    // Markers are blended unless the render record asks for blending requests to be ignored.
    if (!rci.IgnoreBlendingRequests) SourceAlphaBlending(states);
    for (int i = 0; i < n; ++i) {
      const TVector4f& p = nodes[i]->AsVector();
      DrawNodeMarker(rci, p.X, p.Y, p.Z, nodes[i]->Color().Color());
    }
  }
}


// Also called by DrawNodeMarker for cube markers, after that function has translated to the node.
void WireCubeBuildList(T3DRenderContextInfo& rci, bool stipple, const TVector4f& color, float size) {
  T3DStateCache& states = *rci.GLStates;
  states.Disable(T3DState::stLighting);
  states.Enable(T3DState::stLineSmooth);
  // Without stipple, the stipple and blend states are left as they were on entry.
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
  // Half the edge size: a size of 2 gives corners at ±1.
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
  // The three edges the strip leaves out: the top +Z edge, the -X vertical edge at -Z, and the
  // bottom +Z edge.
  g.Begin(GL_LINES);
  g.Vertex3f(h, h, h);
  g.Vertex3f(-h, h, h);
  g.Vertex3f(-h, -h, -h);
  g.Vertex3f(-h, h, -h);
  g.Vertex3f(h, -h, h);
  g.Vertex3f(-h, -h, h);
  g.End();
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// Runs once during static initialisation, so the three classes are registered before any stream is
// read.
[[maybe_unused]] const bool registered = [] {
  using B = T3DLineBase;
  // T3DLineBase has no factory (nullptr), so only its properties are inherited from the stream;
  // LinePattern travels as an integer and is cut to 16 bits when read.
  RegisterStreamClass({"T3DLineBase",
                       "T3DImmaterialSceneObject",
                       nullptr,
                       {BooleanProperty<B>("AntiAliased", &B::AntiAliased, &B::SetAntiAliased, false),
                        ColorProperty<B>("LineColor", &B::LineColor),
                        IntegerProperty<B>(
                            "LinePattern", &B::LinePattern,
                            [](B& o, int32_t v) { o.SetLinePattern(static_cast<uint16_t>(v)); }, 65535),
                        SingleProperty<B>("LineWidth", &B::LineWidth, &B::SetLineWidth, 1, TStoreRule::srWhenNotDefault)}});
  using N = T3DNodedLines;
  // Starts from the common node properties, then adds the colour as one more property of each
  // node.
  std::vector<TPublishedProperty> nodeProperties = NodeStreamProperties();
  // A node's colour is written when it differs from the line's NodeColor.
  nodeProperties.push_back(BinaryProperty<T3DLinesNode>(
      "Color.Color",
      [](T3DLinesNode& node) {
        // The node's colour and the line's NodeColor are compared byte for byte, so any difference
        // in representation counts as a difference.
        const TVector4f& own = node.Color().DirectColor();
        const TVector4f& lines = static_cast<N*>(node.Collection()->GetOwner())->NodeColor().DirectColor();
        return std::memcmp(&own, &lines, sizeof own) == 0 ? std::string() : Vector4Data(own);
      },
      [](T3DLinesNode& node, std::string_view data) {
        // Starts from zero in all four components before ReadVector4Data fills it.
        TVector4f v{};
        ReadVector4Data(data, v);
        node.Color().SetDirectColor(v);
      },
      16, TStoreRule::srWhenNotDefault));
  // Like T3DLineBase, it names no factory; NodesAspect defaults to axes and NodeSize to 1.
  RegisterStreamClass(
      {"T3DNodedLines",
       "T3DLineBase",
       nullptr,
       {ColorProperty<N>("NodeColor", &N::NodeColor),
        CollectionProperty<N, T3DLinesNode>("Nodes", &N::Nodes, std::move(nodeProperties)),
        EnumProperty<N>("NodesAspect", &N::NodesAspect, &N::SetNodesAspect, {"lnaInvisible", "lnaAxes", "lnaCube"},
                        T3DLineNodesAspect::lnaAxes),
        SingleProperty<N>("NodeSize", &N::NodeSize, &N::SetNodeSize, 1, TStoreRule::srWhenNotDefault)}});
  using L = T3DLines;
  // The only one of the three classes with a factory, made with no owner; its defaults match the
  // constructor's (division 10, lsmLines).
  RegisterStreamClass(
      {"T3DLines",
       "T3DNodedLines",
       [] { return new T3DLines(nullptr); },
       {IntegerProperty<L>("Division", &L::Division, &L::SetDivision, 10),
        EnumProperty<L>("SplineMode", &L::SplineMode, &L::SetSplineMode, LineSplineModeMembers(),
                        T3DLineSplineMode::lsmLines),
        SetProperty<L>("Options", &L::Options, &L::SetOptions, {"loUseNodeColorForLines", "loColorLogicXor"},
                       T3DLinesOptions{}, TStoreRule::srAlways)}});
  // The value only serves to run the lambda during initialisation.
  return true;
}();

}  // namespace

}  // namespace gl
