// Extra textures on texture units of their choice, applied on llvmpipe
// (headless) and read back from the driver: units, texture matrices, units
// the driver lacks, and the units given the user's coordinates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gl/core/context.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/render_context_info.h"
#include "gl/core/state_cache.h"
#include "gl/materials/texture_ex.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/headless_context.h"

using namespace gl;

namespace {

// The texture matrix of a unit and its stack depth.
GLint StackDepth(testsupport::TCurrentContext& c, int unit, float* matrix = nullptr) {
  c.States().SetActiveTexture(GLuint(unit));
  GLint depth = -1;
  c.GL().GetIntegerv(GL_TEXTURE_STACK_DEPTH, &depth);
  if (matrix) c.GL().GetFloatv(GL_TEXTURE_MATRIX, matrix);
  c.States().SetActiveTexture(0);
  return depth;
}

// A 4 × 4 blank image, enabled, on the unit given.
T3DTextureExItem* AddItem(T3DTextureEx& collection, int unit, bool enabled = true) {
  T3DTextureExItem* item = collection.Add();
  item->Texture().SetImageClassName("T3DBlankImage");
  auto& blank = dynamic_cast<T3DBlankImage&>(item->Texture().Image());
  blank.SetWidth(4);
  blank.SetHeight(4);
  item->Texture().SetEnabled(enabled);
  item->SetTextureIndex(unit);
  return item;
}

}  // namespace

TEST(TextureEx, UnitsFromIdsAndEnabledUnits) {
  T3DTextureEx collection(nullptr);
  EXPECT_EQ(collection.Add()->TextureIndex(), 0);
  EXPECT_EQ(collection.Add()->TextureIndex(), 1);
  T3DTextureExItem* third = collection.Add();
  EXPECT_EQ(third->TextureIndex(), 2);
  EXPECT_EQ(third->DisplayName(), "Tex [2]");
  third->SetTextureIndex(-3);
  EXPECT_EQ(third->TextureIndex(), 0);

  EXPECT_FALSE(IsTextureEnabled(nullptr, 0));
  EXPECT_FALSE(collection.IsTextureEnabled(0));
  third->Texture().SetEnabled(true);
  EXPECT_TRUE(collection.IsTextureEnabled(0));
  EXPECT_FALSE(collection.IsTextureEnabled(1));

  // Offset and scale at their first values keep the identity.
  T3DTextureExItem* item = collection.Items(1);
  EXPECT_TRUE(item->TextureMatrixIsIdentity());
  item->TextureScale().SetX(2);
  EXPECT_FALSE(item->TextureMatrixIsIdentity());
  item->TextureScale().SetX(1);
  EXPECT_TRUE(item->TextureMatrixIsIdentity());
}

TEST(TextureExOnLlvmpipe, ItemsPushTheirMatrixOnTheirUnit) {
  CONTEXT_OR_SKIP(c);
  T3DTextureEx collection(nullptr);
  T3DTextureExItem* disabled = AddItem(collection, 2, false);
  T3DTextureExItem* scaled = AddItem(collection, 1);
  scaled->TextureScale().SetY(3);
  T3DTextureExItem* plain = AddItem(collection, 3);
  GLint units = 0;
  c.GL().GetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
  T3DTextureExItem* beyond = AddItem(collection, units);

  // The material has routed coordinates to the main unit before.
  c.context->MultitextureCoordinator().MapTexCoordToMain();
  collection.Apply(c.rci);
  EXPECT_FALSE(disabled->Applied());
  EXPECT_EQ(StackDepth(c, 2), 1);
  float matrix[16] = {};
  EXPECT_EQ(StackDepth(c, 1, matrix), 2);
  EXPECT_EQ(matrix[5], 3.0f);
  EXPECT_EQ(StackDepth(c, 3, matrix), 2);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  EXPECT_FALSE(beyond->Applied());
  EXPECT_EQ(c.context->GLStates().ActiveTexture(), 0u);
  // Units 1 and 3 take the user's texture coordinates.
  EXPECT_EQ(c.context->MultitextureCoordinator().GetBitWiseMapping(), 1u | 10u);

  collection.UnApply(c.rci);
  EXPECT_FALSE(scaled->Applied());
  EXPECT_FALSE(plain->Applied());
  for (int unit = 1; unit <= 3; ++unit) EXPECT_EQ(StackDepth(c, unit), 1) << unit;
}
