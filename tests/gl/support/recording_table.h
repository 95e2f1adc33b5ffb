#pragma once
// The counting table: an entry-point table whose every entry records its
// call, with its arguments, in the current recorder and answers what the
// recorder scripts (GetError, GetString, GetStringi and GetIntegerv, and any
// other entry through a function), so that exact call sequences are checked
// without a driver.  And a scripted EGL for Initialize on that table.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/extensions_and_entry_points.h"

namespace testsupport {

// One argument of a recorded call.
struct TGLArg {
  enum class Kind { Integer, Real, Pointer };
  Kind kind = Kind::Integer;
  int64_t integer = 0;
  double real = 0;
  const void* pointer = nullptr;
};

template <class T>
TGLArg Arg(T value) {
  TGLArg a;
  if constexpr (std::is_pointer_v<T>) {
    a.kind = TGLArg::Kind::Pointer;
    a.pointer = reinterpret_cast<const void*>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    a.kind = TGLArg::Kind::Real;
    a.real = value;
  } else {
    a.integer = static_cast<int64_t>(value);
  }
  return a;
}

struct TGLCall {
  int entry = 0;
  std::vector<TGLArg> args;
  // The values behind the last pointer argument, copied while the call runs,
  // for the entries that pass a matrix, a colour or a vector
  // (glLoadMatrixf, glMaterialfv, glLightfv, …).
  std::vector<float> data;
  // "glPushAttrib(12)": integers in decimal, reals shortest, pointers "ptr"
  // (or the copied values, "[1, 0, 0, 1]") or "null".
  std::string Text() const;
};

// Records the calls of the counting tables while it lives (the last one
// made is the current one; the one before comes back when it goes).
class TGLRecorder {
 public:
  TGLRecorder();
  ~TGLRecorder();
  TGLRecorder(const TGLRecorder&) = delete;
  TGLRecorder& operator=(const TGLRecorder&) = delete;

  std::vector<TGLCall> calls;
  // GetError's answers, one per call (0 when it returns nothing); it may
  // raise.
  std::function<GLenum()> errors;
  // GetString's answers by name; GetStringi(GL_EXTENSIONS, i)'s by index.
  std::map<GLenum, std::string> strings;
  std::vector<std::string> extensions;
  // GetIntegerv's answers by name (GL_NUM_EXTENSIONS: the extensions'
  // count unless given).
  std::map<GLenum, GLint> integers;
  // Any other entry's return value, by entry position.
  std::map<int, std::function<int64_t(const TGLCall&)>> answers;
  // Run at each call, while the call's pointers are still valid.
  std::function<void(const TGLCall&)> onCall;

  std::vector<std::string> Texts() const;
  // The calls' texts from position `from` on.
  std::vector<std::string> TextsFrom(size_t from) const;
  // The number of calls of an entry.
  int Count(int entry) const;

  // Records a call and answers its return value as an integer.
  int64_t Call(int entry, std::initializer_list<TGLArg> args);

 private:
  TGLRecorder* previous_;
};

// The current recorder, or nullptr.
TGLRecorder* CurrentRecorder();

template <class R>
R Answer(int entry, std::initializer_list<TGLArg> args) {
  TGLRecorder* r = CurrentRecorder();
  const int64_t value = r ? r->Call(entry, args) : 0;
  if constexpr (std::is_pointer_v<R>) {
    return reinterpret_cast<R>(static_cast<intptr_t>(value));
  } else {
    return static_cast<R>(value);
  }
}

inline void Record(int entry, std::initializer_list<TGLArg> args) {
  if (TGLRecorder* r = CurrentRecorder()) r->Call(entry, args);
}

// The recording stub of each entry, and a caller per entry that calls an
// address of the entry's signature with zero arguments.
extern const gl::TGLEntryStub RecordingEntries[gl::GLEntryPointCount];
extern void (*const EntryCallers[gl::GLEntryPointCount])(gl::TGLEntryStub);

// Makes every OpenGL entry of table record (flags and FInitialized stay).
void InstallRecordingTable(gl::T3DExtensionsAndEntryPoints& table);

// A counting table, initialised, made the engine's current table, with its
// recorder.
struct TCountingGL {
  TGLRecorder recorder;
  gl::T3DExtensionsAndEntryPoints table;

  TCountingGL() {
    InstallRecordingTable(table);
    table.FInitialized = true;
    gl::ContexteGlCore().vCurrentGL = &table;
  }
  // The calls made by f.
  template <class F>
  std::vector<std::string> CallsOf(F f) {
    const size_t before = recorder.calls.size();
    f();
    return recorder.TextsFrom(before);
  }
};

// Points the context's glMatrixMode and glLoadMatrixf (the matrix stack's
// direct calls) at the current recorder; the tests' guard puts them back.
void RecordMatrixCalls();

// A scripted EGL installed in the engine's context while it lives: the
// look-up answers the recording stub of the entry a name belongs to, for
// the names it offers, and logs every name asked; the current display's
// strings are scripted.
class TScriptedEgl {
 public:
  TScriptedEgl();
  ~TScriptedEgl();
  TScriptedEgl(const TScriptedEgl&) = delete;
  TScriptedEgl& operator=(const TScriptedEgl&) = delete;

  // Names the look-up refuses (null), on top of those of no entry.
  std::set<std::string> refused;
  std::string vendor = "Mesa Project";
  std::string version = "1.5";
  std::string extensions;
  std::vector<std::string> lookups;

  // The address the look-up gives for name (nullptr: refused).
  gl::TGLEntryStub AddressOf(const std::string& name) const;

 private:
  gl::TEglAccess previous_;
};

}  // namespace testsupport
