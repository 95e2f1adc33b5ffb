#pragma once
// The system's OpenGL libraries, loaded at run time when the first context
// is created, and the way to EGL: its address look-up and the strings of
// the current display, through libEGL's own exports (no EGL header here).
#include <cstdint>
#include <string>

namespace gl {

inline constexpr const char* OpenGLLibraryName = "libGL.so.1";
inline constexpr const char* GLULibraryName = "libGLU.so.1";

// The names of eglQueryString.
inline constexpr int32_t EglVendorName = 0x3053;
inline constexpr int32_t EglVersionName = 0x3054;
inline constexpr int32_t EglExtensionsName = 0x3055;

// True when both libraries are loaded, loading them by their system names
// when they are not.
bool EnsureOpenGLLoaded();
// Frees whatever is loaded, then loads both; when either load fails, frees
// both, keeps the system's message (LastSystemError) and answers False.
bool LoadOpenGLLibraries(const std::string& glName, const std::string& gluName);
void FreeOpenGLLibraries();
// The system's message of the last failed library load.
std::string LastSystemError();
// The OpenGL library's own export of name, or nullptr (not loaded, absent).
void* OpenGLLibraryExport(const char* name);

// The driver is Mesa: the current EGL display's vendor names it, or without
// one the window system's (or the context's test switch says so).
bool IsMesaDriver();

// eglGetProcAddress, and eglQueryString on the current display (nullptr
// without one, or without EGL).
void* EglGetProcAddress(const char* name);
const char* EglCurrentDisplayString(int32_t name);

}  // namespace gl
