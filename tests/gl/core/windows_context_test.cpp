// The platform context against the scripted window system: the pixel-format
// search with its relaxations, the creation routes, off-screen buffers,
// sharing, swapping and the watched windows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/windows_context.h"
#include "platform/scripted_gl_window_system.h"
#include "platform/window_watch.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using platform::GLPixelFormat;
using TInts = std::vector<int32_t>;
using TTexts = std::vector<std::string>;

namespace {

// Every format built here supports OpenGL, window drawing and double buffering, plus the given
// flags; colour, depth and reserved go into their fields as given.
GLPixelFormat Format(uint32_t flags, uint8_t colour = 32, uint8_t depth = 24, uint8_t reserved = 0) {
  GLPixelFormat f;
  f.dwFlags = platform::PfdSupportOpenGL | platform::PfdDrawToWindow | platform::PfdDoubleBuffer | flags;
  f.cColorBits = colour;
  f.cDepthBits = depth;
  f.bReserved = reserved;
  return f;
}

// The scripted window system, watch, EGL and driver, and a capturing log.
struct TScripted {
  // Each guard is declared after what it installs, so it is built after and destroyed before its
  // window system or watch. The log captures from construction.
  platform::ScriptedGLWindowSystem ws;
  platform::ScopedGLWindowSystem wsGuard{ws};
  platform::ScriptedWindowWatch watch;
  platform::ScopedWindowWatch watchGuard{watch};
  testsupport::TScriptedEgl egl;
  testsupport::TGLRecorder recorder;
  std::shared_ptr<testsupport::TCapturingSession> log = testsupport::CaptureLog();
  // A device handle made from a fixed integer; the constructor maps it to window 77, the window
  // the watch tests expect to see registered.
  platform::GLDevice window = reinterpret_cast<platform::GLDevice>(0xA0);

  // Every fixture starts with one plain format, a driver reporting version 4.5 with two
  // extensions, and the non-Mesa route. Tests that want the classic choice set ForcedMesaDriver
  // after construction.
  TScripted() {
    recorder.strings = {{GL_VERSION, "4.5 Scripted"}, {GL_RENDERER, "Scripted"}, {GL_VENDOR, "Tests"}};
    recorder.extensions = {"GL_ARB_multitexture", "GL_ARB_debug_output"};
    ws.Formats = {Format(0)};
    ws.Windows[window] = 77;
    ContexteGlCore().ForcedMesaDriver = false;
  }
  std::unique_ptr<T3DWindowsContext> Context() {
    auto c = std::make_unique<T3DWindowsContext>();
    c->SetManager(ContexteGlCore().vContextManager.get());
    return c;
  }
  // True when a captured line's text matches exactly.
  bool Logged(const std::string& text) const {
    for (const auto& l : log->lines) {
      if (l.second == text) return true;
    }
    return false;
  }
};

// The value of an attribute in a query's list (-1 when absent).
int32_t ValueOf(const TInts& list, int32_t attribute) {
  // Lists are attribute/value pairs ended by a 0. Stepping by two while i + 1 is in range reads
  // each pair and never the lone terminator, so {1, 10, 0} checks only attribute 1.
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    if (list[i] == attribute) return list[i + 1];
  }
  return -1;
}

// A context whose table reaches the scripted queries, its list prepared.
std::unique_ptr<T3DWindowsContext> Searching(TScripted& s) {
  // Resolving the WGL entry points lets the table reach the scripted queries, and the multisample
  // flag lets sample attributes in. After the reset the list holds only DRAW_TO_WINDOW_ARB 1,
  // which is why every expected query begins with that pair.
  auto c = s.Context();
  c->GL().ResolveWglEntryPoints();
  c->GL().W_ARB_multisample = true;
  c->ResetIntAttribs();
  c->AppendIntAttrib(wgl::DRAW_TO_WINDOW_ARB, 1);
  return c;
}

}  // namespace

TEST(WindowsContextSearch, AttributeLists) {
  TScripted s;
  auto c = s.Context();
  // Append puts each pair before the terminator, duplicates included.
  c->AppendIntAttrib(1, 10);
  c->AppendIntAttrib(2, 20);
  c->AppendIntAttrib(1, 11);
  EXPECT_EQ(c->FiAttribs, (TInts{1, 10, 2, 20, 1, 11, 0}));
  // Set replaces the value of the first pair with that attribute and leaves the later 1, 11; it
  // appends a pair when the attribute is absent.
  c->SetIntAttrib(1, 12);
  c->SetIntAttrib(3, 30);
  EXPECT_EQ(c->FiAttribs, (TInts{1, 12, 2, 20, 1, 11, 3, 30, 0}));
  // Remove drops only the first pair with that attribute; removing an absent attribute changes
  // nothing.
  c->RemoveIntAttrib(1);
  c->RemoveIntAttrib(9);
  EXPECT_EQ(c->FiAttribs, (TInts{2, 20, 1, 11, 3, 30, 0}));
  // Reset leaves both the integer and the float list holding just their terminator.
  c->ResetIntAttribs();
  EXPECT_EQ(c->FiAttribs, TInts{0});
  EXPECT_EQ(c->FfAttribs, std::vector<float>{0});
}

TEST(WindowsContextSearch, Relaxations) {
  using namespace wgl;
  // Each case sets its wishes on a searching context, runs the search for its buffer count with
  // the scripted answer, then checks the recorded queries and the context.
  struct Case {
    const char* name;
    std::function<void(T3DWindowsContext&)> wish;
    int bufferCount;
    std::function<std::vector<int32_t>(const TInts&)> answer;
    std::function<void(const std::vector<TInts>&, T3DWindowsContext&)> check;
  };
  const Case cases[] = {
      {"the wished format, found at once",
       [](T3DWindowsContext& c) {
         c.SetDepthBits(24);
         c.SetAcceleration(T3DContextAcceleration::chaHardware);
       },
       1, [](const TInts&) { return std::vector<int32_t>{3}; },
       [](const std::vector<TInts>& q, T3DWindowsContext&) {
         ASSERT_EQ(q.size(), 1u);
         // A format found at once means one query, with its pairs in the order acceleration,
         // colour bits, depth bits, after DRAW_TO_WINDOW_ARB and before the terminator.
         EXPECT_EQ(q[0], (TInts{DRAW_TO_WINDOW_ARB, 1, ACCELERATION_ARB, FULL_ACCELERATION_ARB, COLOR_BITS_ARB, 32,
                                DEPTH_BITS_ARB, 24, 0}));
       }},
      {"depth 32, nothing found",
       [](T3DWindowsContext& c) { c.SetDepthBits(32); }, 1, nullptr,
       [](const std::vector<TInts>& q, T3DWindowsContext&) {
         std::vector<std::string> seen;
         for (const TInts& l : q) {
           // Each query is labelled depth/colour, with " no acceleration" whenever its
           // acceleration value is not generic, an absent attribute included.
           seen.push_back(std::to_string(ValueOf(l, DEPTH_BITS_ARB)) + "/" + std::to_string(ValueOf(l, COLOR_BITS_ARB)) +
                          (ValueOf(l, ACCELERATION_ARB) == GENERIC_ACCELERATION_ARB ? "" : " no acceleration"));
         }
         // Read from the labels: at colour 32, depth falls through 32, 24 and 16. Colour 16 is
         // then tried with depth 16, 24 and 16, followed by one more 16/16. The last query returns
         // to 32/32 without generic acceleration.
         EXPECT_EQ(seen, (TTexts{"32/32", "24/32", "16/32", "16/16", "24/16", "16/16", "16/16",
                                 "32/32 no acceleration"}));
       }},
      {"8 samples, nothing found",
       [](T3DWindowsContext& c) { c.SetAntiAliasing(T3DAntiAliasing::aa8x); }, 1, nullptr,
       [](const std::vector<TInts>& q, T3DWindowsContext& c) {
         TInts samples;
         // The sample counts start at the third query. An absent SAMPLES_ARB reads as -1, so the
         // seventh value shows the attribute removed after 8, 6, 4, 4, 2 and 2 samples failed.
         for (size_t i = 2; i < q.size(); ++i) samples.push_back(ValueOf(q[i], SAMPLES_ARB));
         EXPECT_EQ(TInts(samples.begin(), samples.begin() + 7), (TInts{8, 6, 4, 4, 2, 2, -1}));
         // With no format found, the wish falls back to no anti-aliasing.
         EXPECT_EQ(c.AntiAliasing(), T3DAntiAliasing::aaNone);
       }},
      {"8 samples, 4 found",
       [](T3DWindowsContext& c) { c.SetAntiAliasing(T3DAntiAliasing::aa8x); }, 1,
       [](const TInts& l) {
         // Only a query for exactly four samples finds format 5, so the search stops at the first
         // four-sample level, which the context reports as aa4xHQ.
         return ValueOf(l, SAMPLES_ARB) == 4 ? std::vector<int32_t>{5} : std::vector<int32_t>{};
       },
       [](const std::vector<TInts>&, T3DWindowsContext& c) {
         EXPECT_EQ(c.AntiAliasing(), T3DAntiAliasing::aa4xHQ) << "the first level of 4 samples";
       }},
      {"coverage sampling unknown to the driver",
       [](T3DWindowsContext& c) { c.SetAntiAliasing(T3DAntiAliasing::csa16xHQ); }, 1,
       [](const TInts& l) {
         // The answer accepts only a query that asks 16 samples without the NV colour-samples
         // attribute. The first query asked 8 colour samples, and the fallback without them yields
         // plain aa16x.
         return ValueOf(l, COLOR_SAMPLES_NV) < 0 && ValueOf(l, SAMPLES_ARB) == 16 ? std::vector<int32_t>{5}
                                                                                : std::vector<int32_t>{};
       },
       [](const std::vector<TInts>& q, T3DWindowsContext& c) {
         EXPECT_EQ(ValueOf(q[0], COLOR_SAMPLES_NV), 8);
         EXPECT_EQ(c.AntiAliasing(), T3DAntiAliasing::aa16x);
       }},
      {"no multisampling wished",
       [](T3DWindowsContext& c) { c.SetAntiAliasing(T3DAntiAliasing::aaNone); }, 1, nullptr,
       [](const std::vector<TInts>& q, T3DWindowsContext&) {
         // No multisampling is asked as zero sample buffers at first; the second-to-last query no
         // longer carries the attribute at all.
         EXPECT_EQ(ValueOf(q[0], SAMPLE_BUFFERS_ARB), 0);
         EXPECT_EQ(ValueOf(q[q.size() - 2], SAMPLE_BUFFERS_ARB), -1) << "removed before the repeats";
       }},
      {"three buffers and one auxiliary buffer",
       [](T3DWindowsContext& c) { c.SetAuxBuffers(1); }, 3, [](const TInts&) { return std::vector<int32_t>{1}; },
       [](const std::vector<TInts>& q, T3DWindowsContext&) {
         TInts aux;
         // Collects every AUX_BUFFERS_ARB pair of the first query. Three buffers ask two auxiliary
         // buffers, as in OffScreenBuffers where the first buffer is GL_FRONT_LEFT, and the wished
         // single auxiliary buffer follows.
         for (size_t i = 0; i + 1 < q[0].size(); i += 2) {
           if (q[0][i] == AUX_BUFFERS_ARB) aux.push_back(q[0][i + 1]);
         }
         EXPECT_EQ(aux, (TInts{2, 1}));
       }},
      {"float colour without the ATI format",
       [](T3DWindowsContext& c) { c.SetColorBits(64); }, 1, [](const TInts&) { return std::vector<int32_t>{1}; },
       [](const std::vector<TInts>& q, T3DWindowsContext&) {
         // 64 colour bits without the ATI float format are asked as an RGBA pixel type with the NV
         // float-components flag set.
         EXPECT_EQ(ValueOf(q[0], PIXEL_TYPE_ARB), TYPE_RGBA_ARB);
         EXPECT_EQ(ValueOf(q[0], FLOAT_COMPONENTS_NV), 1);
       }},
  };
  // A fresh fixture per case keeps one case's queries and answer out of the next. A null answer,
  // as in the "nothing found" cases, makes the scripted search find no format.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TScripted s;
    s.ws.Answer = k.answer;
    auto c = Searching(s);
    k.wish(*c);
    c->SearchPixelFormats(s.window, k.bufferCount);
    k.check(s.ws.Queries, *c);
  }
}

TEST(WindowsContextRoutes, ClassicChoiceWithItsRelaxations) {
  TScripted s;
  // The forced Mesa driver takes the classic ChoosePixelFormat route, and the generic-format flag
  // makes the chosen format software.
  ContexteGlCore().ForcedMesaDriver = true;
  s.ws.Formats = {Format(platform::PfdGenericFormat)};
  auto c = s.Context();
  c->SetDepthBits(24);
  c->SetAcceleration(T3DContextAcceleration::chaHardware);
  c->CreateContext(s.window);
  TTexts chosen;
  // Keeps only the ChoosePixelFormat calls; rfind at position 0 is a prefix test.
  for (const std::string& call : s.ws.Calls) {
    if (call.rfind("ChoosePixelFormat ", 0) == 0) chosen.push_back(call);
  }
  // The classic route relaxes depth 24 to 16 first, then colour 32 to 16.
  EXPECT_EQ(chosen, (TTexts{"ChoosePixelFormat colour 32 depth 24", "ChoosePixelFormat colour 32 depth 16",
                            "ChoosePixelFormat colour 16 depth 16"}));
  EXPECT_EQ(c->Acceleration(), T3DContextAcceleration::chaSoftware);
  EXPECT_TRUE(s.Logged("Unable to create rendering context with hardware acceleration - down to software"));
  // No utility device is made, so no attribute query ran on the Mesa route.
  EXPECT_EQ(std::count(s.ws.Calls.begin(), s.ws.Calls.end(), "CreateUtilityDevice"), 0) << "Mesa: no attribute route";
  EXPECT_TRUE(c->IsValid());
  EXPECT_TRUE(c->GL().FInitialized);
  // The created context is left current: its table is the core's current table, and its window is
  // watched once.
  EXPECT_EQ(ContexteGlCore().vCurrentGL, &c->GL());
  EXPECT_EQ(s.watch.Entries.size(), 1u);
}

TEST(WindowsContextRoutes, AttributeRouteAndDebug) {
  TScripted s;
  // The answer lists format 2 before format 1, and SampleBuffers gives format 2 sample buffers and
  // format 1 none, so SetPixelFormat is expected with format 1.
  s.ws.Formats = {Format(0), Format(0)};
  s.ws.Answer = [](const TInts&) { return std::vector<int32_t>{2, 1}; };
  s.ws.SampleBuffers = {{2, 1}, {1, 0}};
  auto c = s.Context();
  c->SetAcceleration(T3DContextAcceleration::chaHardware);
  c->SetOptions({T3DRCOption::rcoDebug, T3DRCOption::rcoDoubleBuffered});
  c->CreateContext(s.window);
  EXPECT_NE(std::find(s.ws.Calls.begin(), s.ws.Calls.end(), "SetPixelFormat 1"), s.ws.Calls.end())
      << "the first format without sample buffers";
  // The debug option reaches the attribute creation call as the pair recorded there. The context
  // then keeps debug on, installs the message callback and destroys its temporary context.
  EXPECT_NE(std::find(s.ws.Calls.begin(), s.ws.Calls.end(), "CreateContextAttribsARB 8340=1"), s.ws.Calls.end());
  EXPECT_TRUE(c->GL().FDebug);
  EXPECT_GT(s.recorder.Count(GL_ENTRY_INDEX(DebugMessageCallback)), 0) << "the callback installed";
  EXPECT_TRUE(s.Logged("Temporary rendering context destroyed"));
  EXPECT_TRUE(c->PipelineTransformation().LoadMatricesEnabled());

  // The legacy route clears the debug wish and says so.
  TScripted legacy;
  // The debug flag is forced on before the legacy creation, so the test shows that creation turns
  // it off and logs why.
  ContexteGlCore().ForcedMesaDriver = true;
  auto l = legacy.Context();
  l->SetOptions({T3DRCOption::rcoDebug});
  l->GL().FDebug = true;
  l->CreateContext(legacy.window);
  EXPECT_FALSE(l->GL().FDebug);
  EXPECT_TRUE(legacy.Logged("Driver not support creating of debug context"));
}

TEST(WindowsContextRoutes, DevicesLayersAndSwapping) {
  TScripted s;
  // A second device handle, scripted as a memory device.
  const auto memory = reinterpret_cast<platform::GLDevice>(0xB0);
  s.ws.Kinds[memory] = platform::GLDeviceKind::Memory;
  s.ws.Formats = {Format(platform::PfdGenericFormat)};
  auto c = s.Context();
  // With an overlay layer and only a generic format, the off-screen creation throws EPBuffer and
  // leaves no valid context.
  c->SetLayer(T3DContextLayer::clOverlay1);
  EXPECT_THROW(c->CreateMemoryContext(nullptr, 0, 0, 1), EPBuffer) << "no off-screen format";
  EXPECT_FALSE(c->IsValid());

  auto m = s.Context();
  m->SetLayer(T3DContextLayer::clOverlay1);
  // On a memory device the first chosen format is taken without the attribute route; the one
  // utility device recorded belongs to the failed off-screen creation.
  m->CreateContext(memory);
  EXPECT_EQ(std::count(s.ws.Calls.begin(), s.ws.Calls.end(), "CreateUtilityDevice"), 1)
      << "a memory device takes no attribute route (the one utility device is the failed off-screen one's)";
  // The chosen description has no layer, so the wish for overlay 1 drops to the main plane.
  EXPECT_EQ(m->Layer(), T3DContextLayer::clMainPlane) << "a description without a layer";
  EXPECT_TRUE(m->IsValid()) << "a memory device takes its first choice";
  // Calls are cleared so only what SwapBuffers records remains; a context without double buffering
  // records nothing.
  s.ws.Calls.clear();
  m->SwapBuffers();
  EXPECT_TRUE(s.ws.Calls.empty()) << "not double-buffered";
  m->DestroyContext();
  m->SetOptions({T3DRCOption::rcoDoubleBuffered});
  m->SetLayer(T3DContextLayer::clOverlay1);
  // Recreated double-buffered with the reserved field set to 1: the overlay layer is kept, and
  // swapping records one plain SwapBuffers rather than a layer swap.
  s.ws.Formats = {Format(0, 32, 24, 1)};
  m->CreateContext(memory);
  s.ws.Calls.clear();
  m->SwapBuffers();
  EXPECT_EQ(s.ws.Calls, TTexts{"SwapBuffers"}) << "the format swaps no layers";
  EXPECT_EQ(m->Layer(), T3DContextLayer::clOverlay1);

  // A context of another class cannot share lists with this one; the error's text is checked.
  testsupport::TFakeContext other;
  try {
    m->ShareLists(&other);
    ADD_FAILURE() << "no error";
  } catch (const gl::Exception& e) {
    EXPECT_STREQ(e.what(), "Incompatible contexts");
  }
}

TEST(WindowsContextRoutes, SharingAtCreation) {
  TScripted s;
  ContexteGlCore().ForcedMesaDriver = true;
  auto a = s.Context();
  auto b = s.Context();
  // a is made first; b does not exist yet, so a's sharing wish finds no compatible context and is
  // left for b's creation.
  a->CreateContext(s.window);
  a->ShareLists(b.get());
  EXPECT_EQ(a->FindCompatibleContext(), nullptr) << "the other context shares when it is made";
  b->ShareLists(a.get());
  // b is created sharing with a; afterwards each context lists itself first and the other second.
  b->CreateContext(s.window);
  EXPECT_NE(std::find(s.ws.Calls.begin(), s.ws.Calls.end(), "CreateContext shared"), s.ws.Calls.end());
  EXPECT_EQ(b->SharedContexts(), (std::vector<T3DContext*>{b.get(), a.get()}));
  EXPECT_EQ(a->SharedContexts(), (std::vector<T3DContext*>{a.get(), b.get()}));
}

TEST(WindowsContextRoutes, OffScreenBuffers) {
  TScripted s;
  s.ws.Formats = {Format(0)};
  // Every query finds format 1. The recorder hook keeps the buffers passed to the last DrawBuffers
  // call: its first argument is the count, its second the array.
  s.ws.Answer = [](const TInts&) { return std::vector<int32_t>{1}; };
  std::vector<GLenum> drawn;
  s.recorder.onCall = [&](const testsupport::TGLCall& call) {
    if (call.entry != GL_ENTRY_INDEX(DrawBuffers)) return;
    const auto* buffers = static_cast<const GLenum*>(call.args[1].pointer);
    drawn.assign(buffers, buffers + call.args[0].integer);
  };
  auto c = s.Context();
  c->CreateMemoryContext(nullptr, 64, 64, 3);
  EXPECT_TRUE(c->IsValid());
  // Three buffers give the front buffer and two auxiliary buffers, and the last query asked for
  // two auxiliary buffers.
  EXPECT_EQ(drawn, (std::vector<GLenum>{GL_FRONT_LEFT, GL_AUX0, GL_AUX1}));
  EXPECT_EQ(ValueOf(s.ws.Queries.back(), wgl::AUX_BUFFERS_ARB), 2);
  // The new off-screen context is left inactive; destroying it releases its pbuffer.
  EXPECT_FALSE(c->Active());
  c->DestroyContext();
  EXPECT_NE(std::find(s.ws.Calls.begin(), s.ws.Calls.end(), "DestroyPbufferARB"), s.ws.Calls.end());

  s.ws.Calls.clear();
  try {
    // Five buffers are refused before anything is made, so no call is recorded.
    c->CreateMemoryContext(nullptr, 64, 64, 5);
    ADD_FAILURE() << "no error";
  } catch (const EPBuffer& e) {
    EXPECT_STREQ(e.what(), "Format not supported for pbuffer operation.");
  }
  EXPECT_TRUE(s.ws.Calls.empty()) << "nothing made";
  // A pbuffer that cannot be made raises the error and leaves the context invalid, with the
  // utility device destroyed as the last call.
  s.ws.FailPbuffer = true;
  try {
    c->CreateMemoryContext(nullptr, 64, 64, 1);
    ADD_FAILURE() << "no error";
  } catch (const EPBuffer& e) {
    EXPECT_STREQ(e.what(), "Unabled to create pbuffer.");
  }
  EXPECT_FALSE(c->IsValid());
  EXPECT_EQ(s.ws.Calls.back(), "DestroyUtilityDevice");
}

TEST(WindowsContextRoutes, WatchedWindows) {
  TScripted s;
  ContexteGlCore().ForcedMesaDriver = true;
  auto c = s.Context();
  c->CreateContext(s.window);
  ASSERT_EQ(s.watch.Entries.size(), 1u);
  // The watch entry names window 77, the id the fixture gave the device.
  EXPECT_EQ(s.watch.Entries[0].window, 77u);
  // Firing the watched window destroys the context and drops its entry.
  s.watch.Fire(77);
  EXPECT_FALSE(c->IsValid()) << "an ancestor going destroys the context";
  EXPECT_TRUE(s.watch.Entries.empty());

  // A failed creation leaves no entry behind.
  s.ws.FailCreation = true;
  // A creation that fails throws EOSError and registers no watch entry.
  EXPECT_THROW(c->CreateContext(s.window), EOSError);
  EXPECT_TRUE(s.watch.Entries.empty());
  s.ws.FailCreation = false;

  // The destructor stops watching.
  c->CreateContext(s.window);
  c.reset();
  EXPECT_TRUE(s.watch.Entries.empty());

  // The temporary context's failure, reworded.
  auto t = s.Context();
  s.ws.FailCreation = true;
  try {
    t->MakeTemporaryLegacyContext(s.window);
    ADD_FAILURE() << "no error";
  } catch (const gl::Exception& e) {
    // The message starts with the legacy-context wording followed by the system error's own text.
    // rfind at 0 checks only that prefix, and the whole text is printed on failure.
    EXPECT_EQ(std::string(e.what()).rfind("Unable to create legacy context\r\nEOSError: System Error.  Code: 87.", 0), 0u)
        << e.what();
  }
}

TEST(WindowsContext, LogicalPalette) {
  GLPixelFormat f;
  f.cColorBits = 8;
  f.cRedBits = 3;
  f.cRedShift = 0;
  f.cGreenBits = 3;
  f.cGreenShift = 3;
  f.cBlueBits = 2;
  f.cBlueShift = 6;
  // An 8-bit format with red in bits 0-2, green in bits 3-5 and blue in bits 6-7 gives 256
  // entries, each field scaled to 0-255.
  const std::vector<TPaletteEntry> palette = BuildLogicalPalette(f);
  ASSERT_EQ(palette.size(), 256u);
  // Index 7 has red field 7, the 3-bit maximum, hence 255; its green field is (7 >> 3) & 7 = 0.
  EXPECT_EQ(palette[7].peRed, 255);
  EXPECT_EQ(palette[7].peGreen, 0);
  // Index 0xFF has blue field 3, the 2-bit maximum, hence 255. Index 0x40 has blue field 1, and 1
  // * 255 / 3 = 85.
  EXPECT_EQ(palette[0xFF].peBlue, 255);
  EXPECT_EQ(palette[0x40].peBlue, 85);
}

// A legacy context that cannot be made current is deleted before the error:
// nothing is left for a later destruction to count down.
TEST(WindowsContextRoutes, LegacyContextThatCannotBeMadeCurrent) {
  TScripted s;
  ContexteGlCore().ForcedMesaDriver = true;
  // On the legacy route, only making the context current fails.
  s.ws.FailMakeCurrent = true;
  auto c = s.Context();
  try {
    c->CreateContext(s.window);
    ADD_FAILURE() << "no error";
  } catch (const gl::EGLContext& e) {
    EXPECT_STREQ(e.what(), "Context activation failed: 57, error 87");
  }
  EXPECT_FALSE(c->IsValid());
  // After the failure the context holds no device, the last call deletes the context, the manager
  // count is zero and no window is watched.
  EXPECT_EQ(c->DC(), nullptr);
  EXPECT_EQ(s.ws.Calls.back(), "DeleteContext");
  EXPECT_EQ(ContexteGlCore().vContextManager->CreatedRCCount(), 0);
  EXPECT_TRUE(s.watch.Entries.empty());
}
