/*
 * A scripted GL window system for tests: most calls append a text line to Calls, and their answers
 * come from public fields set beforehand (Kinds, Windows, Formats, SampleBuffers, the Choose and
 * Answer callbacks, the Fail flags, ShareAnswer). Contexts, pbuffers and pbuffer devices are
 * handles made from one counter, next_, which each of them advances, so no two handed out are
 * equal. Tests read Calls and Queries afterwards.
 */
#include "platform/scripted_gl_window_system.h"

namespace platform {

// A device missing from Kinds counts as a window, so only devices placed there, or made by
// GetPbufferDCARB, are anything else.
GLDeviceKind ScriptedGLWindowSystem::ObjectType(GLDevice device) {
  auto k = Kinds.find(device);
  return k == Kinds.end() ? GLDeviceKind::Window : k->second;
}

GLWindow ScriptedGLWindowSystem::WindowFromDC(GLDevice device) {
  auto w = Windows.find(device);
  return w == Windows.end() ? 0 : w->second;
}

// Without a Choose callback, format 1 when any format is scripted, else 0 for none.
int ScriptedGLWindowSystem::ChoosePixelFormat(GLDevice, const GLPixelFormat& wished) {
  Calls.push_back("ChoosePixelFormat colour " + std::to_string(wished.cColorBits) + " depth " +
                  std::to_string(wished.cDepthBits));
  if (Choose) return Choose(wished);
  return Formats.empty() ? 0 : 1;
}

// Formats are numbered from 1, so format 2 describes Formats[1]; out of range gives 0, otherwise
// the count of scripted formats.
int ScriptedGLWindowSystem::DescribePixelFormat(GLDevice, int format, GLPixelFormat& description) {
  if (format < 1 || static_cast<size_t>(format) > Formats.size()) return 0;
  description = Formats[static_cast<size_t>(format - 1)];
  return static_cast<int>(Formats.size());
}

bool ScriptedGLWindowSystem::SetPixelFormat(GLDevice, int format, const GLPixelFormat&) {
  Calls.push_back("SetPixelFormat " + std::to_string(format));
  CurrentFormat = format;
  return true;
}

bool ScriptedGLWindowSystem::SwapBuffers(GLDevice) {
  Calls.push_back("SwapBuffers");
  return true;
}

bool ScriptedGLWindowSystem::SwapLayerBuffers(GLDevice, uint32_t planes) {
  Calls.push_back("SwapLayerBuffers " + std::to_string(planes));
  return true;
}

// Shared by every context maker: records the call and turns the next counter value into the
// handle.
GLRenderContext ScriptedGLWindowSystem::NewContext(const std::string& call) {
  Calls.push_back(call);
  return reinterpret_cast<GLRenderContext>(next_++);
}

GLRenderContext ScriptedGLWindowSystem::CreateContext(GLDevice, GLRenderContext share) {
  const std::string call = share ? "CreateContext shared" : "CreateContext";
  // The failure is logged with " failed" so a test can tell the attempt from a success.
  if (FailCreation) {
    Calls.push_back(call + " failed");
    return nullptr;
  }
  return NewContext(call);
}

GLRenderContext ScriptedGLWindowSystem::CreateLayerContext(GLDevice, int plane) {
  return NewContext("CreateLayerContext " + std::to_string(plane));
}

bool ScriptedGLWindowSystem::DeleteContext(GLRenderContext) {
  Calls.push_back("DeleteContext");
  return true;
}

bool ScriptedGLWindowSystem::MakeCurrent(GLDevice, GLRenderContext context) {
  Calls.push_back(context ? "MakeCurrent" : "MakeCurrent none");
  // Releasing the current context (a null one) succeeds even when FailMakeCurrent is set.
  return !(FailMakeCurrent && context);
}

bool ScriptedGLWindowSystem::ShareLists(GLRenderContext, GLRenderContext) {
  Calls.push_back("ShareLists");
  return ShareAnswer;
}

GLDevice ScriptedGLWindowSystem::CreateUtilityDevice() {
  Calls.push_back("CreateUtilityDevice");
  return UtilityDevice;
}

void ScriptedGLWindowSystem::DestroyUtilityDevice(GLDevice) { Calls.push_back("DestroyUtilityDevice"); }

bool ScriptedGLWindowSystem::ChoosePixelFormatARB(GLDevice, const int32_t* iAttribs, const float*,
                                                  uint32_t maxFormats, int32_t* formats, uint32_t* numFormats) {
  std::vector<int32_t> list;
  // Attributes are read as pairs up to a 0 name; the pairs and the closing 0 go to Queries so a
  // test compares the whole list.
  for (const int32_t* a = iAttribs; *a != 0; a += 2) {
    list.push_back(a[0]);
    list.push_back(a[1]);
  }
  list.push_back(0);
  Queries.push_back(list);
  Calls.push_back("ChoosePixelFormatARB");
  const std::vector<int32_t> found = Answer ? Answer(list) : std::vector<int32_t>{};
  *numFormats = 0;
  // At most maxFormats of Answer's formats are copied, in order: Answer giving {3, 5, 7} with
  // maxFormats 2 writes 3, 5 and sets numFormats to 2.
  for (int32_t f : found) {
    if (*numFormats == maxFormats) break;
    formats[(*numFormats)++] = f;
  }
  return true;
}

bool ScriptedGLWindowSystem::GetPixelFormatAttribivARB(GLDevice, int32_t format, int32_t, uint32_t count,
                                                       const int32_t*, int32_t* values) {
  auto s = SampleBuffers.find(format);
  // Every attribute asked gets the same value, the format's SampleBuffers entry, else 0.
  for (uint32_t i = 0; i < count; ++i) values[i] = s == SampleBuffers.end() ? 0 : s->second;
  return true;
}

GLRenderContext ScriptedGLWindowSystem::CreateContextAttribsARB(GLDevice, GLRenderContext share,
                                                               const int32_t* attribs) {
  std::string call = share ? "CreateContextAttribsARB shared" : "CreateContextAttribsARB";
  for (const int32_t* a = attribs; *a != 0; a += 2) call += " " + std::to_string(a[0]) + "=" + std::to_string(a[1]);
  // A shared creation also fails when ShareAnswer is false, as ShareLists would.
  if (FailAttribCreation || (share && !ShareAnswer)) {
    Calls.push_back(call + " failed");
    return nullptr;
  }
  return NewContext(call);
}

GLPbuffer ScriptedGLWindowSystem::CreatePbufferARB(GLDevice, int32_t format, int32_t width, int32_t height,
                                                   const int32_t*) {
  Calls.push_back("CreatePbufferARB " + std::to_string(format) + " " + std::to_string(width) + "x" +
                  std::to_string(height));
  if (FailPbuffer) return nullptr;
  return reinterpret_cast<GLPbuffer>(next_++);
}

GLDevice ScriptedGLWindowSystem::GetPbufferDCARB(GLPbuffer pbuffer) {
  Calls.push_back("GetPbufferDCARB");
  // The device is made and marked Pbuffer even for a null pbuffer, which then gets null while the
  // counter still moves on.
  GLDevice device = reinterpret_cast<GLDevice>(next_++);
  Kinds[device] = GLDeviceKind::Pbuffer;
  return pbuffer ? device : nullptr;
}

int32_t ScriptedGLWindowSystem::ReleasePbufferDCARB(GLPbuffer, GLDevice) {
  Calls.push_back("ReleasePbufferDCARB");
  return 1;
}

bool ScriptedGLWindowSystem::DestroyPbufferARB(GLPbuffer) {
  Calls.push_back("DestroyPbufferARB");
  return true;
}

bool ScriptedGLWindowSystem::SwapIntervalEXT(int32_t interval) {
  Calls.push_back("SwapIntervalEXT " + std::to_string(interval));
  return true;
}

}  // namespace platform
