/*
 * Implements the GL window-system interface on EGL, on either an X11 display or a surfaceless one.
 * Pixel formats are 1-based indexes into the config list fetched once at construction: Choose
 * turns attribute lists into such indexes, and OfWindowVisual keeps those that fit a window's X11
 * visual. Devices are records owned by devices_ and handed out as opaque GLDevice pointers.
 * SetPixelFormat gives a window device its surface, which MakeCurrent and SwapBuffers then use.
 * Errors land in lastError_ through Failed, which returns false so calls can end in '|| Failed()'.
 */
#include "platform/egl/egl_window_system.h"

#include <EGL/eglext.h>

#include <algorithm>

#include "platform/egl/x11_visual.h"

namespace platform {

// A device: a native window with its surface, a pbuffer, or the utility
// device (no surface); the format set on it.
struct EglWindowSystem::Device {
  // Window by default; CreatePbufferARB sets Pbuffer.
  GLDeviceKind kind = GLDeviceKind::Window;
  GLWindow window = 0;
  // Made by SetPixelFormat for non-utility window devices or by CreatePbufferARB; destroyed on
  // release or when the system is destroyed.
  EGLSurface surface = EGL_NO_SURFACE;
  // 1-based config index; 0 while no format is set.
  int format = 0;
  // Marks the device from CreateUtilityDevice, which gets no window surface and asks for
  // pbuffer-capable configs.
  bool utility = false;
};

namespace {

// The attribute names of the pixel-format queries and of context creation.
constexpr int32_t kDrawToWindow = 8193;
constexpr int32_t kAcceleration = 8195;
constexpr int32_t kStereo = 8210;
constexpr int32_t kPixelType = 8211;
constexpr int32_t kColorBits = 8212;
constexpr int32_t kAlphaBits = 8219;
constexpr int32_t kAccumBits = 8221;
constexpr int32_t kDepthBits = 8226;
constexpr int32_t kStencilBits = 8227;
constexpr int32_t kAuxBuffers = 8228;
constexpr int32_t kNoAcceleration = 8229;
constexpr int32_t kFullAcceleration = 8231;
constexpr int32_t kDrawToPbuffer = 8237;
constexpr int32_t kSampleBuffers = 8257;
constexpr int32_t kSamples = 8258;
constexpr int32_t kFloatComponents = 8368;
constexpr int32_t kColorSamples = 8377;
constexpr int32_t kTypeRGBAFloat = 8608;
constexpr int32_t kMajorVersion = 8337;
constexpr int32_t kMinorVersion = 8338;
constexpr int32_t kContextFlags = 8340;

// Which acceleration a query asks for.
enum { kAnyAcceleration, kHardwareOnly, kSoftwareOnly };

// The channel sizes of a colour depth: 8/8/8 for 32 and 24, 5/6/5 for 16,
// 16 or 32 bits of float for 64 and 128.
void Channels(int colourBits, int& red, int& green, int& blue) {
  // Any other depth gives 0 for each channel; Choose's exactness test treats 0 as any size, and
  // EGL takes a size of 0 as no minimum.
  switch (colourBits) {
    case 32:
    case 24:
      red = green = blue = 8;
      break;
    case 16:
      red = 5;
      green = 6;
      blue = 5;
      break;
    case 64:
      red = green = blue = 16;
      break;
    case 128:
      red = green = blue = 32;
      break;
    default:
      red = green = blue = 0;
      break;
  }
}

// Appends a name/value pair; callers add the EGL_NONE terminator themselves before handing the
// list to EGL.
void Add(std::vector<EGLint>& list, EGLint name, EGLint value) {
  list.push_back(name);
  list.push_back(value);
}

}  // namespace

// Unlisted codes get numeric text: a code of 42 gives "EGL error 42".
std::string EglErrorName(EGLint code) {
  switch (code) {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
  }
  return "EGL error " + std::to_string(code);
}

// A null display pointer selects the surfaceless platform, and the X11 paths (window surfaces,
// visual filtering) are then skipped.
EglWindowSystem::EglWindowSystem(void* x11Display) : x11Display_(x11Display) {
  x11_ = x11Display != nullptr;
  EGLDisplay display = x11_ ? eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, x11Display, nullptr)
                            : eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  // On failure the constructor returns with error_ set and configs_ empty, so ConfigOf rejects
  // every format index.
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
    error_ = "EGL display: " + EglErrorName(eglGetError());
    return;
  }
  display_ = display;
  EGLint count = 0;
  eglGetConfigs(display_, nullptr, 0, &count);
  // Two-pass query: count first, then the handles; the second call may write fewer, so the vector
  // is trimmed to what was returned.
  configs_.resize(static_cast<size_t>(count));
  eglGetConfigs(display_, configs_.data(), count, &count);
  configs_.resize(static_cast<size_t>(count));
  // The driver-name query is an extension looked up at run time; without it software_ stays false.
  auto driverName = reinterpret_cast<PFNEGLGETDISPLAYDRIVERNAMEPROC>(eglGetProcAddress("eglGetDisplayDriverName"));
  const char* driver = driverName ? driverName(display_) : nullptr;
  // A driver name containing "swrast" marks the display as software rendering, which gates the
  // acceleration choices in Choose and sets the generic flag in DescribePixelFormat.
  software_ = driver && std::string(driver).find("swrast") != std::string::npos;
}

// The display stays initialised: other users of the process share it.
EglWindowSystem::~EglWindowSystem() {
  // Only device surfaces are destroyed here; contexts are not tracked by this class.
  for (const auto& d : devices_) {
    if (d->surface != EGL_NO_SURFACE) eglDestroySurface(display_, d->surface);
  }
}

// Records the pending EGL error, or EGL_BAD_MATCH when EGL reports success, as for a null device
// that never reached EGL. Returns false for use as 'call || Failed()'.
bool EglWindowSystem::Failed() {
  lastError_ = eglGetError();
  if (lastError_ == EGL_SUCCESS) lastError_ = EGL_BAD_MATCH;
  return false;
}

// Only records the window; no surface exists until SetPixelFormat makes one. The unique_ptr keeps
// the record's address fixed while the vector grows.
GLDevice EglWindowSystem::WindowDevice(GLWindow window) {
  auto d = std::make_unique<Device>();
  d->window = window;
  devices_.push_back(std::move(d));
  return devices_.back().get();
}

// Null or unknown pointers are ignored; the return right after erase avoids using the invalidated
// iterator.
void EglWindowSystem::ReleaseDevice(GLDevice device) {
  for (auto at = devices_.begin(); at != devices_.end(); ++at) {
    if (at->get() != device) continue;
    if ((*at)->surface != EGL_NO_SURFACE) eglDestroySurface(display_, (*at)->surface);
    devices_.erase(at);
    return;
  }
}

GLDeviceKind EglWindowSystem::ObjectType(GLDevice device) {
  if (!device) {
    lastError_ = EGL_BAD_PARAMETER;
    return GLDeviceKind::None;
  }
  return static_cast<Device*>(device)->kind;
}

// Null gives 0, as do pbuffer and utility devices, whose window is never set.
GLWindow EglWindowSystem::WindowFromDC(GLDevice device) { return device ? static_cast<Device*>(device)->window : 0; }

// Format 1 is configs_[0]; 0, negatives and indexes past the list give nullptr.
EGLConfig EglWindowSystem::ConfigOf(int format) const {
  return format >= 1 && static_cast<size_t>(format) <= configs_.size() ? configs_[static_cast<size_t>(format - 1)]
                                                                        : nullptr;
}

// An unknown format reads as 0 for every attribute.
EGLint EglWindowSystem::Attribute(int format, EGLint name) const {
  EGLint value = 0;
  if (EGLConfig config = ConfigOf(format)) eglGetConfigAttrib(display_, config, name, &value);
  return value;
}

// Returns 1-based indexes in EGL's order with exact channel matches moved ahead. Acceleration is
// judged for the whole display: a hardware-only query on a software display finds nothing.
std::vector<int> EglWindowSystem::Choose(const std::vector<EGLint>& attributes, int red, int green, int blue,
                                         int acceleration) {
  std::vector<int> formats;
  if (!Ready() || (acceleration == kHardwareOnly && software_) || (acceleration == kSoftwareOnly && !software_)) {
    return formats;
  }
  std::vector<EGLint> list = attributes;
  // EGL requires the attribute list to end with EGL_NONE.
  list.push_back(EGL_NONE);
  EGLint count = 0;
  // Sized to the full config list so every match can be returned.
  std::vector<EGLConfig> found(configs_.size());
  if (!eglChooseConfig(display_, list.data(), found.data(), static_cast<EGLint>(found.size()), &count)) return formats;
  for (EGLint i = 0; i < count; ++i) {
    // Each returned handle is mapped back to its index; handles not in configs_ are skipped.
    auto at = std::find(configs_.begin(), configs_.end(), found[static_cast<size_t>(i)]);
    if (at != configs_.end()) formats.push_back(static_cast<int>(at - configs_.begin()) + 1);
  }
  // EGL lists deeper channels first (10-10-10-2 before 8-8-8-8): the wished
  // sizes come first.
  std::stable_sort(formats.begin(), formats.end(), [&](int a, int b) {
    // A zero wished size matches any size. Example: wishing 8/8/8, an 8-8-8 config is exact and a
    // 10-10-10 one is not, so the 8-8-8 one moves ahead while stable_sort keeps EGL's order among
    // equals.
    auto exact = [&](int f) {
      return (red == 0 || Attribute(f, EGL_RED_SIZE) == red) && (green == 0 || Attribute(f, EGL_GREEN_SIZE) == green) &&
             (blue == 0 || Attribute(f, EGL_BLUE_SIZE) == blue);
    };
    return exact(a) && !exact(b);
  });
  return formats;
}

// An X11 window accepts only configs whose native visual is its own, so the others are removed.
// Null, pbuffer and utility devices, and surfaceless displays, get the list back unchanged.
std::vector<int> EglWindowSystem::OfWindowVisual(GLDevice device, std::vector<int> formats) const {
  const auto* d = static_cast<const Device*>(device);
  if (!x11_ || !d || d->kind != GLDeviceKind::Window || d->utility) return formats;
  const uint64_t visual = X11WindowVisual(x11Display_, d->window);
  formats.erase(std::remove_if(formats.begin(), formats.end(),
                               [&](int f) { return static_cast<uint64_t>(Attribute(f, EGL_NATIVE_VISUAL_ID)) != visual; }),
                formats.end());
  return formats;
}

int EglWindowSystem::ChoosePixelFormat(GLDevice device, const GLPixelFormat& wished) {
  // Accumulation, aux buffers, stereo and layers have no EGL counterpart, so such requests fail at
  // once with format 0.
  if (wished.cAccumBits > 0 || wished.cAuxBuffers > 0 || (wished.dwFlags & PfdStereo) || wished.iLayerType != 0) {
    lastError_ = EGL_BAD_MATCH;
    return 0;
  }
  const auto* d = static_cast<Device*>(device);
  int red, green, blue;
  Channels(wished.cColorBits, red, green, blue);
  // Window surfaces are asked for only for non-utility window devices on X11; the rest ask for
  // pbuffer-capable configs.
  std::vector<EGLint> list = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE,
                              d && d->kind == GLDeviceKind::Window && !d->utility && x11_ ? EGL_WINDOW_BIT
                                                                                          : EGL_PBUFFER_BIT};
  Add(list, EGL_RED_SIZE, red);
  Add(list, EGL_GREEN_SIZE, green);
  Add(list, EGL_BLUE_SIZE, blue);
  Add(list, EGL_ALPHA_SIZE, wished.cAlphaBits);
  Add(list, EGL_DEPTH_SIZE, wished.cDepthBits);
  Add(list, EGL_STENCIL_SIZE, wished.cStencilBits);
  const std::vector<int> formats = OfWindowVisual(device, Choose(list, red, green, blue, kAnyAcceleration));
  if (formats.empty()) {
    lastError_ = EGL_BAD_MATCH;
    return 0;
  }
  // The first candidate: EGL's order, exact channel sizes first, restricted to the window's
  // visual.
  return formats.front();
}

// Packs red lowest: an 8/8/8/8 config gives green shift 8, blue shift 16 and 32 colour bits
// including alpha. Returns the config count, the highest valid index, or 0 for an unknown format.
int EglWindowSystem::DescribePixelFormat(GLDevice, int format, GLPixelFormat& description) {
  if (!ConfigOf(format)) return 0;
  description = GLPixelFormat{};
  description.dwFlags = PfdSupportOpenGL;
  // Window-capable configs are reported as drawable to a window and double-buffered.
  if (Attribute(format, EGL_SURFACE_TYPE) & EGL_WINDOW_BIT) description.dwFlags |= PfdDrawToWindow | PfdDoubleBuffer;
  if (software_) description.dwFlags |= PfdGenericFormat;
  description.iPixelType = PfdTypeRGBA;
  description.cRedBits = static_cast<uint8_t>(Attribute(format, EGL_RED_SIZE));
  description.cGreenBits = static_cast<uint8_t>(Attribute(format, EGL_GREEN_SIZE));
  description.cBlueBits = static_cast<uint8_t>(Attribute(format, EGL_BLUE_SIZE));
  description.cAlphaBits = static_cast<uint8_t>(Attribute(format, EGL_ALPHA_SIZE));
  description.cGreenShift = description.cRedBits;
  description.cBlueShift = static_cast<uint8_t>(description.cRedBits + description.cGreenBits);
  description.cColorBits = static_cast<uint8_t>(description.cRedBits + description.cGreenBits + description.cBlueBits +
                                                description.cAlphaBits);
  description.cDepthBits = static_cast<uint8_t>(Attribute(format, EGL_DEPTH_SIZE));
  description.cStencilBits = static_cast<uint8_t>(Attribute(format, EGL_STENCIL_SIZE));
  return static_cast<int>(configs_.size());
}

int EglWindowSystem::GetPixelFormat(GLDevice device) { return device ? static_cast<Device*>(device)->format : 0; }

// A window takes a format whose visual is its own: the window surface made
// on it is the test.
bool EglWindowSystem::SetPixelFormat(GLDevice device, int format, const GLPixelFormat&) {
  auto* d = static_cast<Device*>(device);
  EGLConfig config = ConfigOf(format);
  if (!d || !config) return Failed();
  // Utility and pbuffer devices only record the format.
  if (d->kind == GLDeviceKind::Window && !d->utility) {
    EGLSurface surface =
        eglCreateWindowSurface(display_, config, static_cast<EGLNativeWindowType>(d->window), nullptr);
    // The new surface is made before the old one is destroyed, so a failure leaves the device's
    // surface and format as they were.
    if (surface == EGL_NO_SURFACE) return Failed();
    if (d->surface != EGL_NO_SURFACE) eglDestroySurface(display_, d->surface);
    d->surface = surface;
  }
  d->format = format;
  return true;
}

bool EglWindowSystem::SwapBuffers(GLDevice device) {
  const auto* d = static_cast<Device*>(device);
  // A null device fails through Failed without an EGL call; a device without a surface passes
  // EGL_NO_SURFACE and is left to EGL to reject.
  return (d && eglSwapBuffers(display_, d->surface)) || Failed();
}

// There are no layer planes, so the plane mask is ignored and the main surface is swapped.
bool EglWindowSystem::SwapLayerBuffers(GLDevice device, uint32_t) { return SwapBuffers(device); }

// Shared by the three creation entry points. The OpenGL API is bound first because
// eglCreateContext uses the thread's bound API. The compatibility profile is always requested;
// version attributes are added only when a major version is given.
GLRenderContext EglWindowSystem::Create(Device* device, GLRenderContext share, bool debug, int major, int minor) {
  if (!Ready() || !device || !eglBindAPI(EGL_OPENGL_API)) {
    Failed();
    return nullptr;
  }
  std::vector<EGLint> list = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT};
  if (major > 0) {
    Add(list, EGL_CONTEXT_MAJOR_VERSION, major);
    Add(list, EGL_CONTEXT_MINOR_VERSION, minor);
  }
  if (debug) Add(list, EGL_CONTEXT_OPENGL_DEBUG, EGL_TRUE);
  list.push_back(EGL_NONE);
  // A device without a format passes EGL_NO_CONFIG_KHR instead of a config.
  EGLConfig config = device->format ? ConfigOf(device->format) : EGL_NO_CONFIG_KHR;
  EGLContext context = eglCreateContext(display_, config, share ? static_cast<EGLContext>(share) : EGL_NO_CONTEXT,
                                        list.data());
  if (context == EGL_NO_CONTEXT) {
    Failed();
    return nullptr;
  }
  return context;
}

GLRenderContext EglWindowSystem::CreateContext(GLDevice device, GLRenderContext share) {
  return Create(static_cast<Device*>(device), share, false, 0, 0);
}

GLRenderContext EglWindowSystem::CreateLayerContext(GLDevice device, int) {
  // The layer plane index is ignored and the context is not shared.
  return Create(static_cast<Device*>(device), nullptr, false, 0, 0);
}

bool EglWindowSystem::DeleteContext(GLRenderContext context) {
  return eglDestroyContext(display_, static_cast<EGLContext>(context)) || Failed();
}

bool EglWindowSystem::MakeCurrent(GLDevice device, GLRenderContext context) {
  // A null context releases the thread's current context and surfaces.
  if (!context) return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) || Failed();
  const auto* d = static_cast<Device*>(device);
  // The device's surface serves for both draw and read; utility devices pass EGL_NO_SURFACE.
  EGLSurface surface = d ? d->surface : EGL_NO_SURFACE;
  return eglMakeCurrent(display_, surface, surface, static_cast<EGLContext>(context)) || Failed();
}

// A surfaceless device standing for the hidden utility window.
GLDevice EglWindowSystem::CreateUtilityDevice() {
  auto d = std::make_unique<Device>();
  d->utility = true;
  devices_.push_back(std::move(d));
  return devices_.back().get();
}

// Removes the record with this address without destroying a surface: utility devices have none,
// and DestroyPbufferARB destroys the pbuffer's before calling it.
void EglWindowSystem::DestroyUtilityDevice(GLDevice device) {
  devices_.erase(std::remove_if(devices_.begin(), devices_.end(),
                                [&](const std::unique_ptr<Device>& d) { return d.get() == device; }),
                 devices_.end());
}

std::string EglWindowSystem::Vendor() {
  const char* vendor = Ready() ? eglQueryString(display_, EGL_VENDOR) : nullptr;
  // Empty when EGL gives no vendor string or the display is not ready.
  return vendor ? vendor : "";
}

std::string EglWindowSystem::ErrorText(uint32_t code) { return EglErrorName(static_cast<EGLint>(code)); }

// Translates a zero-terminated name/value list into an EGL query. Colour bits become per-channel
// sizes used as minimums and for the exactness sort; alpha, depth, stencil and sampling go
// straight into the list. At most maxFormats indexes are written, with the count in numFormats.
bool EglWindowSystem::ChoosePixelFormatARB(GLDevice device, const int32_t* iAttribs, const float*, uint32_t maxFormats,
                                           int32_t* formats, uint32_t* numFormats) {
  *numFormats = 0;
  std::vector<EGLint> list = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT};
  EGLint surfaces = 0;
  int red = 0, green = 0, blue = 0;
  bool floating = false;
  int acceleration = kAnyAcceleration;
  // A null list means no requirements.
  for (const int32_t* a = iAttribs; a && *a != 0; a += 2) {
    const int32_t value = a[1];
    switch (a[0]) {
      case kDrawToWindow:
        if (value) surfaces |= EGL_WINDOW_BIT;
        break;
      case kDrawToPbuffer:
        if (value) surfaces |= EGL_PBUFFER_BIT;
        break;
      case kAcceleration:
        // Any other acceleration value accepts both kinds.
        acceleration = value == kFullAcceleration ? kHardwareOnly : value == kNoAcceleration ? kSoftwareOnly
                                                                                              : kAnyAcceleration;
        break;
      case kPixelType:
        floating = floating || value == kTypeRGBAFloat;
        break;
      case kFloatComponents:
        floating = floating || value != 0;
        break;
      case kColorBits:
        Channels(value, red, green, blue);
        break;
      case kAlphaBits:
        Add(list, EGL_ALPHA_SIZE, value);
        break;
      case kDepthBits:
        Add(list, EGL_DEPTH_SIZE, value);
        break;
      case kStencilBits:
        Add(list, EGL_STENCIL_SIZE, value);
        break;
      case kSampleBuffers:
        Add(list, EGL_SAMPLE_BUFFERS, value);
        break;
      case kSamples:
        Add(list, EGL_SAMPLES, value);
        break;
      // What EGL cannot express finds nothing.
      case kStereo:
      case kAccumBits:
      case kAuxBuffers:
      case kColorSamples:
        // Success with numFormats still 0 reports that nothing matches.
        if (value) return true;
        break;
    }
  }
  // Added only when a drawable was asked for; otherwise EGL's default surface-type requirement
  // applies.
  if (surfaces) Add(list, EGL_SURFACE_TYPE, surfaces);
  Add(list, EGL_RED_SIZE, red);
  Add(list, EGL_GREEN_SIZE, green);
  Add(list, EGL_BLUE_SIZE, blue);
  // Float colour is asked for through the component-type extension attribute.
  if (floating) Add(list, EGL_COLOR_COMPONENT_TYPE_EXT, EGL_COLOR_COMPONENT_TYPE_FLOAT_EXT);
  for (int f : OfWindowVisual(device, Choose(list, red, green, blue, acceleration))) {
    // Stops once the caller's array is full.
    if (*numFormats == maxFormats) break;
    formats[(*numFormats)++] = f;
  }
  return true;
}

// Answers a fixed set of names and writes 0 for any other. Colour bits sum red, green and blue
// only, so an 8/8/8/8 config reads 24.
bool EglWindowSystem::GetPixelFormatAttribivARB(GLDevice, int32_t format, int32_t, uint32_t count,
                                                const int32_t* attributes, int32_t* values) {
  if (!ConfigOf(format)) return Failed();
  for (uint32_t i = 0; i < count; ++i) {
    switch (attributes[i]) {
      case kSampleBuffers:
        values[i] = Attribute(format, EGL_SAMPLE_BUFFERS);
        break;
      case kSamples:
        values[i] = Attribute(format, EGL_SAMPLES);
        break;
      case kColorBits:
        values[i] = Attribute(format, EGL_RED_SIZE) + Attribute(format, EGL_GREEN_SIZE) + Attribute(format, EGL_BLUE_SIZE);
        break;
      case kDepthBits:
        values[i] = Attribute(format, EGL_DEPTH_SIZE);
        break;
      case kStencilBits:
        values[i] = Attribute(format, EGL_STENCIL_SIZE);
        break;
      default:
        values[i] = 0;
        break;
    }
  }
  return true;
}

GLRenderContext EglWindowSystem::CreateContextAttribsARB(GLDevice device, GLRenderContext share,
                                                         const int32_t* attribs) {
  int major = 0;
  int minor = 0;
  bool debug = false;
  // The ES 2.0 profile and the layer plane have no counterpart: the context
  // is OpenGL's, compatibility profile.
  for (const int32_t* a = attribs; a && *a != 0; a += 2) {
    if (a[0] == kMajorVersion) major = a[1];
    if (a[0] == kMinorVersion) minor = a[1];
    // The lowest flag bit asks for a debug context; other flag bits are dropped.
    if (a[0] == kContextFlags) debug = (a[1] & 1) != 0;
  }
  // A 2.x request clears both numbers, so Create adds no version attributes.
  if (major == 2) major = minor = 0;
  return Create(static_cast<Device*>(device), share, debug, major, minor);
}

// Wraps a pbuffer surface of the given size in a Pbuffer device that already holds its format, so
// it can be made current without SetPixelFormat. The attribute list is ignored.
GLPbuffer EglWindowSystem::CreatePbufferARB(GLDevice, int32_t format, int32_t width, int32_t height,
                                            const int32_t*) {
  EGLConfig config = ConfigOf(format);
  if (!config) {
    Failed();
    return nullptr;
  }
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  EGLSurface surface = eglCreatePbufferSurface(display_, config, size);
  if (surface == EGL_NO_SURFACE) {
    Failed();
    return nullptr;
  }
  auto d = std::make_unique<Device>();
  d->kind = GLDeviceKind::Pbuffer;
  d->surface = surface;
  d->format = format;
  devices_.push_back(std::move(d));
  return devices_.back().get();
}

// The pbuffer is its own device.
GLDevice EglWindowSystem::GetPbufferDCARB(GLPbuffer pbuffer) { return pbuffer; }

// Nothing to release since the pbuffer is its own device; reports success.
int32_t EglWindowSystem::ReleasePbufferDCARB(GLPbuffer, GLDevice) { return 1; }

// Destroys the surface, then the record; the pbuffer pointer is invalid afterwards.
bool EglWindowSystem::DestroyPbufferARB(GLPbuffer pbuffer) {
  auto* d = static_cast<Device*>(pbuffer);
  if (!d) return Failed();
  eglDestroySurface(display_, d->surface);
  d->surface = EGL_NO_SURFACE;
  DestroyUtilityDevice(pbuffer);
  return true;
}

// Applies to the surface current on the calling thread, as eglSwapInterval does.
bool EglWindowSystem::SwapIntervalEXT(int32_t interval) { return eglSwapInterval(display_, interval) || Failed(); }

}  // namespace platform
