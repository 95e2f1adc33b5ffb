#pragma once
// The program's 3D view of the network without the toolkit: what its window
// holds (the scene with its light, the container of lines and walls, the
// envelope box, the camera's target cube and the camera; the material
// library), the extents of the network, the scene built from the computed
// network, and the window's mouse and button handlers as plain operations.
// The window (gl/view/windows) places a viewer on the scene and turns the
// toolkit's events into these calls; every change reaches the viewer through
// the scene's change notices.
//
// Scene coordinates: a network point (X east, Y north, Z altitude) becomes
// (X − minimum X, Z − minimum Z, minimum Y − Y), each difference taken in
// extended precision and rounded to single precision: the scene's Y axis is
// the altitude, its Z axis points south, its origin is the south-west bottom
// corner of the extents.
#include <cstdint>
#include <memory>

#include "foundation/flags.h"
#include "foundation/point_topo.h"
#include "gl/core/color.h"
#include "gl/core/vector_types.h"
#include "gl/materials/material_library.h"
#include "gl/scene/camera.h"
#include "gl/scene/cube.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/light_source.h"
#include "gl/scene/lines.h"
#include "gl/scene/polygon.h"
#include "gl/scene/scene.h"

namespace survey {
class TReseau;
class TPointSpeleo;
}

namespace gl {

// The viewer's stored values, which the window gives its viewer: its place
// and size on the window, and the field of view a focal length of 50 gives
// over its height.
inline constexpr int ViewerLeft = 40;
inline constexpr int ViewerTop = 16;
inline constexpr int ViewerWidth = 1081;
inline constexpr int ViewerHeight = 593;
inline constexpr float ViewerFieldOfView = 160.8560791015625f;

// The extents of the network in its own coordinates (metres).
struct T3DNetworkExtents {
  double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
  bool operator==(const T3DNetworkExtents&) const = default;
};

// The extents of the computed network's caves (the surface left out):
// the plan outlines' points, left walls then right walls, each with its
// ceiling and floor; the points that mark an elevation (Z −1,000,000, SlH −1)
// or carry undefined values are skipped.  Without any outline point: the
// wall points, floors, ceilings and stations of the computed shots and the
// ends of their splay shots, stations without coordinates left out.  Extents
// of no size in all three directions (one point, or none: the origin) become
// a 1 m box about that point.
T3DNetworkExtents MeasureNetwork(const survey::TReseau& network);

// The scene point of a network point.
TVector3f ScenePoint(const T3DNetworkExtents& extents, double x, double y, double z);

// The mouse buttons held and the modifier keys, as a mouse event gives them.
enum class T3DShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle };
using T3DShiftState = foundation::Flags<T3DShiftStateItem, uint8_t>;

class T3DNetworkView {
 public:
  // The wheel distance of one notch.
  static constexpr int WheelNotch = 120;

  // The window's creation: the components with their stored values, the
  // fields (the container drawn as one list: the same picture as its
  // children one by one, faster to replay), then (with at least two caves) the network computed with every
  // cave's plan drawing, and the extents.  network: the open network
  // (nullptr: none; the scene stays empty).
  explicit T3DNetworkView(survey::TReseau* network);
  // The scene before the library its walls refer to.
  ~T3DNetworkView();
  T3DNetworkView(const T3DNetworkView&) = delete;
  T3DNetworkView& operator=(const T3DNetworkView&) = delete;

  // --- The components ---------------------------------------------------------------------

  T3DScene& Scene3D1() const { return *FScene; }
  T3DLightSource& LightSource() const { return *FLightSource; }
  T3DDummyCube& Conteneur() const { return *FConteneur; }
  T3DCube& CubeEnveloppe() const { return *FCubeEnveloppe; }
  T3DCube& CubeCamera() const { return *FCubeCamera; }
  T3DCamera& Camera() const { return *FCamera; }
  T3DMaterialLibrary& MaterialLibrary3D() const { return *FMaterialLibrary3D; }
  // The axes button is enabled exactly while the envelope is shown.
  bool BtnAxesEnabled() const { return FCubeEnveloppe->GetVisible(); }
  const T3DNetworkExtents& Extents() const { return FExtents; }
  survey::TReseau* Network() const { return FNetwork; }

  // --- The fields ---------------------------------------------------------------------------

  int32_t mx = 0;  // last mouse X in the viewer, pixels
  int32_t mz = 0;  // last mouse Y in the viewer, pixels
  // The next scene build places the box, the target cube, the camera and
  // the light.
  bool init = true;
  double OrigFocale = 0;  // the camera's focal length at creation
  std::unique_ptr<T3DColor> CouleurVisees;     // shot lines: red
  std::unique_ptr<T3DColor> CouleurRadiantes;  // splay-shot lines: (255, 255, 128)
  bool VoirFaces = true;                       // walls (True) or lines

  // --- The handlers -------------------------------------------------------------------------

  // The window shown, or a hidden check box clicked.
  void FormShow() { ConstruitScene3D(); }
  // Focal length × 0.9 (towards the user) or × 1.1 (away).
  void FormMouseWheelDown();
  void FormMouseWheelUp();
  // A wheel turn of delta (positive away from the user): one notch acts for
  // every whole WheelNotch gathered, the rest waits for the next turn.
  void MouseWheel(int delta);
  void Viewer3DMouseDown(T3DShiftState shift, int32_t x, int32_t y);
  // Exactly the left button: the camera orbits the box's centre (one degree
  // per pixel); exactly the right button: the target cube moves one metre per
  // pixel in the scene's horizontal plane; the last position is kept in
  // every case.
  void Viewer3DMouseMove(T3DShiftState shift, int32_t x, int32_t y);
  void ReInitBtnClick();
  void CubeBtnClick();
  void BtnAxesClick();
  void VoirFacesBtnClick();

  // --- The scene ----------------------------------------------------------------------------

  // Empties the container and fills it with the lines or the walls of every
  // cave but the surface (the container's single list of them is discarded); with init set, places the box, the target cube, the
  // camera and the light from the extents, then clears init.  A shot without
  // both computed stations, or with a station left without coordinates, and
  // a splay shot without station or end, add nothing.
  void ConstruitScene3D();
  // A line without owner and without node markers from the scene point of
  // first to that of second.
  std::unique_ptr<T3DLines> CreeLigne3D(const foundation::TPointTopo& first,
                                        const foundation::TPointTopo& second) const;
  // A polygon without owner and without nodes, of the library material
  // "Dessous".
  std::unique_ptr<T3DPolygon> CreeFace3D() const;
  TVector3f ScenePoint(double x, double y, double z) const { return gl::ScenePoint(FExtents, x, y, z); }

 private:
  void MakeMaterials();
  void AddLines(const survey::TPointSpeleo& o, const survey::TPointSpeleo& p);
  void AddWalls(const survey::TPointSpeleo& o, const survey::TPointSpeleo& p);
  void PlaceBoxAndCamera();

  survey::TReseau* FNetwork;
  T3DNetworkExtents FExtents;
  int FWheelRest = 0;
  std::unique_ptr<T3DMaterialLibrary> FMaterialLibrary3D;
  std::unique_ptr<T3DScene> FScene;
  T3DLightSource* FLightSource = nullptr;
  T3DDummyCube* FConteneur = nullptr;
  T3DCube* FCubeEnveloppe = nullptr;
  T3DCube* FCubeCamera = nullptr;
  T3DCamera* FCamera = nullptr;
};

}  // namespace gl
