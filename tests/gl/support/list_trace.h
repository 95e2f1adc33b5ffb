#pragma once
// A trace of the display-list and texture-object calls made through an
// entry-point table of the engine (a context's own, which the current one
// is while the context is active): while the trace lives, those entries of
// the table record their name in order and pass the call on to OpenGL; the
// table's own entries come back when it goes.  What a list compiled would
// replay at every frame shows as calls between a "NewList" and its
// "EndList".  The direct-state-access forms (EXT_direct_state_access, which
// llvmpipe offers and the textures use when it is there) are traced under
// their OpenGL names, "TextureImage2DEXT" and the like.
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "gl/core/extensions_and_entry_points.h"

namespace testsupport {

class TListTrace {
 public:
  explicit TListTrace(gl::T3DExtensionsAndEntryPoints& table) : table_(table) {
    current_ = this;
    using P = gl::T3DGLEntryPoints;
    Trace<&P::NewList>("NewList");
    Trace<&P::EndList>("EndList");
    Trace<&P::GenTextures>("GenTextures");
    Trace<&P::TexImage1D>("TexImage1D");
    Trace<&P::TexImage2D>("TexImage2D");
    Trace<&P::TexImage3D>("TexImage3D");
    Trace<&P::TexSubImage2D>("TexSubImage2D");
    Trace<&P::CompressedTexImage1D>("CompressedTexImage1D");
    Trace<&P::CompressedTexImage2D>("CompressedTexImage2D");
    Trace<&P::CompressedTexImage3D>("CompressedTexImage3D");
    Trace<&P::TexParameteri>("TexParameteri");
    Trace<&P::TexParameterf>("TexParameterf");
    Trace<&P::TexParameteriv>("TexParameteriv");
    Trace<&P::TexParameterfv>("TexParameterfv");
    Trace<&P::GenerateMipmap>("GenerateMipmap");
    Trace<&P::BindTexture>("BindTexture");
    Trace<&P::TextureImage1D>("TextureImage1DEXT");
    Trace<&P::TextureImage2D>("TextureImage2DEXT");
    Trace<&P::TextureImage3D>("TextureImage3DEXT");
    Trace<&P::TextureSubImage1D>("TextureSubImage1DEXT");
    Trace<&P::TextureSubImage2D>("TextureSubImage2DEXT");
    Trace<&P::TextureSubImage3D>("TextureSubImage3DEXT");
    Trace<&P::CompressedTextureImage1D>("CompressedTextureImage1DEXT");
    Trace<&P::CompressedTextureImage2D>("CompressedTextureImage2DEXT");
    Trace<&P::CompressedTextureImage3D>("CompressedTextureImage3DEXT");
    Trace<&P::CompressedTextureSubImage2D>("CompressedTextureSubImage2DEXT");
    Trace<&P::TextureParameteri>("TextureParameteriEXT");
    Trace<&P::TextureParameterf>("TextureParameterfEXT");
    Trace<&P::TextureParameteriv>("TextureParameterivEXT");
    Trace<&P::TextureParameterfv>("TextureParameterfvEXT");
    Trace<&P::GenerateTextureMipmap>("GenerateTextureMipmapEXT");
    Trace<&P::MultiTexImage2D>("MultiTexImage2DEXT");
    Trace<&P::MultiTexSubImage2D>("MultiTexSubImage2DEXT");
    Trace<&P::CompressedMultiTexImage2D>("CompressedMultiTexImage2DEXT");
    Trace<&P::MultiTexParameteri>("MultiTexParameteriEXT");
    Trace<&P::MultiTexParameterf>("MultiTexParameterfEXT");
    Trace<&P::GenerateMultiTexMipmap>("GenerateMultiTexMipmapEXT");
  }

  // The prefixes of the calls that make a texture, upload its image or set
  // its parameters, in both forms: what a list must not hold.
  static const std::vector<std::string>& TextureMaking() {
    static const std::vector<std::string> prefixes = {
        "GenTextures",       "TexImage",           "TexSubImage",           "CompressedTexImage",
        "TexParameter",      "GenerateMipmap",     "TextureImage",          "TextureSubImage",
        "CompressedTexture", "TextureParameter",   "GenerateTextureMipmap", "MultiTexImage",
        "MultiTexSubImage",  "CompressedMultiTex", "MultiTexParameter",     "GenerateMultiTexMipmap"};
    return prefixes;
  }
  ~TListTrace() {
    for (auto& restore : restores_) restore(table_);
    current_ = nullptr;
  }
  TListTrace(const TListTrace&) = delete;
  TListTrace& operator=(const TListTrace&) = delete;

  std::vector<std::string> calls;

  // The calls made between a NewList and its EndList whose name begins
  // with one of the prefixes.
  std::vector<std::string> InsideLists(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> found;
    bool inside = false;
    for (const std::string& c : calls) {
      if (c == "NewList") inside = true;
      if (c == "EndList") inside = false;
      if (!inside) continue;
      for (const std::string& p : prefixes)
        if (c.rfind(p, 0) == 0) found.push_back(c);
    }
    return found;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& c : calls) n += c == name;
    return n;
  }
  // Where a call first comes, or calls.size().
  size_t First(const std::string& name) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == name) return i;
    return calls.size();
  }

 private:
  template <auto Entry, class F>
  struct TTraced;
  template <auto Entry, class R, class... A>
  struct TTraced<Entry, R(GLAPIENTRY*)(A...)> {
    static inline R(GLAPIENTRY* real)(A...) = nullptr;
    static inline const char* name = nullptr;
    static R GLAPIENTRY Call(A... a) {
      if (current_) current_->calls.emplace_back(name);
      return real(a...);
    }
  };

  template <auto Entry>
  void Trace(const char* name) {
    using TEntry = TTraced<Entry, std::remove_reference_t<decltype(table_.*Entry)>>;
    if (!(table_.*Entry)) return;  // an entry the driver lacks
    TEntry::real = table_.*Entry;
    TEntry::name = name;
    table_.*Entry = &TEntry::Call;
    restores_.push_back([](gl::T3DExtensionsAndEntryPoints& t) { t.*Entry = TEntry::real; });
  }

  gl::T3DExtensionsAndEntryPoints& table_;
  std::vector<void (*)(gl::T3DExtensionsAndEntryPoints&)> restores_;
  static inline TListTrace* current_ = nullptr;
};

}  // namespace testsupport
