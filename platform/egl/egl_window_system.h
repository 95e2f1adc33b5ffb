#pragma once
// The window system of OpenGL contexts on EGL (Mesa): pixel formats are EGL
// configurations (format n is the n-th of the display's list), contexts are
// EGL contexts of the OpenGL API in the compatibility profile, made current
// with eglMakeCurrent, shared only when they are made; off-screen buffers
// are pbuffers, the utility device is surfaceless.  A software rasteriser's
// formats (Mesa's swrast driver: llvmpipe, softpipe) are generic.  Wishes EGL
// cannot express (accumulation, auxiliary buffers, stereo, coverage samples)
// find no format.  The only place of the program that includes EGL's header.
#include <EGL/egl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl_window_system.h"

namespace platform {

class EglWindowSystem : public GLWindowSystem {
 public:
  // On the given display of X11 (windows and pbuffers), or without one on
  // Mesa's surfaceless platform (pbuffers only).  Ready() tells whether EGL
  // answered; Error() why not.
  explicit EglWindowSystem(void* x11Display = nullptr);
  ~EglWindowSystem() override;
  EglWindowSystem(const EglWindowSystem&) = delete;
  EglWindowSystem& operator=(const EglWindowSystem&) = delete;

  bool Ready() const { return display_ != EGL_NO_DISPLAY; }
  const std::string& Error() const { return error_; }
  // The device of a native window of the display.
  GLDevice WindowDevice(GLWindow window);
  // A device made here goes, with its window surface; nothing for another
  // value.
  void ReleaseDevice(GLDevice device);
  // Windows can be drawn into (a display of X11).
  bool OnX11() const { return x11_; }
  // The display's software rasteriser answers (its formats are generic).
  bool Software() const { return software_; }

  GLDeviceKind ObjectType(GLDevice device) override;
  GLWindow WindowFromDC(GLDevice device) override;
  bool IsWindow(GLWindow window) override { return window != 0; }
  int ChoosePixelFormat(GLDevice device, const GLPixelFormat& wished) override;
  int DescribePixelFormat(GLDevice device, int format, GLPixelFormat& description) override;
  int GetPixelFormat(GLDevice device) override;
  bool SetPixelFormat(GLDevice device, int format, const GLPixelFormat& wished) override;
  bool SwapBuffers(GLDevice device) override;
  bool SwapLayerBuffers(GLDevice device, uint32_t planes) override;
  GLRenderContext CreateContext(GLDevice device, GLRenderContext share) override;
  GLRenderContext CreateLayerContext(GLDevice device, int plane) override;
  bool DeleteContext(GLRenderContext context) override;
  bool MakeCurrent(GLDevice device, GLRenderContext context) override;
  // Contexts that exist already cannot start sharing.
  bool ShareLists(GLRenderContext, GLRenderContext) override { return false; }
  GLDevice CreateUtilityDevice() override;
  void DestroyUtilityDevice(GLDevice device) override;
  std::string Vendor() override;
  uint32_t GetLastError() override { return static_cast<uint32_t>(lastError_); }
  std::string ErrorText(uint32_t code) override;
  bool ChoosePixelFormatARB(GLDevice device, const int32_t* iAttribs, const float* fAttribs, uint32_t maxFormats,
                            int32_t* formats, uint32_t* numFormats) override;
  bool GetPixelFormatAttribivARB(GLDevice device, int32_t format, int32_t layerPlane, uint32_t count,
                                 const int32_t* attributes, int32_t* values) override;
  GLRenderContext CreateContextAttribsARB(GLDevice device, GLRenderContext share, const int32_t* attribs) override;
  GLPbuffer CreatePbufferARB(GLDevice device, int32_t format, int32_t width, int32_t height,
                             const int32_t* attribs) override;
  GLDevice GetPbufferDCARB(GLPbuffer pbuffer) override;
  int32_t ReleasePbufferDCARB(GLPbuffer pbuffer, GLDevice device) override;
  bool DestroyPbufferARB(GLPbuffer pbuffer) override;
  bool SwapIntervalEXT(int32_t interval) override;

  struct Device;

 private:
  // The formats answering an EGL attribute list, the exact channel sizes
  // first.
  std::vector<int> Choose(const std::vector<EGLint>& attributes, int red, int green, int blue, int acceleration);
  EGLConfig ConfigOf(int format) const;
  GLRenderContext Create(Device* device, GLRenderContext share, bool debug, int major, int minor);
  EGLint Attribute(int format, EGLint name) const;
  // Only the formats of a window's own visual (other devices: all).
  std::vector<int> OfWindowVisual(GLDevice device, std::vector<int> formats) const;
  bool Failed();

  void* x11Display_ = nullptr;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  bool x11_ = false;
  bool software_ = false;
  std::vector<EGLConfig> configs_;
  std::vector<std::unique_ptr<Device>> devices_;
  EGLint lastError_ = EGL_SUCCESS;
  std::string error_;
};

// The name of an EGL error ("EGL_BAD_MATCH").
std::string EglErrorName(EGLint code);

}  // namespace platform
