// The matrix stack: derived matrices recomputed lazily (checked against
// glm), the calls it sends to OpenGL's fixed-function matrices (recorded,
// then read back from llvmpipe), and the bounds of the stack.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/opengl_libraries.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/planes.h"
#include "gl/core/vector_geometry.h"
#include "tests/gl/support/headless_gl.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using enum TgPipelineTransformationState;
using TTexts = std::vector<std::string>;

namespace {

// Matrices are row-major with the translation in the W row, the same 16 floats as glm's
// column-major translation, so results from both can be compared directly.
TMatrix4f Translation(float x, float y, float z) {
  TMatrix4f m = IdentityMatrix;
  m.W = {x, y, z, 1};
  return m;
}

TMatrix4f FromGlm(const glm::mat4& g) {
  TMatrix4f m;
  std::memcpy(&m, glm::value_ptr(g), sizeof m);
  return m;
}

// The tolerance is absolute and applies to each element: 1e-5 by default, widened where products
// and inverses add rounding.
bool Near(const TMatrix4f& a, const TMatrix4f& b, float tolerance = 1e-5f) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (std::abs(a[i][j] - b[i][j]) > tolerance) return false;
    }
  }
  return true;
}

// std::to_chars without a precision writes the shortest text that reads back to the same float, so
// the expected glLoadMatrixf texts are built the same way the calls are printed.
std::string Text(const TMatrix4f& m) {
  std::string t = "[";
  for (int i = 0; i < 16; ++i) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, (&m.X.X)[i]);
    t += (i > 0 ? ", " : "") + std::string(buffer, end);
  }
  return t + "]";
}

}  // namespace

TEST(Transformation, DerivedMatrices) {
  TgTransformation t;
  EXPECT_EQ(t.StackPos(), 0);
  // A fresh transformation is at stack position 0 with loading off.
  EXPECT_FALSE(t.LoadMatricesEnabled());
  t.SetModelMatrix(Translation(1, 2, 3));
  // The default view is the identity, so model-view equals the model matrix and its inverse is the
  // opposite translation.
  EXPECT_TRUE(Near(t.ModelViewMatrix(), Translation(1, 2, 3)));
  EXPECT_TRUE(Near(t.InvModelMatrix(), Translation(-1, -2, -3)));
  EXPECT_TRUE(Near(t.InvModelViewMatrix(), Translation(-1, -2, -3)));
  // The normal matrix is computed lazily: its flag stays set until the read below and is cleared
  // by it.
  EXPECT_TRUE(t.States().Contient(trsNormalModelChanged)) << "computed only when read";
  // A pure translation has no rotation, so the normal matrix is the identity: X.X is 1 and Z.Y is
  // 0.
  const TMatrix3f& normal = t.NormalModelMatrix();
  EXPECT_EQ(normal.X.X, 1.0f);
  EXPECT_EQ(normal.Z.Y, 0.0f);
  EXPECT_FALSE(t.States().Contient(trsNormalModelChanged));

  // Model-view = model × view, view-projection = view × projection, the
  // frustum from the view-projection: against glm's products.
  const glm::mat4 view = glm::lookAt(glm::vec3(3, 4, 5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const glm::mat4 projection = glm::perspective(glm::radians(50.0f), 1.5f, 0.5f, 80.0f);
  const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1), glm::vec3(1, 2, 3)), 0.7f, glm::vec3(0, 0, 1));
  t.SetModelMatrix(FromGlm(model));
  t.SetViewMatrix(FromGlm(view));
  t.SetProjectionMatrix(FromGlm(projection));
  // Because of the shared memory layout, glm's view * model is the engine's model × view, and
  // projection * view is the engine's view × projection.
  EXPECT_TRUE(Near(t.ModelViewMatrix(), FromGlm(view * model)));
  EXPECT_TRUE(Near(t.ViewProjectionMatrix(), FromGlm(projection * view), 1e-4f));
  EXPECT_TRUE(Near(t.InvModelViewMatrix(), FromGlm(glm::inverse(view * model)), 1e-4f));

  // A new projection leaves the model-view states clear, the frustum is
  // recomputed at its next read.
  const TFrustum before = t.Frustum();
  const glm::mat4 narrow = glm::perspective(glm::radians(20.0f), 1.0f, 1.0f, 40.0f);
  t.SetProjectionMatrix(FromGlm(narrow));
  EXPECT_FALSE(t.States().Contient(trsModelViewChanged));
  EXPECT_FALSE(t.States().Contient(trsInvModelViewChanged));
  EXPECT_TRUE(t.States().Contient(trsFrustum));
  const TFrustum after = t.Frustum();
  // The reference frustum is built from glm's narrow * view, that is, the new view-projection.
  const TFrustum expected = FrustumPlanesFromMatrix(FromGlm(narrow * view));
  for (int p = 0; p < 6; ++p) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR((&after.pLeft)[p][k], (&expected.pLeft)[p][k], 1e-5f) << "plane " << p;
    }
  }
  EXPECT_NE(std::memcmp(&before, &after, sizeof before), 0);
}

TEST(Transformation, CallsWithLoadingAndBounds) {
  testsupport::TGLRecorder recorder;
  testsupport::RecordMatrixCalls();
  TgTransformation t;
  // While loading is off, pushing, popping and setting matrices send nothing.
  EXPECT_TRUE(recorder.calls.empty()) << "nothing sent while loading is off";
  t.SetModelMatrix(Translation(1, 2, 3));
  t.Push();
  t.Pop();
  t.SetProjectionMatrix(Translation(0, 0, 1));
  t.IdentityAll();
  EXPECT_TRUE(recorder.calls.empty());

  t.SetLoadMatricesEnabled(true);
  const TMatrix4f projection = Translation(0, 0, -1);
  t.SetProjectionMatrix(projection);
  t.SetModelMatrix(Translation(1, 2, 3));
  const TMatrix4f previous = t.ModelViewMatrix();
  recorder.calls.clear();
  // A push that is not given an entry loads nothing; Pop then reloads the model-view and, in
  // GL_PROJECTION (5889), the projection before returning to GL_MODELVIEW (5888).
  t.Push();
  EXPECT_TRUE(recorder.calls.empty()) << "a plain push loads nothing";
  t.SetModelMatrix(Translation(7, 8, 9));
  t.Pop();
  EXPECT_EQ(recorder.Texts(),
            (TTexts{"glLoadMatrixf(" + Text(Translation(7, 8, 9)) + ")", "glLoadMatrixf(" + Text(previous) + ")",
                    "glMatrixMode(5889)", "glLoadMatrixf(" + Text(projection) + ")", "glMatrixMode(5888)"}));
  EXPECT_TRUE(Near(t.ModelMatrix(), Translation(1, 2, 3)));

  // A saved entry pushed back, and the entry below copied into the top.
  const TgTransformationRec saved = t.StackTop();
  // The current entry now holds 4,4,4. Pushing the saved copy makes it the top, sends four calls
  // and restores the model 1,2,3.
  t.SetModelMatrix(Translation(4, 4, 4));
  recorder.calls.clear();
  t.Push(&saved);
  EXPECT_EQ(recorder.calls.size(), 4u);
  EXPECT_TRUE(Near(t.ModelMatrix(), Translation(1, 2, 3)));
  t.SetModelMatrix(Translation(5, 5, 5));
  // ReplaceFromStack copies the entry below the top into the top, here 4,4,4, without moving the
  // position; Push(nullptr) then acts as a plain push.
  t.ReplaceFromStack();
  EXPECT_TRUE(Near(t.ModelMatrix(), Translation(4, 4, 4)));
  t.Push(nullptr);
  EXPECT_EQ(t.StackPos(), 2);

  // Overflow and underflow: the assertion, the stack as it was.
  TgTransformation bounded;
  // StackSize - 1 pushes reach position 127, the last slot. Both forms of push are then refused
  // and the position does not change.
  for (int i = 1; i < TgTransformation::StackSize; ++i) bounded.Push();
  EXPECT_EQ(bounded.StackPos(), 127);
  EXPECT_THROW(bounded.Push(), EAssertionFailed);
  EXPECT_THROW(bounded.Push(&saved), EAssertionFailed);
  EXPECT_EQ(bounded.StackPos(), 127);
  for (int i = 1; i < TgTransformation::StackSize; ++i) bounded.Pop();
  // At position 0 both Pop and ReplaceFromStack are refused, since there is no entry below.
  EXPECT_THROW(bounded.Pop(), EAssertionFailed);
  EXPECT_THROW(bounded.ReplaceFromStack(), EAssertionFailed);
  EXPECT_EQ(bounded.StackPos(), 0);
}

// On llvmpipe, OpenGL's model-view matrix follows the stack, and the matrix
// mode stays GL_MODELVIEW.
TEST(TransformationOnLlvmpipe, OpenGLFollowsTheStack) {
  // Without a headless context the test is skipped.
  GL_HEADLESS_OR_SKIP(context);
  T3DExtensionsAndEntryPoints table;
  table.Initialize(false);
  TgTransformation t;
  t.SetLoadMatricesEnabled(true);
  // After each step the matrices OpenGL holds must match the stack's, and the matrix mode must be
  // back at GL_MODELVIEW.
  auto check = [&](const char* step) {
    TMatrix4f modelView;
    TMatrix4f projection;
    table.GetFloatv(GL_MODELVIEW_MATRIX, &modelView.X.X);
    table.GetFloatv(GL_PROJECTION_MATRIX, &projection.X.X);
    EXPECT_TRUE(Near(modelView, t.ModelViewMatrix())) << step;
    EXPECT_TRUE(Near(projection, t.ProjectionMatrix())) << step;
    GLint mode = 0;
    table.GetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW) << step;
  };
  t.IdentityAll();
  check("IdentityAll");
  t.SetProjectionMatrix(FromGlm(glm::perspective(glm::radians(45.0f), 1.0f, 1.0f, 100.0f)));
  check("SetProjectionMatrix");
  t.SetViewMatrix(FromGlm(glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0), glm::vec3(0, 1, 0))));
  check("SetViewMatrix");
  t.Push();
  t.SetModelMatrix(Translation(1, 2, 3));
  check("SetModelMatrix");
  t.Pop();
  check("Pop");
  const TgTransformationRec top = t.StackTop();
  t.SetModelMatrix(Translation(-1, 0, 0));
  t.Push(&top);
  check("Push(entry)");
  t.ReplaceFromStack();
  check("ReplaceFromStack");
  // Every call sent during the sequence was accepted by OpenGL, since no error is pending.
  EXPECT_EQ(table.GetError(), static_cast<GLenum>(GL_NO_ERROR));
  table.Close();
}
