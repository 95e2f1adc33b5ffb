#pragma once
// The platform rendering context of the program, T3DWindowsContext, talking
// only to the window-system port (platform/gl_window_system.h; EGL in the
// program): a throw-away context on a utility device makes the pixel-format
// extension reachable, the format of the real device is searched from
// attribute lists, or chosen the classic way with its relaxations; the real
// context is made from attributes or the legacy way and initialised.  Off-
// screen contexts live on off-screen buffers.  The windows it draws into are
// watched, so that the destruction of an ancestor destroys the context
// first.  It is every context's class: the context object registers it.
#include <cstdint>
#include <vector>

#include "gl/core/context.h"
#include "platform/gl_window_system.h"

namespace gl {

// The attribute names and values of the pixel-format queries and of the
// context creation.
namespace wgl {
inline constexpr int32_t DRAW_TO_WINDOW_ARB = 8193;
inline constexpr int32_t ACCELERATION_ARB = 8195;
inline constexpr int32_t DOUBLE_BUFFER_ARB = 8209;
inline constexpr int32_t STEREO_ARB = 8210;
inline constexpr int32_t PIXEL_TYPE_ARB = 8211;
inline constexpr int32_t COLOR_BITS_ARB = 8212;
inline constexpr int32_t ALPHA_BITS_ARB = 8219;
inline constexpr int32_t ACCUM_BITS_ARB = 8221;
inline constexpr int32_t DEPTH_BITS_ARB = 8226;
inline constexpr int32_t STENCIL_BITS_ARB = 8227;
inline constexpr int32_t AUX_BUFFERS_ARB = 8228;
inline constexpr int32_t NO_ACCELERATION_ARB = 8229;
inline constexpr int32_t GENERIC_ACCELERATION_ARB = 8230;
inline constexpr int32_t FULL_ACCELERATION_ARB = 8231;
inline constexpr int32_t TYPE_RGBA_ARB = 8235;
inline constexpr int32_t DRAW_TO_PBUFFER_ARB = 8237;
inline constexpr int32_t SAMPLE_BUFFERS_ARB = 8257;
inline constexpr int32_t SAMPLES_ARB = 8258;
inline constexpr int32_t FLOAT_COMPONENTS_NV = 8368;
inline constexpr int32_t COLOR_SAMPLES_NV = 8377;
inline constexpr int32_t TYPE_RGBA_FLOAT_ATI = 8608;
inline constexpr int32_t CONTEXT_MAJOR_VERSION_ARB = 8337;
inline constexpr int32_t CONTEXT_MINOR_VERSION_ARB = 8338;
inline constexpr int32_t CONTEXT_LAYER_PLANE_ARB = 8339;
inline constexpr int32_t CONTEXT_FLAGS_ARB = 8340;
inline constexpr int32_t CONTEXT_PROFILE_MASK_ARB = 0x9126;
inline constexpr int32_t CONTEXT_DEBUG_BIT_ARB = 1;
inline constexpr int32_t CONTEXT_ES2_PROFILE_BIT_EXT = 4;
}  // namespace wgl

// The system's last error: "System Error.  Code: <n>.\n<text>".
class EOSError : public Exception {
 public:
  using Exception::Exception;
};

class T3DWindowsContext : public T3DContext {
 public:
  T3DWindowsContext();
  // Destroys a valid context and stops watching its window.
  ~T3DWindowsContext() override;

  platform::GLDevice DC() const { return FDC; }
  platform::GLRenderContext RC() const { return FRC; }
  bool IsValid() override { return FRC != nullptr; }
  // Nothing without a device or double buffering; the layer's buffer when the
  // format swaps layers.
  void SwapBuffers() override;
  TDeviceHandle RenderOutputDevice() override { return FDC; }

  // The attribute lists of the pixel-format queries: pairs, then one 0.
  std::vector<int32_t> FiAttribs;
  std::vector<float> FfAttribs;
  void ResetIntAttribs() { FiAttribs = {0}; }
  void ResetFloatAttribs() { FfAttribs = {0}; }
  // The pair before the final 0, even when the attribute is there already.
  void AppendIntAttrib(int32_t attribute, int32_t value);
  // The first pair of the attribute overwritten, or appended.
  void SetIntAttrib(int32_t attribute, int32_t value);
  void RemoveIntAttrib(int32_t attribute);
  // Appends the wished format to the list the caller prepared and queries,
  // relaxing depth, colour, samples and last the acceleration while nothing
  // is found; lowers AntiAliasing to the level found.  Up to 32 formats.
  std::vector<int32_t> SearchPixelFormats(platform::GLDevice device, int bufferCount);

  bool IsAcceleratedFormat(platform::GLDevice device, int format);
  // A legacy context on the device; any failure becomes "Unable to create
  // legacy context" with the class and message of the error.
  void MakeTemporaryLegacyContext(platform::GLDevice device);
  // An ancestor of the window is going: the context is destroyed first.
  void WindowDestroyWarning();

 protected:
  void DoCreateContext(TDeviceHandle device) override;
  void NativeCreateMemoryContext(TDeviceHandle outputDevice, int width, int height, int bufferCount) override;
  // "Incompatible contexts" for another class; the next creation shares
  // with the context (EGL shares only at creation).
  bool NativeShareLists(T3DContext* other) override;
  void NativeDestroyContext() override;
  void NativeActivate() override;
  void NativeDeactivate() override;
  virtual void CreateLegacyContext(platform::GLDevice device);
  virtual void CreateAttribContext(platform::GLDevice device);

 private:
  int Query(platform::GLDevice device, int32_t* formats);
  // The attributes of an attribute creation: ES, debug, layer.
  bool ContextAttributes(bool logMissingES);
  void SetFilterHint(bool fastestForPlainLevels);
  void Untrack();

  platform::GLDevice FDC = nullptr;
  platform::GLRenderContext FRC = nullptr;
  T3DWindowsContext* FShareContext = nullptr;
  platform::GLPbuffer FHPBUFFER = nullptr;
  bool FLegacyContextsOnly = false;
  bool FSwapBufferSupported = false;
  platform::GLWindow trackedWindow_ = 0;
};

// A palette entry: red, green, blue, flags.
struct TPaletteEntry {
  uint8_t peRed, peGreen, peBlue, peFlags;
};
// The logical palette of a palette-based format (2^cColorBits entries); no
// format of this system needs one.
std::vector<TPaletteEntry> BuildLogicalPalette(const platform::GLPixelFormat& format);

}  // namespace gl
