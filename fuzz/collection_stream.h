#pragma once
// A collection's stream written to bytes and read back from them, for the
// fuzz targets of the collection streams.
#include <string>

#include "foundation/flux.h"
#include "gl/core/filers.h"
#include "gl/core/xcollection.h"

namespace fuzzgl {

inline std::string WriteCollection(gl::TXCollection& c) {
  foundation::TFluxMemoire stream;
  gl::T3DBinaryWriter writer(stream);
  c.WriteItems(writer);
  return stream.Octets();
}

inline void ReadCollection(gl::TXCollection& c, const std::string& bytes) {
  foundation::TFluxMemoire stream(bytes);
  gl::T3DBinaryReader reader(stream);
  c.ReadItems(reader);
}

}  // namespace fuzzgl
