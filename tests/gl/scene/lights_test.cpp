// Light sources and the scene's light table: slots, setters, and the
// lights programmed into OpenGL, read back from Mesa with glGetLightfv and
// counted on the recording table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "gl/core/vector_geometry.h"
#include "gl/scene/light_source.h"
#include "gl/scene/scene.h"
#include "tests/gl/core/maths_support.h"
#include "tests/gl/materials/current_context.h"
#include "tests/gl/support/fake_context.h"
#include "tests/gl/support/recording_table.h"

using gl::T3DBaseSceneObject;
using gl::T3DLightSource;
using gl::T3DLightStyle;
using gl::T3DScene;

namespace {

// The light becomes a child of the given node. Through the scene tree it takes a light slot (see
// the slot test).
T3DLightSource* AddLight(T3DBaseSceneObject& parent) {
  return T3DBaseSceneObject::CreateAsChild<T3DLightSource>(&parent);
}

// Gives, for each of the scene's LightSlots slots, the index in lights of the light held there. It
// gives −1 when the slot is empty or holds a light not in the list.
std::vector<int> Slots(const T3DScene& scene, const std::vector<T3DLightSource*>& lights) {
  std::vector<int> slots;
  for (int i = 0; i < T3DScene::LightSlots; ++i) {
    int which = -1;
    for (size_t k = 0; k < lights.size(); ++k)
      if (scene.LightInSlot(i) == lights[k]) which = static_cast<int>(k);
    slots.push_back(which);
  }
  return slots;
}

}  // namespace

// The defaults are shining, a cut-off of 180 (no spot cone), white diffuse, black ambient, and a
// spot direction of −Z with W 0.
TEST(LightSource, SettersAndAttenuation) {
  T3DLightSource light;
  EXPECT_TRUE(light.Shining());
  EXPECT_EQ(light.SpotCutOff(), 180);
  EXPECT_EQ(light.Diffuse().Color().X, 1);
  EXPECT_EQ(light.Ambient().Color().X, 0);
  gltest::ExpectVectorNear(light.SpotDirection().AsVector(), {0, 0, -1, 0}, 0, "spot direction");

  struct Cut {
    float angle, stored;
  } cuts[] = {{45, 45}, {180, 180}, {120, 180}, {-1, 180}, {0, 0}, {90, 90}, {90.5f, 90}};
  for (const Cut& k : cuts) {
    light.SetSpotCutOff(k.angle);
    EXPECT_EQ(light.SpotCutOff(), k.stored) << k.angle;
  }

  struct Att {
    T3DLightStyle style;
    float c, l, q;
    bool attenuated;
  } atts[] = {{T3DLightStyle::lsSpot, 1, 0, 0, false},       {T3DLightStyle::lsOmni, 1, 0.5f, 0, true},
              {T3DLightStyle::lsOmni, 1, 0, 0.1f, true},     {T3DLightStyle::lsOmni, 2, 0, 0, true},
              {T3DLightStyle::lsParallel, 1, 0.5f, 1, false}, {T3DLightStyle::lsParallelSpot, 1, 0.5f, 0, true}};
  for (const Att& k : atts) {
    light.SetLightStyle(k.style);
    light.SetConstAttenuation(k.c);
    light.SetLinearAttenuation(k.l);
    light.SetQuadraticAttenuation(k.q);
    EXPECT_EQ(light.Attenuated(), k.attenuated) << int(k.style) << " " << k.c << " " << k.l << " " << k.q;
  }
}

TEST(LightSource, ASpotDirectionChangeMovesTheLightOnce) {
  T3DScene scene;
  T3DLightSource* light = AddLight(scene.Objects());
  auto* child = AddLight(*light);
  (void)light->AbsoluteMatrix();
  (void)child->AbsoluteMatrix();
  // Registered as a scene buffer only to count the NotifyChange calls. It has no rendering
  // context.
  struct TCountingBuffer : gl::I3DSceneBuffer {
    int notices = 0;
    gl::T3DContext* RenderingContext() override { return nullptr; }
    void NotifyChange(gl::TObject*) override { ++notices; }
  } buffer;
  scene.AddBuffer(&buffer);
  gl::T3DCoordinates3 direction;
  // Given W 1, the setter must store W 0.
  direction.SetDirectVector({1, 0, 0, 1});
  light->SetSpotDirection(direction);
  EXPECT_EQ(light->SpotDirection().W(), 0) << "a direction";
  // A single notice for the change, even though the child's matrix is also marked.
  EXPECT_EQ(buffer.notices, 1);
  EXPECT_TRUE(child->Changes().Contient(gl::T3DObjectChange::ocAbsoluteMatrix)) << "the children follow";
  // Unregistered before the local buffer is destroyed, which happens ahead of the scene's
  // destruction.
  scene.RemoveBuffer(&buffer);
}

TEST(SceneLights, SlotsAreTakenLowestFirstAndFreedOnRemoval) {
  T3DScene scene;
  std::vector<T3DLightSource*> lights;
  // Nine lights fight for eight slots. The first eight take slots 0 to 7 in order, and the ninth
  // gets none.
  for (int i = 0; i < 9; ++i) lights.push_back(AddLight(scene.Objects()));
  EXPECT_EQ(Slots(scene, lights), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(lights[3]->LightID(), 3u);

  // Removal frees the slot; the next light takes the lowest empty one.
  scene.Objects().Remove(lights[2], false);
  delete lights[2];
  // Deleting a light still in the tree must free its slot as well.
  delete lights[5];  // freed while in the tree
  auto* group = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&scene.Objects());
  // Slots 2 and 5 are free, and the light added under the group takes slot 2, the lowest.
  lights[2] = AddLight(*group);
  EXPECT_EQ(lights[2]->LightID(), 2u);
  group->Remove(lights[2], false);
  // Slot 2 was freed again by the removal above, so this new light takes it. Slot 5 stays empty:
  // the ninth light, added while all slots were full, does not move into it.
  lights[5] = AddLight(*group);
  EXPECT_EQ(Slots(scene, lights), (std::vector<int>{0, 1, 5, 3, 4, -1, 6, 7}));
  EXPECT_EQ(lights[5]->LightID(), 2u);
  // lights[2] left the group without being freed, so it is deleted here.
  delete lights[2];

  // A subtree that leaves takes its lights with it.
  scene.Objects().Remove(group, false);
  EXPECT_EQ(Slots(scene, lights)[2], -1);
  scene.Objects().AddChild(group);
  // Adding the group back gives its light slot 2 once more.
  EXPECT_EQ(lights[5]->LightID(), 2u);
}

// The values Mesa holds for the lights after a frame's set-up, against glm.
TEST(SceneLights, PositionsAndDirectionsInEyeCoordinatesOnLlvmpipe) {
  CONTEXT_OR_SKIP(c);
  // Matrices are loaded from the transformation, and the view comes from glm so that the expected
  // eye coordinates can be computed independently.
  c.transformation.SetLoadMatricesEnabled(true);
  const glm::mat4 view = glm::lookAt(glm::vec3(3, 4, 12), glm::vec3(0, 1, 0), glm::vec3(0, 1, 0));
  c.transformation.SetViewMatrix(gltest::FromGlm(view));

  T3DScene scene;
  auto* holder = T3DBaseSceneObject::CreateAsChild<T3DBaseSceneObject>(&scene.Objects());
  holder->Position().SetPoint(1, 2, 3);
  holder->Scale().SetVector(2, 2, 2);
  T3DLightSource* omni = AddLight(*holder);
  omni->SetLightStyle(T3DLightStyle::lsOmni);
  omni->Position().SetPoint(0.5f, -1, 2);
  T3DLightSource* parallel = AddLight(*holder);
  parallel->SetLightStyle(T3DLightStyle::lsParallel);
  parallel->Position().SetPoint(7, 7, 7);
  parallel->SpotDirection().SetVector(0, -1, 1);
  T3DLightSource* spot = AddLight(scene.Objects());
  spot->SetSpotCutOff(45);
  spot->SpotDirection().SetVector(1, 0, 0);
  T3DLightSource* off = AddLight(scene.Objects());
  off->SetShining(false);

  // The driver's own light count bounds the slots that are programmed.
  scene.SetupLights(c.States().MaxLights(), c.States(), c.transformation);
  auto read = [&](T3DLightSource* light, GLenum what) {
    glm::vec4 v(0);
    // Each light is read from GL_LIGHT0 plus its slot number.
    c.GL().GetLightfv(GL_LIGHT0 + light->LightID(), what, &v.x);
    return v;
  };
  auto expectNear = [](const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << ", component " << i;
  };
  const glm::mat4 holderMatrix = glm::scale(glm::translate(glm::mat4(1), {1, 2, 3}), glm::vec3(2));
  // OpenGL stores a light position multiplied by the model-view at the time it is set. The
  // expected value is therefore the view times the holder's translate-and-scale times the local
  // point.
  expectNear(read(omni, GL_POSITION), view * holderMatrix * glm::vec4(0.5f, -1, 2, 1), "omni position");
  // A parallel light shines from its direction, taken through its own
  // matrix; W stays 0.
  const glm::mat4 parallelMatrix = glm::translate(holderMatrix, {7, 7, 7});
  // With W 0 the translation by (7, 7, 7) drops out. Only the view's rotation and the holder's
  // scale of 2 act on the direction.
  expectNear(read(parallel, GL_POSITION), view * parallelMatrix * glm::vec4(0, -1, 1, 0), "parallel direction");
  EXPECT_EQ(read(parallel, GL_POSITION).w, 0);
  const glm::vec4 spotDirection = read(spot, GL_SPOT_DIRECTION);
  // The spot hangs at the root, so its direction goes through only the view's 3 × 3 part.
  const glm::vec3 expectedSpot = glm::mat3(view) * glm::vec3(1, 0, 0);
  expectNear(glm::vec4(glm::vec3(spotDirection), 0), glm::vec4(expectedSpot, 0), "spot direction");
  EXPECT_EQ(read(spot, GL_SPOT_CUTOFF).x, 45);
  EXPECT_EQ(read(omni, GL_DIFFUSE), glm::vec4(1));
  for (T3DLightSource* light : {omni, parallel, spot})
    EXPECT_TRUE(c.GL().IsEnabled(GL_LIGHT0 + light->LightID())) << light->LightID();
  // A light that does not shine is disabled but keeps its slot.
  EXPECT_FALSE(c.GL().IsEnabled(GL_LIGHT0 + off->LightID())) << "not shining, slot kept";
  EXPECT_EQ(scene.LightInSlot(static_cast<int>(off->LightID())), off);

  // Switched off later: disabled at the next frame.
  omni->SetShining(false);
  scene.SetupLights(c.States().MaxLights(), c.States(), c.transformation);
  EXPECT_FALSE(c.GL().IsEnabled(GL_LIGHT0 + omni->LightID()));
  // And back on: its position is sent again.
  omni->SetShining(true);
  // The stored position is overwritten under an identity model-view. Getting the right value back
  // after the next set-up shows that it was sent again.
  c.GL().MatrixMode(GL_MODELVIEW);
  c.GL().LoadIdentity();
  const GLfloat elsewhere[4] = {0, 0, 0, 1};
  c.GL().Lightfv(GL_LIGHT0 + omni->LightID(), GL_POSITION, elsewhere);
  scene.SetupLights(c.States().MaxLights(), c.States(), c.transformation);
  expectNear(read(omni, GL_POSITION), view * holderMatrix * glm::vec4(0.5f, -1, 2, 1), "omni position again");
}

// On the counting table: a driver of 16 lights, lights 8 to 15 left on are
// switched off, a ninth light is never lit, and a second frame of the same
// scene sets no light value and loads no matrix.
TEST(SceneLights, SteadyFrameMakesNoLightCall) {
  // No real driver: a fake context over the recording table, which reports 16 lights.
  gl::GardeContexteGlCore guard;
  testsupport::TGLRecorder recorder;
  // Matrix calls are recorded too, so that a steady frame can be checked for loaded matrices.
  testsupport::RecordMatrixCalls();
  recorder.integers[GL_MAX_LIGHTS] = 16;
  auto context = std::make_unique<testsupport::TFakeContext>();
  context->SetManager(gl::ContexteGlCore().vContextManager.get());
  context->CreateContext(nullptr);
  context->Activate();
  gl::TgTransformation pipeline;
  pipeline.SetLoadMatricesEnabled(true);
  pipeline.SetViewMatrix(gl::BuildTranslationMatrix3({0, 0, -10}));
  gl::T3DStateCache& states = context->GLStates();
  // Lights 9 and 15 are marked as enabled in the cache, as if left on, so the set-up must switch
  // them off.
  states.SetLightEnabling(9, true);
  states.SetLightEnabling(15, true);

  T3DScene scene;
  std::vector<T3DLightSource*> lights;
  for (int i = 0; i < 9; ++i) {
    T3DLightSource* light = AddLight(scene.Objects());
    light->Position().SetPoint(static_cast<float>(i), 1, 0);
    // A cut-off of 30 makes every light a spot, with a direction to send.
    light->SetSpotCutOff(30);
    lights.push_back(light);
  }
  const size_t first = recorder.calls.size();
  scene.SetupLights(states.MaxLights(), states, pipeline);
  const std::vector<std::string> calls = recorder.TextsFrom(first);
  auto has = [&](const std::string& text) { return std::find(calls.begin(), calls.end(), text) != calls.end(); };
  EXPECT_TRUE(has("glDisable(" + std::to_string(GL_LIGHT0 + 9) + ")"));
  EXPECT_TRUE(has("glDisable(" + std::to_string(GL_LIGHT0 + 15) + ")"));
  EXPECT_TRUE(has("glEnable(" + std::to_string(GL_LIGHT0 + 7) + ")"));
  EXPECT_FALSE(has("glEnable(" + std::to_string(GL_LIGHT0 + 8) + ")")) << "the ninth light";
  // After the set-up the cache shows every slot from 8 to 15 off.
  for (int i = 8; i < 16; ++i) EXPECT_FALSE(states.GetLightEnabling(i)) << i;

  const size_t second = recorder.calls.size();
  scene.SetupLights(states.MaxLights(), states, pipeline);
  // Nothing changed since the last set-up, so no call at all is recorded.
  EXPECT_EQ(recorder.TextsFrom(second), std::vector<std::string>{}) << "a steady frame";

  // One light moves: its position alone is sent, in its parent's model-view.
  lights[3]->Position().SetPoint(0, 5, 0);
  const size_t third = recorder.calls.size();
  scene.SetupLights(states.MaxLights(), states, pipeline);
  int lightCalls = 0;
  for (const std::string& call : recorder.TextsFrom(third))
    if (call.rfind("glLight", 0) == 0) ++lightCalls;
  // Only the moved light is sent again, with two glLight calls.
  EXPECT_EQ(lightCalls, 2) << "position and spot direction of the moved light";
  // The fake context is deactivated before it is destroyed at the end of the test.
  context->Deactivate();
}
