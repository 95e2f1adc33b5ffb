/*
 * Fills and empties the OpenGL entry-point table of a rendering context. Initialize takes the
 * window-system entries and flags from the context's adapters and the current EGL display,
 * resolves GetString, GetIntegerv and GetError, and derives the version flags from GL_VERSION.
 * Unless temporary, it then reads the extension list, sets the extension flags, resolves every
 * other entry and turns on debug output. Entries are read and written by position, through byte
 * offsets into the T3DGLEntryPoints base. Close undoes the OpenGL part, and CheckError and
 * ClearError drain the driver's error queue.
 */
#include "gl/core/extensions_and_entry_points.h"

#include <charconv>
#include <cstring>
#include <type_traits>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/logger.h"
#include "gl/core/opengl_libraries.h"

namespace gl {

// The entries follow one another without padding: the table walks them by
// their position.
static_assert(std::is_standard_layout_v<T3DGLEntryPoints>);
// If an entry is added to the struct without raising GLEntryPointCount, or the reverse, this fails
// at compile time.
static_assert(sizeof(T3DGLEntryPoints) == GLEntryPointCount * sizeof(TGLEntryStub));

namespace {

// The groups of entries: first entry, last entry, size.
struct TGroupCheck {
  // First and Last are inclusive table positions; Size restates the count, so an entry moved
  // across a group boundary shows up as a mismatch.
  int First;
  int Last;
  int Size;
};
// Together the groups must tile the whole table in order, from position 0 to GLEntryPointCount -
// 1.
constexpr TGroupCheck Groups[] = {
    {GL_ENTRY_INDEX(BindTexture), GL_ENTRY_INDEX(VertexPointer), 336},
    {GL_ENTRY_INDEX(BlendColor), GL_ENTRY_INDEX(CopyTexSubImage3D), 6},
    {GL_ENTRY_INDEX(BlendFuncSeparate), GL_ENTRY_INDEX(PointParameteriv), 7},
    {GL_ENTRY_INDEX(BlendEquationSeparate), GL_ENTRY_INDEX(StencilMaskSeparate), 5},
    {GL_ENTRY_INDEX(LockArrays), GL_ENTRY_INDEX(UnlockArrays), 2},
    {GL_ENTRY_INDEX(BindBuffer), GL_ENTRY_INDEX(BindBufferBase), 16},
    {GL_ENTRY_INDEX(TransformFeedbackAttribs), GL_ENTRY_INDEX(EndTransformFeedback), 6},
    {GL_ENTRY_INDEX(TexBuffer), GL_ENTRY_INDEX(GetStringi), 6},
    {GL_ENTRY_INDEX(BindVertexArray), GL_ENTRY_INDEX(VertexArrayRangeNV), 6},
    {GL_ENTRY_INDEX(GetUniformIndices), GL_ENTRY_INDEX(PrimitiveRestartIndex), 12},
    {GL_ENTRY_INDEX(DrawElementsBaseVertex), GL_ENTRY_INDEX(DrawElementsInstanced), 6},
    {GL_ENTRY_INDEX(VertexAttrib1d), GL_ENTRY_INDEX(GetVertexAttribIuiv), 60},
    {GL_ENTRY_INDEX(Uniform1ui), GL_ENTRY_INDEX(PatchParameterfv), 29},
    {GL_ENTRY_INDEX(BufferAddressRangeNV), GL_ENTRY_INDEX(ProgramUniformui64vNV), 26},
    {GL_ENTRY_INDEX(ClearBufferData), GL_ENTRY_INDEX(VertexArrayVertexBindingDivisor), 24},
    {GL_ENTRY_INDEX(DeleteObject), GL_ENTRY_INDEX(GetProgramPipelineInfoLog), 120},
    {GL_ENTRY_INDEX(DispatchCompute), GL_ENTRY_INDEX(ShaderStorageBlockBinding), 3},
    {GL_ENTRY_INDEX(IsRenderbuffer), GL_ENTRY_INDEX(GetNamedFramebufferParameteriv), 25},
    {GL_ENTRY_INDEX(GenQueries), GL_ENTRY_INDEX(GetProgramResourceLocationIndex), 18},
    {GL_ENTRY_INDEX(ActiveTexture), GL_ENTRY_INDEX(MultiTexCoord4sv), 42},
    {GL_ENTRY_INDEX(GetInteger64i_v), GL_ENTRY_INDEX(GetProgramLocalParameterfv), 19},
    {GL_ENTRY_INDEX(TexImage2DMultisample), GL_ENTRY_INDEX(MinSampleShading), 17},
    {GL_ENTRY_INDEX(GenSamplers), GL_ENTRY_INDEX(TextureView), 31},
    {GL_ENTRY_INDEX(ClientAttribDefault), GL_ENTRY_INDEX(MultiTexRenderbuffer), 155},
    {GL_ENTRY_INDEX(FrameTerminatorGREMEDY), GL_ENTRY_INDEX(StringMarkerGREMEDY), 2},
    {GL_ENTRY_INDEX(DebugMessageEnableAMDX), GL_ENTRY_INDEX(GetDebugMessageLog), 12},
    {GL_ENTRY_INDEX(CreateSyncFromCLevent), GL_ENTRY_INDEX(CreateSyncFromCLevent), 1},
    {GL_ENTRY_INDEX(GenPathsNV), GL_ENTRY_INDEX(PathCoverDepthFuncNV), 48},
};

// Each group starts where the one before it ends and holds its size.
constexpr bool GroupsFollowOneAnother() {
  // The first group must start at 0. With First 0, Last 335 and Size 336, 335 - 0 + 1 = 336 passes
  // and the next group must start at 336. The last group must end just before GLEntryPointCount,
  // so no trailing entry is left outside a group.
  int next = 0;
  for (const TGroupCheck& g : Groups) {
    if (g.First != next || g.Last - g.First + 1 != g.Size) return false;
    next = g.Last + 1;
  }
  return next == GLEntryPointCount;
}
static_assert(GroupsFollowOneAnother(), "an entry group lost its first entry, its last entry or its size");

// The entries that Initialize resolves before the others.
constexpr int GetStringEntry = GL_ENTRY_INDEX(GetString);
constexpr int GetStringiEntry = GL_ENTRY_INDEX(GetStringi);
constexpr int GetIntegervEntry = GL_ENTRY_INDEX(GetIntegerv);
constexpr int GetErrorEntry = GL_ENTRY_INDEX(GetError);

// The version of each version flag.
constexpr std::pair<int, int> FlagVersions[GLVersionFlagCount] = {
    {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 1},
    {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 1}, {4, 2},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The debug callbacks: the one for ARB_debug_output ignores every message,
// the one for AMDX_debug_output logs each message with a text.
void GLAPIENTRY IgnoreDebugMessage(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*, const void*) {}

// The text is taken by length, so it need not end with a null; a length of 0 or less logs nothing.
void GLAPIENTRY LogDebugMessage(GLuint, GLenum, GLenum, GLsizei length, const GLchar* message, void*) {
  if (length > 0) GlobalLogSession().LogDebug(std::string(message, static_cast<size_t>(length)));
}

// A null answer gives an empty string, so std::string is never built from a null pointer.
std::string Text(const GLubyte* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

}  // namespace

// Only the first '.' is used: "OpenGL ES 3.2" walks left to "3" and right to "2", and "4.6.0"
// stops at the second dot. A non-digit beside that first dot gives 0, 0 even when a later dot
// could be read.
std::pair<int, int> ParseGLVersion(std::string_view version) {
  const size_t dot = version.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 >= version.size() || !IsDigit(version[dot - 1]) ||
      !IsDigit(version[dot + 1])) {
    return {0, 0};
  }
  size_t start = dot;
  while (start > 0 && IsDigit(version[start - 1])) --start;
  size_t end = dot + 1;
  while (end < version.size() && IsDigit(version[end])) ++end;
  int major = 0;
  int minor = 0;
  const char* text = version.data();
  auto [endMajor, errMajor] = std::from_chars(text + start, text + dot, major);
  auto [endMinor, errMinor] = std::from_chars(text + dot + 1, text + end, minor);
  // A digit run too long for int fails with result_out_of_range, and the whole version then reads
  // as 0, 0.
  if (errMajor != std::errc() || errMinor != std::errc() || endMajor != text + dot || endMinor != text + end) {
    return {0, 0};
  }
  return {major, minor};
}

// Compares major, then minor: 4.1 meets 4.0, 3.3 does not meet 4.0, and an unreadable 0, 0 meets
// only a 0.0 requirement.
bool GLVersionAtLeast(int reqMajor, int reqMinor, int major, int minor) {
  return major > reqMajor || (major == reqMajor && minor >= reqMinor);
}

// An empty name is refused because find would match it everywhere. With the buffer "GL_ARB_foo_bar
// GL_ARB_foo" and the name "GL_ARB_foo", the hit at 0 is followed by '_' and is rejected, while
// the hit at 15 ends the buffer and is accepted.
bool T3DExtensionsAndEntryPoints::HasExtension(std::string_view name) const {
  if (name.empty()) return false;
  const std::string_view buffer = FBuffer;
  // Searching again from at + 1 ensures that a rejected partial match does not hide a whole-word
  // match later on.
  for (size_t at = buffer.find(name); at != std::string_view::npos; at = buffer.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at == 0 || buffer[at - 1] == ' ') && (end == buffer.size() || buffer[end] == ' ')) return true;
  }
  return false;
}

// Assert raises EAssertionFailed for a bad index. The cast moves to the start of the
// T3DGLEntryPoints subobject, which need not be at this, and memcpy copies the pointer found at
// index times the pointer size.
TGLEntryStub T3DExtensionsAndEntryPoints::EntryAt(int index) const {
  Assert(index >= 0 && index < GLEntryPointCount, "Entry point index out of range");
  TGLEntryStub address;
  const auto* entries = reinterpret_cast<const char*>(static_cast<const T3DGLEntryPoints*>(this));
  std::memcpy(&address, entries + static_cast<size_t>(index) * sizeof address, sizeof address);
  return address;
}

void T3DExtensionsAndEntryPoints::SetEntryAt(int index, TGLEntryStub address) {
  Assert(index >= 0 && index < GLEntryPointCount, "Entry point index out of range");
  auto* entries = reinterpret_cast<char*>(static_cast<T3DGLEntryPoints*>(this));
  std::memcpy(entries + static_cast<size_t>(index) * sizeof address, &address, sizeof address);
}

// The candidate's providers are a run of ProviderCount indices into GLProviders, each naming a
// flag member through GLFlags; any set flag is enough, and a count of 0 is never provided.
bool T3DExtensionsAndEntryPoints::Provided(const TGLCandidate& candidate) const {
  for (int i = 0; i < candidate.ProviderCount; ++i) {
    if (this->*GLFlags[GLProviders[candidate.FirstProvider + i]]) return true;
  }
  return false;
}

// The candidates come in their suffix order; the OpenGL library's own export
// of the plain name is tried after ARB and before EXT.
TGLEntryStub T3DExtensionsAndEntryPoints::ResolveCandidates(int first, int count, bool libraryExport) const {
  // The plain-named candidate, remembered only when provided, is the name the library export is
  // asked for; without it the export gives null.
  const TGLCandidate* plain = nullptr;
  // Without libraryExport the export counts as already tried, so a vendor resolution never asks
  // the library.
  bool exportTried = !libraryExport;
  auto tryExport = [&]() -> TGLEntryStub {
    exportTried = true;
    return plain ? reinterpret_cast<TGLEntryStub>(OpenGLLibraryExport(plain->Name)) : nullptr;
  };
  for (int i = first; i < first + count; ++i) {
    const TGLCandidate& c = GLCandidates[i];
    // The export is tried once, just before the first candidate ranked past ARB. For plain, ARB
    // and EXT where the loader gives the plain name nothing, the export of the plain name comes
    // before EXT.
    if (!exportTried && c.Suffix > static_cast<uint8_t>(TGLSuffix::ARB)) {
      if (TGLEntryStub address = tryExport()) return address;
    }
    if (!Provided(c)) continue;
    if (c.Suffix == static_cast<uint8_t>(TGLSuffix::None)) plain = &c;
    // The loader is asked only for provided names, because it answers any name.
    if (TGLEntryStub address = reinterpret_cast<TGLEntryStub>(EglGetProcAddress(c.Name))) return address;
  }
  // A list with no candidate past ARB tries the export after the loop.
  if (!exportTried) return tryExport();
  return nullptr;
}

TGLEntryStub T3DExtensionsAndEntryPoints::ResolveEntryPoint(int entry) const {
  const TGLEntryResolution& r = GLEntryResolutions[entry];
  TGLEntryStub address = ResolveCandidates(r.FirstCandidate, r.CandidateCount, true);
  return address ? address : GLEntryStubs[entry];
}

// The alternate list is searched only when the first list gives no address, and each list gets its
// own export try.
TGLEntryStub T3DExtensionsAndEntryPoints::ResolveEitherEntryPoint(int entry) const {
  const TGLEntryResolution& r = GLEntryResolutions[entry];
  TGLEntryStub address = ResolveCandidates(r.FirstCandidate, r.CandidateCount, true);
  if (!address) address = ResolveCandidates(r.FirstAlternate, r.AlternateCount, true);
  return address ? address : GLEntryStubs[entry];
}

TGLEntryStub T3DExtensionsAndEntryPoints::ResolveVendorEntryPoint(int entry) const {
  const TGLEntryResolution& r = GLEntryResolutions[entry];
  TGLEntryStub address = ResolveCandidates(r.FirstCandidate, r.CandidateCount, false);
  return address ? address : GLEntryStubs[entry];
}

// A resolver outside these three leaves the entry as it was.
void T3DExtensionsAndEntryPoints::Resolve(int entry) {
  switch (GLEntryResolutions[entry].Resolver) {
    case TGLResolver::Plain:
      SetEntryAt(entry, ResolveEntryPoint(entry));
      break;
    case TGLResolver::Either:
      SetEntryAt(entry, ResolveEitherEntryPoint(entry));
      break;
    case TGLResolver::Vendor:
      SetEntryAt(entry, ResolveVendorEntryPoint(entry));
      break;
  }
}

void T3DExtensionsAndEntryPoints::ResolveWglEntryPoints() {
  const T3DWglEntryPoints* adapters = ContexteGlCore().WglAdapters;
  // Assigning through the base reference replaces only the window-system entries; every other
  // member is untouched.
  static_cast<T3DWglEntryPoints&>(*this) = adapters ? *adapters : T3DWglEntryPoints{};
}

// EGL offers the pixel formats (configs), multisampling, off-screen buffers
// (pbuffers), separate read surfaces, its extension string and the swap
// interval in every version; the rest follows its version and extensions.
void T3DExtensionsAndEntryPoints::ReadWglExtensionFlags() {
  const char* extensions = EglCurrentDisplayString(EglExtensionsName);
  const char* version = EglCurrentDisplayString(EglVersionName);
  FBuffer = extensions ? extensions : "";
  // EGL 1.5 or later, or EGL_KHR_create_context, sets both context-creation flags; an unreadable
  // version counts as 0, 0.
  const auto [major, minor] = ParseGLVersion(version ? version : "");
  const bool createContext = GLVersionAtLeast(1, 5, major, minor) || HasExtension("EGL_KHR_create_context");
  // Every window-system flag is cleared first, so any flag not set below is false, even after an
  // earlier call.
  static_cast<T3DWglFlags&>(*this) = T3DWglFlags{};
  W_ARB_create_context = createContext;
  W_ARB_create_context_profile = createContext;
  W_ARB_pixel_format = true;
  W_ARB_multisample = true;
  W_ARB_pbuffer = true;
  W_ARB_make_current_read = true;
  W_ARB_extensions_string = true;
  W_EXT_swap_control = true;
  W_ARB_framebuffer_sRGB = HasExtension("EGL_KHR_gl_colorspace");
  W_ARB_pixel_format_float = HasExtension("EGL_EXT_pixel_format_float");
}

void T3DExtensionsAndEntryPoints::Initialize(bool temporary) {
  TLogSession& log = GlobalLogSession();
  log.LogNotice("Getting OpenGL entry points and extension");

  ResolveWglEntryPoints();
  ReadWglExtensionFlags();

  // The three OpenGL 1.0 queries are taken before the version is known;
  // GetStringi (3.0) once it is.
  VERSION_1_0 = true;
  // The version flag is set before these three are resolved, so that candidates provided by it
  // qualify.
  for (int entry : {GetStringEntry, GetIntegervEntry, GetErrorEntry}) Resolve(entry);
  FBuffer = Text(GetString(GL_VERSION));
  const auto [major, minor] = ParseGLVersion(FBuffer);
  // The loop starts at 1, so the {1, 0} flag stays set whatever the parsed version. For "3.3", the
  // flags up to {3, 3} are set and {4, 0} onward are cleared.
  for (int i = 1; i < GLVersionFlagCount; ++i) {
    this->*GLFlags[i] = GLVersionAtLeast(FlagVersions[i].first, FlagVersions[i].second, major, minor);
  }
  Resolve(GetStringiEntry);

  // The flag lives in ContexteGlCore and is cleared before logging, so only the first Initialize
  // there logs the context information.
  bool& first = ContexteGlCore().FirstInitialization;
  if (first) {
    first = false;
    log.LogNotice("");
    log.LogInfo("OpenGL rendering context information:");
    log.LogInfoFmt("Renderer     : %s", {Text(GetString(GL_RENDERER))});
    log.LogInfoFmt("Vendor       : %s", {Text(GetString(GL_VENDOR))});
    log.LogInfoFmt("Version      : %s", {Text(GetString(GL_VERSION))});
    if (VERSION_2_0) {
      log.LogInfoFmt("GLSL version : %s", {Text(GetString(GL_SHADING_LANGUAGE_VERSION))});
    } else {
      log.LogWarning("GLSL version : not supported");
    }
    log.LogNotice("");
  }

  // The extension flags and the other entries keep whatever they held, which is the stubs after
  // Close or MakeDefaultGL.
  if (temporary) {
    FBuffer.clear();
    FInitialized = true;
    return;
  }

  // From 3.0 on, the list is built name by name with a blank after each, so two extensions give "A
  // B "; the trailing blank still counts as a word boundary for HasExtension.
  if (VERSION_3_0) {
    GLint count = 0;
    GetIntegerv(GL_NUM_EXTENSIONS, &count);
    FBuffer.clear();
    for (GLint i = 0; i < count; ++i) {
      FBuffer += Text(GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
      FBuffer += ' ';
    }
  } else {
    FBuffer = Text(GetString(GL_EXTENSIONS));
  }
  for (int i = 0; i < GLExtensionFlagCount; ++i) {
    // The extension flags follow the version flags in GLFlags, in the order of GLExtensionNames.
    this->*GLFlags[GLVersionFlagCount + i] = HasExtension(GLExtensionNames[i]);
  }

  for (int entry = 0; entry < GLEntryPointCount; ++entry) {
    // GetString is resolved again here, now with every flag set; GetStringi, GetIntegerv and
    // GetError keep the addresses found above.
    if (entry != GetStringiEntry && entry != GetIntegervEntry && entry != GetErrorEntry) Resolve(entry);
  }

  if (FDebug) {
    if (ARB_debug_output) {
      // For ARB, a count of 0 with GL_TRUE enables every message, synchronously, through a
      // callback that ignores them; for AMDX, each message is logged.
      DebugMessageCallback(&IgnoreDebugMessage, nullptr);
      DebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, &FDebugIds, GL_TRUE);
      Enable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    } else if (AMDX_debug_output) {
      DebugMessageCallbackAMDX(&LogDebugMessage, nullptr);
      DebugMessageEnableAMDX(0, 0, 0, &FDebugIds, GL_TRUE);
    } else {
      // With neither extension the wish is dropped, so Close and CheckError act as if there were
      // no debug output.
      FDebug = false;
    }
  }

  // Emptied so that FBuffer holds text only while Initialize runs.
  FBuffer.clear();
  FInitialized = true;
}

void T3DExtensionsAndEntryPoints::Close() {
  // Debug output is turned off while the entries are still resolved, before the stubs replace them
  // just below.
  if (FDebug) {
    if (ARB_debug_output) {
      DebugMessageCallback(nullptr, nullptr);
      DebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, &FDebugIds, GL_FALSE);
    } else if (AMDX_debug_output) {
      DebugMessageCallbackAMDX(nullptr, nullptr);
      DebugMessageEnableAMDX(0, 0, 0, &FDebugIds, GL_FALSE);
    }
  }
  static_cast<T3DGLFlags&>(*this) = T3DGLFlags{};
  for (int entry = 0; entry < GLEntryPointCount; ++entry) SetEntryAt(entry, GLEntryStubs[entry]);
  // Cleared so that CheckError does nothing until the next Initialize.
  FInitialized = false;
}

void T3DExtensionsAndEntryPoints::CheckError() {
  if (!FInitialized) return;
  // Nothing is logged while ARB debug output is on, but the errors are still drained.
  const bool report = !(FDebug && ARB_debug_output);
  GLenum code = GL_NO_ERROR;
  try {
    code = GetError();
  } catch (const SilentAbort&) {
    if (report) GlobalLogSession().LogErrorFmt("OpenGL error - %s", {"Exception in glGetError"});
    return;
  }
  if (code == GL_NO_ERROR) return;
  // At most seven more reads, stopping at the first GL_NO_ERROR or SilentAbort. Only the first
  // code is logged, so a pending Invalid value followed by Invalid enum logs "Invalid value"
  // alone.
  for (int i = 0; i < 7; ++i) {
    try {
      if (GetError() == GL_NO_ERROR) break;
    } catch (const SilentAbort&) {
      break;
    }
  }
  if (!report) return;
  const char* name = nullptr;
  switch (code) {
    case GL_INVALID_ENUM:
      name = "Invalid enum";
      break;
    case GL_INVALID_VALUE:
      name = "Invalid value";
      break;
    case GL_INVALID_OPERATION:
      name = "Invalid Operation";
      break;
    case GL_OUT_OF_MEMORY:
      name = "Out of memory";
      break;
    // Any other code, such as GL_STACK_OVERFLOW, is drained but not logged.
    default:
      return;
  }
  GlobalLogSession().LogErrorFmt("OpenGL error - %s", {name});
}

void T3DExtensionsAndEntryPoints::ClearError() {
  // Unlike CheckError, this catches nothing, so a stub's SilentAbort reaches the caller.
  for (int i = 0; i < 7 && GetError() != GL_NO_ERROR; ++i) {
  }
}

std::shared_ptr<T3DExtensionsAndEntryPoints> MakeDefaultGL() {
  auto table = std::make_shared<T3DExtensionsAndEntryPoints>();
  // Close on a fresh table sets every OpenGL entry to its stub and clears the flags, which gives
  // the table used while no context is current.
  table->Close();
  return table;
}

}  // namespace gl
