#pragma once
// The window-system part of the entry-point table: the 19 flags of the
// window-system extensions and the 36 window-system entry points, shaped
// after the WGL functions they are named after.  On this system the flags
// come from the EGL extension string and the entry points are adapters of
// the EGL layer (the rendering context installs them); an entry point with
// no counterpart stays null, and callers test it before use.
#include <cstdint>

#include <GL/gl.h>

namespace gl {

// The window system's handles, opaque here: a device (the EGL layer's
// output device), a rendering context, an off-screen buffer, a GPU.
using TWDevice = void*;
using TWContext = void*;
using TWPbuffer = void*;
using TWHandle = void*;
using TWGpu = void*;
// A window-system Boolean: non-zero is true.
using TWBool = int32_t;

struct T3DWglFlags {
  bool W_ARB_buffer_region = false;
  bool W_ARB_create_context = false;
  bool W_ARB_create_context_profile = false;
  bool W_ARB_extensions_string = false;
  bool W_ARB_framebuffer_sRGB = false;
  bool W_ARB_make_current_read = false;
  bool W_ARB_multisample = false;
  bool W_ARB_pbuffer = false;
  bool W_ARB_pixel_format = false;
  bool W_ARB_pixel_format_float = false;
  bool W_ARB_render_texture = false;
  bool W_ATI_pixel_format_float = false;
  bool W_EXT_framebuffer_sRGB = false;
  bool W_EXT_pixel_format_packed_float = false;
  bool W_EXT_swap_control = false;
  bool W_NV_gpu_affinity = false;
  bool W_EXT_create_context_es2_profile = false;
  bool W_NV_DX_interop = false;
  bool W_NV_DX_interop2 = false;
};

struct T3DWglEntryPoints {
  TWHandle (*WCreateBufferRegionARB)(TWDevice dc, int32_t layerPlane, uint32_t type) = nullptr;
  void (*WDeleteBufferRegionARB)(TWHandle region) = nullptr;
  TWBool (*WSaveBufferRegionARB)(TWHandle region, int32_t x, int32_t y, int32_t width, int32_t height) = nullptr;
  TWBool (*WRestoreBufferRegionARB)(TWHandle region, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t xSrc, int32_t ySrc) = nullptr;
  const char* (*WGetExtensionsStringARB)(TWDevice dc) = nullptr;
  TWBool (*WGetPixelFormatAttribivARB)(TWDevice dc, int32_t pixelFormat, int32_t layerPlane, uint32_t count,
                                       const int32_t* attributes, int32_t* values) = nullptr;
  TWBool (*WGetPixelFormatAttribfvARB)(TWDevice dc, int32_t pixelFormat, int32_t layerPlane, uint32_t count,
                                       const int32_t* attributes, float* values) = nullptr;
  TWBool (*WChoosePixelFormatARB)(TWDevice dc, const int32_t* iAttribs, const float* fAttribs, uint32_t maxFormats,
                                  int32_t* formats, uint32_t* numFormats) = nullptr;
  TWBool (*WMakeContextCurrentARB)(TWDevice draw, TWDevice read, TWContext rc) = nullptr;
  TWDevice (*WGetCurrentReadDCARB)() = nullptr;
  TWPbuffer (*WCreatePbufferARB)(TWDevice dc, int32_t pixelFormat, int32_t width, int32_t height,
                                 const int32_t* attribs) = nullptr;
  TWDevice (*WGetPbufferDCARB)(TWPbuffer pbuffer) = nullptr;
  int32_t (*WReleasePbufferDCARB)(TWPbuffer pbuffer, TWDevice dc) = nullptr;
  TWBool (*WDestroyPbufferARB)(TWPbuffer pbuffer) = nullptr;
  TWBool (*WQueryPbufferARB)(TWPbuffer pbuffer, int32_t attribute, int32_t* value) = nullptr;
  TWBool (*WBindTexImageARB)(TWPbuffer pbuffer, int32_t buffer) = nullptr;
  TWBool (*WReleaseTexImageARB)(TWPbuffer pbuffer, int32_t buffer) = nullptr;
  TWBool (*WSetPbufferAttribARB)(TWPbuffer pbuffer, const int32_t* attribs) = nullptr;
  TWContext (*WCreateContextAttribsARB)(TWDevice dc, TWContext shareContext, const int32_t* attribs) = nullptr;
  TWBool (*WEnumGpusNV)(uint32_t gpuIndex, TWGpu* gpu) = nullptr;
  TWBool (*WEnumGpuDevicesNV)(TWGpu gpu, uint32_t deviceIndex, void* device) = nullptr;
  TWDevice (*WCreateAffinityDCNV)(const TWGpu* gpuList) = nullptr;
  TWBool (*WEnumGpusFromAffinityDCNV)(TWDevice affinityDc, uint32_t gpuIndex, TWGpu* gpu) = nullptr;
  TWBool (*WDeleteDCNV)(TWDevice dc) = nullptr;
  TWBool (*WDXSetResourceShareHandleNV)(void* dxObject, TWHandle shareHandle) = nullptr;
  TWHandle (*WDXOpenDeviceNV)(void* dxDevice) = nullptr;
  TWBool (*WDXCloseDeviceNV)(TWHandle device) = nullptr;
  TWHandle (*WDXRegisterObjectNV)(TWHandle device, void* dxObject, GLuint name, GLenum type, GLenum access) = nullptr;
  TWBool (*WDXUnregisterObjectNV)(TWHandle device, TWHandle object) = nullptr;
  TWBool (*WDXObjectAccessNV)(TWHandle object, GLenum access) = nullptr;
  TWBool (*WDXLockObjectsNV)(TWHandle device, GLint count, TWHandle* objects) = nullptr;
  TWBool (*WDXUnlockObjectsNV)(TWHandle device, GLint count, TWHandle* objects) = nullptr;
  TWBool (*WSwapIntervalEXT)(int32_t interval) = nullptr;
  int32_t (*WGetSwapIntervalEXT)() = nullptr;
  void* (*WAllocateMemoryNV)(GLsizei size, GLfloat readFrequency, GLfloat writeFrequency, GLfloat priority) = nullptr;
  void (*WFreeMemoryNV)(void* pointer) = nullptr;
};

}  // namespace gl
