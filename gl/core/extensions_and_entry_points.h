#pragma once
// The OpenGL entry-point table of a rendering context: one pointer per
// OpenGL function with the version and extension flags of the driver behind
// the context, and the window-system part.  Each context owns one; the
// current one is ContexteGlCore().vCurrentGL, and while no context is
// current that is vDefaultGL, whose every entry is the stub raising
// SilentAbort.
//
// Resolving a name: the driver's loader answers an address for any "gl…"
// name, so an address alone proves nothing.  A candidate name (plain, ARB,
// the OpenGL library's own export, EXT, NV, ATI, OES, in that order) is taken
// only when a version flag or an extension flag that provides it is set;
// otherwise the next is tried, and at last the entry gets the stub of its
// signature.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "gl/core/classes.h"
#include "gl/core/gl_entry_points.h"
#include "gl/core/gl_entry_points_table.h"
#include "gl/core/wgl_entry_points.h"

namespace gl {

class T3DExtensionsAndEntryPoints : public TObject,
                                    public T3DGLFlags,
                                    public T3DGLEntryPoints,
                                    public T3DWglFlags,
                                    public T3DWglEntryPoints {
 public:
  // While Initialize runs: the extension string being tested (the
  // window-system one, then the version, then OpenGL's); empty outside.
  std::string FBuffer;
  // Initialize has run, fully or temporarily, since creation or Close.
  bool FInitialized = false;
  // Debug output is wished; Initialize clears it when the driver offers
  // neither debug extension, Close leaves it.
  bool FDebug = false;
  // Always 0: the message-id array (of count 0) of the debug-control calls.
  uint32_t FDebugIds = 0;

  // Resolves everything against the context current on the calling thread;
  // with temporary only the window-system part, the version flags and
  // GetString, GetStringi, GetIntegerv and GetError.
  void Initialize(bool temporary = false);
  // Turns debug output off, clears the version and extension flags, sets
  // every OpenGL entry to its stub; the window-system part stays.
  void Close();
  // Reads and logs the pending OpenGL error ("OpenGL error - %s"); raises
  // nothing.  Nothing before Initialize.
  void CheckError();
  // Discards the pending OpenGL errors (at most 7 reads).
  void ClearError();

  // FBuffer holds name as a whole word (bounded by blanks or the ends).
  bool HasExtension(std::string_view name) const;
  // The entry's address: its candidates in order, or its stub.
  TGLEntryStub ResolveEntryPoint(int entry) const;
  // The same; when that gives the stub, the candidates of the older name.
  TGLEntryStub ResolveEitherEntryPoint(int entry) const;
  // Only the vendor name, looked up through EGL, or the stub.
  TGLEntryStub ResolveVendorEntryPoint(int entry) const;
  // The window-system flags from the current EGL display's version and
  // extensions.
  void ReadWglExtensionFlags();
  // The window-system entry points from the adapters installed in the
  // context (all null without them).
  void ResolveWglEntryPoints();

  // The entry at a position of the table, and its replacement (the tests'
  // counting table, the multitexture coordinator's copies).
  TGLEntryStub EntryAt(int index) const;
  void SetEntryAt(int index, TGLEntryStub address);

 private:
  bool Provided(const TGLCandidate& candidate) const;
  TGLEntryStub ResolveCandidates(int first, int count, bool libraryExport) const;
  void Resolve(int entry);
};

// The major and minor numbers of a GL_VERSION string ("4.6.0 NVIDIA 512.00"
// gives 4 and 6, "OpenGL ES 3.2" 3 and 2); 0 and 0 when it cannot be read.
std::pair<int, int> ParseGLVersion(std::string_view version);
bool GLVersionAtLeast(int reqMajor, int reqMinor, int major, int minor);

}  // namespace gl
