/*
 * Keeps a fixed stack of 128 transformation entries, the top one current. Setters store a matrix
 * and flag the derived values that depend on it. Each getter recomputes a flagged value on first
 * read and clears its flag, so repeated reads cost nothing. Model-view is model × view and
 * view-projection is view × projection; the frustum comes from view-projection alone, so its
 * planes are in the space the view matrix maps from. When loading is enabled, the setters, Pop,
 * Push(entry) and ReplaceFromStack send the affected matrices to OpenGL. Every switch to
 * GL_PROJECTION is followed by one back to GL_MODELVIEW, which LoadModelView relies on.
 */
#include "gl/core/pipeline_transform.h"

#include <GL/gl.h>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/planes.h"
#include "gl/core/vector_geometry.h"

namespace gl {

namespace {

using enum TgPipelineTransformationState;
// Every derived value out of date: used when an entry's matrices are reset, so the next read of
// each one recomputes it.
constexpr TgPipelineTransformationStates AllStates = {trsModelViewChanged, trsInvModelViewChanged,
                                                      trsInvModelChanged,  trsNormalModelChanged,
                                                      trsViewProjChanged,  trsFrustum};

// Clears state in states; true when it was set.
bool Take(TgPipelineTransformationStates& states, TgPipelineTransformationState state) {
  if (!states.Contient(state)) return false;
  states.Exclut(state);
  return true;
}

}  // namespace

// FStack holds StackSize entries from the start; IdentityAll runs while loading is still disabled,
// so construction makes no OpenGL call.
TgTransformation::TgTransformation() : FStack(StackSize) { IdentityAll(); }

void TgTransformation::IdentityAll() {
  TgTransformationRec& top = Top();
  top.FModelMatrix = top.FViewMatrix = top.FProjectionMatrix = IdentityMatrix;
  top.FStates = AllStates;
  if (FLoadMatricesEnabled) LoadMatrices();
}

// No load here: the new top holds the same matrices OpenGL already has.
void TgTransformation::Push() {
  Assert(FStackPos + 1 < StackSize, "Transformation stack overflow");
  FStack[FStackPos + 1] = FStack[FStackPos];
  ++FStackPos;
}

// Unlike Push(), the current top is not copied: the given entry replaces the next slot whole,
// caches and states included, so its flags must describe its own caches.
void TgTransformation::Push(const TgTransformationRec* entry) {
  if (!entry) {
    Push();
    return;
  }
  Assert(FStackPos + 1 < StackSize, "Transformation stack overflow");
  ++FStackPos;
  Top() = *entry;
  if (FLoadMatricesEnabled) LoadMatrices();
}

// Loading is needed here because OpenGL still holds the popped entry's matrices.
void TgTransformation::Pop() {
  Assert(FStackPos > 0, "Transformation stack underflow");
  --FStackPos;
  if (FLoadMatricesEnabled) LoadMatrices();
}

void TgTransformation::ReplaceFromStack() {
  Assert(FStackPos > 0, "Transformation stack underflow");
  const TgTransformationRec& below = FStack[FStackPos - 1];
  TgTransformationRec& top = Top();
  top.FModelMatrix = below.FModelMatrix;
  top.FViewMatrix = below.FViewMatrix;
  top.FProjectionMatrix = below.FProjectionMatrix;
  top.FStates = below.FStates;
  if (FLoadMatricesEnabled) LoadMatrices();
}

// Only the values computed from the model matrix are flagged; view-projection and frustum do not
// depend on it. The projection is unchanged, so only model-view is loaded.
void TgTransformation::SetModelMatrix(const TMatrix4f& matrix) {
  TgTransformationRec& top = Top();
  top.FModelMatrix = matrix;
  top.FStates = top.FStates | TgPipelineTransformationStates{trsModelViewChanged, trsInvModelViewChanged,
                                                             trsInvModelChanged, trsNormalModelChanged};
  if (FLoadMatricesEnabled) LoadModelView();
}

// Inverse model and normal matrix depend on the model matrix alone and stay valid; everything
// built with the view is flagged.
void TgTransformation::SetViewMatrix(const TMatrix4f& matrix) {
  TgTransformationRec& top = Top();
  top.FViewMatrix = matrix;
  top.FStates = top.FStates |
                TgPipelineTransformationStates{trsModelViewChanged, trsInvModelViewChanged, trsViewProjChanged,
                                               trsFrustum};
  if (FLoadMatricesEnabled) LoadModelView();
}

// The projection is loaded with the mode switched and restored at once, keeping GL_MODELVIEW
// current for LoadModelView.
void TgTransformation::SetProjectionMatrix(const TMatrix4f& matrix) {
  TgTransformationRec& top = Top();
  top.FProjectionMatrix = matrix;
  top.FStates = top.FStates | TgPipelineTransformationStates{trsViewProjChanged, trsFrustum};
  if (FLoadMatricesEnabled) {
    const TContexteGlCore& c = ContexteGlCore();
    c.MatrixMode(GL_PROJECTION);
    c.LoadMatrixf(&top.FProjectionMatrix.X.X);
    c.MatrixMode(GL_MODELVIEW);
  }
}

// Assumes GL_MODELVIEW is the current mode; ModelViewMatrix() recomputes the product first if it
// is flagged.
void TgTransformation::LoadModelView() { ContexteGlCore().LoadMatrixf(&ModelViewMatrix().X.X); }

// Model-view goes first, while the mode is still GL_MODELVIEW.
void TgTransformation::LoadMatrices() {
  LoadModelView();
  const TContexteGlCore& c = ContexteGlCore();
  c.MatrixMode(GL_PROJECTION);
  c.LoadMatrixf(&Top().FProjectionMatrix.X.X);
  c.MatrixMode(GL_MODELVIEW);
}

const TMatrix4f& TgTransformation::ModelViewMatrix() {
  TgTransformationRec& top = Top();
  // Model × view in that order, written into the cache.
  if (Take(top.FStates, trsModelViewChanged)) MultiplyMatrices(top.FModelMatrix, top.FViewMatrix, top.FModelViewMatrix);
  return top.FModelViewMatrix;
}

const TMatrix4f& TgTransformation::InvModelViewMatrix() {
  TgTransformationRec& top = Top();
  // Reads ModelViewMatrix() rather than the cache, so a stale model-view is refreshed before it is
  // inverted.
  if (top.FStates.Contient(trsInvModelViewChanged)) {
    top.FInvModelViewMatrix = ModelViewMatrix();
    InvertMatrixInPlace(top.FInvModelViewMatrix);
    top.FStates.Exclut(trsInvModelViewChanged);
  }
  return top.FInvModelViewMatrix;
}

const TMatrix4f& TgTransformation::InvModelMatrix() {
  TgTransformationRec& top = Top();
  if (Take(top.FStates, trsInvModelChanged)) top.FInvModelMatrix = InvertedMatrix(top.FModelMatrix);
  return top.FInvModelMatrix;
}

const TMatrix3f& TgTransformation::NormalModelMatrix() {
  TgTransformationRec& top = Top();
  // A copy is orthonormalised, so the stored model matrix keeps its scale; the 3×3 part of the
  // copy is kept.
  if (Take(top.FStates, trsNormalModelChanged)) {
    TMatrix4f m = top.FModelMatrix;
    OrthonormalizeMatrix(m);
    top.FNormalModelMatrix = Matrix3FromMatrix4(m);
  }
  return top.FNormalModelMatrix;
}

const TMatrix4f& TgTransformation::ViewProjectionMatrix() {
  TgTransformationRec& top = Top();
  if (Take(top.FStates, trsViewProjChanged)) {
    MultiplyMatrices(top.FViewMatrix, top.FProjectionMatrix, top.FViewProjectionMatrix);
  }
  return top.FViewProjectionMatrix;
}

// Built from view × projection without the model matrix; the cached planes are returned by copy.
TFrustum TgTransformation::Frustum() {
  TgTransformationRec& top = Top();
  if (top.FStates.Contient(trsFrustum)) {
    top.FFrustum = FrustumPlanesFromMatrix(ViewProjectionMatrix());
    top.FStates.Exclut(trsFrustum);
  }
  return top.FFrustum;
}

}  // namespace gl
