/*
 * Implements outlined polygons. T3DPolygonBase owns the node list and the smoothing settings; each
 * change raises StructureChanged, and the node list's own notices come back through NotifyChange
 * as structure changes. T3DPolygon chooses the sides to fill and hands the nodes to tessellated
 * rendering, the top with the outline normal and the bottom with its opposite. The registration
 * publishes both classes; the base gets no factory.
 */
#include "gl/scene/polygon.h"
#include "gl/scene/published.h"

namespace gl {

// The list receives this polygon as owner while FNodes is still being initialised.
T3DPolygonBase::T3DPolygonBase(TComponent* owner) : T3DSceneObject(owner), FNodes(MakeNodeList(this)) {}

T3DPolygonBase::T3DPolygonBase(TComponent* owner, std::unique_ptr<T3DNodes> nodes)
    : T3DSceneObject(owner), FNodes(std::move(nodes)) {}

T3DPolygonBase::~T3DPolygonBase() = default;

std::unique_ptr<T3DNodes> T3DPolygonBase::MakeNodeList(T3DPolygonBase* polygon) {
  return std::make_unique<T3DNodes>(polygon);
}

void T3DPolygonBase::SetNodes(const T3DNodes& value) {
  FNodes->Assign(&value);
  StructureChanged();
}

void T3DPolygonBase::SetDivision(int value) {
  // The value is clamped before the comparison: 0 or −3 is stored as 1.
  if (value < 1) value = 1;
  if (value == FDivision) return;
  FDivision = value;
  StructureChanged();
}

void T3DPolygonBase::SetSplineMode(T3DLineSplineMode value) {
  if (value == FSplineMode) return;
  FSplineMode = value;
  StructureChanged();
}

void T3DPolygonBase::AppendNode(const TVector4f& value) {
  // The node's value, then the list's notice, as the node's SetAsVector
  // would send it (the list is known here: no need to look for it).
  T3DNode* node = FNodes->Add();
  float* coords = node->AsAddress();
  coords[0] = value.X;
  coords[1] = value.Y;
  coords[2] = value.Z;
  coords[3] = value.W;
  FNodes->NotifyChange();
  StructureChanged();
}

void T3DPolygonBase::AddNode(const T3DCoordinates3* coords) {
  if (coords) {
    AppendNode(coords->AsVector());
  } else {
    // With no coordinates, the node keeps its default position and only the structure change is
    // raised.
    FNodes->Add();
    StructureChanged();
  }
}

void T3DPolygonBase::AddNode(float x, float y, float z) { AppendNode({x, y, z, 1}); }

void T3DPolygonBase::AddNode(const TVector4f& value) { AppendNode(value); }

// W 0 marks an affine vector.
void T3DPolygonBase::AddNode(const TVector3f& value) { AppendNode({value.X, value.Y, value.Z, 0}); }

void T3DPolygonBase::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const T3DPolygonBase*>(source)) {
    // SetNodes raises the structure change. Division and spline mode are then copied directly,
    // without clamping or their own notices.
    SetNodes(*other->FNodes);
    FDivision = other->FDivision;
    FSplineMode = other->FSplineMode;
  }
  T3DSceneObject::Assign(source);
}

void T3DPolygonBase::NotifyChange(TObject* sender) {
  // The node list notifies while it is being made: FNodes is not set yet.
  if (sender != nullptr && sender == FNodes.get()) StructureChanged();
  T3DSceneObject::NotifyChange(sender);
}

T3DPolygon::T3DPolygon(TComponent* owner) : T3DPolygonBase(owner) {}

void T3DPolygon::SetParts(T3DPolygonParts value) {
  if (value.Bits_() == FParts.Bits_()) return;
  FParts = value;
  StructureChanged();
}

void T3DPolygon::Assign(const TPersistent* source) {
  // The parts are copied before the base copy, so its structure change covers them.
  if (const auto* other = dynamic_cast<const T3DPolygon*>(source)) FParts = other->FParts;
  T3DPolygonBase::Assign(source);
}

void T3DPolygon::BuildList(T3DRenderContextInfo&) {
  const T3DNodes& nodes = Nodes();
  if (nodes.Count() < 2) return;
  TVector3f normal = nodes.Normal();
  // A zero normal means the outline gave none, so nullptr is passed.
  const bool hasNormal = normal.X != 0 || normal.Y != 0 || normal.Z != 0;
  // Straight edges need no subdivision.
  const int divisions = SplineMode() == T3DLineSplineMode::lsmLines ? 1 : Division();
  if (FParts.Contient(T3DPolygonPart::ppTop))
    nodes.RenderTesselatedPolygon(true, hasNormal ? &normal : nullptr, divisions, false);
  if (FParts.Contient(T3DPolygonPart::ppBottom)) {
    // The normal is flipped in place after the top is drawn; +0.0f avoids negative zeros. For
    // example, (0, 0, 1) becomes (0, 0, −1).
    normal = {-normal.X + 0.0f, -normal.Y + 0.0f, -normal.Z + 0.0f};
    nodes.RenderTesselatedPolygon(true, hasNormal ? &normal : nullptr, divisions, true);
  }
}

// --- Streaming ---------------------------------------------------------------------

namespace {

[[maybe_unused]] const bool registered = [] {
  using B = T3DPolygonBase;
  // The base has no factory, so streaming never creates a bare T3DPolygonBase; T3DPolygon names it
  // as its parent class.
  RegisterStreamClass(
      {"T3DPolygonBase",
       "T3DSceneObject",
       nullptr,
       {CollectionProperty<B, T3DNode>("Nodes", &B::Nodes, NodeStreamProperties()),
        IntegerProperty<B>("Division", &B::Division, &B::SetDivision, 10),
        EnumProperty<B>("SplineMode", &B::SplineMode, &B::SetSplineMode, LineSplineModeMembers(),
                        T3DLineSplineMode::lsmLines)}});
  using C = T3DPolygon;
  // T3DPolygon registers only Parts, its default holding both sides as in the constructor.
  RegisterStreamClass({"T3DPolygon",
                       "T3DPolygonBase",
                       [] { return new T3DPolygon(nullptr); },
                       {SetProperty<C>("Parts", &C::Parts, &C::SetParts, {"ppTop", "ppBottom"},
                                       T3DPolygonParts{T3DPolygonPart::ppTop, T3DPolygonPart::ppBottom})}});
  return true;
}();

}  // namespace

}  // namespace gl
