#include "tests/gl/support/recording_table.h"

#include <charconv>
#include <cstring>

#include "gl/core/opengl_libraries.h"

namespace testsupport {

namespace {

TGLRecorder* current = nullptr;
TScriptedEgl* currentEgl = nullptr;

// Each candidate name and older name of the entries, with its entry (an
// entry's own candidates first).
const std::map<std::string, int>& EntriesByName() {
  static const std::map<std::string, int> names = [] {
    std::map<std::string, int> r;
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

}  // namespace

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
      case TGLArg::Kind::Real: {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, a.real);
        t.append(buffer, end);
        break;
      }
      case TGLArg::Kind::Pointer:
        t += a.pointer ? "ptr" : "null";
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
  for (const TGLCall& c : calls) n += c.entry == entry;
  return n;
}

int64_t TGLRecorder::Call(int entry, std::initializer_list<TGLArg> args) {
  calls.push_back({entry, args});
  const TGLCall& call = calls.back();
  if (onCall) onCall(call);
  switch (entry) {
    case GL_ENTRY_INDEX(GetError):
      return errors ? errors() : 0;
    case GL_ENTRY_INDEX(GetString): {
      auto s = strings.find(static_cast<GLenum>(call.args[0].integer));
      return s == strings.end() ? 0 : reinterpret_cast<intptr_t>(s->second.c_str());
    }
    case GL_ENTRY_INDEX(GetStringi): {
      const auto index = static_cast<size_t>(call.args[1].integer);
      if (call.args[0].integer != GL_EXTENSIONS || index >= extensions.size()) return 0;
      return reinterpret_cast<intptr_t>(extensions[index].c_str());
    }
    case GL_ENTRY_INDEX(GetIntegerv): {
      const auto name = static_cast<GLenum>(call.args[0].integer);
      auto* data = static_cast<GLint*>(const_cast<void*>(call.args[1].pointer));
      auto i = integers.find(name);
      if (i != integers.end()) {
        *data = i->second;
      } else if (name == GL_NUM_EXTENSIONS) {
        *data = static_cast<GLint>(extensions.size());
      }
      return 0;
    }
  }
  auto a = answers.find(entry);
  return a == answers.end() ? 0 : a->second(call);
}

void InstallRecordingTable(gl::T3DExtensionsAndEntryPoints& table) {
  for (int e = 0; e < gl::GLEntryPointCount; ++e) table.SetEntryAt(e, RecordingEntries[e]);
}

TScriptedEgl::TScriptedEgl() : previous_(gl::ContexteGlCore().Egl) {
  currentEgl = this;
  gl::ContexteGlCore().Egl = {&ScriptedGetProcAddress, &ScriptedDisplayString};
}

TScriptedEgl::~TScriptedEgl() {
  gl::ContexteGlCore().Egl = previous_;
  currentEgl = nullptr;
}

gl::TGLEntryStub TScriptedEgl::AddressOf(const std::string& name) const {
  if (refused.count(name)) return nullptr;
  auto e = EntriesByName().find(name);
  return e == EntriesByName().end() ? nullptr : RecordingEntries[e->second];
}

}  // namespace testsupport
