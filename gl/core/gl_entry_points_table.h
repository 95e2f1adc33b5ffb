#pragma once
// What the entry-point table knows of each entry, written by
// scripts/gl_entry_points.py into gl_entry_points_table.cpp: the candidate
// names to look up, the flags that must be set for a candidate to be taken,
// and the stub of the entry's signature.
#include <cstddef>
#include <cstdint>

#include "gl/core/gl_entry_points.h"

namespace gl {

// An entry point as the table stores it; called only after a cast back to
// the entry's own signature.
using TGLEntryStub = void (*)();

// The position of an entry in the table (GL_ENTRY_INDEX(BindTexture) is 0).
#define GL_ENTRY_INDEX(name) \
  static_cast<int>(offsetof(::gl::T3DGLEntryPoints, name) / sizeof(::gl::TGLEntryStub))

// How an entry is resolved: under its own name with the candidate suffixes;
// the same, then under an older name; or under its vendor name only.
enum class TGLResolver : uint8_t { Plain, Either, Vendor };

// The candidate suffixes, in the order the names are tried.
enum class TGLSuffix : uint8_t { None, ARB, EXT, NV, ATI, OES };

struct TGLCandidate {
  const char* Name;        // "glBindTextureEXT"
  uint8_t Suffix;          // a TGLSuffix
  uint16_t FirstProvider;  // into GLProviders
  uint8_t ProviderCount;
};

struct TGLEntryResolution {
  TGLResolver Resolver;
  uint16_t FirstCandidate;  // into GLCandidates
  uint8_t CandidateCount;
  uint16_t FirstAlternate;  // the older name's candidates (Either only)
  uint8_t AlternateCount;
};

// The positions in GLFlags of the flags providing each candidate.
extern const uint16_t GLProviders[];
extern const TGLCandidate GLCandidates[];
extern const TGLEntryResolution GLEntryResolutions[GLEntryPointCount];
// The stub of each entry: the unresolved entry point of its signature, which
// raises SilentAbort.
extern const TGLEntryStub GLEntryStubs[GLEntryPointCount];

}  // namespace gl
