#pragma once
// The texture-coordinate routing of a rendering context: fifteen entry points
// with the signatures of their OpenGL functions (texture coordinates,
// coordinate generation, texture enables, coordinate arrays) that geometry
// code calls instead of OpenGL's.  What they do depends on the mapping mode:
// nothing, OpenGL's own function (unit 0), unit 1 only, units 0 and 1, or a
// list of units.  The routines installed reach the current coordinator
// (ContexteGlCore().vCurrentXGL), the current entry-point table and the
// coordinator's state cache.
#include <cstdint>
#include <vector>

#include "gl/core/classes.h"
#include "gl/core/gl_entry_points.h"

namespace gl {

class T3DStateCache;

enum class TMapTexCoordMode : uint8_t { mtcmUndefined, mtcmNull, mtcmMain, mtcmDual, mtcmSecond, mtcmArbitrary };

class T3DMultitextureCoordinator : public TObject {
 public:
  // The mode undefined, then the null routines; states: the state cache of
  // the same context (units are made active through it).
  explicit T3DMultitextureCoordinator(T3DStateCache* states);

  TMapTexCoordMode MapTexCoordMode() const { return FMapTexCoordMode; }
  // Stores the mode only; nothing is installed.
  void SetMapTexCoordMode(TMapTexCoordMode mode) { FMapTexCoordMode = mode; }
  bool SecondTextureUnitForbidden() const { return FSecondTextureUnitForbidden; }
  T3DStateCache* States() const { return states_; }

  void MapTexCoordToNull();
  // The current table's own functions, copied now.
  void MapTexCoordToMain();
  // Unit 1 (null while the second unit is forbidden).
  void MapTexCoordToSecond();
  // Units 0 and 1 (main while the second unit is forbidden).
  void MapTexCoordToDual();
  // The units given (GL_TEXTURE0 + k), GL_TEXTURE1 left out while forbidden;
  // a new list takes effect at once.
  void MapTexCoordToArbitrary(const std::vector<GLenum>& units);
  // Bit k (0 to 7) for GL_TEXTURE0 + k.
  void MapTexCoordToArbitrary(uint32_t bitWiseUnits);
  void MapTexCoordToArbitraryAdd(uint32_t bitWiseUnits);
  // The units fed, as bits (the mode requested by an open update).
  uint32_t GetBitWiseMapping() const;
  // The unit list of the arbitrary mode.
  const std::vector<GLenum>& ComplexMapping() const { return FComplexMapping; }

  // Nested updates: only the outermost EndUpdate applies the requested mode,
  // and only when it differs.
  void BeginUpdate();
  void EndUpdate();
  // A stack of modes, outside updates.
  void PushState();
  void PopState();
  void ForbidSecondTextureUnit() { FSecondTextureUnitForbidden = true; }
  void AllowSecondTextureUnit() { FSecondTextureUnitForbidden = false; }

  // The routed entry points.
  decltype(T3DGLEntryPoints::TexCoord2f) TexCoord2f = nullptr;
  decltype(T3DGLEntryPoints::TexCoord2fv) TexCoord2fv = nullptr;
  decltype(T3DGLEntryPoints::TexCoord3f) TexCoord3f = nullptr;
  decltype(T3DGLEntryPoints::TexCoord3fv) TexCoord3fv = nullptr;
  decltype(T3DGLEntryPoints::TexCoord4f) TexCoord4f = nullptr;
  decltype(T3DGLEntryPoints::TexCoord4fv) TexCoord4fv = nullptr;
  decltype(T3DGLEntryPoints::TexGenf) TexGenf = nullptr;
  decltype(T3DGLEntryPoints::TexGenfv) TexGenfv = nullptr;
  decltype(T3DGLEntryPoints::TexGeni) TexGeni = nullptr;
  decltype(T3DGLEntryPoints::TexGeniv) TexGeniv = nullptr;
  decltype(T3DGLEntryPoints::TexCoordPointer) TexCoordPointer = nullptr;
  decltype(T3DGLEntryPoints::EnableClientState) EnableClientState = nullptr;
  decltype(T3DGLEntryPoints::DisableClientState) DisableClientState = nullptr;
  decltype(T3DGLEntryPoints::Enable) Enable = nullptr;
  decltype(T3DGLEntryPoints::Disable) Disable = nullptr;

 private:
  // Sets the mode and installs its routines, or records it during an update.
  void Request(TMapTexCoordMode mode);
  void Install(TMapTexCoordMode mode);
  void Apply(TMapTexCoordMode mode);

  TMapTexCoordMode FMapTexCoordMode = TMapTexCoordMode::mtcmUndefined;
  bool FSecondTextureUnitForbidden = false;
  int FUpdCount = 0;
  TMapTexCoordMode FUpdNewMode = TMapTexCoordMode::mtcmUndefined;
  std::vector<TMapTexCoordMode> FStateStack;
  std::vector<GLenum> FComplexMapping;
  T3DStateCache* states_;
};

}  // namespace gl
