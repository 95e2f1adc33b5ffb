// The 3D view's scene, extents and handlers.
#include "gl/view/network_view.h"

#include <algorithm>
#include <cmath>

#include "drawing/annexe_cavite.h"
#include "drawing/donnees_dessin_basique.h"
#include "drawing/poly_gal.h"
#include "foundation/utilitaires.h"
#include "survey/cavite.h"
#include "survey/point_speleo.h"
#include "survey/reseau.h"
#include "survey/visee.h"

namespace gl {

namespace {

// The colours of the lines, as Windows colours (red in the low byte).
constexpr TColor ShotColour = 0x0000FF;
// The two marker values below only mark a point when they appear together; a real point at Z
// −1,000,000 with any other SlH still counts.
constexpr TColor SplayColour = 0x80FFFF;
// The elevation walk marks its outline points so.
constexpr double ElevationMarkZ = -1000000;
constexpr double ElevationMarkSlH = -1;

// Rejects infinities and NaN as well as whatever EstIndefini flags, so a value must pass both
// tests to count.
bool Defined(double v) { return std::isfinite(v) && !foundation::EstIndefini(v); }

bool Defined(const foundation::TPointTopo& p) { return Defined(p.X) && Defined(p.Y) && Defined(p.Z); }

// A station the scene may use: computed, with coordinates.
bool Usable(const survey::TPointSpeleo* p) { return p && !p->CoordonneesIndefinies(); }

// Extents widened point by point; the first point starts them.
class TExtentsBuilder {
 public:
  // zLow and zHigh are a floor and a ceiling, or the same altitude twice, and they may come in
  // either order: the swap lets MinZ take the lower and MaxZ the higher. The first call sets every
  // bound from this point, so no sentinel values are needed.
  void Add(double x, double y, double zLow, double zHigh) {
    if (zHigh < zLow) std::swap(zLow, zHigh);
    if (!started_) {
      e_ = {x, x, y, y, zLow, zHigh};
      started_ = true;
      return;
    }
    e_.MinX = std::min(e_.MinX, x);
    e_.MaxX = std::max(e_.MaxX, x);
    e_.MinY = std::min(e_.MinY, y);
    e_.MaxY = std::max(e_.MaxY, y);
    e_.MinZ = std::min(e_.MinZ, zLow);
    e_.MaxZ = std::max(e_.MaxZ, zHigh);
  }
  bool Started() const { return started_; }
  // Extents of no size in every direction become a 1 m box about their point.
  T3DNetworkExtents Result() const {
    T3DNetworkExtents e = e_;
    // A builder that never started still holds the all-zero defaults, so it yields −0.5 to 0.5 on
    // each axis. For example, one point (10, 20, 5) gives X 9.5..10.5, Y 19.5..20.5 and Z
    // 4.5..5.5. A box that is flat in only one or two directions is returned unchanged.
    if (e.MinX == e.MaxX && e.MinY == e.MaxY && e.MinZ == e.MaxZ) {
      e = {e.MinX - 0.5, e.MaxX + 0.5, e.MinY - 0.5, e.MaxY + 0.5, e.MinZ - 0.5, e.MaxZ + 0.5};
    }
    return e;
  }

 private:
  bool started_ = false;
  T3DNetworkExtents e_;
};

void AddOutlinePoint(TExtentsBuilder& b, const foundation::TPointTopo& p) {
  // Both marker values must match for the point to be skipped. A point with only one of them goes
  // on to the definedness test.
  if (p.Z == ElevationMarkZ && p.SlH == ElevationMarkSlH) return;
  if (!Defined(p.X) || !Defined(p.Y) || !Defined(p.Z) || !Defined(p.SlH)) return;
  // SlH serves as the point's second altitude. Add orders it against Z, so either one may be the
  // floor.
  b.Add(p.X, p.Y, p.Z, p.SlH);
}

// The station itself is always added, since callers check it with Usable first. Its wall points
// join only if all six wall values are defined, so a single missing value drops both sides. Each
// side spans from floor ZB to ceiling ZH.
void AddStation(TExtentsBuilder& b, const survey::TPointSpeleo& p) {
  b.Add(p.X, p.Y, p.Z, p.Z);
  for (double v : {p.XG, p.YG, p.XD, p.YD, p.ZB, p.ZH})
    if (!Defined(v)) return;
  b.Add(p.XG, p.YG, p.ZB, p.ZH);
  b.Add(p.XD, p.YD, p.ZB, p.ZH);
}

float Single(long double v) { return static_cast<float>(v); }

}  // namespace

// Cave index 0 is skipped in both passes, and a cave without a plan annex or drawing adds nothing.
// The fallback pass runs only when no outline point at all was accepted, so one cave with an
// outline hides the stations of every other cave.
T3DNetworkExtents MeasureNetwork(const survey::TReseau& network) {
  TExtentsBuilder b;
  const int caves = network.NombreCavites();
  for (int i = 1; i < caves; ++i) {
    const drawing::TAnnexeDessinCavite* annex = drawing::AnnexeDessin(network.UneCavite(i));
    if (!annex || !annex->LeDessinPlani) continue;
    for (const drawing::tPolyGal* outline : annex->LeDessinPlani->ListePolyGal) {
      for (const foundation::TPointTopo& p : outline->BordGauche) AddOutlinePoint(b, p);
      for (const foundation::TPointTopo& p : outline->BordDroit) AddOutlinePoint(b, p);
    }
  }
  if (!b.Started()) {
    // No outline (caves without entrance): the stations and splay ends.
    for (int i = 1; i < caves; ++i)
      for (const survey::TVisee* v : network.UneCavite(i)->Visees) {
        // A station shared by several shots is added once per shot; the repeats cannot move the
        // extents.
        if (Usable(v->PtOrigCalc)) AddStation(b, *v->PtOrigCalc);
        if (Usable(v->PtCalc)) AddStation(b, *v->PtCalc);
        for (const survey::TViseeHabi* h : v->ViseesHabi) {
          // A splay counts only if its station has coordinates and its end is fully defined. The
          // end adds a single point, with no walls.
          if (!Usable(h->PtStation())) continue;
          const foundation::TPointTopo end = h->vhPtTopo();
          if (Defined(end)) b.Add(end.X, end.Y, end.Z, end.Z);
        }
      }
  }
  return b.Result();
}

// Each difference is taken in long double before rounding to float, so large coordinates lose
// precision only after the offset is removed. For example, extents minimum (100, 200, 50) and
// point (110, 205, 60) give scene (10, 10, −5): Z = 200 − 205, which is negative towards the
// north.
TVector3f ScenePoint(const T3DNetworkExtents& e, double x, double y, double z) {
  return {Single(static_cast<long double>(x) - e.MinX), Single(static_cast<long double>(z) - e.MinZ),
          Single(static_cast<long double>(e.MinY) - y)};
}

// --- Creation -------------------------------------------------------------------------------

T3DNetworkView::T3DNetworkView(survey::TReseau* network)
    : FNetwork(network),
      FMaterialLibrary3D(std::make_unique<T3DMaterialLibrary>(nullptr)),
      FScene(std::make_unique<T3DScene>(nullptr)) {
  FMaterialLibrary3D->SetName("MaterialLibrary3D");
  // The materials are made before any wall exists, because CreeFace3D looks up "Dessous" in this
  // library.
  MakeMaterials();
  FScene->SetName("Scene3D1");
  T3DSceneRootObject& root = FScene->Objects();
  // CreateAsChild attaches each object to the scene root; the view keeps only raw pointers to
  // them.
  FLightSource = T3DBaseSceneObject::CreateAsChild<T3DLightSource>(&root);
  FLightSource->SetName("LightSource");
  FLightSource->SetConstAttenuation(1);
  FLightSource->SetSpotCutOff(180);
  FConteneur = T3DBaseSceneObject::CreateAsChild<T3DDummyCube>(&root);
  FConteneur->SetName("Conteneur");
  FConteneur->SetCubeSize(1);
  // The lines and walls are compiled into one list and replayed each frame,
  // instead of one list per object; each build discards that list.
  FConteneur->SetAmalgamate(true);
  FCubeEnveloppe = T3DBaseSceneObject::CreateAsChild<T3DCube>(&root);
  FCubeEnveloppe->SetName("CubeEnveloppe");
  FCubeEnveloppe->Material().SetPolygonMode(T3DPolygonMode::pmLines);
  const float green[4] = {0.137255f, 0.556863f, 0.137255f, 1};
  FCubeEnveloppe->Material().FrontProperties().Emission().SetColor(green[0], green[1], green[2], green[3]);
  FCubeEnveloppe->Material().BackProperties().Emission().SetColor(green[0], green[1], green[2], green[3]);
  FCubeEnveloppe->SetShowAxes(true);
  FCubeCamera = T3DBaseSceneObject::CreateAsChild<T3DCube>(&root);
  FCubeCamera->SetName("CubeCamera");
  FCubeCamera->Material().SetPolygonMode(T3DPolygonMode::pmLines);
  FCamera = T3DBaseSceneObject::CreateAsChild<T3DCamera>(&root);
  FCamera->SetName("Camera");
  FCamera->SetDepthOfView(1000000);
  FCamera->SetFocalLength(50);
  // The camera aims at the target cube, which the right-button drag moves. The left-button drag
  // briefly retargets the camera to the envelope instead.
  FCamera->SetTargetObject(FCubeCamera);

  // Kept so that the reset button can restore the zoom after wheel turns.
  OrigFocale = FCamera->FocalLength();
  init = true;
  VoirFaces = true;
  CouleurVisees = std::make_unique<T3DColor>(nullptr);
  CouleurVisees->SetAsWinColor(ShotColour);
  CouleurRadiantes = std::make_unique<T3DColor>(nullptr);
  CouleurRadiantes->SetAsWinColor(SplayColour);

  // Cave 0 is left out everywhere, so fewer than two caves means nothing to show. In that case the
  // extents become the 1 m box about the origin and the network is not computed.
  if (!FNetwork || FNetwork->NombreCavites() < 2) {
    FExtents = TExtentsBuilder().Result();
    return;
  }
  // The network is computed first, then each cave's plan drawing, and both before MeasureNetwork,
  // which reads those drawings' outlines and the computed stations.
  FNetwork->CalculeReseau();
  for (int i = 1; i < FNetwork->NombreCavites(); ++i) FNetwork->UneCavite(i)->CalculeDessinPlani();
  FExtents = MeasureNetwork(*FNetwork);
}

// Resets the scene explicitly, so the wall polygons that refer to the library's "Dessous" go
// before the library whatever the member order is.
T3DNetworkView::~T3DNetworkView() { FScene.reset(); }

// Every face starts from a default T3DFaceProperties, and only the listed fields change. Arriere
// keeps the defaults on both sides, and Dessous keeps them on its back. In this document only
// "Dessous" is looked up, by CreeFace3D.
void T3DNetworkView::MakeMaterials() {
  struct TFace {
    TVector4f ambient, diffuse, emission, specular;
    int shininess;
  };
  const T3DFaceProperties defaults;
  const TFace plain{defaults.Ambient().Color(), defaults.Diffuse().Color(), defaults.Emission().Color(),
                    defaults.Specular().Color(), defaults.Shininess()};
  auto set = [](T3DFaceProperties& f, const TFace& v) {
    f.Ambient().SetColor(v.ambient);
    f.Diffuse().SetColor(v.diffuse);
    f.Emission().SetColor(v.emission);
    f.Specular().SetColor(v.specular);
    f.SetShininess(v.shininess);
  };
  struct TMaterialValues {
    const char* name;
    TFace front, back;
  };
  TFace avantFront = plain, avantBack = plain, dessusFront = plain, dessusBack = plain, dessousFront = plain;
  avantBack.ambient = {0.380392f, 0.333333f, 0.262745f, 1};
  avantBack.diffuse = {1, 0, 0, 1};
  avantBack.emission = {0.690196f, 0.458824f, 0.466667f, 1};
  avantFront.ambient = {1, 0, 0, 1};
  avantFront.diffuse = {1, 0, 0, 1};
  avantFront.emission = {0.443137f, 0.650980f, 0.356863f, 1};
  avantFront.specular = {0.619608f, 0, 0, 1};
  avantFront.shininess = 69;
  dessusBack.emission = {0.309804f, 0.364706f, 0.317647f, 1};
  dessusFront.ambient = {0.349020f, 0.427451f, 0.501961f, 1};
  dessusFront.emission = {0.403922f, 0.2f, 0.223529f, 1};
  dessusFront.shininess = 69;
  dessousFront.ambient = {0.231373f, 0.207843f, 0.117647f, 1};
  dessousFront.diffuse = {0.364706f, 0.403922f, 0.141176f, 1};
  dessousFront.emission = {0.611765f, 0.549020f, 0.262745f, 1};
  dessousFront.specular = {0.047059f, 0.062745f, 0.078431f, 1};
  const TMaterialValues materials[] = {{"Avant", avantFront, avantBack},
                                       {"Dessus", dessusFront, dessusBack},
                                       {"Arriere", plain, plain},
                                       {"Dessous", dessousFront, plain}};
  for (const TMaterialValues& m : materials) {
    T3DLibMaterial* item = FMaterialLibrary3D->Materials().Add();
    item->SetName(m.name);
    set(item->Material().FrontProperties(), m.front);
    set(item->Material().BackProperties(), m.back);
  }
}

// --- The scene ------------------------------------------------------------------------------

std::unique_ptr<T3DLines> T3DNetworkView::CreeLigne3D(const foundation::TPointTopo& first,
                                                      const foundation::TPointTopo& second) const {
  // The nodes are offset by the view's extents, the same ones PlaceBoxAndCamera sizes the box
  // from, so the lines and the box share one origin.
  auto line = std::make_unique<T3DLines>(nullptr);
  line->SetNodesAspect(T3DLineNodesAspect::lnaInvisible);
  for (const foundation::TPointTopo* n : {&first, &second}) {
    const TVector3f v = ScenePoint(n->X, n->Y, n->Z);
    line->AddNode(v.X, v.Y, v.Z);
  }
  return line;
}

std::unique_ptr<T3DPolygon> T3DNetworkView::CreeFace3D() const {
  auto face = std::make_unique<T3DPolygon>(nullptr);
  // The library's "Dessous" linked directly: the same material as the
  // library and the name given one after the other, without their two
  // look-ups and cycle checks (a library material of the view's own
  // library links to nothing).
  T3DMaterial& material = face->Material();
  if (T3DAbstractLibMaterial* dessous = FMaterialLibrary3D->MaterialsCollection().GetMaterial("Dessous")) {
    material.QuickAssignMaterial(FMaterialLibrary3D.get(), dessous);
  } else {
    // This is the fallback when "Dessous" is not found: the material is linked by library and name
    // instead.
    material.SetMaterialLibrary(FMaterialLibrary3D.get());
    material.SetLibMaterialName("Dessous");
  }
  return face;
}

void T3DNetworkView::AddLines(const survey::TPointSpeleo& o, const survey::TPointSpeleo& p) {
  std::unique_ptr<T3DLines> shot = CreeLigne3D(o.PtTopo(), p.PtTopo());
  shot->SetLineWidth(3);
  shot->SetLineColor(*CouleurVisees);
  shot->SetLinePattern(0xFFFF);
  FConteneur->AddChild(shot.release());
}

void T3DNetworkView::AddWalls(const survey::TPointSpeleo& o, const survey::TPointSpeleo& p) {
  // Left (L) and right (R) wall points at the floor (B) and the ceiling (H).
  auto at = [this](const survey::TPointSpeleo& s, bool left, bool ceiling) {
    // left picks the XG/YG pair, otherwise XD/YD; ceiling picks ZH, otherwise ZB. Each station has
    // one floor and one ceiling shared by both sides.
    return ScenePoint(left ? s.XG : s.XD, left ? s.YG : s.YD, ceiling ? s.ZH : s.ZB);
  };
  struct TCorner {
    bool end, left, ceiling;
  };
  constexpr bool O = false, P = true, L = true, R = false, B = false, H = true;
  // Each row is one quad walked around its border. For example, the left wall goes o floor, p
  // floor, p ceiling, o ceiling. The four quads form a tube from station o to station p with no
  // end caps.
  static constexpr TCorner faces[4][4] = {
      {{O, L, B}, {P, L, B}, {P, L, H}, {O, L, H}},  // left wall
      {{O, L, H}, {P, L, H}, {P, R, H}, {O, R, H}},  // ceiling
      {{O, R, H}, {P, R, H}, {P, R, B}, {O, R, B}},  // right wall
      {{O, R, B}, {P, R, B}, {P, L, B}, {O, L, B}},  // floor
  };
  for (const auto& corners : faces) {
    std::unique_ptr<T3DPolygon> face = CreeFace3D();
    for (const TCorner& c : corners) {
      const TVector3f v = at(c.end ? p : o, c.left, c.ceiling);
      face->AddNode(v.X, v.Y, v.Z);
    }
    FConteneur->AddChild(face.release());
  }
}

void T3DNetworkView::ConstruitScene3D() {
  FScene->BeginUpdate();
  // Emptied first so that each rebuild, after the faces toggle or a reset, replaces the previous
  // shapes instead of adding to them.
  FConteneur->DeleteChildren();
  if (FNetwork && FNetwork->NombreCavites() > 1) {
    for (int i = 1; i < FNetwork->NombreCavites(); ++i) {
      const survey::TCavite* cave = FNetwork->UneCavite(i);
      for (int k = 0; k < cave->Visees.Count(); ++k) {
        const survey::TVisee* v = cave->LaVisee(k);
        // Both stations must be computed and have coordinates; a shot failing either test adds no
        // wall, line or splay.
        if (!Usable(v->PtOrigCalc) || !Usable(v->PtCalc)) continue;
        // While walls are shown, only the four wall quads are added; shot lines and splay lines
        // are left out entirely.
        if (VoirFaces) {
          AddWalls(*v->PtOrigCalc, *v->PtCalc);
          continue;
        }
        AddLines(*v->PtOrigCalc, *v->PtCalc);
        for (const survey::TViseeHabi* h : v->ViseesHabi) {
          const survey::TPointSpeleo* station = h->PtStation();
          const foundation::TPointTopo end = h->vhPtTopo();
          // Each splay runs from its own station, not from the shot's stations.
          if (!Usable(station) || !Defined(end)) continue;
          std::unique_ptr<T3DLines> splay = CreeLigne3D(station->PtTopo(), end);
          splay->SetLineWidth(1);
          splay->SetLineColor(*CouleurRadiantes);
          splay->SetLinePattern(0xCCCC);
          FConteneur->AddChild(splay.release());
        }
      }
    }
  }
  // New children leave the container's list behind: it is compiled again
  // at the next frame.
  FConteneur->StructureChanged();
  // Placement happens only on the first build and after a reset. A faces toggle keeps the camera
  // and target cube where the user moved them.
  if (init) PlaceBoxAndCamera();
  init = false;
  FScene->EndUpdate();
}

// Both cubes take the extents' size and sit at their centre, which in scene coordinates is (dX/2,
// dZ/2, −dY/2). The camera and light share one spot outside the box. For example, dX 100, dY 60
// and dZ 30 place the cubes at (50, 15, −30) and the camera at (200, 20, −102).
void T3DNetworkView::PlaceBoxAndCamera() {
  const long double dX = static_cast<long double>(FExtents.MaxX) - FExtents.MinX;
  const long double dY = static_cast<long double>(FExtents.MaxY) - FExtents.MinY;
  const long double dZ = static_cast<long double>(FExtents.MaxZ) - FExtents.MinZ;
  for (T3DCube* cube : {FCubeEnveloppe, FCubeCamera}) {
    cube->SetCubeDepth(Single(dY));
    cube->SetCubeHeight(Single(dZ));
    cube->SetCubeWidth(Single(dX));
    cube->Position().SetX(Single(dX / 2));
    cube->Position().SetZ(Single(-dY / 2));
    cube->Position().SetY(Single(dZ / 2));
  }
  for (T3DBaseSceneObject* node : {static_cast<T3DBaseSceneObject*>(FCamera),
                                    static_cast<T3DBaseSceneObject*>(FLightSource)}) {
    node->Position().SetX(Single(dX * 2));
    node->Position().SetZ(Single(-dY * 1.7L));
    node->Position().SetY(Single(dZ / 1.5L));
  }
}

// --- The handlers ---------------------------------------------------------------------------

void T3DNetworkView::FormMouseWheelDown() { FCamera->SetFocalLength(FCamera->FocalLength() * 0.9f); }

// One turn down followed by one turn up leaves 0.9 × 1.1 = 0.99 of the focal length, not the
// starting value.
void T3DNetworkView::FormMouseWheelUp() { FCamera->SetFocalLength(FCamera->FocalLength() * 1.1f); }

// For example, delta 300 runs Up twice and keeps 60. A following −200 brings the rest to −140,
// runs Down once and keeps −20. This way the small turns of a fine-grained wheel add up until a
// full notch is reached.
void T3DNetworkView::MouseWheel(int delta) {
  FWheelRest += delta;
  for (; FWheelRest >= WheelNotch; FWheelRest -= WheelNotch) FormMouseWheelUp();
  for (; FWheelRest <= -WheelNotch; FWheelRest += WheelNotch) FormMouseWheelDown();
}

// Only the press position is kept, whatever buttons are held; it is the start of the differences
// used by the next move.
void T3DNetworkView::Viewer3DMouseDown(T3DShiftState, int32_t x, int32_t y) {
  mx = x;
  mz = y;
}

void T3DNetworkView::Viewer3DMouseMove(T3DShiftState shift, int32_t x, int32_t y) {
  using enum T3DShiftStateItem;
  // shift must equal exactly one item. Left with Shift, or left with the right button also held,
  // does nothing except update the stored position.
  if (shift == T3DShiftState{ssLeft}) {
    // Retargeting to the envelope makes the orbit turn about the box's centre. The target is then
    // put back so that the camera aims at the cube again.
    FCamera->SetTargetObject(FCubeEnveloppe);
    FCamera->MoveAroundTarget(static_cast<float>(mz - y), static_cast<float>(mx - x));
    FCamera->SetTargetObject(FCubeCamera);
  } else if (shift == T3DShiftState{ssRight}) {
    T3DCoordinates3& at = FCubeCamera->Position();
    // The right drag moves the target cube along scene X with horizontal movement and along scene
    // Z with vertical movement; the camera, aimed at the cube, turns to follow it.
    at.SetX(at.X() + static_cast<float>(mx - x));
    at.SetZ(at.Z() - static_cast<float>(mz - y));
  }
  mx = x;
  mz = y;
}

// Resets the zoom, then rebuilds with init set. That places the cubes, camera and light again,
// which undoes every orbit and right drag.
void T3DNetworkView::ReInitBtnClick() {
  init = true;
  FCamera->SetFocalLength(static_cast<float>(OrigFocale));
  ConstruitScene3D();
}

void T3DNetworkView::CubeBtnClick() { FCubeEnveloppe->SetVisible(!FCubeEnveloppe->GetVisible()); }

void T3DNetworkView::BtnAxesClick() { FCubeEnveloppe->SetShowAxes(!FCubeEnveloppe->ShowAxes()); }

// A rebuild is needed because walls and lines are separate children of the container, and only
// ConstruitScene3D makes them.
void T3DNetworkView::VoirFacesBtnClick() {
  VoirFaces = !VoirFaces;
  ConstruitScene3D();
}

}  // namespace gl
