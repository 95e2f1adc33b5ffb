#pragma once
// A window system of OpenGL contexts for the tests: it logs every call in
// order ("ChoosePixelFormat depth 24 colour 32", "CreateContext", …), keeps
// the attribute lists of the format queries, and answers what it is told.
// Without a script it has no format and makes nothing; the default
// implementation of the port is one of these.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gl_window_system.h"

namespace platform {

class ScriptedGLWindowSystem : public GLWindowSystem {
 public:
  // Every call, in order.
  std::vector<std::string> Calls;
  // The integer attribute lists of ChoosePixelFormatARB, in order.
  std::vector<std::vector<int32_t>> Queries;

  // Pixel formats by number (from 1).
  std::vector<GLPixelFormat> Formats;
  // The classic choice; by default the first format, 0 when none.
  std::function<int(const GLPixelFormat&)> Choose;
  // The query's answer for a list (the formats found).
  std::function<std::vector<int32_t>(const std::vector<int32_t>&)> Answer;
  // WGL_SAMPLE_BUFFERS_ARB of each format (0 when not given).
  std::map<int32_t, int32_t> SampleBuffers;
  // What the devices are; a device not listed is a window.
  std::map<GLDevice, GLDeviceKind> Kinds;
  // The window of each device.
  std::map<GLDevice, GLWindow> Windows;
  int CurrentFormat = 0;
  bool FailCreation = false;
  bool FailMakeCurrent = false;
  bool FailAttribCreation = false;
  bool ShareAnswer = true;
  bool FailPbuffer = false;
  uint32_t LastError = 0x57;
  std::string VendorName = "Scripted";
  GLDevice UtilityDevice = reinterpret_cast<GLDevice>(0xD0);

  GLDeviceKind ObjectType(GLDevice device) override;
  GLWindow WindowFromDC(GLDevice device) override;
  bool IsWindow(GLWindow window) override { return window != 0; }
  int ChoosePixelFormat(GLDevice device, const GLPixelFormat& wished) override;
  int DescribePixelFormat(GLDevice device, int format, GLPixelFormat& description) override;
  int GetPixelFormat(GLDevice) override { return CurrentFormat; }
  bool SetPixelFormat(GLDevice device, int format, const GLPixelFormat& wished) override;
  bool SwapBuffers(GLDevice device) override;
  bool SwapLayerBuffers(GLDevice device, uint32_t planes) override;
  GLRenderContext CreateContext(GLDevice device, GLRenderContext share) override;
  GLRenderContext CreateLayerContext(GLDevice device, int plane) override;
  bool DeleteContext(GLRenderContext context) override;
  bool MakeCurrent(GLDevice device, GLRenderContext context) override;
  bool ShareLists(GLRenderContext first, GLRenderContext second) override;
  GLDevice CreateUtilityDevice() override;
  void DestroyUtilityDevice(GLDevice device) override;
  std::string Vendor() override { return VendorName; }
  uint32_t GetLastError() override { return LastError; }
  std::string ErrorText(uint32_t code) override { return "error " + std::to_string(code); }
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

 private:
  uintptr_t next_ = 0x100;
  GLRenderContext NewContext(const std::string& call);
};

}  // namespace platform
