/*
 * Implements the recording tables and scripted EGL that the header declares. Each recorded call
 * goes through TGLRecorder::Call: it stores the arguments, copies the floats behind a last pointer
 * argument, runs onCall, and then answers from the recorder's scripted maps. Recorders stack
 * through the file-level current pointer and each one's previous_. TScriptedEgl swaps the
 * context's EGL access for the two look-up functions here and puts it back when it goes. Those
 * functions serve names through EntriesByName and RecordingEntries.
 */
#include "tests/gl/support/recording_table.h"

#include <charconv>
#include <cstring>

#include "gl/core/opengl_libraries.h"

namespace testsupport {

namespace {

// Each TGLRecorder constructor pushes itself here and its destructor restores the one before, so
// recorders must end in the reverse order of their creation.
TGLRecorder* current = nullptr;
// Set by the TScriptedEgl constructor and cleared by its destructor; while it is null, both
// scripted functions answer nullptr.
TScriptedEgl* currentEgl = nullptr;

// Each candidate name and older name of the entries, with its entry (an
// entry's own candidates first).
const std::map<std::string, int>& EntriesByName() {
  static const std::map<std::string, int> names = [] {
    std::map<std::string, int> r;
    // Pass 0 inserts every entry's candidates before pass 1 inserts any alternate, and emplace
    // keeps the first insertion. A name that is one entry's candidate and another's alternate
    // therefore maps to the candidate's entry.
    for (int pass = 0; pass < 2; ++pass) {
      for (int e = 0; e < gl::GLEntryPointCount; ++e) {
        const gl::TGLEntryResolution& res = gl::GLEntryResolutions[e];
        const int first = pass == 0 ? res.FirstCandidate : res.FirstAlternate;
        const int count = pass == 0 ? res.CandidateCount : res.AlternateCount;
        for (int c = first; c < first + count; ++c) r.emplace(gl::GLCandidates[c].Name, e);
      }
    }
    return r;
  }();
  return names;
}

void* ScriptedGetProcAddress(const char* name) {
  if (!currentEgl) return nullptr;
  // Every asked name is logged, including the ones AddressOf then refuses.
  currentEgl->lookups.emplace_back(name);
  return reinterpret_cast<void*>(currentEgl->AddressOf(name));
}

const char* ScriptedDisplayString(int32_t name) {
  if (!currentEgl) return nullptr;
  switch (name) {
    case gl::EglVendorName:
      return currentEgl->vendor.c_str();
    case gl::EglVersionName:
      return currentEgl->version.c_str();
    case gl::EglExtensionsName:
      return currentEgl->extensions.c_str();
  }
  return nullptr;
}

// How many floats an entry's last pointer argument holds (0: none copied).
size_t CopiedFloats(const TGLCall& call) {
  // For Materialfv and Lightfv, argument 1 is the parameter name that decides the count.
  const auto pname = [&](size_t i) { return static_cast<GLenum>(call.args[i].integer); };
  switch (call.entry) {
    case GL_ENTRY_INDEX(LoadMatrixf):
    case GL_ENTRY_INDEX(MultMatrixf):
      return 16;
    case GL_ENTRY_INDEX(Color4fv):
    case GL_ENTRY_INDEX(VertexAttrib4fv):
      return 4;
    case GL_ENTRY_INDEX(Color3fv):
    case GL_ENTRY_INDEX(Normal3fv):
    case GL_ENTRY_INDEX(Vertex3fv):
    case GL_ENTRY_INDEX(VertexAttrib3fv):
      return 3;
    case GL_ENTRY_INDEX(Materialfv):
      // GL_SHININESS is one float; any other parameter, such as GL_DIFFUSE, copies 4.
      return pname(1) == GL_SHININESS ? 1 : 4;
    case GL_ENTRY_INDEX(Lightfv):
      switch (pname(1)) {
        case GL_SPOT_DIRECTION:
          return 3;
        case GL_SPOT_EXPONENT:
        case GL_SPOT_CUTOFF:
        case GL_CONSTANT_ATTENUATION:
        case GL_LINEAR_ATTENUATION:
        case GL_QUADRATIC_ATTENUATION:
          return 1;
      }
      // The remaining light parameters, such as GL_POSITION or GL_AMBIENT, hold 4 floats.
      return 4;
  }
  return 0;
}

// The shortest text that reads back as the same value, '.' always.
template <class T>
void AppendReal(std::string& text, T value) {
  char buffer[32];
  // With no format given, to_chars writes the shortest text that parses back to the same value and
  // ignores the locale. For example, 0.1f gives "0.1".
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  text.append(buffer, end);
}

// These stubs stand in for the context's direct matrix calls; Record does nothing when no recorder
// is current.
void GLAPIENTRY RecordingMatrixMode(GLenum mode) { Record(GL_ENTRY_INDEX(MatrixMode), {Arg(mode)}); }
void GLAPIENTRY RecordingLoadMatrixf(const GLfloat* m) { Record(GL_ENTRY_INDEX(LoadMatrixf), {Arg(m)}); }

}  // namespace

void RecordMatrixCalls() {
  gl::ContexteGlCore().MatrixMode = &RecordingMatrixMode;
  gl::ContexteGlCore().LoadMatrixf = &RecordingLoadMatrixf;
}

std::string TGLCall::Text() const {
  std::string t = gl::GLEntryPointNames[entry];
  t += '(';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) t += ", ";
    const TGLArg& a = args[i];
    switch (a.kind) {
      case TGLArg::Kind::Integer:
        t += std::to_string(a.integer);
        break;
      case TGLArg::Kind::Real:
        AppendReal(t, a.real);
        break;
      case TGLArg::Kind::Pointer:
        if (!a.pointer) {
          t += "null";
        } else if (i + 1 == args.size() && !data.empty()) {
          t += '[';
          for (size_t k = 0; k < data.size(); ++k) {
            if (k > 0) t += ", ";
            AppendReal(t, data[k]);
          }
          t += ']';
        } else {
          t += "ptr";
        }
        break;
    }
  }
  return t + ')';
}

TGLRecorder::TGLRecorder() : previous_(current) { current = this; }
TGLRecorder::~TGLRecorder() { current = previous_; }

TGLRecorder* CurrentRecorder() { return current; }

std::vector<std::string> TGLRecorder::Texts() const { return TextsFrom(0); }

std::vector<std::string> TGLRecorder::TextsFrom(size_t from) const {
  std::vector<std::string> r;
  for (size_t i = from; i < calls.size(); ++i) r.push_back(calls[i].Text());
  return r;
}

int TGLRecorder::Count(int entry) const {
  int n = 0;
  // The comparison adds 1 for each matching call and 0 otherwise.
  for (const TGLCall& c : calls) n += c.entry == entry;
  return n;
}

int64_t TGLRecorder::Call(int entry, std::initializer_list<TGLArg> args) {
  // The arguments are copied into the vector, so they outlive the caller's initializer_list.
  calls.push_back({entry, args, {}});
  TGLCall& call = calls.back();
  // The copy is taken now, while the pointer is still valid; a null last pointer copies nothing
  // and leaves data empty.
  if (const size_t n = CopiedFloats(call); n > 0 && call.args.back().pointer) {
    const auto* values = static_cast<const float*>(call.args.back().pointer);
    call.data.assign(values, values + n);
  }
  // onCall runs after recording and before any answer is computed, so an errors function that
  // raises still leaves the call logged.
  if (onCall) onCall(call);
  switch (entry) {
    case GL_ENTRY_INDEX(GetError):
      // With no errors function, GetError answers 0.
      return errors ? errors() : 0;
    case GL_ENTRY_INDEX(GetString): {
      auto s = strings.find(static_cast<GLenum>(call.args[0].integer));
      // The string's address is returned as an integer, and Answer casts it back to a pointer; it
      // stays valid while that map entry is unchanged.
      return s == strings.end() ? 0 : reinterpret_cast<intptr_t>(s->second.c_str());
    }
    case GL_ENTRY_INDEX(GetStringi): {
      const auto index = static_cast<size_t>(call.args[1].integer);
      // Any name other than GL_EXTENSIONS, or an index past the list, answers 0, which reads as
      // null.
      if (call.args[0].integer != GL_EXTENSIONS || index >= extensions.size()) return 0;
      return reinterpret_cast<intptr_t>(extensions[index].c_str());
    }
    case GL_ENTRY_INDEX(GetIntegerv): {
      const auto name = static_cast<GLenum>(call.args[0].integer);
      auto* data = static_cast<GLint*>(const_cast<void*>(call.args[1].pointer));
      // A scripted GL_NUM_EXTENSIONS overrides the extension count; an unknown name leaves the
      // caller's value untouched.
      auto i = integers.find(name);
      if (i != integers.end()) {
        *data = i->second;
      } else if (name == GL_NUM_EXTENSIONS) {
        *data = static_cast<GLint>(extensions.size());
      }
      return 0;
    }
  }
  // Entries with no scripted answer return 0.
  auto a = answers.find(entry);
  return a == answers.end() ? 0 : a->second(call);
}

void InstallRecordingTable(gl::T3DExtensionsAndEntryPoints& table) {
  for (int e = 0; e < gl::GLEntryPointCount; ++e) table.SetEntryAt(e, RecordingEntries[e]);
}

// The context's current EGL access is saved before the replacement, so the destructor can restore
// it.
TScriptedEgl::TScriptedEgl() : previous_(gl::ContexteGlCore().Egl) {
  currentEgl = this;
  gl::ContexteGlCore().Egl = {&ScriptedGetProcAddress, &ScriptedDisplayString};
}

TScriptedEgl::~TScriptedEgl() {
  gl::ContexteGlCore().Egl = previous_;
  currentEgl = nullptr;
}

gl::TGLEntryStub TScriptedEgl::AddressOf(const std::string& name) const {
  // Refused names are checked first, so they override names that belong to an entry.
  if (refused.count(name)) return nullptr;
  auto e = EntriesByName().find(name);
  return e == EntriesByName().end() ? nullptr : RecordingEntries[e->second];
}

}  // namespace testsupport
