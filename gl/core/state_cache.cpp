/*
 * Keeps a copy of OpenGL state and, for most setters, sends a call to the current context only
 * when the requested value differs from that copy. Most setters funnel into Write, whose setter
 * kind decides whether an equal value is skipped, whether the call is allowed inside a display
 * list, and when the cached field is updated. While a list compiles, most setters leave the cached
 * fields unchanged. Meanwhile FListSent remembers the bytes each field last sent, so repeats can
 * be skipped, and FListStates records which attribute groups the list touched. CallList later
 * wraps the replay in a push and pop of exactly those groups, so the cached values still match
 * OpenGL afterwards.
 */
#include "gl/core/state_cache.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"

namespace gl {

namespace {

T3DExtensionsAndEntryPoints& GL() { return *ContexteGlCore().vCurrentGL; }

// Exact comparisons: a NaN never equals.
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}
bool Same(const TVector4f& a, const TVector4f& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W; }
bool Same(const TVector4i& a, const TVector4i& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.W == b.W; }

void SendEnable(T3DExtensionsAndEntryPoints& g, GLenum capability, bool enable) {
  if (enable) {
    g.Enable(capability);
  } else {
    g.Disable(capability);
  }
}

// Primitive restart is a client state with NV_primitive_restart, a
// capability otherwise.
void SendPrimitiveRestart(T3DExtensionsAndEntryPoints& g, bool enable) {
  if (g.NV_primitive_restart) {
    if (enable) {
      g.EnableClientState(GL_PRIMITIVE_RESTART_NV);
    } else {
      g.DisableClientState(GL_PRIMITIVE_RESTART_NV);
    }
  } else {
    SendEnable(g, GL_PRIMITIVE_RESTART, enable);
  }
}

GLboolean Bool(bool b) { return b ? GL_TRUE : GL_FALSE; }

// The marker of a material colour the cache does not know: 0x7F in every
// byte.
bool UnknownColour(const TVector4f& c) { return std::bit_cast<uint32_t>(c.X) == 0x7F7F7F7Fu; }

void CheckIndex(int index, int count) { Assert(index >= 0 && index < count, "Index out of range"); }

}  // namespace

// --- The list record ------------------------------------------------------------

uint32_t* T3DListStates::Entry(GLuint name) {
  // Name 0 has no entry: Add ignores it and Get returns an empty set for it.
  if (name == 0) return nullptr;
  if (name <= TableLimit) {
    // Names up to TableLimit live in a vector at index name − 1, grown to at least name and at
    // least double its size, with new entries at 0: from 10 entries, name 12 grows it to 20.
    if (name > table_.size()) table_.resize(std::max<size_t>(name, table_.size() * 2), 0);
    return &table_[name - 1];
  }
  // Larger names go to the map, where operator[] creates a 0 entry on first use.
  return &beyond_[name];
}

void T3DListStates::Clear(GLuint name) {
  if (name == 0) return;
  if (name <= TableLimit) {
    // A name beyond the table's size was never recorded, so there is nothing to clear.
    if (name <= table_.size()) table_[name - 1] = 0;
  } else {
    beyond_.erase(name);
  }
}

void T3DListStates::Add(GLuint name, T3DStateTypes types) {
  // Groups are OR-ed in, so a list keeps every group it touched while it compiled.
  if (uint32_t* entry = Entry(name)) *entry |= types.Bits_();
}

T3DStateTypes T3DListStates::Get(GLuint name) const {
  if (name == 0) return {};
  if (name <= TableLimit) return name <= table_.size() ? T3DStateTypes::FromBits(table_[name - 1]) : T3DStateTypes{};
  auto e = beyond_.find(name);
  return e == beyond_.end() ? T3DStateTypes{} : T3DStateTypes::FromBits(e->second);
}

// --- The properties -----------------------------------------------------------------

void T3DStateCache::Note(T3DStateType group) {
  // The hook runs before the group is recorded for FCurrentList, the list being compiled.
  if (OnListRecord) OnListRecord();
  FListStates.Add(FCurrentList, {group});
}

void T3DStateCache::ForgetListSent() {
  // Clears what the list sent and which capabilities it enabled or disabled, so no later call is
  // skipped on stale knowledge.
  FListSent.clear();
  FListKnown = {};
  FListEnabled = {};
}

bool T3DStateCache::SentInList(const void* field, const void* value, size_t size) {
  // With skipping off, every call is sent and nothing is recorded.
  if (!FListRepeatsSkipped) return false;
  Assert(size <= sizeof(TListSent::value));
  // Entries are keyed by the address of the cache field. Equal bytes mean a repeat to skip;
  // different bytes replace the stored ones and the call goes out. A field not yet seen gets a new
  // entry.
  for (TListSent& sent : FListSent) {
    if (sent.field != field) continue;
    if (std::memcmp(sent.value, value, size) == 0) return true;
    std::memcpy(sent.value, value, size);
    return false;
  }
  TListSent& sent = FListSent.emplace_back();
  sent.field = field;
  std::memcpy(sent.value, value, size);
  return false;
}

void T3DStateCache::SendStippleInList(bool factor, int32_t value) {
  // The pair in force at this point of the list: the one it sent last, or
  // the cached one before it sent any.
  int32_t pair[2] = {FLineStippleFactor, FLineStipplePattern};
  for (const TListSent& sent : FListSent)
    if (sent.field == &FLineStippleFactor) std::memcpy(pair, sent.value, sizeof pair);
  // Only the half being set changes: with (1, 255) in force, setting the factor to 3 sends (3,
  // 255).
  pair[factor ? 0 : 1] = value;
  // The pair is stored under the factor field's address, the key the loop above reads.
  if (SentInList(&FLineStippleFactor, pair, sizeof pair)) return;
  Note(T3DStateType::sttLine);
  GL().LineStipple(pair[0], static_cast<GLushort>(pair[1]));
}

bool T3DStateCache::MaterialSentInList(const void* field, const void* value, size_t size) {
  // While the colour material may be on, a colour changes the material
  // behind the list's back: nothing is skipped.
  if (!FListKnown.Contient(T3DState::stColorMaterial) || FListEnabled.Contient(T3DState::stColorMaterial)) {
    return false;
  }
  return SentInList(field, value, size);
}

void T3DStateCache::ForgetListMaterial() {
  // Drops the sent shininess and the four colours of both faces, so the next material call inside
  // the list is sent.
  std::erase_if(FListSent, [&](const TListSent& sent) {
    for (int face = 0; face < 2; ++face) {
      if (sent.field == &FFrontBackShininess[face]) return true;
      for (const TVector4f& colour : FFrontBackColors[face])
        if (sent.field == &colour) return true;
    }
    return false;
  });
}

template <class T, class Send>
void T3DStateCache::Write(T& field, const T& value, TSetterKind kind, T3DStateType group, Send send) {
  // The setter kind decides how a list and an equal value are handled; every path that does not
  // return early falls through to the comparison at the end.
  switch (kind) {
    case TSetterKind::Inert:
      return;
    case TSetterKind::ListAware:
    case TSetterKind::ListAwareSkipEqual:
      if (FInsideList) {
        // This branch never updates the cached field inside a list, so SkipEqual compares with the
        // value in force outside the list, not with what the list sent.
        if (kind == TSetterKind::ListAwareSkipEqual && Same(field, value)) return;
        // A call that also sends the other value of a pair sends the cached
        // one, which the list may have changed: the pairs are always sent,
        // and a depth range the list sent is forgotten.
        const bool paired = &field == static_cast<void*>(&FLineStippleFactor) ||
                            &field == static_cast<void*>(&FLineStipplePattern) ||
                            &field == static_cast<void*>(&FPolygonOffsetFactor) ||
                            &field == static_cast<void*>(&FPolygonOffsetUnits) ||
                            &field == static_cast<void*>(&FDepthRangeNear) ||
                            &field == static_cast<void*>(&FDepthRangeFar) ||
                            &field == static_cast<void*>(&FSampleCoverageValue) ||
                            &field == static_cast<void*>(&FSampleCoverageInvert);
        // The stipple route is compiled only for integral T, the type the stipple fields have.
        if constexpr (std::is_integral_v<T>) {
          const bool factor = &field == static_cast<void*>(&FLineStippleFactor);
          if (FListRepeatsSkipped && (factor || &field == static_cast<void*>(&FLineStipplePattern))) {
            SendStippleInList(factor, static_cast<int32_t>(value));
            return;
          }
        }
        if (paired) {
          // A paired setter's call sends a value the list may have changed, so any depth range
          // recorded by SetDepthRange under FDepthRangeNear is dropped rather than trusted.
          std::erase_if(FListSent, [this](const TListSent& sent) { return sent.field == &FDepthRangeNear; });
        } else if constexpr (sizeof(T) <= sizeof(TListSent::value) && std::is_trivially_copyable_v<T>) {
          // Other small, trivially copyable values are checked against the list record byte for
          // byte.
          if (SentInList(&field, &value, sizeof(T))) return;
        }
        Note(group);
        // The field is left as it is: in compile-only mode the call is stored in the list, and
        // OpenGL state does not change until the list is called.
        send();
        return;
      }
      break;
    case TSetterKind::Plain:
      break;
    case TSetterKind::PlainBoundArray:
      // While FVertexArrayBinding is non-zero an equal value is still sent; with it at 0, equal
      // values are skipped.
      if (Same(field, value) && FVertexArrayBinding == 0) return;
      field = value;
      send();
      return;
    case TSetterKind::PlainNotInList:
      // This kind must not be used while a list compiles.
      Assert(!FInsideList);
      break;
    case TSetterKind::PlainSentInList:
      if (FInsideList) {
        // Inside a list the value is stored and sent without comparison, after the list-record
        // hook; no group is noted.
        if (OnListRecord) OnListRecord();
        field = value;
        send();
        return;
      }
      break;
  }
  // Outside a list an equal value is skipped; otherwise the field is stored first, then sent, so
  // the send body may read the field.
  if (Same(field, value)) return;
  field = value;
  send();
}

// Each property entry expands to a setter that returns when Offered is false and otherwise hands
// Write the field F##Name, the kind, the group, and the trailing arguments as the send body; g and
// c are names that body and Offered may use.
#define GL_STATE_CACHE_SETTER(Name, Type, Initial, Kind, Group, Offered, ...)                             \
  void T3DStateCache::Set##Name(Type v) {                                                                \
    [[maybe_unused]] T3DExtensionsAndEntryPoints& g = GL();                                              \
    [[maybe_unused]] const T3DStateCache& c = *this;                                                     \
    if (!(Offered)) return;                                                                              \
    Write(F##Name, v, TSetterKind::Kind, T3DStateType::Group, [&] { __VA_ARGS__; });                     \
  }
GL_STATE_CACHE_PROPERTIES(GL_STATE_CACHE_SETTER)
#undef GL_STATE_CACHE_SETTER

void T3DStateCache::SetPolygonMode(T3DPolygonMode mode) {
  Write(FPolygonMode, mode, TSetterKind::ListAware, T3DStateType::sttPolygon, [&] {
    // Inside a list Write does not store FPolygonMode, so the back mode is left alone too.
    if (!FInsideList) FPolygonBackMode = mode;
    GL().PolygonMode(GL_FRONT_AND_BACK, GLValue(mode));
  });
}

// --- Capabilities and attribute groups ---------------------------------------------

void T3DStateCache::Enable(T3DState state) {
  // Outside a list an already enabled capability is skipped; inside one, FStates is neither
  // consulted nor changed.
  if (FStates.Contient(state) && !FInsideList) return;
  if (FInsideList) {
    // Skipped only when this list is known to have enabled the capability already.
    if (FListRepeatsSkipped && FListKnown.Contient(state) && FListEnabled.Contient(state)) return;
    // Turning the colour material on lets colours change the material, so the list's recorded
    // material values can no longer be trusted.
    if (state == T3DState::stColorMaterial) ForgetListMaterial();
    FListKnown.Inclut(state);
    FListEnabled.Inclut(state);
    Note(T3DStateType::sttEnable);
  } else {
    FStates.Inclut(state);
  }
  GL().Enable(GLValue(state));
}

void T3DStateCache::Disable(T3DState state) {
  // Mirrors Enable: skipped outside a list when already off, and inside one when the list already
  // disabled it.
  if (!FStates.Contient(state) && !FInsideList) return;
  if (FInsideList) {
    if (FListRepeatsSkipped && FListKnown.Contient(state) && !FListEnabled.Contient(state)) return;
    FListKnown.Inclut(state);
    FListEnabled.Exclut(state);
    Note(T3DStateType::sttEnable);
  } else {
    FStates.Exclut(state);
  }
  T3DExtensionsAndEntryPoints& g = GL();
  g.Disable(GLValue(state));
  // The colour material changed the material colours behind the cache's
  // back: the cached ones go back to OpenGL.
  if (state != T3DState::stColorMaterial) return;
  if (FInsideList) {
    // Inside a list the cached colours are not resent; noting the lighting group makes CallList
    // wrap the list in a push and pop of that group.
    Note(T3DStateType::sttLighting);
    return;
  }
  // A value the cache does not know (after a reset or a list) is not sent:
  // its 0x7F marker is no colour.
  for (int face = 0; face < 2; ++face) {
    const GLenum f = face == 0 ? GL_FRONT : GL_BACK;
    const TVector4f* colours = FFrontBackColors[face];
    const GLenum names[4] = {GL_EMISSION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};
    for (int i = 0; i < 4; ++i) {
      if (!UnknownColour(colours[i])) g.Materialfv(f, names[i], &colours[i].X);
    }
    // Only a shininess of 0 or more is sent; a negative cached value is passed over like an
    // unknown colour.
    if (FFrontBackShininess[face] >= 0) g.Materiali(f, GL_SHININESS, FFrontBackShininess[face]);
  }
}

void T3DStateCache::PerformEnable(T3DState state) {
  // Sends unconditionally and drops the capability from the list's known set, so a later Enable or
  // Disable in a list is not skipped on list knowledge.
  FListKnown.Exclut(state);
  FStates.Inclut(state);
  GL().Enable(GLValue(state));
}

void T3DStateCache::PerformDisable(T3DState state) {
  FListKnown.Exclut(state);
  FStates.Exclut(state);
  GL().Disable(GLValue(state));
}

void T3DStateCache::PushAttrib(T3DStateTypes types) { GL().PushAttrib(AttribMask(types)); }

void T3DStateCache::PopAttrib() {
  // The restored state may differ from what a list was recorded to have sent, so that record is
  // forgotten.
  ForgetListSent();
  GL().PopAttrib();
}

// --- Display lists ---------------------------------------------------------------

void T3DStateCache::NewList(GLuint list, GLenum mode) {
  // Only GL_COMPILE is accepted: the cache leaves most fields unchanged while a list compiles,
  // which holds only when the list's calls are not executed.
  Assert(mode == GL_COMPILE, "Compile & executing not supported by T3DStateCache");
  FListStates.Clear(list);
  FCurrentList = list;
  FInsideList = true;
  ForgetListSent();
  T3DExtensionsAndEntryPoints& g = GL();
  // Before recording, the array and element buffers are unbound when bound or whenever
  // FVertexArrayBinding is non-zero, with the cached bindings set to 0, and every generic
  // attribute array is disabled.
  if (g.ARB_vertex_buffer_object) {
    if (FArrayBufferBinding != 0 || FVertexArrayBinding != 0) {
      FArrayBufferBinding = 0;
      g.BindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (FElementBufferBinding != 0 || FVertexArrayBinding != 0) {
      FElementBufferBinding = 0;
      g.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    for (GLuint i = 0; i < VertexAttribCount; ++i) g.DisableVertexAttribArray(i);
  }
  g.NewList(list, mode);
}

void T3DStateCache::EndList() {
  GL().EndList();
  FInsideList = false;
  // On leaving the list its sent record is forgotten, since the cache fields hold the values in
  // force outside it.
  ForgetListSent();
}

void T3DStateCache::CallList(GLuint list) {
  // The default replay is glCallList; the overload lets a caller supply another replay under the
  // same attribute wrapping.
  CallList(list, [list] { GL().CallList(list); });
}

void T3DStateCache::CallList(GLuint list, const std::function<void()>& replay) {
  // The list may change any state, so the record of what the current list sent can no longer be
  // trusted.
  ForgetListSent();
  T3DExtensionsAndEntryPoints& g = GL();
  const T3DStateTypes touched = FListStates.Get(list);
  // A list that touched no group replays bare; otherwise only the groups it touched are pushed and
  // popped, so the cached values match OpenGL after the replay.
  if (touched.Vide()) {
    replay();
    return;
  }
  g.PushAttrib(AttribMask(touched));
  replay();
  g.PopAttrib();
  // Mesa keeps the material among the vertex values it hands over lazily,
  // and a material set by a list survives glPopAttrib there: the cached
  // material is forgotten, so that the next one is sent in full.
  if (touched.Contient(T3DStateType::sttLighting)) ForgetMaterial();
}

// --- Queries -------------------------------------------------------------------------

void T3DStateCache::BeginQuery(T3DQueryType type, GLuint query) {
  GLuint& current = FCurrentQuery[static_cast<int>(type)];
  // FCurrentQuery holds one running query name per type, with 0 meaning none; EndQuery clears it.
  Assert(current == 0, "Can only have one query (of each type) running at a time");
  current = query;
  GL().BeginQuery(GLValue(type), query);
}

void T3DStateCache::EndQuery(T3DQueryType type) {
  GLuint& current = FCurrentQuery[static_cast<int>(type)];
  Assert(current != 0, "No query running");
  current = 0;
  GL().EndQuery(GLValue(type));
}

// --- Blending and the alpha test -------------------------------------------------

void T3DStateCache::SetBlendFunc(T3DBlendFunction source, T3DDstBlendFunction destination) {
  if (FInsideList) {
    // The factors of colour and alpha alike, as the separate call sends them.
    const int32_t factors[4] = {int32_t(source), int32_t(destination), int32_t(source), int32_t(destination)};
    if (SentInList(&FBlendSrcRGB, factors, sizeof factors)) return;
    Note(T3DStateType::sttColorBuffer);
  } else {
    if (source == FBlendSrcRGB && destination == FBlendDstRGB) return;
    // The alpha fields take the same pair, since glBlendFunc sets the colour and alpha factors
    // together.
    FBlendSrcRGB = FBlendSrcAlpha = source;
    FBlendDstRGB = FBlendDstAlpha = destination;
  }
  GL().BlendFunc(GLValue(source), GLValue(destination));
}

void T3DStateCache::SetBlendFuncSeparate(T3DBlendFunction sourceRGB, T3DDstBlendFunction destinationRGB,
                                         T3DBlendFunction sourceAlpha, T3DDstBlendFunction destinationAlpha) {
  if (FInsideList) {
    const int32_t factors[4] = {int32_t(sourceRGB), int32_t(destinationRGB), int32_t(sourceAlpha),
                                int32_t(destinationAlpha)};
    if (SentInList(&FBlendSrcRGB, factors, sizeof factors)) return;
    Note(T3DStateType::sttColorBuffer);
  } else {
    if (sourceRGB == FBlendSrcRGB && destinationRGB == FBlendDstRGB && sourceAlpha == FBlendSrcAlpha &&
        destinationAlpha == FBlendDstAlpha) {
      return;
    }
    FBlendSrcRGB = sourceRGB;
    FBlendDstRGB = destinationRGB;
    FBlendSrcAlpha = sourceAlpha;
    FBlendDstAlpha = destinationAlpha;
  }
  GL().BlendFuncSeparate(GLValue(sourceRGB), GLValue(destinationRGB), GLValue(sourceAlpha),
                         GLValue(destinationAlpha));
}

void T3DStateCache::SetBlendEquation(T3DBlendEquation equation) {
  if (FInsideList) {
    // Inside a list the equation is always sent and only noted.
    Note(T3DStateType::sttColorBuffer);
  } else {
    if (equation == FBlendEquationRGB && equation == FBlendEquationAlpha) return;
    FBlendEquationRGB = FBlendEquationAlpha = equation;
  }
  GL().BlendEquation(GLValue(equation));
}

void T3DStateCache::SetBlendEquationSeparate(T3DBlendEquation rgb, T3DBlendEquation alpha) {
  if (!FInsideList && rgb == FBlendEquationRGB && alpha == FBlendEquationAlpha) return;
  FBlendEquationRGB = rgb;
  FBlendEquationAlpha = alpha;
  if (FInsideList) Note(T3DStateType::sttColorBuffer);
  GL().BlendEquationSeparate(GLValue(rgb), GLValue(alpha));
}

void T3DStateCache::SetGLAlphaFunction(T3DComparisonFunction function, GLfloat reference) {
  if (FInsideList) {
    // The function's OpenGL value is stored as a float beside the reference, so both fit one
    // record entry keyed by FAlphaFunc.
    const GLfloat sent[2] = {static_cast<GLfloat>(GLValue(function)), reference};
    if (SentInList(&FAlphaFunc, sent, sizeof sent)) return;
    Note(T3DStateType::sttColorBuffer);
  } else {
    if (function == FAlphaFunc && Same(reference, FAlphaRef)) return;
    FAlphaFunc = function;
    FAlphaRef = reference;
  }
  GL().AlphaFunc(GLValue(function), reference);
}

// --- Colour writing and the indexed state -------------------------------------

void T3DStateCache::SetColorMask(T3DColorMask mask) {
  if (FInsideList) {
    Note(T3DStateType::sttColorBuffer);
  } else {
    // Outside a list every draw buffer's cached mask takes the new mask, as glColorMask sets them
    // all.
    for (T3DColorMask& m : FColorWriteMask) m = mask;
  }
  using enum T3DColorComponent;
  GL().ColorMask(Bool(mask.Contient(ccRed)), Bool(mask.Contient(ccGreen)), Bool(mask.Contient(ccBlue)),
                 Bool(mask.Contient(ccAlpha)));
}

void T3DStateCache::SetColorWriting(bool flag) {
  // FColorWriting is cached on its own, apart from FColorWriteMask, although both send
  // glColorMask.
  Write(FColorWriting, flag, TSetterKind::ListAware, T3DStateType::sttColorBuffer,
        [&] { GL().ColorMask(Bool(flag), Bool(flag), Bool(flag), Bool(flag)); });
}

T3DColorMask T3DStateCache::GetColorWriteMask(int index) const {
  // The index is asserted to lie in 0..DrawBufferCount − 1 before the array is read.
  CheckIndex(index, DrawBufferCount);
  return FColorWriteMask[index];
}

void T3DStateCache::SetColorWriteMask(int index, T3DColorMask mask) {
  CheckIndex(index, DrawBufferCount);
  using enum T3DColorComponent;
  Write(FColorWriteMask[index], mask, TSetterKind::Plain, T3DStateType::sttColorBuffer, [&] {
    GL().ColorMaski(static_cast<GLuint>(index), Bool(mask.Contient(ccRed)), Bool(mask.Contient(ccGreen)),
                    Bool(mask.Contient(ccBlue)), Bool(mask.Contient(ccAlpha)));
  });
}

bool T3DStateCache::GetEnableBlend(int index) const {
  CheckIndex(index, DrawBufferCount);
  return FEnableBlend[index];
}

void T3DStateCache::SetEnableBlend(int index, bool value) {
  CheckIndex(index, DrawBufferCount);
  Write(FEnableBlend[index], value, TSetterKind::Plain, T3DStateType::sttColorBuffer, [&] {
    if (value) {
      GL().Enablei(GL_BLEND, static_cast<GLuint>(index));
    } else {
      GL().Disablei(GL_BLEND, static_cast<GLuint>(index));
    }
  });
}

bool T3DStateCache::GetEnableClipDistance(int index) const {
  CheckIndex(index, ClipDistanceCount);
  return FEnableClipDistance[index];
}

void T3DStateCache::SetEnableClipDistance(int index, bool value) {
  CheckIndex(index, ClipDistanceCount);
  Write(FEnableClipDistance[index], value, TSetterKind::Plain, T3DStateType::sttEnable,
        [&] { SendEnable(GL(), GL_CLIP_DISTANCE0 + static_cast<GLenum>(index), value); });
}

GLbitfield T3DStateCache::GetSampleMaskValue(int index) const {
  CheckIndex(index, SampleMaskCount);
  return FSampleMaskValue[index];
}

void T3DStateCache::SetSampleMaskValue(int index, GLbitfield mask) {
  CheckIndex(index, SampleMaskCount);
  Write(FSampleMaskValue[index], mask, TSetterKind::ListAware, T3DStateType::sttMultisample,
        [&] { GL().SampleMaski(static_cast<GLuint>(index), mask); });
}

// --- Pairs ---------------------------------------------------------------------------

void T3DStateCache::SetDepthRange(GLdouble zNear, GLdouble zFar) {
  if (FInsideList) {
    const GLdouble sent[2] = {zNear, zFar};
    // Both values go into one entry under FDepthRangeNear, the entry Write drops when a paired
    // setter sends inside a list.
    if (SentInList(&FDepthRangeNear, sent, sizeof sent)) return;
    Note(T3DStateType::sttViewport);
  } else {
    if (Same(zNear, FDepthRangeNear) && Same(zFar, FDepthRangeFar)) return;
    FDepthRangeNear = zNear;
    FDepthRangeFar = zFar;
  }
  GL().DepthRange(zNear, zFar);
}

void T3DStateCache::SetPolygonOffset(GLfloat factor, GLfloat units) {
  if (FInsideList) {
    // Inside a list the offset, and the coverage below, are always sent and never checked against
    // the record.
    Note(T3DStateType::sttPolygon);
  } else {
    if (Same(factor, FPolygonOffsetFactor) && Same(units, FPolygonOffsetUnits)) return;
    FPolygonOffsetFactor = factor;
    FPolygonOffsetUnits = units;
  }
  GL().PolygonOffset(factor, units);
}

void T3DStateCache::SetSampleCoverage(GLfloat value, bool invert) {
  if (FInsideList) {
    Note(T3DStateType::sttMultisample);
  } else {
    if (Same(value, FSampleCoverageValue) && invert == FSampleCoverageInvert) return;
    FSampleCoverageValue = value;
    FSampleCoverageInvert = invert;
  }
  GL().SampleCoverage(value, Bool(invert));
}

// --- Stencil ---------------------------------------------------------------------------

// glStencilFunc and glStencilOp set both faces: so does the cache, which
// compares both too (a front equal to the request says nothing of the back).
void T3DStateCache::SetStencilFunc(T3DComparisonFunction function, GLint reference, GLuint mask) {
  if (FInsideList) {
    Note(T3DStateType::sttStencilBuffer);
  } else {
    if (function == FStencilFunc && reference == FStencilRef && mask == FStencilValueMask &&
        function == FStencilBackFunc && reference == FStencilBackRef && mask == FStencilBackValueMask) {
      return;
    }
    FStencilFunc = FStencilBackFunc = function;
    FStencilRef = FStencilBackRef = reference;
    FStencilValueMask = FStencilBackValueMask = mask;
  }
  GL().StencilFunc(GLValue(function), reference, mask);
}

void T3DStateCache::SetStencilOp(T3DStencilOp fail, T3DStencilOp depthFail, T3DStencilOp depthPass) {
  if (FInsideList) {
    Note(T3DStateType::sttStencilBuffer);
  } else {
    if (fail == FStencilFail && depthFail == FStencilPassDepthFail && depthPass == FStencilPassDepthPass &&
        fail == FStencilBackFail && depthFail == FStencilBackPassDepthFail && depthPass == FStencilBackPassDepthPass) {
      return;
    }
    FStencilFail = FStencilBackFail = fail;
    FStencilPassDepthFail = FStencilBackPassDepthFail = depthFail;
    FStencilPassDepthPass = FStencilBackPassDepthPass = depthPass;
  }
  GL().StencilOp(GLValue(fail), GLValue(depthFail), GLValue(depthPass));
}

void T3DStateCache::SetStencilFuncSeparate(T3DCullFaceMode face, T3DComparisonFunction function, GLint reference,
                                           GLuint mask) {
  if (FInsideList) {
    Note(T3DStateType::sttStencilBuffer);
  } else {
    // A face other than cmBack updates the front fields and a face other than cmFront the back
    // ones, so any other face updates both; the call is sent even when nothing changes.
    if (face != T3DCullFaceMode::cmBack) {
      FStencilFunc = function;
      FStencilRef = reference;
      FStencilValueMask = mask;
    }
    if (face != T3DCullFaceMode::cmFront) {
      FStencilBackFunc = function;
      FStencilBackRef = reference;
      FStencilBackValueMask = mask;
    }
  }
  GL().StencilFuncSeparate(GLValue(face), GLValue(function), reference, mask);
}

void T3DStateCache::SetStencilOpSeparate(T3DCullFaceMode face, T3DStencilOp fail, T3DStencilOp depthFail,
                                         T3DStencilOp depthPass) {
  if (FInsideList) {
    Note(T3DStateType::sttStencilBuffer);
  } else {
    if (face != T3DCullFaceMode::cmBack) {
      FStencilFail = fail;
      FStencilPassDepthFail = depthFail;
      FStencilPassDepthPass = depthPass;
    }
    if (face != T3DCullFaceMode::cmFront) {
      FStencilBackFail = fail;
      FStencilBackPassDepthFail = depthFail;
      FStencilBackPassDepthPass = depthPass;
    }
  }
  GL().StencilOpSeparate(GLValue(face), GLValue(fail), GLValue(depthFail), GLValue(depthPass));
}

// --- Framebuffers, indexed buffers, vertex attributes ----------------------------

void T3DStateCache::SetFrameBuffer(GLuint framebuffer) {
  // Draw and read bindings are set together, as GL_FRAMEBUFFER binds both; inside a list the bind
  // is always sent.
  if (!FInsideList && framebuffer == FDrawFrameBuffer && framebuffer == FReadFrameBuffer) return;
  FDrawFrameBuffer = FReadFrameBuffer = framebuffer;
  GL().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

const T3DBufferIndexBinding& T3DStateCache::GetBufferIndexedBinding(T3DBufferBindingTarget target, int index) const {
  CheckIndex(index, BufferIndexCount);
  return FUBOStates[static_cast<int>(target)][index];
}

void T3DStateCache::SetBufferIndexedBinding(GLuint buffer, T3DBufferBindingTarget target, int index,
                                            GLsizeiptr bufferSize) {
  Assert(!FInsideList);
  CheckIndex(index, BufferIndexCount);
  T3DBufferIndexBinding& record = FUBOStates[static_cast<int>(target)][index];
  auto general = [&] {
    if (target == T3DBufferBindingTarget::bbtUniform) {
      SetUniformBufferBinding(buffer);
    } else {
      SetTransformFeedbackBufferBinding(buffer);
    }
  };
  // A different buffer, a recorded range (offset above 0) or another size means a new base
  // binding; otherwise only the general binding is brought in line through its setter.
  if (buffer != record.Buffer || record.Offset > 0 || bufferSize != record.Size) {
    if (target == T3DBufferBindingTarget::bbtUniform) {
      // glBindBufferBase also sets the general binding point, so its cached value is updated
      // without a second call.
      FUniformBufferBinding = buffer;
    } else {
      FTransformFeedbackBufferBinding = buffer;
    }
    record = {buffer, 0, bufferSize};
    GL().BindBufferBase(GLValue(target), static_cast<GLuint>(index), buffer);
  } else {
    general();
  }
}

void T3DStateCache::SetBufferIndexedBinding(GLuint buffer, T3DBufferBindingTarget target, int index,
                                            GLintptr offset, GLsizeiptr rangeSize) {
  Assert(!FInsideList);
  CheckIndex(index, BufferIndexCount);
  T3DBufferIndexBinding& record = FUBOStates[static_cast<int>(target)][index];
  if (buffer == record.Buffer && offset == record.Offset && rangeSize == record.Size) return;
  if (target == T3DBufferBindingTarget::bbtUniform) {
    FUniformBufferBinding = buffer;
  } else {
    FTransformFeedbackBufferBinding = buffer;
  }
  record = {buffer, offset, rangeSize};
  GL().BindBufferRange(GLValue(target), static_cast<GLuint>(index), buffer, offset, rangeSize);
}

TVector4f T3DStateCache::GetCurrentVertexAttrib(int index) const {
  CheckIndex(index, VertexAttribCount);
  return FCurrentVertexAttrib[index];
}

void T3DStateCache::SetCurrentVertexAttrib(int index, const TVector4f& value) {
  CheckIndex(index, VertexAttribCount);
  // The send reads the cached field, which Write has already set to value.
  Write(FCurrentVertexAttrib[index], value, TSetterKind::Plain, T3DStateType::sttCurrent,
        [&] { GL().VertexAttrib4fv(static_cast<GLuint>(index), &FCurrentVertexAttrib[index].X); });
}

// --- Front face and polygon mode ---------------------------------------------------

void T3DStateCache::InvertFrontFace() {
  // Goes through SetFrontFace, so the flip follows that setter's caching rules.
  SetFrontFace(FFrontFace == T3DFaceWinding::fwCounterClockWise ? T3DFaceWinding::fwClockWise
                                                                : T3DFaceWinding::fwCounterClockWise);
}

void T3DStateCache::SetGLFrontFaceCW() {
  // Only a counter-clockwise front face is flipped; a clockwise one is left as is.
  if (FFrontFace != T3DFaceWinding::fwCounterClockWise) return;
  GL().FrontFace(GL_CW);
  FFrontFace = T3DFaceWinding::fwClockWise;
}

void T3DStateCache::ResetGLFrontFace() {
  // Sent unconditionally, unlike the setters, so OpenGL and the cache agree afterwards even if
  // they differed before.
  GL().FrontFace(GL_CCW);
  FFrontFace = T3DFaceWinding::fwCounterClockWise;
}

void T3DStateCache::ResetGLPolygonMode() {
  GL().PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  FPolygonMode = FPolygonBackMode = T3DPolygonMode::pmFill;
}

void T3DStateCache::ResetAll() {
  ResetGLPolygonMode();
  ResetGLMaterialColors();
  ResetGLCurrentTexture();
  ResetGLFrontFace();
}

}  // namespace gl
