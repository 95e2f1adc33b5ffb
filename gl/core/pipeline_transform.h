#pragma once
// The model, view and projection matrix stack of a rendering context.  Each
// entry also keeps the matrices derived from the three (model-view,
// inverses, normal matrix, view-projection, frustum planes), recomputed only
// when read after a change.  With loading enabled every change of the top
// entry goes at once to OpenGL's fixed-function matrices, through glMatrixMode
// and glLoadMatrixf of the system's library (ContexteGlCore().MatrixMode and
// LoadMatrixf), never the entry-point table; the matrix mode is always left
// at GL_MODELVIEW.
#include <cstdint>
#include <vector>

#include "foundation/flags.h"
#include "gl/core/classes.h"
#include "gl/core/vector_types.h"

namespace gl {

// A derived value that is out of date.
enum class TgPipelineTransformationState : uint8_t {
  trsModelViewChanged, trsInvModelViewChanged, trsInvModelChanged, trsNormalModelChanged, trsViewProjChanged,
  trsFrustum
};
using TgPipelineTransformationStates = foundation::Flags<TgPipelineTransformationState, uint8_t>;

// One entry of the stack.
struct TgTransformationRec {
  TgPipelineTransformationStates FStates;
  TMatrix4f FModelMatrix;
  TMatrix4f FViewMatrix;
  TMatrix4f FProjectionMatrix;
  TMatrix4f FInvModelMatrix;
  TMatrix3f FNormalModelMatrix;
  TMatrix4f FModelViewMatrix;
  TMatrix4f FInvModelViewMatrix;
  TMatrix4f FViewProjectionMatrix;
  TFrustum FFrustum;
};

class TgTransformation : public TObject {
 public:
  static constexpr int StackSize = 128;

  // Top index 0, the identity everywhere, loading disabled.
  TgTransformation();

  // The top entry's model, view and projection become the identity.
  void IdentityAll();
  // A copy of the top entry on top; nothing loaded.  A push beyond the last
  // entry fails the engine's assertion and changes nothing.
  void Push();
  // The given entry on top (loaded); nullptr: as Push().
  void Push(const TgTransformationRec* entry);
  // The entry below comes back (loaded); popping the first entry fails the
  // assertion and changes nothing.
  void Pop();
  // The matrices and states of the entry below copied into the top (loaded).
  void ReplaceFromStack();
  void SetModelMatrix(const TMatrix4f& matrix);
  void SetViewMatrix(const TMatrix4f& matrix);
  void SetProjectionMatrix(const TMatrix4f& matrix);
  // A copy of the top entry, for a later Push(entry).
  TgTransformationRec StackTop() const { return FStack[FStackPos]; }

  bool LoadMatricesEnabled() const { return FLoadMatricesEnabled; }
  void SetLoadMatricesEnabled(bool enabled) { FLoadMatricesEnabled = enabled; }
  int StackPos() const { return FStackPos; }

  const TMatrix4f& ModelMatrix() const { return FStack[FStackPos].FModelMatrix; }
  const TMatrix4f& ViewMatrix() const { return FStack[FStackPos].FViewMatrix; }
  const TMatrix4f& ProjectionMatrix() const { return FStack[FStackPos].FProjectionMatrix; }
  const TMatrix4f& InvModelMatrix();
  const TMatrix4f& ModelViewMatrix();
  const TMatrix3f& NormalModelMatrix();
  const TMatrix4f& InvModelViewMatrix();
  const TMatrix4f& ViewProjectionMatrix();
  TFrustum Frustum();
  // The out-of-date derived values of the top entry.
  TgPipelineTransformationStates States() const { return FStack[FStackPos].FStates; }

 private:
  TgTransformationRec& Top() { return FStack[FStackPos]; }
  void LoadMatrices();
  void LoadModelView();

  int FStackPos = 0;
  std::vector<TgTransformationRec> FStack;
  bool FLoadMatricesEnabled = false;
};

}  // namespace gl
