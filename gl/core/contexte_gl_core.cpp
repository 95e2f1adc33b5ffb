/*
 * Holds the single core context as a function-local static, builds the registry of base classes,
 * and hands the platform a factory of GardeContexteGlCore guards. Random numbers come from the
 * seed kept in that context.
 */
#include "gl/core/contexte_gl_core.h"

#include "gl/core/coordinates.h"
#include "gl/core/persistent_classes.h"
#include "gl/core/vector_lists.h"
#include "platform/contextes.h"

namespace gl {

TClassRegistry CoreClasses() {
  TClassRegistry classes;
  classes.Register<T3DPersistentObjectList>();
  classes.Register<T3DCoordinates2>();
  classes.Register<T3DCoordinates3>();
  classes.Register<T3DCoordinates4>();
  classes.Register<T3DAffineVectorList>();
  classes.Register<T3DVectorList>();
  classes.Register<T3DTexPointList>();
  classes.Register<T3DSingleList>();
  classes.Register<T3DDoubleList>();
  classes.Register<T3D4ByteList>();
  classes.Register<T3DLongWordList>();
  return classes;
}

TContexteGlCore& ContexteGlCore() {
  static TContexteGlCore contexte;
  return contexte;
}

namespace {
[[maybe_unused]] const bool inscrit = platform::InscritContexte([] { return std::make_shared<GardeContexteGlCore>(); });
}  // namespace

double Random() {
  uint32_t& seed = ContexteGlCore().RandSeed;
  // Unsigned arithmetic wraps modulo 2^32; from seed 0 the next seed is 1, giving 1/4294967296.
  seed = seed * 134775813u + 1u;
  return seed / 4294967296.0;
}

}  // namespace gl
