// The OpenGL entry-point table: the version parse, the extension test, the
// exact call sequences of Initialize, CheckError, ClearError and Close on the
// counting table, and the table resolved on Mesa's llvmpipe (headless EGL)
// checked against libepoxy's reading of the same context.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <string>
#include <utility>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/opengl_libraries.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/headless_gl.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using testsupport::TGLRecorder;
using testsupport::TScriptedEgl;

namespace {

using TLines = std::vector<std::pair<TLogLevel, std::string>>;

// A counting table initialised on a scripted driver of the given version and
// extensions (through GetStringi from 3.0 on, as a driver does).
struct TScriptedDriver {
  // The scripted EGL and the recorder come before the table, so C++ constructs them first and
  // destroys them after it.
  TScriptedEgl egl;
  TGLRecorder recorder;
  T3DExtensionsAndEntryPoints table;

  // Fills the recorder's strings with the given version and fixed renderer, vendor and GLSL
  // strings; the extensions go both into one GL_EXTENSIONS string and into the list that
  // GetStringi serves.
  TScriptedDriver(const std::string& version, std::vector<std::string> extensions) {
    recorder.strings = {{GL_VERSION, version}, {GL_RENDERER, "Scripted"}, {GL_VENDOR, "Tests"},
                        {GL_SHADING_LANGUAGE_VERSION, "1.10"}};
    std::string all;
    // Each name is followed by a space, so {"A", "B"} becomes "A B " with a trailing space, and an
    // empty list leaves an empty string.
    for (const std::string& e : extensions) all += e + ' ';
    recorder.strings[GL_EXTENSIONS] = all;
    recorder.extensions = std::move(extensions);
  }
};

}  // namespace

TEST(EntryPoints, ParseGLVersion) {
  struct Case {
    const char* text;
    int major;
    int minor;
  };
  // Major and minor come from the first digits-dot-digits run, after any leading words; text with
  // no dot, with a missing or non-digit side, or with a major too large to hold yields (0, 0).
  const Case cases[] = {
      {"4.6.0 NVIDIA 512.00", 4, 6},
      {"OpenGL ES 3.2", 3, 2},
      {"1.1.0", 1, 1},
      {"4.5 (Compatibility Profile) Mesa 22.3.6", 4, 5},
      {"10.12", 10, 12},
      {"46", 0, 0},
      {".5", 0, 0},
      {"4.", 0, 0},
      {"", 0, 0},
      {"a.5", 0, 0},
      {"99999999999.1", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseGLVersion(c.text), std::make_pair(c.major, c.minor)) << c.text;
  }
  // The last pair is compared against the first, major before minor: 3.9 falls below 4.0 even
  // though its minor is larger.
  EXPECT_TRUE(GLVersionAtLeast(3, 3, 4, 0));
  EXPECT_TRUE(GLVersionAtLeast(3, 3, 3, 3));
  EXPECT_FALSE(GLVersionAtLeast(3, 3, 3, 2));
  EXPECT_FALSE(GLVersionAtLeast(4, 0, 3, 9));
}

// The version flags follow the parsed version; a version that cannot be
// read leaves only VERSION_1_0.
TEST(EntryPoints, VersionFlags) {
  struct Case {
    const char* version;
    int lastSet;  // index of the last flag set, 0 = VERSION_1_0
  };
  // "3.3.0 Driver" reaches flag 11 and "4.6" reaches flag 14; every unreadable version stops at
  // flag 0, so VERSION_1_0 stays set.
  const Case cases[] = {{"3.3.0 Driver", 11}, {"4.0", 12}, {"4.6", 14}, {"46", 0}, {".5", 0}, {"4.", 0}, {"1.1", 1}};
  for (const Case& c : cases) {
    TScriptedDriver d(c.version, {});
    // Even the temporary Initialize(true) sets the version flags.
    d.table.Initialize(true);
    for (int i = 0; i < GLVersionFlagCount; ++i) {
      // GLFlags holds pointers to members; .* reads flag i of this table, so every flag up to
      // lastSet must be true and every later one false.
      EXPECT_EQ(d.table.*GLFlags[i], i <= c.lastSet) << c.version << ", flag " << i;
    }
  }
}

// Whole names only, wherever they stand; every occurrence is examined.
TEST(EntryPoints, HasExtension) {
  struct Case {
    const char* buffer;
    const char* name;
    bool found;
  };
  // A match must be a whole space-separated word: a prefix of a longer name (texture_shader in
  // texture_shader2) or a name inside another (XGL_…) does not count, but a later whole occurrence
  // still does; an empty buffer or empty name gives false.
  const Case cases[] = {
      {"GL_NV_texture_shader2 GL_NV_texture_shader", "GL_NV_texture_shader", true},
      {"GL_NV_texture_shader GL_NV_texture_shader2", "GL_NV_texture_shader", true},
      {"GL_NV_texture_shader2 GL_NV_texture_shader3", "GL_NV_texture_shader", false},
      {"GL_A GL_EXT_texture", "GL_EXT_texture", true},
      {"GL_EXT_texture3D GL_B", "GL_EXT_texture", false},
      {"GL_EXT_texture3D GL_EXT_texture", "GL_EXT_texture", true},
      {"XGL_EXT_texture", "GL_EXT_texture", false},
      {"GL_ARB_multitexture GL_EXT_bgra ", "GL_EXT_bgra", true},
      {"GL_ARB_multitexture GL_EXT_bgra ", "GL_ARB_multitexture", true},
      {"", "GL_EXT_bgra", false},
      {"GL_EXT_bgra", "", false},
  };
  T3DExtensionsAndEntryPoints table;
  for (const Case& c : cases) {
    // FBuffer is set directly, so HasExtension is checked without any Initialize.
    table.FBuffer = c.buffer;
    EXPECT_EQ(table.HasExtension(c.name), c.found) << '"' << c.buffer << "\" / " << c.name;
  }
}

TEST(EntryPoints, DefaultTableIsClosed) {
  TContexteGlCore& c = ContexteGlCore();
  ASSERT_TRUE(c.vDefaultGL);
  // Until another table is installed, the current table is the process-wide default one.
  EXPECT_EQ(c.vCurrentGL, c.vDefaultGL.get());
  EXPECT_FALSE(c.vDefaultGL->FInitialized);
  // Each entry of the uninitialized default table is still its stub.
  for (int e = 0; e < GLEntryPointCount; ++e) EXPECT_EQ(c.vDefaultGL->EntryAt(e), GLEntryStubs[e]) << e;
  // A call through a stub raises SilentAbort instead of reaching a driver.
  EXPECT_THROW(c.vCurrentGL->Clear(GL_COLOR_BUFFER_BIT), SilentAbort);
}

TEST(EntryPoints, CheckErrorAndClearErrorDrainAtMostEightAndSevenCodes) {
  auto log = testsupport::CaptureLog();
  TGLRecorder recorder;
  // GetError returns GL_INVALID_ENUM forever, so only the call limit stops the drain.
  recorder.errors = [] { return GLenum(GL_INVALID_ENUM); };
  T3DExtensionsAndEntryPoints table;
  // The table's entries now lead to the recorder, which the counts below read.
  testsupport::InstallRecordingTable(table);
  table.CheckError();
  // While FInitialized is false, CheckError makes no call at all.
  EXPECT_TRUE(recorder.calls.empty()) << "nothing before Initialize";

  table.FInitialized = true;
  table.CheckError();
  // With errors that never end, CheckError calls GetError 8 times and logs a single line.
  EXPECT_EQ(recorder.Count(GL_ENTRY_INDEX(GetError)), 8);
  EXPECT_EQ(log->lines, (TLines{{TLogLevel::lkError, "OpenGL error - Invalid enum"}}));

  recorder.calls.clear();
  table.ClearError();
  // ClearError stops after 7 calls on the same endless errors.
  EXPECT_EQ(recorder.Count(GL_ENTRY_INDEX(GetError)), 7);

  // Each named code, an unnamed one, and a queue that empties.
  struct Case {
    GLenum code;
    const char* logged;
  };
  const Case cases[] = {{GL_INVALID_VALUE, "OpenGL error - Invalid value"},
                        {GL_INVALID_OPERATION, "OpenGL error - Invalid Operation"},
                        {GL_OUT_OF_MEMORY, "OpenGL error - Out of memory"},
                        {GL_STACK_OVERFLOW, nullptr}};
  for (const Case& c : cases) {
    log->lines.clear();
    recorder.calls.clear();
    // The queue holds the code under test, then GL_INVALID_ENUM, then GL_NO_ERROR: GetError is
    // called three times, and only the first code may be logged.
    std::vector<GLenum> queue = {c.code, GL_INVALID_ENUM, GL_NO_ERROR};
    // The lambda holds the queue by reference and removes its front on each call.
    recorder.errors = [&queue] {
      const GLenum e = queue.front();
      queue.erase(queue.begin());
      return e;
    };
    table.CheckError();
    EXPECT_EQ(recorder.Count(GL_ENTRY_INDEX(GetError)), 3) << c.code;
    // A null message means no line at all: GL_STACK_OVERFLOW is expected to be drained without a
    // log entry.
    const TLines expected = c.logged ? TLines{{TLogLevel::lkError, c.logged}} : TLines{};
    EXPECT_EQ(log->lines, expected) << c.code;
  }

  // Debug output on ARB_debug_output reports the errors itself.
  log->lines.clear();
  recorder.errors = [] { return GLenum(GL_INVALID_ENUM); };
  table.FDebug = true;
  table.ARB_debug_output = true;
  // With FDebug and ARB_debug_output both set, CheckError logs nothing, although GetError keeps
  // returning GL_INVALID_ENUM.
  table.CheckError();
  EXPECT_TRUE(log->lines.empty());

  // A GetError that raises is reported by name.
  table.FDebug = false;
  recorder.errors = []() -> GLenum { throw SilentAbort(); };
  // The exception from GetError does not escape CheckError; it becomes the fixed log line below.
  table.CheckError();
  EXPECT_EQ(log->lines, (TLines{{TLogLevel::lkError, "OpenGL error - Exception in glGetError"}}));
}

// Initialize on a scripted driver: the information block of the first
// Initialize of the process, even a temporary one, and what a temporary one
// leaves unresolved.
TEST(EntryPoints, TemporaryInitializeAndInformationBlock) {
  auto log = testsupport::CaptureLog();
  TScriptedDriver d("1.5 Scripted", {"GL_ARB_multitexture"});
  // The EGL extension string set here drives the window-system flags checked below.
  d.egl.extensions = "EGL_KHR_gl_colorspace EGL_EXT_pixel_format_float";
  d.table.Initialize(true);
  // The first Initialize in the process logs the full block; below OpenGL 2.0 the GLSL line is a
  // warning.
  const TLines first = {
      {TLogLevel::lkNotice, "Getting OpenGL entry points and extension"},
      {TLogLevel::lkNotice, ""},
      {TLogLevel::lkInfo, "OpenGL rendering context information:"},
      {TLogLevel::lkInfo, "Renderer     : Scripted"},
      {TLogLevel::lkInfo, "Vendor       : Tests"},
      {TLogLevel::lkInfo, "Version      : 1.5 Scripted"},
      {TLogLevel::lkWarning, "GLSL version : not supported"},
      {TLogLevel::lkNotice, ""},
  };
  EXPECT_EQ(log->lines, first);
  EXPECT_TRUE(d.table.FInitialized);
  // Initialize leaves FBuffer empty once it finishes.
  EXPECT_TRUE(d.table.FBuffer.empty());
  // A temporary Initialize looks up only these three names, in this order.
  EXPECT_EQ(d.egl.lookups, (std::vector<std::string>{"glGetString", "glGetIntegerv", "glGetError"}));
  // Below 3.0, GetStringi keeps its stub.
  EXPECT_EQ(d.table.EntryAt(GL_ENTRY_INDEX(GetStringi)), GLEntryStubs[GL_ENTRY_INDEX(GetStringi)])
      << "below OpenGL 3.0";
  EXPECT_EQ(d.table.BindTexture, nullptr) << "a temporary Initialize leaves the other entries";
  EXPECT_FALSE(d.table.ARB_multitexture) << "nor reads the extensions";
  EXPECT_TRUE(d.table.VERSION_1_5);
  EXPECT_FALSE(d.table.VERSION_2_0);
  // The window-system flags from the EGL display.
  EXPECT_TRUE(d.table.W_ARB_create_context);
  EXPECT_TRUE(d.table.W_ARB_pbuffer);
  EXPECT_TRUE(d.table.W_ARB_framebuffer_sRGB);
  EXPECT_TRUE(d.table.W_ARB_pixel_format_float);
  EXPECT_FALSE(d.table.W_ARB_render_texture);
  EXPECT_FALSE(d.table.W_NV_DX_interop);

  log->lines.clear();
  T3DExtensionsAndEntryPoints second;
  // This non-temporary Initialize logs only the heading, because the block has already been
  // printed, and it does read the extensions.
  second.Initialize(false);
  EXPECT_EQ(log->lines, (TLines{{TLogLevel::lkNotice, "Getting OpenGL entry points and extension"}}));
  EXPECT_TRUE(second.ARB_multitexture);

  // With OpenGL 2.0 the shading language's version is information.
  ContexteGlCore().FirstInitialization = true;
  d.recorder.strings[GL_VERSION] = "2.0";
  log->lines.clear();
  d.table.Initialize(true);
  // Entry 6 of the block is the GLSL line, which becomes information once the version is 2.0.
  EXPECT_EQ(log->lines[6], std::make_pair(TLogLevel::lkInfo, std::string("GLSL version : 1.10")));
}

// The window-system flags from EGL 1.4 without the context-creation
// extension, then with it.
TEST(EntryPoints, WindowSystemFlagsFromEgl) {
  TScriptedDriver d("1.1", {});
  d.egl.version = "1.4 Scripted";
  // EGL 1.4 with no extensions: some flags come from the version alone, while the create-context
  // and sRGB flags stay off.
  d.table.Initialize(true);
  EXPECT_FALSE(d.table.W_ARB_create_context);
  EXPECT_FALSE(d.table.W_ARB_create_context_profile);
  EXPECT_FALSE(d.table.W_ARB_framebuffer_sRGB);
  EXPECT_TRUE(d.table.W_ARB_pixel_format);
  EXPECT_TRUE(d.table.W_ARB_multisample);
  EXPECT_TRUE(d.table.W_ARB_make_current_read);
  EXPECT_TRUE(d.table.W_ARB_extensions_string);
  EXPECT_TRUE(d.table.W_EXT_swap_control);
  d.egl.extensions = "EGL_KHR_create_context";
  // Adding EGL_KHR_create_context sets both create-context flags on the same table.
  d.table.Initialize(true);
  EXPECT_TRUE(d.table.W_ARB_create_context);
  EXPECT_TRUE(d.table.W_ARB_create_context_profile);
  // WChoosePixelFormatARB comes from the adapters held in the shared context.
  EXPECT_NE(d.table.WChoosePixelFormatARB, nullptr) << "the platform context's adapters";
  EXPECT_EQ(d.table.WGetSwapIntervalEXT, nullptr) << "no counterpart";
  ContexteGlCore().WglAdapters = nullptr;
  // With WglAdapters cleared, Initialize leaves the entry null.
  d.table.Initialize(true);
  EXPECT_EQ(d.table.WChoosePixelFormatARB, nullptr) << "no adapters installed";
}

// A name is taken only when a flag provides it, whatever the loader answers;
// the candidates come plain, ARB, EXT, NV in that order.
TEST(EntryPoints, ResolutionFollowsTheFlags) {
  struct Case {
    const char* name;
    const char* version;
    std::vector<std::string> extensions;
    int entry;
    const char* resolvedAs;  // nullptr: the stub
  };
  const Case cases[] = {
      {"core name from its version", "1.5", {}, GL_ENTRY_INDEX(BindBuffer), "glBindBuffer"},
      {"ARB name before the version", "1.4", {"GL_ARB_vertex_buffer_object"}, GL_ENTRY_INDEX(BindBuffer),
       "glBindBufferARB"},
      {"no provider", "1.4", {}, GL_ENTRY_INDEX(BindBuffer), nullptr},
      {"EXT name", "1.1", {"GL_EXT_framebuffer_object"}, GL_ENTRY_INDEX(BindFramebuffer), "glBindFramebufferEXT"},
      {"ARB before EXT", "1.1", {"GL_EXT_framebuffer_object", "GL_ARB_framebuffer_object"},
       GL_ENTRY_INDEX(BindFramebuffer), "glBindFramebuffer"},
      {"NV name", "1.1", {"GL_NV_primitive_restart"}, GL_ENTRY_INDEX(PrimitiveRestartIndex),
       "glPrimitiveRestartIndexNV"},
      {"vendor name of its extension", "1.1", {"GL_NV_path_rendering"}, GL_ENTRY_INDEX(PathCommandsNV),
       "glPathCommandsNV"},
      {"vendor name without it", "4.2", {}, GL_ENTRY_INDEX(PathCommandsNV), nullptr},
      {"shader query, old interface", "1.5", {"GL_ARB_shader_objects"}, GL_ENTRY_INDEX(GetShaderiv),
       "glGetObjectParameterivARB"},
      {"program query, old interface", "1.5", {"GL_ARB_shader_objects"}, GL_ENTRY_INDEX(GetProgramiv),
       "glGetObjectParameterivARB"},
      {"shader query, OpenGL 2.0", "2.0", {"GL_ARB_shader_objects"}, GL_ENTRY_INDEX(GetShaderiv), "glGetShaderiv"},
      {"direct state access", "4.2", {"GL_EXT_direct_state_access"}, GL_ENTRY_INDEX(TextureParameteri),
       "glTextureParameteriEXT"},
  };
  for (const Case& c : cases) {
    TScriptedDriver d(c.version, c.extensions);
    d.table.Initialize(false);
    // A named case expects the scripted loader's address for that name; a null name expects the
    // entry's stub.
    const TGLEntryStub expected = c.resolvedAs ? d.egl.AddressOf(c.resolvedAs) : GLEntryStubs[c.entry];
    // ASSERT stops the test if the scripted loader has no address, rather than comparing against
    // null.
    ASSERT_NE(expected, nullptr) << c.name;
    EXPECT_EQ(d.table.EntryAt(c.entry), expected) << c.name;
  }
  // The loader refusing a provided name: the next candidate.
  TScriptedDriver d("1.5", {"GL_ARB_vertex_buffer_object"});
  // With glBindBuffer refused, the ARB name is taken, even though version 1.5 provides the core
  // name.
  d.egl.refused = {"glBindBuffer"};
  d.table.Initialize(false);
  EXPECT_EQ(d.table.EntryAt(GL_ENTRY_INDEX(BindBuffer)), d.egl.AddressOf("glBindBufferARB"));
}

TEST(EntryPoints, DebugOutput) {
  struct Case {
    const char* name;
    std::vector<std::string> extensions;
    std::vector<std::string> on;
    std::vector<std::string> off;
  };
  // Each case lists the recorded debug calls made by Initialize and by Close; when both extensions
  // are present, only the ARB calls are expected.
  const Case cases[] = {
      {"ARB",
       {"GL_ARB_debug_output", "GL_AMDX_debug_output"},
       {"glDebugMessageCallback(ptr, null)", "glDebugMessageControl(4352, 4352, 4352, 0, ptr, 1)",
        "glEnable(33346)"},
       {"glDebugMessageCallback(null, null)", "glDebugMessageControl(4352, 4352, 4352, 0, ptr, 0)"}},
      {"AMDX",
       {"GL_AMDX_debug_output"},
       {"glDebugMessageCallbackAMDX(ptr, null)", "glDebugMessageEnableAMDX(0, 0, 0, ptr, 1)"},
       {"glDebugMessageCallbackAMDX(null, null)", "glDebugMessageEnableAMDX(0, 0, 0, ptr, 0)"}},
      {"none", {}, {}, {}},
  };
  for (const Case& c : cases) {
    TScriptedDriver d("4.2", c.extensions);
    d.table.FDebug = true;
    d.table.Initialize(false);
    std::vector<std::string> on;
    for (const std::string& t : d.recorder.Texts()) {
      // Keeps only texts that mention Debug or begin with "glEnable(", dropping other calls made
      // during Initialize.
      if (t.find("Debug") != std::string::npos || t.rfind("glEnable(", 0) == 0) on.push_back(t);
    }
    EXPECT_EQ(on, c.on) << c.name;
    const bool debug = !c.on.empty();
    // Without a debug extension, Initialize clears FDebug.
    EXPECT_EQ(d.table.FDebug, debug) << c.name << ": cleared without a debug extension";

    // The call count taken before Close lets the comparison see only the calls Close makes.
    const size_t before = d.recorder.calls.size();
    d.table.Close();
    EXPECT_EQ(d.recorder.TextsFrom(before), c.off) << c.name;
    EXPECT_EQ(d.table.FDebug, debug) << c.name << ": Close leaves the wish";
  }
}

// After Close every entry raises the silent abort, the flags are clear and
// the window-system part stays.
TEST(EntryPoints, CloseLeavesTheStubs) {
  TScriptedDriver d("4.2", {"GL_ARB_multitexture"});
  d.egl.extensions = "EGL_KHR_gl_colorspace";
  d.table.Initialize(false);
  ASSERT_TRUE(d.table.VERSION_4_2);
  ASSERT_TRUE(d.table.ARB_multitexture);
  // Close clears FInitialized along with every version and extension flag, but the window-system
  // flags remain.
  d.table.Close();
  EXPECT_FALSE(d.table.FInitialized);
  EXPECT_FALSE(d.table.VERSION_4_2);
  EXPECT_FALSE(d.table.VERSION_1_0);
  EXPECT_FALSE(d.table.ARB_multitexture);
  EXPECT_TRUE(d.table.W_ARB_framebuffer_sRGB);
  EXPECT_TRUE(d.table.W_ARB_pbuffer);
  d.recorder.calls.clear();
  for (int e = 0; e < GLEntryPointCount; ++e) {
    // EntryCallers[e] calls entry e; each call must raise SilentAbort, and none may reach the
    // recorder.
    EXPECT_THROW(testsupport::EntryCallers[e](d.table.EntryAt(e)), SilentAbort) << GLEntryPointNames[e];
  }
  EXPECT_TRUE(d.recorder.calls.empty());
  // GetIntegerv and GetStringi, which Initialize itself uses, are stubs as well.
  EXPECT_THROW(d.table.GetIntegerv(GL_MAX_LIGHTS, nullptr), SilentAbort);
  EXPECT_THROW(d.table.GetStringi(GL_EXTENSIONS, 0), SilentAbort);
}

TEST(EntryPoints, LoadingTheLibraries) {
  // A failed GLU load leaves neither library loaded, not even the GL library, and the system error
  // names the missing file.
  EXPECT_FALSE(LoadOpenGLLibraries("libGL.so.1", "libNoSuchGLU.so.1"));
  EXPECT_FALSE(ContexteGlCore().OpenGLLibrary);
  EXPECT_FALSE(ContexteGlCore().GLULibrary);
  EXPECT_NE(LastSystemError().find("libNoSuchGLU.so.1"), std::string::npos) << LastSystemError();
  EXPECT_FALSE(LoadOpenGLLibraries("libNoSuchGL.so.1", "libGLU.so.1"));
  EXPECT_FALSE(ContexteGlCore().OpenGLLibrary);
  EXPECT_FALSE(ContexteGlCore().GLULibrary);
  // With nothing loaded, no export can be found.
  EXPECT_EQ(OpenGLLibraryExport("glBindTexture"), nullptr);

  ASSERT_TRUE(EnsureOpenGLLoaded()) << LastSystemError();
  EXPECT_TRUE(ContexteGlCore().OpenGLLibrary);
  EXPECT_TRUE(ContexteGlCore().GLULibrary);
  EXPECT_NE(OpenGLLibraryExport("glBindTexture"), nullptr);
  // FreeOpenGLLibraries releases both libraries.
  FreeOpenGLLibraries();
  EXPECT_FALSE(ContexteGlCore().OpenGLLibrary);
  EXPECT_FALSE(ContexteGlCore().GLULibrary);
}

TEST(EntryPoints, MesaDriverSwitch) {
  TScriptedEgl egl;
  // The scripted EGL's default vendor counts as Mesa.
  EXPECT_TRUE(IsMesaDriver());
  egl.vendor = "NVIDIA";
  EXPECT_FALSE(IsMesaDriver());
  // ForcedMesaDriver overrides the vendor string.
  ContexteGlCore().ForcedMesaDriver = true;
  EXPECT_TRUE(IsMesaDriver());
  ContexteGlCore().ForcedMesaDriver = false;
  egl.vendor = "Mesa Project";
  // The vendor "Mesa Project" is expected not to count as Mesa.
  EXPECT_FALSE(IsMesaDriver());
}

// The table on llvmpipe, against libepoxy's reading of the same context.
TEST(EntryPointsOnLlvmpipe, InitializeAgreesWithEpoxy) {
  GL_HEADLESS_OR_SKIP(context);
  auto log = testsupport::CaptureLog();
  ASSERT_TRUE(EnsureOpenGLLoaded()) << LastSystemError();
  EXPECT_TRUE(IsMesaDriver());
  T3DExtensionsAndEntryPoints table;
  table.Initialize(false);
  ASSERT_TRUE(table.FInitialized);
  EXPECT_TRUE(table.FBuffer.empty());

  // On this context, every version flag is expected to be set.
  for (int i = 0; i < GLVersionFlagCount; ++i) EXPECT_TRUE(table.*GLFlags[i]) << "version flag " << i;
  EXPECT_TRUE(table.ARB_multitexture);
  EXPECT_TRUE(table.EXT_direct_state_access);
  EXPECT_TRUE(table.SGIS_generate_mipmap);
  EXPECT_TRUE(table.ARB_debug_output);
  EXPECT_TRUE(table.EXT_bgra);
  EXPECT_FALSE(table.NV_texture_shader);
  EXPECT_FALSE(table.NV_multisample_filter_hint);
  EXPECT_FALSE(table.EXT_texture_lod);

  const auto [major, minor] = ParseGLVersion(reinterpret_cast<const char*>(table.GetString(GL_VERSION)));
  // epoxy_gl_version returns major times ten plus minor, e.g. 4.5 gives 45, so the parse is
  // compared in that form.
  EXPECT_EQ(major * 10 + minor, epoxy_gl_version());
  for (int i = 0; i < GLExtensionFlagCount; ++i) {
    // GLFlags places the extension flags after the version flags, in the same order as
    // GLExtensionNames.
    EXPECT_EQ(table.*GLFlags[GLVersionFlagCount + i], epoxy_has_gl_extension(GLExtensionNames[i]))
        << GLExtensionNames[i];
  }

  // Resolved entries are the very addresses eglGetProcAddress returns.
  EXPECT_EQ(table.BindTexture, reinterpret_cast<decltype(table.BindTexture)>(eglGetProcAddress("glBindTexture")));
  EXPECT_EQ(table.ActiveTexture,
            reinterpret_cast<decltype(table.ActiveTexture)>(eglGetProcAddress("glActiveTexture")));

  // An entry the driver lacks is the stub, however eagerly the loader
  // answers its name.
  ASSERT_NE(eglGetProcAddress("glPathCommandsNV"), nullptr);
  log->lines.clear();
  // The loader answers this name, yet the entry stays a stub because no flag provides it; the call
  // raises SilentAbort and logs nothing.
  EXPECT_THROW(table.PathCommandsNV(1, 0, nullptr, 0, GL_FLOAT, nullptr), SilentAbort);
  EXPECT_TRUE(log->lines.empty());

  // Real calls through the table.
  table.ClearError();
  GLuint texture = 0;
  table.GenTextures(1, &texture);
  table.BindTexture(GL_TEXTURE_2D, texture);
  GLint bound = 0;
  table.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), texture);
  table.DeleteTextures(1, &texture);
  // An enum value the driver is expected to reject with GL_INVALID_ENUM, as the log check below
  // requires.
  table.Enable(0x1234);
  table.CheckError();
  EXPECT_EQ(log->lines, (TLines{{TLogLevel::lkError, "OpenGL error - Invalid enum"}}));
  table.Close();
}
