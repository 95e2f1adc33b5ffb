/*
 * Draws a teapot from a fixed table of bicubic patches. Each row of kPatches lists 16 indices into
 * kPoints. BuildList turns each row into 4 x 4 control meshes, some mirrored, and evaluates them
 * with OpenGL two-dimensional evaluators on a grid of FGrid steps. A second, linear map supplies
 * the texture coordinates. DoRender combines kModelMatrix with the current model matrix before the
 * base rendering, so the teapot is drawn in the object's frame. SetGrid marks a structure change
 * so that the list is rebuilt.
 */
#include "gl/scene/teapot.h"

#include "gl/core/contexte_gl_core.h"
#include "gl/core/pipeline_transform.h"
#include "gl/core/state_cache.h"
#include "gl/core/vector_geometry.h"
#include "gl/scene/published.h"

namespace gl {

namespace {

// The Newell teapot as distributed with OpenGL utility toolkits: rim, body
// (2), lid (2), bottom, handle (2), spout (2).
constexpr std::array<std::array<int32_t, 16>, 10> kPatches{{
    {102, 103, 104, 105, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
    {24, 25, 26, 27, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40},
    {96, 96, 96, 96, 97, 98, 99, 100, 101, 101, 101, 101, 0, 1, 2, 3},
    {0, 1, 2, 3, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117},
    {118, 118, 118, 118, 124, 122, 119, 121, 123, 126, 125, 120, 40, 39, 38, 37},
    {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56},
    {53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 28, 65, 66, 67},
    {68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83},
    {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95},
}};

// The indices in kPatches run from 0 to 126, matching the 127 entries here.
constexpr std::array<TVector3f, 127> kPoints{{
    {0.2f, 0, 2.7f},
    {0.2f, -0.112f, 2.7f},
    {0.112f, -0.2f, 2.7f},
    {0, -0.2f, 2.7f},
    {1.3375f, 0, 2.53125f},
    {1.3375f, -0.749f, 2.53125f},
    {0.749f, -1.3375f, 2.53125f},
    {0, -1.3375f, 2.53125f},
    {1.4375f, 0, 2.53125f},
    {1.4375f, -0.805f, 2.53125f},
    {0.805f, -1.4375f, 2.53125f},
    {0, -1.4375f, 2.53125f},
    {1.5f, 0, 2.4f},
    {1.5f, -0.84f, 2.4f},
    {0.84f, -1.5f, 2.4f},
    {0, -1.5f, 2.4f},
    {1.75f, 0, 1.875f},
    {1.75f, -0.98f, 1.875f},
    {0.98f, -1.75f, 1.875f},
    {0, -1.75f, 1.875f},
    {2, 0, 1.35f},
    {2, -1.12f, 1.35f},
    {1.12f, -2, 1.35f},
    {0, -2, 1.35f},
    {2, 0, 0.9f},
    {2, -1.12f, 0.9f},
    {1.12f, -2, 0.9f},
    {0, -2, 0.9f},
    {-2, 0, 0.9f},
    {2, 0, 0.45f},
    {2, -1.12f, 0.45f},
    {1.12f, -2, 0.45f},
    {0, -2, 0.45f},
    {1.5f, 0, 0.225f},
    {1.5f, -0.84f, 0.225f},
    {0.84f, -1.5f, 0.225f},
    {0, -1.5f, 0.225f},
    {1.5f, 0, 0.15f},
    {1.5f, -0.84f, 0.15f},
    {0.84f, -1.5f, 0.15f},
    {0, -1.5f, 0.15f},
    {-1.6f, 0, 2.025f},
    {-1.6f, -0.3f, 2.025f},
    {-1.5f, -0.3f, 2.25f},
    {-1.5f, 0, 2.25f},
    {-2.3f, 0, 2.025f},
    {-2.3f, -0.3f, 2.025f},
    {-2.5f, -0.3f, 2.25f},
    {-2.5f, 0, 2.25f},
    {-2.7f, 0, 2.025f},
    {-2.7f, -0.3f, 2.025f},
    {-3, -0.3f, 2.25f},
    {-3, 0, 2.25f},
    {-2.7f, 0, 1.8f},
    {-2.7f, -0.3f, 1.8f},
    {-3, -0.3f, 1.8f},
    {-3, 0, 1.8f},
    {-2.7f, 0, 1.575f},
    {-2.7f, -0.3f, 1.575f},
    {-3, -0.3f, 1.35f},
    {-3, 0, 1.35f},
    {-2.5f, 0, 1.125f},
    {-2.5f, -0.3f, 1.125f},
    {-2.65f, -0.3f, 0.9375f},
    {-2.65f, 0, 0.9375f},
    {-2, -0.3f, 0.9f},
    {-1.9f, -0.3f, 0.6f},
    {-1.9f, 0, 0.6f},
    {1.7f, 0, 1.425f},
    {1.7f, -0.66f, 1.425f},
    {1.7f, -0.66f, 0.6f},
    {1.7f, 0, 0.6f},
    {2.6f, 0, 1.425f},
    {2.6f, -0.66f, 1.425f},
    {3.1f, -0.66f, 0.825f},
    {3.1f, 0, 0.825f},
    {2.3f, 0, 2.1f},
    {2.3f, -0.25f, 2.1f},
    {2.4f, -0.25f, 2.025f},
    {2.4f, 0, 2.025f},
    {2.7f, 0, 2.4f},
    {2.7f, -0.25f, 2.4f},
    {3.3f, -0.25f, 2.4f},
    {3.3f, 0, 2.4f},
    {2.8f, 0, 2.475f},
    {2.8f, -0.25f, 2.475f},
    {3.525f, -0.25f, 2.49375f},
    {3.525f, 0, 2.49375f},
    {2.9f, 0, 2.475f},
    {2.9f, -0.15f, 2.475f},
    {3.45f, -0.15f, 2.5125f},
    {3.45f, 0, 2.5125f},
    {2.8f, 0, 2.4f},
    {2.8f, -0.15f, 2.4f},
    {3.2f, -0.15f, 2.4f},
    {3.2f, 0, 2.4f},
    {0, 0, 3.15f},
    {0.8f, 0, 3.15f},
    {0.8f, -0.45f, 3.15f},
    {0.45f, -0.8f, 3.15f},
    {0, -0.8f, 3.15f},
    {0, 0, 2.85f},
    {1.4f, 0, 2.4f},
    {1.4f, -0.784f, 2.4f},
    {0.784f, -1.4f, 2.4f},
    {0, -1.4f, 2.4f},
    {0.4f, 0, 2.55f},
    {0.4f, -0.224f, 2.55f},
    {0.224f, -0.4f, 2.55f},
    {0, -0.4f, 2.55f},
    {1.3f, 0, 2.55f},
    {1.3f, -0.728f, 2.55f},
    {0.728f, -1.3f, 2.55f},
    {0, -1.3f, 2.55f},
    {1.3f, 0, 2.4f},
    {1.3f, -0.728f, 2.4f},
    {0.728f, -1.3f, 2.4f},
    {0, -1.3f, 2.4f},
    {0, 0, 0},
    {1.425f, -0.798f, 0},
    {1.5f, 0, 0.075f},
    {1.425f, 0, 0},
    {0.798f, -1.425f, 0},
    {0, -1.5f, 0.075f},
    {0, -1.425f, 0},
    {1.5f, -0.84f, 0.075f},
    {0.84f, -1.5f, 0.075f},
}};

// The texture coordinates' corners, (s, t) over a patch.
constexpr float kTexturePoints[2][2][2] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}};

// A scale of 0.15, the data's Z axis onto Y, and a lift of 0.0375.
constexpr TMatrix4f kModelMatrix{{0.15f, 0, 0, 0}, {0, 0, -0.15f, 0}, {0, 0.15f, 0, 0}, {0, 0, 0.0375f, 1}};

}  // namespace

T3DTeapot::T3DTeapot(TComponent* owner) : T3DSceneObject(owner) {}

// These accessors return the static tables themselves, shared by every teapot.
const std::array<std::array<int32_t, 16>, 10>& T3DTeapot::PatchIndexes() { return kPatches; }
const std::array<TVector3f, 127>& T3DTeapot::ControlPoints() { return kPoints; }
const TMatrix4f& T3DTeapot::ModelMatrix() { return kModelMatrix; }

void T3DTeapot::SetGrid(uint32_t value) {
  // An equal grid returns without a structure change.
  if (value == FGrid) return;
  FGrid = value;
  StructureChanged();
}

// A fixed extent that does not depend on the grid.
TVector4f T3DTeapot::AxisAlignedDimensionsUnscaled() { return {0.55f, 0.25f, 0.35f, 0}; }

void T3DTeapot::BuildList(T3DRenderContextInfo& rci) {
  T3DExtensionsAndEntryPoints& g = *ContexteGlCore().vCurrentGL;
  // Grids below 2 are raised to 2 and stored back; for example, a grid of 0 is evaluated as 2 x 2
  // quads per mesh.
  if (FGrid < 2) FGrid = 2;
  const GLint grid = static_cast<GLint>(FGrid);
  // Inverted here and inverted back after the patches, so the front-face state leaves as it came.
  rci.GLStates->InvertFrontFace();
  // GL_AUTO_NORMAL makes the evaluator derive normals from the surface, so no normal data is
  // given. All three enables are disabled at the end.
  g.Enable(GL_AUTO_NORMAL);
  g.Enable(GL_MAP2_VERTEX_3);
  g.Enable(GL_MAP2_TEXTURE_COORD_2);
  // One 4 × 4 control mesh from a patch: the columns in order or reversed,
  // the signs of X and Y as given.
  using TMesh = std::array<std::array<TVector3f, 4>, 4>;
  // j picks a row of four control points and k a column. Reversal is paired with negating exactly
  // one of X or Y: a single mirror flips the patch's orientation, and reading the columns backward
  // flips it again, so the evaluated faces keep their facing.
  auto mesh = [](const std::array<int32_t, 16>& patch, bool reversed, float sx, float sy) {
    TMesh m;
    for (int j = 0; j < 4; ++j) {
      for (int k = 0; k < 4; ++k) {
        // For example, with reversed set, k 0 reads patch[j * 4 + 3], so row j is read last to
        // first.
        const TVector3f& p = kPoints[static_cast<size_t>(patch[static_cast<size_t>(j * 4 + (reversed ? 3 - k : k))])];
        m[j][k] = {p.X * sx, p.Y * sy, p.Z};
      }
    }
    return m;
  };
  for (size_t i = 0; i < kPatches.size(); ++i) {
    const std::array<int32_t, 16>& patch = kPatches[i];
    // The four copies are the patch as given, its Y mirror, its X mirror, and its half turn made
    // by negating both.
    TMesh meshes[4] = {mesh(patch, false, 1, 1), mesh(patch, true, 1, -1), mesh(patch, true, -1, 1),
                       mesh(patch, false, -1, -1)};
    // The rim, body, lid and bottom go round the teapot; the handle and
    // the spout are only mirrored across the XZ plane.
    const int count = i < 6 ? 4 : 2;
    // u and v run from 0 to 1 in grid steps, so EvalMesh2 over 0 to grid covers each whole patch.
    g.MapGrid2f(grid, 0, 1, grid, 0, 1);
    // u stride 2, order 2 and v stride 4, order 2 over kTexturePoints make s and t run linearly
    // from 0 to 1 across the patch.
    g.Map2f(GL_MAP2_TEXTURE_COORD_2, 0, 1, 2, 2, 0, 1, 4, 2, &kTexturePoints[0][0][0]);
    for (int m = 0; m < count; ++m) {
      // u stride 3 floats (one TVector3f), order 4, and v stride 12 floats (one row of four),
      // order 4. This requires TMesh to hold its floats contiguously.
      g.Map2f(GL_MAP2_VERTEX_3, 0, 1, 3, 4, 0, 1, 12, 4, &meshes[m][0][0].X);
      g.EvalMesh2(GL_FILL, 0, grid, 0, grid);
    }
  }
  g.Disable(GL_AUTO_NORMAL);
  g.Disable(GL_MAP2_VERTEX_3);
  g.Disable(GL_MAP2_TEXTURE_COORD_2);
  rci.GLStates->InvertFrontFace();
}

void T3DTeapot::DoRender(T3DRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
  if (renderSelf) {
    TgTransformation& pipeline = *rci.PipelineTransformation;
    // Only when the teapot itself renders is the fixed matrix combined with the current model
    // matrix.
    pipeline.SetModelMatrix(MultiplyMatrices(kModelMatrix, pipeline.ModelMatrix()));
  }
  T3DSceneObject::DoRender(rci, renderSelf, renderChildren);
}

// --- Streaming ---------------------------------------------------------------------

namespace {

// The grid is not published: a teapot streams the scene object's table only.
[[maybe_unused]] const bool registered = [] {
  RegisterStreamClass({"T3DTeapot", "T3DSceneObject", [] { return new T3DTeapot(nullptr); }, {}});
  return true;
}();

}  // namespace

}  // namespace gl
