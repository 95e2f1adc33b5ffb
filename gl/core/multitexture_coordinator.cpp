/*
 * Routes the fifteen texture entry points to routines chosen by mode. Install writes into each
 * field either the current entry-point table's own function (main) or a static routine from one of
 * three template families. The families differ in how a call reaches a unit: as glMultiTexCoord,
 * through the state cache's active unit, or through the client-active unit. Mode changes go
 * through Request, which during an open BeginUpdate/EndUpdate only records the mode. The outermost
 * EndUpdate and PopState replay a mode through Apply, so the forbidden-second-unit rule is checked
 * again at that point. The routines look up the current coordinator and table at each call, not
 * the ones that installed them.
 */
#include "gl/core/multitexture_coordinator.h"

#include <type_traits>
#include <utility>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/state_cache.h"

namespace gl {

namespace {

using enum TMapTexCoordMode;

// Both dereference the context core's current pointers at every call, so the installed routines
// follow whichever table and coordinator are current; those pointers must be set before any
// routine runs.
T3DExtensionsAndEntryPoints& GL() { return *ContexteGlCore().vCurrentGL; }
T3DMultitextureCoordinator& XGL() { return *ContexteGlCore().vCurrentXGL; }

// The type of an entry-point member with references and cv removed, so the partial specializations
// below can match it as a plain function pointer.
template <auto Member>
using TEntryType = std::remove_cvref_t<decltype(std::declval<T3DGLEntryPoints&>().*Member)>;

// Texture coordinates: sent to the units as glMultiTexCoord of the same form.
template <auto Plain, auto Multi, class F = TEntryType<Plain>>
struct TCoordinateRoutines;
// Matching void (*)(A...) unpacks the parameters, so each routine has exactly the entry point's
// signature and its address can be stored in the coordinator's field of that type.
template <auto Plain, auto Multi, class... A>
struct TCoordinateRoutines<Plain, Multi, void (*)(A...)> {
  static void GLAPIENTRY Null(A...) {}
  static void GLAPIENTRY Second(A... a) { (GL().*Multi)(GL_TEXTURE1, a...); }
  static void GLAPIENTRY Dual(A... a) {
    T3DExtensionsAndEntryPoints& g = GL();
    (g.*Plain)(a...);
    (g.*Multi)(GL_TEXTURE1, a...);
  }
  static void GLAPIENTRY Arbitrary(A... a) {
    // Units come as GL_TEXTURE0 + k values; an empty list sends nothing.
    for (GLenum unit : XGL().ComplexMapping()) (GL().*Multi)(unit, a...);
  }
};

// Coordinate generation and texture enables: per unit, the unit made active
// through the state cache.
template <auto Plain, class F = TEntryType<Plain>>
struct TUnitRoutines;
template <auto Plain, class... A>
struct TUnitRoutines<Plain, void (*)(A...)> {
  static void GLAPIENTRY Null(A...) {}
  static void GLAPIENTRY Second(A... a) {
    XGL().States()->SetActiveTexture(1);
    (GL().*Plain)(a...);
  }
  static void GLAPIENTRY Dual(A... a) {
    T3DStateCache* states = XGL().States();
    states->SetActiveTexture(0);
    (GL().*Plain)(a...);
    states->SetActiveTexture(1);
    (GL().*Plain)(a...);
  }
  static void GLAPIENTRY Arbitrary(A... a) {
    T3DMultitextureCoordinator& xgl = XGL();
    for (GLenum unit : xgl.ComplexMapping()) {
      // The state cache takes a unit index, so the enum value is turned back into k: GL_TEXTURE2
      // gives 2.
      xgl.States()->SetActiveTexture(unit - GL_TEXTURE0);
      (GL().*Plain)(a...);
    }
  }
};

// Coordinate arrays: per unit, the unit made client-active.
template <auto Plain, class F = TEntryType<Plain>>
struct TClientRoutines;
template <auto Plain, class... A>
struct TClientRoutines<Plain, void (*)(A...)> {
  static void GLAPIENTRY Null(A...) {}
  static void GLAPIENTRY Second(A... a) {
    T3DExtensionsAndEntryPoints& g = GL();
    // Client-active unit 0 is restored after unit 1, so later plain array calls go to unit 0
    // again.
    g.ClientActiveTexture(GL_TEXTURE1);
    (g.*Plain)(a...);
    g.ClientActiveTexture(GL_TEXTURE0);
  }
  static void GLAPIENTRY Dual(A... a) {
    T3DExtensionsAndEntryPoints& g = GL();
    (g.*Plain)(a...);
    g.ClientActiveTexture(GL_TEXTURE1);
    (g.*Plain)(a...);
    g.ClientActiveTexture(GL_TEXTURE0);
  }
  static void GLAPIENTRY Arbitrary(A... a) {
    for (GLenum unit : XGL().ComplexMapping()) {
      T3DExtensionsAndEntryPoints& g = GL();
      // Each listed unit is made client-active in turn before the plain call.
      g.ClientActiveTexture(unit);
      (g.*Plain)(a...);
    }
  }
};

// The routine of a family for a mode; main: the current table's own.
template <class Routines, auto Plain, class F>
void Select(F& field, TMapTexCoordMode mode) {
  // Main copies the pointer the current table holds at this moment, so a later change of table is
  // not seen until the next Install; null and undefined both get the no-op routine.
  switch (mode) {
    case mtcmMain:
      field = GL().*Plain;
      break;
    case mtcmSecond:
      field = &Routines::Second;
      break;
    case mtcmDual:
      field = &Routines::Dual;
      break;
    case mtcmArbitrary:
      field = &Routines::Arbitrary;
      break;
    default:
      field = &Routines::Null;
      break;
  }
}

using P = T3DGLEntryPoints;

}  // namespace

T3DMultitextureCoordinator::T3DMultitextureCoordinator(T3DStateCache* states) : states_(states) {
  // The mode starts undefined, so this request always differs and installs the no-op routines;
  // before it every field is nullptr.
  MapTexCoordToNull();
}

void T3DMultitextureCoordinator::Install(TMapTexCoordMode mode) {
  // The check is skipped only for null and main, whose routines make no multitexture call.
  if (mode != mtcmNull && mode != mtcmMain) Assert(GL().ARB_multitexture, "ARB_multitexture required");
  Select<TCoordinateRoutines<&P::TexCoord2f, &P::MultiTexCoord2f>, &P::TexCoord2f>(TexCoord2f, mode);
  Select<TCoordinateRoutines<&P::TexCoord2fv, &P::MultiTexCoord2fv>, &P::TexCoord2fv>(TexCoord2fv, mode);
  Select<TCoordinateRoutines<&P::TexCoord3f, &P::MultiTexCoord3f>, &P::TexCoord3f>(TexCoord3f, mode);
  Select<TCoordinateRoutines<&P::TexCoord3fv, &P::MultiTexCoord3fv>, &P::TexCoord3fv>(TexCoord3fv, mode);
  Select<TCoordinateRoutines<&P::TexCoord4f, &P::MultiTexCoord4f>, &P::TexCoord4f>(TexCoord4f, mode);
  Select<TCoordinateRoutines<&P::TexCoord4fv, &P::MultiTexCoord4fv>, &P::TexCoord4fv>(TexCoord4fv, mode);
  Select<TUnitRoutines<&P::TexGenf>, &P::TexGenf>(TexGenf, mode);
  Select<TUnitRoutines<&P::TexGenfv>, &P::TexGenfv>(TexGenfv, mode);
  Select<TUnitRoutines<&P::TexGeni>, &P::TexGeni>(TexGeni, mode);
  Select<TUnitRoutines<&P::TexGeniv>, &P::TexGeniv>(TexGeniv, mode);
  Select<TClientRoutines<&P::TexCoordPointer>, &P::TexCoordPointer>(TexCoordPointer, mode);
  Select<TClientRoutines<&P::EnableClientState>, &P::EnableClientState>(EnableClientState, mode);
  Select<TClientRoutines<&P::DisableClientState>, &P::DisableClientState>(DisableClientState, mode);
  Select<TUnitRoutines<&P::Enable>, &P::Enable>(Enable, mode);
  Select<TUnitRoutines<&P::Disable>, &P::Disable>(Disable, mode);
}

void T3DMultitextureCoordinator::Request(TMapTexCoordMode mode) {
  // While an update is open the mode is only recorded; the outermost EndUpdate installs it.
  if (FUpdCount > 0) {
    FUpdNewMode = mode;
    return;
  }
  // An unchanged mode is not reinstalled. For the arbitrary mode this is enough, since its
  // routines read FComplexMapping at each call and the new list is already stored.
  if (FMapTexCoordMode == mode) return;
  Install(mode);
  FMapTexCoordMode = mode;
}

void T3DMultitextureCoordinator::MapTexCoordToNull() { Request(mtcmNull); }

void T3DMultitextureCoordinator::MapTexCoordToMain() { Request(mtcmMain); }

void T3DMultitextureCoordinator::MapTexCoordToSecond() {
  // With the second unit forbidden, second degrades to null.
  Request(FSecondTextureUnitForbidden ? mtcmNull : mtcmSecond);
}

void T3DMultitextureCoordinator::MapTexCoordToDual() {
  // With the second unit forbidden, dual degrades to main.
  Request(FSecondTextureUnitForbidden ? mtcmMain : mtcmDual);
}

void T3DMultitextureCoordinator::MapTexCoordToArbitrary(const std::vector<GLenum>& units) {
  // The list is replaced at once, even inside an open update; with unit 1 forbidden, {GL_TEXTURE0,
  // GL_TEXTURE1} keeps only GL_TEXTURE0.
  FComplexMapping.clear();
  for (GLenum unit : units) {
    if (!(FSecondTextureUnitForbidden && unit == GL_TEXTURE1)) FComplexMapping.push_back(unit);
  }
  Request(mtcmArbitrary);
}

void T3DMultitextureCoordinator::MapTexCoordToArbitrary(uint32_t bitWiseUnits) {
  std::vector<GLenum> units;
  // Only bits 0 to 7 are read: 0x5 gives GL_TEXTURE0 and GL_TEXTURE2, and higher bits are ignored.
  for (GLenum k = 0; k < 8; ++k) {
    if (bitWiseUnits & (1u << k)) units.push_back(GL_TEXTURE0 + k);
  }
  MapTexCoordToArbitrary(units);
}

void T3DMultitextureCoordinator::MapTexCoordToArbitraryAdd(uint32_t bitWiseUnits) {
  // Adds units to those fed or requested now: from dual (3), adding 0x4 gives 7, so units 0 to 2
  // in arbitrary mode.
  MapTexCoordToArbitrary(bitWiseUnits | GetBitWiseMapping());
}

uint32_t T3DMultitextureCoordinator::GetBitWiseMapping() const {
  // Inside an update the requested mode counts, so several Add calls within one update build on
  // each other.
  switch (FUpdCount > 0 ? FUpdNewMode : FMapTexCoordMode) {
    case mtcmMain:
      return 1;
    case mtcmSecond:
      return 2;
    case mtcmDual:
      return 3;
    case mtcmArbitrary: {
      uint32_t bits = 0;
      // GL_TEXTURE0 and GL_TEXTURE3 give 1 | 8 = 9.
      for (GLenum unit : FComplexMapping) bits |= 1u << (unit - GL_TEXTURE0);
      return bits;
    }
    default:
      AssertionFailed();
  }
}

void T3DMultitextureCoordinator::Apply(TMapTexCoordMode mode) {
  switch (mode) {
    case mtcmNull:
      MapTexCoordToNull();
      break;
    case mtcmMain:
      MapTexCoordToMain();
      break;
    case mtcmDual:
      MapTexCoordToDual();
      break;
    case mtcmSecond:
      MapTexCoordToSecond();
      break;
    case mtcmArbitrary: {
      // A copy is needed because MapTexCoordToArbitrary clears FComplexMapping before reading its
      // argument, which would empty the list if it were passed by reference to itself.
      const std::vector<GLenum> units = FComplexMapping;
      MapTexCoordToArbitrary(units);
      break;
    }
    default:
      AssertionFailed();
  }
}

void T3DMultitextureCoordinator::BeginUpdate() {
  // The first BeginUpdate seeds the pending mode with the current one, so an update without
  // requests leaves nothing to apply.
  if (FUpdCount++ == 0) FUpdNewMode = FMapTexCoordMode;
}

void T3DMultitextureCoordinator::EndUpdate() {
  Assert(FUpdCount > 0, "Unbalanced EndUpdate");
  // Applying through the MapTexCoordTo functions checks the forbidden second unit against the flag
  // as it stands now.
  if (--FUpdCount == 0 && FUpdNewMode != FMapTexCoordMode) Apply(FUpdNewMode);
}

void T3DMultitextureCoordinator::PushState() {
  // Both push and pop require no open update, since Request would then only record the mode.
  Assert(FUpdCount == 0);
  FStateStack.push_back(FMapTexCoordMode);
}

void T3DMultitextureCoordinator::PopState() {
  Assert(FUpdCount == 0);
  Assert(!FStateStack.empty());
  const TMapTexCoordMode mode = FStateStack.back();
  // Replayed through Apply, a pushed dual restored while the second unit is forbidden becomes
  // main; an arbitrary mode reuses the current list, not the one at push time.
  Apply(mode);
  FStateStack.pop_back();
}

}  // namespace gl
