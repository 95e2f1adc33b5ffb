/*
 * Creates, activates and destroys OpenGL rendering contexts for window devices and off-screen
 * pbuffers through the platform window system, and supplies the adapters that fill the
 * window-system entry-point table. A window context starts with a throw-away legacy context on a
 * utility device, so that the extension flags and entry points become available. With them it
 * searches pixel formats through the integer attribute list in FiAttribs, sets the chosen format
 * on the real device, and creates either an attribute-based or a legacy context. A pbuffer context
 * takes the same throw-away route and then swaps in the pbuffer's device and context. Scope guards
 * undo partial work on failure, FShareContext is carried across the throw-away context's
 * destruction, and a watched window destroys its context when the window goes.
 */
#include "gl/core/windows_context.h"

#include <algorithm>
#include <typeinfo>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/logger.h"
#include "gl/core/opengl_libraries.h"
#include "gl/core/scope_guards.h"
#include "gl/core/text_format.h"
#include "platform/window_watch.h"

namespace gl {

namespace {

using enum T3DAntiAliasing;
using platform::GLDevice;
using platform::GLDeviceKind;
using platform::GLPixelFormat;
using platform::GLRenderContext;
using platform::GLWindowSystem;

// Each call asks for the current window system and caches nothing, so the functions below use
// whichever window system is current at the time.
GLWindowSystem& WS() { return GLWindowSystem::Current(); }
TLogSession& Log() { return GlobalLogSession(); }

// The error code is read before any other window-system call, so the message describes the failure
// that led here; the code appears in decimal.
[[noreturn]] void RaiseLastOSError() {
  const uint32_t code = WS().GetLastError();
  throw EOSError(Format("System Error.  Code: %d.\n%s", {code, WS().ErrorText(code)}));
}

// Does the same lookup as RaiseLastOSError but returns the text. The format must take the code
// first and its text second, as the callers' "%X, %s" formats do.
std::string LastErrorText(const char* format) {
  const uint32_t code = WS().GetLastError();
  return Format(format, {code, WS().ErrorText(code)});
}

// The values of each layer: iLayerType, bReserved, plane, swap planes.
struct TLayerValues {
  uint8_t LayerType;
  uint8_t Reserved;
  int Plane;
  uint32_t SwapPlanes;
};
// Indexed by the ordinal of T3DContextLayer, so the entries must stay in the enumeration's order.
// Plane feeds layer contexts and the layer-plane attribute, SwapPlanes is the mask given to
// SwapLayerBuffers, and LayerType and Reserved go into the pixel-format request.
constexpr TLayerValues LayerValues[] = {
    {255, 32, -2, 131072}, {255, 16, -1, 65536}, {0, 0, 0, 0}, {1, 1, 1, 2}, {1, 2, 2, 4}};
const TLayerValues& ValuesOf(T3DContextLayer layer) { return LayerValues[static_cast<int>(layer)]; }

// Samples and coverage samples of each level (aaDefault has none).
struct TSamples {
  int32_t Samples;
  int32_t ColorSamples;
};
// Indexed by the ordinal of T3DAntiAliasing; the step-down in SearchPixelFormats walks it one
// ordinal at a time, so its order must match the enumeration. Only the last four entries have
// coverage samples, and IsCoverage treats csa8x and every level after it as coverage, so those
// levels must come last.
constexpr TSamples SampleTable[] = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {4, 0}, {4, 0}, {6, 0},
                                    {8, 0}, {16, 0}, {8, 4}, {8, 8}, {16, 4}, {16, 8}};
int32_t SamplesOf(T3DAntiAliasing level) { return SampleTable[static_cast<int>(level)].Samples; }
bool IsCoverage(T3DAntiAliasing level) { return level >= csa8x; }
// These four levels get the nicest multisample filter hint in SetFilterHint.
bool IsHighQuality(T3DAntiAliasing level) {
  return level == aa2xHQ || level == aa4xHQ || level == csa8xHQ || level == csa16xHQ;
}

// Devices of these kinds request a draw-to-bitmap format and skip the attribute-based format
// search. They also keep a generic (unaccelerated) format in DoCreateContext rather than looking
// for an accelerated one.
bool MemoryLike(GLDeviceKind kind) {
  return kind == GLDeviceKind::Memory || kind == GLDeviceKind::Metafile || kind == GLDeviceKind::EnhancedMetafile;
}

// The notification of a watched window: its context.
void WindowDestroyed(void* context) { static_cast<T3DWindowsContext*>(context)->WindowDestroyWarning(); }

// --- The window-system adapters of the entry-point table --------------------------

const char* AdapterExtensionsString(TWDevice) { return EglCurrentDisplayString(EglExtensionsName); }
// Each adapter passes its arguments unchanged to the window system's counterpart, so its results
// and failure values are those of WS().
TWBool AdapterGetPixelFormatAttribiv(TWDevice dc, int32_t format, int32_t layer, uint32_t count,
                                     const int32_t* attributes, int32_t* values) {
  return WS().GetPixelFormatAttribivARB(dc, format, layer, count, attributes, values);
}
TWBool AdapterChoosePixelFormat(TWDevice dc, const int32_t* iAttribs, const float* fAttribs, uint32_t maxFormats,
                                int32_t* formats, uint32_t* numFormats) {
  return WS().ChoosePixelFormatARB(dc, iAttribs, fAttribs, maxFormats, formats, numFormats);
}
TWPbuffer AdapterCreatePbuffer(TWDevice dc, int32_t format, int32_t width, int32_t height, const int32_t* attribs) {
  return WS().CreatePbufferARB(dc, format, width, height, attribs);
}
TWDevice AdapterGetPbufferDC(TWPbuffer pbuffer) { return WS().GetPbufferDCARB(pbuffer); }
int32_t AdapterReleasePbufferDC(TWPbuffer pbuffer, TWDevice dc) { return WS().ReleasePbufferDCARB(pbuffer, dc); }
TWBool AdapterDestroyPbuffer(TWPbuffer pbuffer) { return WS().DestroyPbufferARB(pbuffer); }
TWContext AdapterCreateContextAttribs(TWDevice dc, TWContext share, const int32_t* attribs) {
  return WS().CreateContextAttribsARB(dc, share, attribs);
}
TWBool AdapterSwapInterval(int32_t interval) { return WS().SwapIntervalEXT(interval); }

// Buffer regions, render to texture, GPU affinity, DX interop, the swap
// interval read back and the memory of NV_vertex_array_range have no
// counterpart: null.
const T3DWglEntryPoints Adapters = [] {
  // Starts from the default table, whose entries are all null, so only the nine entries assigned
  // below can be called.
  T3DWglEntryPoints a;
  a.WGetExtensionsStringARB = &AdapterExtensionsString;
  a.WGetPixelFormatAttribivARB = &AdapterGetPixelFormatAttribiv;
  a.WChoosePixelFormatARB = &AdapterChoosePixelFormat;
  a.WCreatePbufferARB = &AdapterCreatePbuffer;
  a.WGetPbufferDCARB = &AdapterGetPbufferDC;
  a.WReleasePbufferDCARB = &AdapterReleasePbufferDC;
  a.WDestroyPbufferARB = &AdapterDestroyPbuffer;
  a.WCreateContextAttribsARB = &AdapterCreateContextAttribs;
  a.WSwapIntervalEXT = &AdapterSwapInterval;
  return a;
}();

}  // namespace

// The factory for this context class builds a T3DWindowsContext through MakeContextOf.
TContextClassForContext WindowsContextClass() { return &MakeContextOf<T3DWindowsContext>; }
// Points at the single static table, which lives for the whole program, so callers may keep the
// pointer.
const T3DWglEntryPoints* WindowsContextAdapters() { return &Adapters; }

// Both attribute lists start in their reset state, which AppendIntAttrib needs because it inserts
// before the list's last element.
T3DWindowsContext::T3DWindowsContext() {
  ResetIntAttribs();
  ResetFloatAttribs();
}

// Untracking comes last so the window watch keeps no pointer to this object: WindowDestroyed casts
// its context back to a T3DWindowsContext.
T3DWindowsContext::~T3DWindowsContext() {
  if (IsValid()) DestroyContext();
  Untrack();
}

// Zero means no watched window. The field is cleared, so a second call (for example from the
// destructor after NativeDestroyContext) does nothing.
void T3DWindowsContext::Untrack() {
  if (trackedWindow_ == 0) return;
  platform::WindowWatch::Current().Untrack(trackedWindow_);
  trackedWindow_ = 0;
}

// Reached through WindowDestroyed with this object as the watch's context; a context that is
// already destroyed is left alone.
void T3DWindowsContext::WindowDestroyWarning() {
  if (IsValid()) DestroyContext();
}

// --- Attribute lists and the pixel-format search --------------------------------

void T3DWindowsContext::AppendIntAttrib(int32_t attribute, int32_t value) {
  // Inserts the pair just before the closing element, so that element stays last: {0} becomes {A,
  // v, 0}. The list must not be empty, and an attribute already present is added a second time
  // rather than replaced.
  FiAttribs.insert(FiAttribs.end() - 1, {attribute, value});
}

void T3DWindowsContext::SetIntAttrib(int32_t attribute, int32_t value) {
  // Only keys at even positions are scanned, so a value equal to an attribute is never taken for a
  // key. The first match is overwritten, and a missing attribute is appended.
  for (size_t i = 0; i + 1 < FiAttribs.size(); i += 2) {
    if (FiAttribs[i] == attribute) {
      FiAttribs[i + 1] = value;
      return;
    }
  }
  AppendIntAttrib(attribute, value);
}

void T3DWindowsContext::RemoveIntAttrib(int32_t attribute) {
  // Removes only the first pair with this key; an absent attribute leaves the list unchanged.
  for (size_t i = 0; i + 1 < FiAttribs.size(); i += 2) {
    if (FiAttribs[i] == attribute) {
      FiAttribs.erase(FiAttribs.begin() + static_cast<std::ptrdiff_t>(i),
                      FiAttribs.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      return;
    }
  }
}

// A failing call counts as no format.
int T3DWindowsContext::Query(GLDevice device, int32_t* formats) {
  // Asks for at most 32 formats, the size of the caller's array. A null entry point and a failing
  // call both give 0, which the search treats as a cue to weaken the request.
  uint32_t count = 0;
  const auto choose = GL().WChoosePixelFormatARB;
  if (!choose || !choose(device, FiAttribs.data(), FfAttribs.data(), 32, formats, &count)) return 0;
  return static_cast<int>(count);
}

std::vector<int32_t> T3DWindowsContext::SearchPixelFormats(GLDevice device, int bufferCount) {
  using namespace wgl;
  const T3DExtensionsAndEntryPoints& g = GL();
  // The pairs below are appended to whatever the caller has already put in the list, so callers
  // reset it first and then add their draw-target attributes.
  switch (Acceleration()) {
    case T3DContextAcceleration::chaUnknown:
      AppendIntAttrib(ACCELERATION_ARB, GENERIC_ACCELERATION_ARB);
      break;
    case T3DContextAcceleration::chaHardware:
      AppendIntAttrib(ACCELERATION_ARB, FULL_ACCELERATION_ARB);
      break;
    case T3DContextAcceleration::chaSoftware:
      AppendIntAttrib(ACCELERATION_ARB, NO_ACCELERATION_ARB);
      break;
  }
  // 64 and 128 colour bits ask for floating-point components: through the ATI pixel type when that
  // extension is present, otherwise the RGBA type plus the NV float flag.
  if (ColorBits() == 64 || ColorBits() == 128) {
    if (g.W_ATI_pixel_format_float) {
      AppendIntAttrib(PIXEL_TYPE_ARB, TYPE_RGBA_FLOAT_ATI);
    } else {
      AppendIntAttrib(PIXEL_TYPE_ARB, TYPE_RGBA_ARB);
      AppendIntAttrib(FLOAT_COMPONENTS_NV, 1);
    }
  }
  // One buffer is the colour buffer itself, so bufferCount 3 asks for 2 auxiliary buffers.
  if (bufferCount > 1) AppendIntAttrib(AUX_BUFFERS_ARB, bufferCount - 1);
  AppendIntAttrib(COLOR_BITS_ARB, ColorBits());
  if (AlphaBits() > 0) AppendIntAttrib(ALPHA_BITS_ARB, AlphaBits());
  AppendIntAttrib(DEPTH_BITS_ARB, DepthBits());
  if (StencilBits() > 0) AppendIntAttrib(STENCIL_BITS_ARB, StencilBits());
  if (AccumBits() > 0) AppendIntAttrib(ACCUM_BITS_ARB, AccumBits());
  if (AuxBuffers() > 0) AppendIntAttrib(AUX_BUFFERS_ARB, AuxBuffers());
  // Without the multisample extension the level is not requested at all; aaNone explicitly asks
  // for no sample buffers.
  if (AntiAliasing() != aaDefault && g.W_ARB_multisample) {
    if (AntiAliasing() == aaNone) {
      AppendIntAttrib(SAMPLE_BUFFERS_ARB, 0);
    } else {
      AppendIntAttrib(SAMPLE_BUFFERS_ARB, 1);
      AppendIntAttrib(SAMPLES_ARB, SamplesOf(AntiAliasing()));
      if (IsCoverage(AntiAliasing())) {
        AppendIntAttrib(COLOR_SAMPLES_NV, SampleTable[static_cast<int>(AntiAliasing())].ColorSamples);
      }
    }
  }
  // The float list is left empty, so only the integer attributes constrain the search.
  ResetFloatAttribs();
  int32_t formats[32] = {};
  int count = Query(device, formats);

  // Relaxes in fixed steps, each taken only while nothing has matched: depth of 32 or more drops
  // to 24, then depth of 24 or more drops to 16, then colour of 24 or more drops to 16. The tests
  // read the requested DepthBits and ColorBits rather than the list, so a request of 32 depth bits
  // can end at 16.
  auto depthAndColour = [&] {
    if (count == 0 && DepthBits() >= 32) {
      SetIntAttrib(DEPTH_BITS_ARB, 24);
      count = Query(device, formats);
    }
    if (count == 0 && DepthBits() >= 24) {
      SetIntAttrib(DEPTH_BITS_ARB, 16);
      count = Query(device, formats);
    }
    if (count == 0 && ColorBits() >= 24) {
      SetIntAttrib(COLOR_BITS_ARB, 16);
      count = Query(device, formats);
    }
  };
  depthAndColour();
  // If relaxing depth and colour was not enough, the requested depth is restored and multisampling
  // is weakened instead. The colour bits keep whatever value the first pass left.
  if (count == 0 && AntiAliasing() != aaDefault) {
    SetIntAttrib(DEPTH_BITS_ARB, DepthBits());
    T3DAntiAliasing level = AntiAliasing();
    // A coverage level loses its coverage samples and becomes a plain level: levels up to csa8xHQ
    // become aa8x, the rest become aa16x.
    if (IsCoverage(level)) {
      RemoveIntAttrib(COLOR_SAMPLES_NV);
      level = level <= csa8xHQ ? aa8x : aa16x;
      SetIntAttrib(SAMPLES_ARB, SamplesOf(level));
    }
    count = Query(device, formats);
    // Step down through the levels below, down to no multisampling.
    while (count == 0 && level != aaNone) {
      level = static_cast<T3DAntiAliasing>(static_cast<int>(level) - 1);
      if (level == aaNone) {
        RemoveIntAttrib(SAMPLE_BUFFERS_ARB);
        RemoveIntAttrib(SAMPLES_ARB);
      } else {
        SetIntAttrib(SAMPLES_ARB, SamplesOf(level));
      }
      count = Query(device, formats);
    }
    // A request for aaNone skips the loop, so here its explicit no-sample-buffers pair is dropped
    // and the search retried with no multisample constraint.
    if (count == 0 && AntiAliasing() == aaNone) {
      RemoveIntAttrib(SAMPLE_BUFFERS_ARB);
      RemoveIntAttrib(SAMPLES_ARB);
      count = Query(device, formats);
    }
    // Records the level actually reached, which is aaNone when the loop ran out, so later steps
    // such as SetFilterHint see the real level.
    SetAntiAliasing(level);
  }
  // The depth and colour steps run again, now with the weakened multisampling.
  depthAndColour();
  // Last attempt: the requested colour and depth are restored and the acceleration pair is
  // removed, so a format of any acceleration can match.
  if (count == 0) {
    SetIntAttrib(COLOR_BITS_ARB, ColorBits());
    SetIntAttrib(DEPTH_BITS_ARB, DepthBits());
    RemoveIntAttrib(ACCELERATION_ARB);
    count = Query(device, formats);
  }
  // Formats keep the order the window system returned them in; callers treat the first one as the
  // preferred format.
  return std::vector<int32_t>(formats, formats + count);
}

bool T3DWindowsContext::IsAcceleratedFormat(GLDevice device, int format) {
  // Format 0 means no format, so it never counts as accelerated; otherwise the generic flag marks
  // a software format.
  if (format == 0) return false;
  GLPixelFormat description;
  WS().DescribePixelFormat(device, format, description);
  return (description.dwFlags & platform::PfdGenericFormat) == 0;
}

// --- Creation ------------------------------------------------------------------------

void T3DWindowsContext::MakeTemporaryLegacyContext(GLDevice device) {
  // The failure is rewrapped as an Exception naming the original's class. FLegacyContextsOnly is
  // cleared first, so the caller's own creation does not stay in legacy-only mode.
  auto replaced = [](const std::exception& e) {
    return Exception("Unable to create legacy context\r\n" + ClassNameOf(typeid(e)) + ": " + e.what());
  };
  // While this flag is set, DoCreateContext skips window tracking and the attribute search,
  // CreateLegacyContext creates without sharing, and it stops once the context is current.
  FLegacyContextsOnly = true;
  try {
    DoCreateContext(device);
  } catch (const Exception& e) {
    FLegacyContextsOnly = false;
    throw replaced(e);
  } catch (const SilentAbort& e) {
    FLegacyContextsOnly = false;
    throw replaced(e);
  }
  FLegacyContextsOnly = false;
}

void T3DWindowsContext::DoCreateContext(TDeviceHandle deviceHandle) {
  GLWindowSystem& ws = WS();
  const GLDevice device = deviceHandle;
  if (!FLegacyContextsOnly) {
    const platform::GLWindow window = ws.WindowFromDC(device);
    // Only a device that belongs to a window is watched. Any previously watched window is released
    // first, so one object watches at most one window.
    if (ws.IsWindow(window)) {
      Untrack();
      platform::WindowWatch::Current().Track(window, &WindowDestroyed, this);
      trackedWindow_ = window;
    }
  }
  // A creation that fails leaves no watched window behind.
  {
    const OnScopeFailure guard([&] {
      if (!FLegacyContextsOnly) Untrack();
    });
    if (!EnsureOpenGLLoaded()) throw EOSError("System Error.  " + LastSystemError());
    const GLDeviceKind kind = ws.ObjectType(device);
    if (kind == GLDeviceKind::None) RaiseLastOSError();
    const bool memory = MemoryLike(kind);
    GLPixelFormat pfd;
    // The descriptor is the request passed to ChoosePixelFormat and SetPixelFormat: memory-like
    // devices draw to a bitmap, all others to a window.
    pfd.dwFlags = platform::PfdSupportOpenGL | (memory ? platform::PfdDrawToBitmap : platform::PfdDrawToWindow);
    if (Options().Contient(T3DRCOption::rcoDoubleBuffered)) pfd.dwFlags |= platform::PfdDoubleBuffer;
    if (Options().Contient(T3DRCOption::rcoStereo)) pfd.dwFlags |= platform::PfdStereo;
    if (Layer() != T3DContextLayer::clMainPlane) pfd.dwFlags |= platform::PfdSwapLayerBuffers;
    pfd.iPixelType = platform::PfdTypeRGBA;
    // The bit counts are narrowed to bytes, the size of the descriptor's fields.
    pfd.cColorBits = static_cast<uint8_t>(ColorBits());
    pfd.cAlphaBits = static_cast<uint8_t>(AlphaBits());
    pfd.cAccumBits = static_cast<uint8_t>(AccumBits());
    pfd.cDepthBits = static_cast<uint8_t>(DepthBits());
    pfd.cStencilBits = static_cast<uint8_t>(StencilBits());
    pfd.cAuxBuffers = static_cast<uint8_t>(AuxBuffers());
    pfd.iLayerType = ValuesOf(Layer()).LayerType;
    pfd.bReserved = ValuesOf(Layer()).Reserved;

    int chosen = 0;
    // The attribute search needs entry points that exist only once a context is current. It
    // therefore runs under a throw-away legacy context on a utility device, while the formats are
    // searched and set on the real device. Mesa drivers, throw-away contexts and memory-like
    // devices go straight to ChoosePixelFormat.
    if (!IsMesaDriver() && !FLegacyContextsOnly && !memory) {
      const GLDevice utility = ws.CreateUtilityDevice();
      // Runs on every exit from the block and tears the throw-away context down. It keeps
      // FShareContext, which NativeDestroyContext clears, and resets FDC and FRC so the real
      // context starts from nothing.
      auto temporaryGone = [&] {
        NativeDeactivate();
        T3DWindowsContext* share = FShareContext;
        NativeDestroyContext();
        FShareContext = share;
        Log().LogInfo("Temporary rendering context destroyed");
        ws.DestroyUtilityDevice(utility);
        FDC = nullptr;
        FRC = nullptr;
      };
      {
        const OnScopeExit guard(temporaryGone);
        MakeTemporaryLegacyContext(utility);
        NativeActivate();
        GL().ClearError();
        if (GL().W_ARB_pixel_format) {
          ResetIntAttribs();
          AppendIntAttrib(wgl::DRAW_TO_WINDOW_ARB, 1);
          AppendIntAttrib(wgl::STEREO_ARB, Options().Contient(T3DRCOption::rcoStereo) ? 1 : 0);
          AppendIntAttrib(wgl::DOUBLE_BUFFER_ARB, Options().Contient(T3DRCOption::rcoDoubleBuffered) ? 1 : 0);
          const std::vector<int32_t> formats = SearchPixelFormats(device, 1);
          if (!formats.empty()) {
            chosen = formats.front();
            // When no multisampling is wanted, the first format whose sample-buffer attribute
            // reads 0 is taken; if there is none, the last returned format is used.
            if (GL().W_ARB_multisample && (AntiAliasing() == aaDefault || AntiAliasing() == aaNone)) {
              chosen = formats.back();
              for (int32_t f : formats) {
                int32_t sampleBuffers = 0;
                const int32_t attribute = wgl::SAMPLE_BUFFERS_ARB;
                if (GL().WGetPixelFormatAttribivARB &&
                    GL().WGetPixelFormatAttribivARB(device, f, 0, 1, &attribute, &sampleBuffers) &&
                    sampleBuffers == 0) {
                  chosen = f;
                  break;
                }
              }
            }
            // The format is set only when the device does not already carry it; a failure raises
            // with the system error.
            if (ws.GetPixelFormat(device) != chosen && !ws.SetPixelFormat(device, chosen, pfd)) RaiseLastOSError();
          }
        }
      }
    }

    // Reached on the legacy path or when the attribute search found nothing. An unaccelerated
    // first choice is kept aside as a fallback, then 16 depth bits, and then also 16 colour bits,
    // are tried for an accelerated format. The software format is used only when both fail, and a
    // result of 0 raises.
    if (chosen == 0) {
      chosen = ws.ChoosePixelFormat(device, pfd);
      int software = 0;
      if (!memory && !IsAcceleratedFormat(device, chosen)) {
        software = chosen;
        chosen = 0;
      }
      if (chosen == 0) {
        pfd.cDepthBits = 16;
        const int depth16 = ws.ChoosePixelFormat(device, pfd);
        if (IsAcceleratedFormat(device, depth16)) chosen = depth16;
        if (chosen == 0) {
          pfd.cColorBits = 16;
          const int colour16 = ws.ChoosePixelFormat(device, pfd);
          chosen = IsAcceleratedFormat(device, colour16) ? colour16 : software;
        }
        if (chosen == 0) RaiseLastOSError();
      }
    }
    if (ws.GetPixelFormat(device) != chosen && !ws.SetPixelFormat(device, chosen, pfd)) RaiseLastOSError();
    // Overwrites pfd with the format actually set, so the flag and layer tests below read what the
    // device got rather than what was asked for.
    ws.DescribePixelFormat(device, chosen, pfd);
    // Palette-based formats do not occur (no 8-bit configurations).
    FSwapBufferSupported = (pfd.dwFlags & platform::PfdSwapLayerBuffers) != 0;
    // A zero bReserved in the format that was set moves the context to the main plane.
    if (pfd.bReserved == 0) SetLayer(T3DContextLayer::clMainPlane);
    // A generic format cannot give a hardware context, so the request is lowered to software and
    // logged; a throw-away context keeps its setting.
    if (!FLegacyContextsOnly && (pfd.dwFlags & platform::PfdGenericFormat) &&
        Acceleration() == T3DContextAcceleration::chaHardware) {
      SetAcceleration(T3DContextAcceleration::chaSoftware);
      Log().LogWarning("Unable to create rendering context with hardware acceleration - down to software");
    }
    // Only a hardware request on a driver with the create-context extension gets an attribute
    // context. Software requests, throw-away contexts and drivers without the extension get a
    // legacy context.
    if (!FLegacyContextsOnly && GL().W_ARB_create_context && Acceleration() == T3DContextAcceleration::chaHardware) {
      CreateAttribContext(device);
    } else {
      CreateLegacyContext(device);
    }
  }
}

// The hint is nicest for the HQ levels and fastest for the plain multisample levels only when the
// caller asks, which the pbuffer path does. It is don't-care otherwise, including with no
// multisampling.
void T3DWindowsContext::SetFilterHint(bool fastestForPlainLevels) {
  const T3DAntiAliasing level = AntiAliasing();
  T3DHintType hint = T3DHintType::hintDontCare;
  if (IsHighQuality(level)) {
    hint = T3DHintType::hintNicest;
  } else if (fastestForPlainLevels && (level == aa2x || level == aa4x || level == csa8x || level == csa16x)) {
    hint = T3DHintType::hintFastest;
  }
  GLStates().SetMultisampleFilterHint(hint);
}

void T3DWindowsContext::CreateLegacyContext(GLDevice device) {
  GLWindowSystem& ws = WS();
  // The context shares with the share context when it is made (EGL shares
  // nothing afterwards).
  const GLRenderContext share = !FLegacyContextsOnly && FShareContext ? FShareContext->FRC : nullptr;
  // A throw-away context is always made on the main plane. Other layers get a layer context on the
  // plane from their table entry, created without sharing.
  if (FLegacyContextsOnly || Layer() == T3DContextLayer::clMainPlane) {
    FRC = ws.CreateContext(device, share);
  } else {
    FRC = ws.CreateLayerContext(device, ValuesOf(Layer()).Plane);
  }
  if (!FRC) RaiseLastOSError();
  FDC = device;
  // The error text is taken before the context is deleted, so it describes the activation failure.
  // The handles are then cleared so the object holds no half-made context.
  if (!ws.MakeCurrent(device, FRC)) {
    // The context goes before the error: nothing left to count down.
    const std::string message = LastErrorText("Context activation failed: %X, %s");
    ws.DeleteContext(FRC);
    FRC = nullptr;
    FDC = nullptr;
    throw EGLContext(message);
  }
  // A throw-away context only needs to be current: it gets no GL initialisation, sharing or hints.
  if (FLegacyContextsOnly) {
    Log().LogInfo("Temporary rendering context created");
    return;
  }
  // Sharing was set up at creation, so the share context is registered and SpreadSharing runs only
  // when one was passed.
  if (share) {
    FSharedContexts.push_back(FShareContext);
    SpreadSharing();
  }
  // A legacy context has no debug flag, so the GL table is initialised with debugging off, and the
  // debug and ES options only produce warnings.
  GL().FDebug = false;
  GL().Initialize(false);
  SelectOwnTable();
  SetFilterHint(false);
  if (Options().Contient(T3DRCOption::rcoDebug)) Log().LogWarning("Driver not support creating of debug context");
  if (Options().Contient(T3DRCOption::rcoOGL_ES)) {
    Log().LogWarning("Driver not support creating of OpenGL ES 2.0 context");
  }
}

// Rebuilds FiAttribs from empty as a create-context list: an ES 2.0 profile only when its
// extension exists, the debug flag, and a layer plane when off the main plane. Returns whether ES
// was requested; the window path logs a missing ES profile as an error, while the pbuffer path
// stays silent.
bool T3DWindowsContext::ContextAttributes(bool logMissingES) {
  ResetIntAttribs();
  bool es = false;
  if (Options().Contient(T3DRCOption::rcoOGL_ES)) {
    if (GL().W_EXT_create_context_es2_profile) {
      AppendIntAttrib(wgl::CONTEXT_MAJOR_VERSION_ARB, 2);
      AppendIntAttrib(wgl::CONTEXT_MINOR_VERSION_ARB, 0);
      AppendIntAttrib(wgl::CONTEXT_PROFILE_MASK_ARB, wgl::CONTEXT_ES2_PROFILE_BIT_EXT);
      es = true;
    } else if (logMissingES) {
      Log().LogError("Driver not support creating of OpenGL ES 2.0 context");
    }
  }
  if (Options().Contient(T3DRCOption::rcoDebug)) {
    AppendIntAttrib(wgl::CONTEXT_FLAGS_ARB, wgl::CONTEXT_DEBUG_BIT_ARB);
    // The GL table's debug mode follows the request here, before the context exists.
    GL().FDebug = true;
  }
  if (Layer() != T3DContextLayer::clMainPlane) AppendIntAttrib(wgl::CONTEXT_LAYER_PLANE_ARB, ValuesOf(Layer()).Plane);
  return es;
}

void T3DWindowsContext::CreateAttribContext(GLDevice device) {
  GLWindowSystem& ws = WS();
  // Matrix loading is re-enabled on every exit from creation, whether it succeeds or fails.
  auto loading = [this] { PipelineTransformation().SetLoadMatricesEnabled(true); };
  {
    const OnScopeExit guard(loading);
    const bool es = ContextAttributes(true);
    FRC = nullptr;
    // A shared context is tried first. If the driver refuses, an unshared context is made and only
    // a warning is logged, so sharing is not guaranteed.
    if (FShareContext) {
      FRC = GL().WCreateContextAttribsARB(device, FShareContext->FRC, FiAttribs.data());
      if (FRC) {
        FSharedContexts.push_back(FShareContext);
        SpreadSharing();
      } else {
        Log().LogWarning("DoCreateContext - Failed to share contexts");
      }
    }
    if (!FRC) {
      FRC = GL().WCreateContextAttribsARB(device, nullptr, FiAttribs.data());
      // The failure is logged here, and SilentAbort then ends the creation.
      if (!FRC) {
        Log().LogError(LastErrorText("Can not create backward compatible context: #%X, %s"));
        throw SilentAbort();
      }
    }
    FDC = device;
    if (!ws.MakeCurrent(device, FRC)) {
      Log().LogError(LastErrorText("Context activation failed: %X, %s"));
      throw SilentAbort();
    }
    GL().Initialize(false);
    SelectOwnTable();
    SetFilterHint(false);
    if (es) Log().LogInfo("OpenGL ES 2.0 context seccussfuly created");
  }
}

void T3DWindowsContext::NativeCreateMemoryContext(TDeviceHandle, int width, int height, int bufferCount) {
  // The draw-buffer list names four buffers at most.
  if (bufferCount > 4) throw EPBuffer("Format not supported for pbuffer operation.");
  GLWindowSystem& ws = WS();
  const GLDevice utility = ws.CreateUtilityDevice();
  platform::GLPbuffer pbuffer = nullptr;
  GLDevice pbufferDevice = nullptr;
  GLRenderContext pbufferContext = nullptr;
  bool shared = false;
  bool attachments = false;
  // Runs on every exit: the throw-away context and utility device go, FShareContext is restored,
  // and whatever pbuffer, device and context survive become this object's handles. After a
  // failure, the inner guards have already set those handles to null.
  auto temporaryGone = [&] {
    NativeDeactivate();
    T3DWindowsContext* share = FShareContext;
    NativeDestroyContext();
    FShareContext = share;
    ws.DestroyUtilityDevice(utility);
    FHPBUFFER = pbuffer;
    FDC = pbufferDevice;
    FRC = pbufferContext;
  };
  {
    const OnScopeExit guard(temporaryGone);
    MakeTemporaryLegacyContext(utility);
    NativeActivate();
    T3DExtensionsAndEntryPoints& g = GL();
    g.ClearError();
    // Both extensions are required, and they can only be checked once the throw-away context is
    // current.
    if (!g.W_ARB_pixel_format || !g.W_ARB_pbuffer) throw EPBuffer("WGL_ARB_pbuffer support required.");
    ResetIntAttribs();
    AppendIntAttrib(wgl::DRAW_TO_PBUFFER_ARB, 1);
    // Formats are searched on the utility device, asking for bufferCount - 1 auxiliary buffers.
    std::vector<int32_t> formats = SearchPixelFormats(utility, bufferCount);
    // Without a format of auxiliary buffers (EGL has none), the buffers are
    // the colour attachments of a framebuffer object on a plain pbuffer.
    if (formats.empty() && bufferCount > 1) {
      attachments = true;
      ResetIntAttribs();
      AppendIntAttrib(wgl::DRAW_TO_PBUFFER_ARB, 1);
      formats = SearchPixelFormats(utility, 1);
    }
    if (formats.empty()) throw EPBuffer("Format not supported for pbuffer operation.");
    // An attribute list holding only its closing 0, so the pbuffer gets no extra attributes.
    const int32_t noAttributes[] = {0};
    pbuffer = g.WCreatePbufferARB ? g.WCreatePbufferARB(utility, formats.front(), width, height, noAttributes)
                                  : nullptr;
    if (!pbuffer) throw EPBuffer("Unabled to create pbuffer.");
    {
      // The nested failure guards undo in reverse order: the device is released before the pbuffer
      // is destroyed. Each handle is set to null so the exit guard installs nothing stale.
      const OnScopeFailure pbufferGone([&] {
        g.WDestroyPbufferARB(pbuffer);
        pbuffer = nullptr;
      });
      pbufferDevice = g.WGetPbufferDCARB(pbuffer);
      if (!pbufferDevice) throw EPBuffer("Unabled to create pbuffer's DC.");
      {
        const OnScopeFailure deviceGone([&] {
          g.WReleasePbufferDCARB(pbuffer, pbufferDevice);
          pbufferDevice = nullptr;
        });
        const GLRenderContext share = FShareContext ? FShareContext->FRC : nullptr;
        if (g.W_ARB_create_context) {
          ContextAttributes(false);
          // As in CreateAttribContext, a refused share falls back to an unshared context with a
          // warning. shared records whether sharing really happened, so it is registered only once
          // the context works.
          if (share) {
            pbufferContext = g.WCreateContextAttribsARB(pbufferDevice, share, FiAttribs.data());
            shared = pbufferContext != nullptr;
            if (!shared) Log().LogWarning("DoCreateContext - Failed to share contexts");
          }
          if (!pbufferContext) pbufferContext = g.WCreateContextAttribsARB(pbufferDevice, nullptr, FiAttribs.data());
          if (!pbufferContext) throw Exception("Unabled to create pbuffer's RC.");
        } else {
          pbufferContext = ws.CreateContext(pbufferDevice, share);
          // Legacy sharing counts only when a share context was given and creation succeeded.
          shared = share && pbufferContext;
          if (!pbufferContext) {
            Log().LogError(LastErrorText("Can not create backward compatible context: #%X, %s"));
            throw SilentAbort();
          }
        }
      }
    }
    // Checked while the throw-away context is still current.
    g.CheckError();
  }

  // FDC is now the pbuffer's device; its format is checked for a generic one, as in
  // DoCreateContext.
  GLPixelFormat description;
  ws.DescribePixelFormat(FDC, ws.GetPixelFormat(FDC), description);
  if ((description.dwFlags & platform::PfdGenericFormat) && Acceleration() == T3DContextAcceleration::chaHardware) {
    SetAcceleration(T3DContextAcceleration::chaSoftware);
    Log().LogWarning("Unable to create rendering context with hardware acceleration - down to software");
  }
  // The pbuffer context is made current so its GL table can be initialised; the guard destroys the
  // context and pbuffer if any step below fails.
  Activate();
  {
    // Nothing is left made: the context and its pbuffer go before the
    // error.
    const OnScopeFailure guard([&] {
      Deactivate();
      NativeDestroyContext();
    });
    GL().Initialize(false);
    SetFilterHint(true);
    // Colour attachments stand in for auxiliary buffers when the fallback format was taken.
    // Otherwise several buffers are set as draw buffers: bufferCount 3 draws to the front-left
    // buffer, AUX0 and AUX1.
    if (attachments) {
      MakeColorAttachments(width, height, bufferCount);
    } else if (bufferCount > 1) {
      const GLenum buffers[4] = {GL_FRONT_LEFT, GL_AUX0, GL_AUX1, GL_AUX2};
      GL().DrawBuffers(bufferCount, buffers);
    }
    // Sharing is registered only after every step above has succeeded.
    if (shared) {
      FSharedContexts.push_back(FShareContext);
      SpreadSharing();
    }
  }
  // The context is left not current; callers activate it themselves.
  Deactivate();
}

// Only another T3DWindowsContext can be shared with. The share context is recorded even before a
// context exists, so creation can share with it later. The result is true only when both contexts
// exist and ShareLists succeeds.
bool T3DWindowsContext::NativeShareLists(T3DContext* other) {
  auto* windows = dynamic_cast<T3DWindowsContext*>(other);
  if (!windows) throw Exception("Incompatible contexts");
  FShareContext = windows;
  return windows->FRC && FRC && WS().ShareLists(windows->FRC, FRC);
}

void T3DWindowsContext::NativeDestroyContext() {
  GLWindowSystem& ws = WS();
  // The watched window is the one of the device destroyed (a throw-away
  // context's utility device has none).
  if (trackedWindow_ != 0 && ws.WindowFromDC(FDC) == trackedWindow_) Untrack();
  // The pbuffer's device is released before the pbuffer itself is destroyed.
  if (FHPBUFFER) {
    ws.ReleasePbufferDCARB(FHPBUFFER, FDC);
    ws.DestroyPbufferARB(FHPBUFFER);
    FHPBUFFER = nullptr;
  }
  // A failing delete is only logged, so destruction carries on and the handles are cleared
  // regardless. The share link is cleared too, and callers that need it restore it.
  if (FRC && !ws.DeleteContext(FRC)) Log().LogError("Delete context failed");
  FRC = nullptr;
  FDC = nullptr;
  FShareContext = nullptr;
}

void T3DWindowsContext::NativeActivate() {
  if (!WS().MakeCurrent(FDC, FRC)) {
    Log().LogError(LastErrorText("Context activation failed: %X, %s"));
    throw SilentAbort();
  }
  // The first activation initialises the GL table, telling it whether the core has no current
  // context.
  if (!GL().FInitialized) GL().Initialize(ContexteGlCore().vCurrentGLContext == nullptr);
}

void T3DWindowsContext::NativeDeactivate() {
  // Releases the current context; a failure is logged and ends in SilentAbort.
  if (!WS().MakeCurrent(nullptr, nullptr)) {
    Log().LogError("Context deactivation failed");
    throw SilentAbort();
  }
}

void T3DWindowsContext::SwapBuffers() {
  // Does nothing without a device or for a single-buffered context.
  if (!FDC || !Options().Contient(T3DRCOption::rcoDoubleBuffered)) return;
  // Formats with swap-layer support swap only the planes in the layer's SwapPlanes mask; other
  // formats swap the whole buffer.
  if (FSwapBufferSupported) {
    WS().SwapLayerBuffers(FDC, ValuesOf(Layer()).SwapPlanes);
  } else {
    WS().SwapBuffers(FDC);
  }
}

// Builds one entry for every value the colour bits can hold, so 8 bits give 256 entries. Each
// channel is taken from the index by its shift and bit count and scaled to 0..255: with 3 red bits
// at shift 0, index 5 gives 5 * 255 / 7 = 182, and a channel of 0 bits is always 0. The fourth
// byte of each entry is 0.
std::vector<TPaletteEntry> BuildLogicalPalette(const GLPixelFormat& format) {
  const size_t count = size_t{1} << format.cColorBits;
  auto channel = [](size_t i, uint8_t shift, uint8_t bits) {
    const size_t mask = (size_t{1} << bits) - 1;
    return static_cast<uint8_t>(mask == 0 ? 0 : ((i >> shift) & mask) * 255 / mask);
  };
  std::vector<TPaletteEntry> entries(count);
  for (size_t i = 0; i < count; ++i) {
    entries[i] = {channel(i, format.cRedShift, format.cRedBits), channel(i, format.cGreenShift, format.cGreenBits),
                  channel(i, format.cBlueShift, format.cBlueBits), 0};
  }
  return entries;
}

}  // namespace gl
