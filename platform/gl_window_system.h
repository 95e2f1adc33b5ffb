#pragma once
// The window system of OpenGL contexts, as the engine's platform context
// asks for it: devices and their pixel formats, rendering contexts made,
// shared, made current and deleted, buffers swapped, a utility device for
// throw-away contexts, the system's last error, and the counterparts of the
// pixel-format, context-creation and off-screen-buffer extensions.  Shaped
// after the calls the context makes; the program's implementation is EGL's
// (platform/egl), the tests' a scripted one.
#include <cstdint>
#include <string>

#include "platform/scoped_port.h"

namespace platform {

// A device the context draws to, a rendering context, an off-screen buffer
// and a native window: the implementation's values, opaque here.
using GLDevice = void*;
using GLRenderContext = void*;
using GLPbuffer = void*;
using GLWindow = uintptr_t;

// What a device is.
enum class GLDeviceKind { None, Window, Memory, Metafile, EnhancedMetafile, Pbuffer };

// The description of a pixel format, field by field as the context fills
// and reads it.
struct GLPixelFormat {
  uint16_t nSize = 40;
  uint16_t nVersion = 1;
  uint32_t dwFlags = 0;
  uint8_t iPixelType = 0;
  uint8_t cColorBits = 0;
  uint8_t cRedBits = 0;
  uint8_t cRedShift = 0;
  uint8_t cGreenBits = 0;
  uint8_t cGreenShift = 0;
  uint8_t cBlueBits = 0;
  uint8_t cBlueShift = 0;
  uint8_t cAlphaBits = 0;
  uint8_t cAlphaShift = 0;
  uint8_t cAccumBits = 0;
  uint8_t cDepthBits = 0;
  uint8_t cStencilBits = 0;
  uint8_t cAuxBuffers = 0;
  uint8_t iLayerType = 0;
  uint8_t bReserved = 0;
};

// The flags of a pixel format.
inline constexpr uint32_t PfdDoubleBuffer = 0x1;
inline constexpr uint32_t PfdStereo = 0x2;
inline constexpr uint32_t PfdDrawToWindow = 0x4;
inline constexpr uint32_t PfdDrawToBitmap = 0x8;
inline constexpr uint32_t PfdSupportOpenGL = 0x20;
// A software rasteriser's format.
inline constexpr uint32_t PfdGenericFormat = 0x40;
inline constexpr uint32_t PfdNeedPalette = 0x80;
inline constexpr uint32_t PfdSwapLayerBuffers = 0x800;
inline constexpr uint8_t PfdTypeRGBA = 0;

class GLWindowSystem {
 public:
  virtual ~GLWindowSystem() = default;

  // Devices and pixel formats (format numbers from 1; 0 answers failure).
  virtual GLDeviceKind ObjectType(GLDevice device) = 0;
  virtual GLWindow WindowFromDC(GLDevice device) = 0;
  virtual bool IsWindow(GLWindow window) = 0;
  virtual int ChoosePixelFormat(GLDevice device, const GLPixelFormat& wished) = 0;
  virtual int DescribePixelFormat(GLDevice device, int format, GLPixelFormat& description) = 0;
  virtual int GetPixelFormat(GLDevice device) = 0;
  virtual bool SetPixelFormat(GLDevice device, int format, const GLPixelFormat& wished) = 0;
  virtual bool SwapBuffers(GLDevice device) = 0;
  virtual bool SwapLayerBuffers(GLDevice device, uint32_t planes) = 0;

  // Rendering contexts; a context made with a share context shares its
  // objects (the only moment EGL lets contexts share).
  virtual GLRenderContext CreateContext(GLDevice device, GLRenderContext share) = 0;
  virtual GLRenderContext CreateLayerContext(GLDevice device, int plane) = 0;
  virtual bool DeleteContext(GLRenderContext context) = 0;
  // A null context: none current.
  virtual bool MakeCurrent(GLDevice device, GLRenderContext context) = 0;
  virtual bool ShareLists(GLRenderContext first, GLRenderContext second) = 0;

  // The device of a hidden utility window, for a throw-away context, and its
  // release with the window.
  virtual GLDevice CreateUtilityDevice() = 0;
  virtual void DestroyUtilityDevice(GLDevice device) = 0;

  // The vendor of the driver behind the display ("Mesa Project").
  virtual std::string Vendor() = 0;

  // The system's last error and its text.
  virtual uint32_t GetLastError() = 0;
  virtual std::string ErrorText(uint32_t code) = 0;

  // The extensions' counterparts: formats chosen from attribute lists (at
  // most maxFormats), one format's attributes, contexts made from attribute
  // lists, off-screen buffers.
  virtual bool ChoosePixelFormatARB(GLDevice device, const int32_t* iAttribs, const float* fAttribs,
                                    uint32_t maxFormats, int32_t* formats, uint32_t* numFormats) = 0;
  virtual bool GetPixelFormatAttribivARB(GLDevice device, int32_t format, int32_t layerPlane, uint32_t count,
                                         const int32_t* attributes, int32_t* values) = 0;
  virtual GLRenderContext CreateContextAttribsARB(GLDevice device, GLRenderContext share, const int32_t* attribs) = 0;
  virtual GLPbuffer CreatePbufferARB(GLDevice device, int32_t format, int32_t width, int32_t height,
                                     const int32_t* attribs) = 0;
  virtual GLDevice GetPbufferDCARB(GLPbuffer pbuffer) = 0;
  virtual int32_t ReleasePbufferDCARB(GLPbuffer pbuffer, GLDevice device) = 0;
  virtual bool DestroyPbufferARB(GLPbuffer pbuffer) = 0;
  virtual bool SwapIntervalEXT(int32_t interval) = 0;

  // The port in use; without one, a window system that has nothing (every
  // call fails).
  static GLWindowSystem& Current();
  static GLWindowSystem* Install(GLWindowSystem* system);
};
using ScopedGLWindowSystem = ScopedPort<GLWindowSystem>;

}  // namespace platform
