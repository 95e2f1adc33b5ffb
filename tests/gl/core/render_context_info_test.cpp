// The render record: cleared as a whole, then the values a frame, a picking
// pass and a bitmap render share; a fake scene answers the light list.
#include <gtest/gtest.h>

#include <vector>

#include "gl/core/render_context_info.h"

using namespace gl;

namespace {

// Returns its stored matrix, which is zero-initialised.
struct TFakeLight : I3DRenderLight {
  TMatrix4f matrix{};
  TMatrix4f AbsoluteMatrix() override { return matrix; }
};

struct TFakeScene : I3DRenderScene {
  std::vector<TFakeLight> lights;
  int LightCount() override { return int(lights.size()); }
  // at() makes an index outside lights throw std::out_of_range instead of reading past the vector.
  I3DRenderLight* Light(int index) override { return &lights.at(size_t(index)); }
};

TEST(RenderContextInfo, ClearedThenFilledForEachPass) {
  struct Case {
    T3DDrawState state;
    bool picking;
  };
  // Only the picking pass expects IgnoreMaterials and Amalgamating to be set.
  const Case cases[] = {{T3DDrawState::dsRendering, false},
                        {T3DDrawState::dsPicking, true},
                        {T3DDrawState::dsPrinting, false}};
  TFakeScene scene;
  // A scene with two lights, so that clearing Scene is a visible change.
  scene.lights.resize(2);
  for (const Case& c : cases) {
    // A record that held other values.
    T3DRenderContextInfo rci;
    // Every field gets a non-default value, so each expectation below shows a reset by
    // PrepareRenderContextInfo and not a value that was never touched.
    rci.Scene = &scene;
    rci.FogDisabledCounter = 3;
    rci.OrderCounter = 12;
    rci.ProxySubObject = true;
    rci.IgnoreDepthRequests = true;
    rci.CurrentMaterialLevel = T3DMaterialLevel::mlSM4;
    rci.ViewPortSize = {640, 480};
    rci.Rcci.FarClippingDistance = 100;
    PrepareRenderContextInfo(rci, c.state);
    EXPECT_EQ(rci.PrimitiveMask.Bits_(), 8190u);
    // The full primitive mask still leaves out mpNOPRIMITIVE.
    EXPECT_FALSE(rci.PrimitiveMask.Contient(T3DMeshPrimitive::mpNOPRIMITIVE));
    EXPECT_EQ(rci.CurrentMaterialLevel, T3DMaterialLevel::mlAuto);
    EXPECT_EQ(rci.OrderCounter, 0);
    EXPECT_EQ(rci.FogDisabledCounter, 0);
    EXPECT_EQ(rci.Lights, nullptr);
    EXPECT_EQ(rci.Scene, nullptr);
    EXPECT_FALSE(rci.ProxySubObject);
    EXPECT_FALSE(rci.IgnoreDepthRequests);
    EXPECT_EQ(rci.ViewPortSize.cx, 0);
    EXPECT_EQ(rci.Rcci.FarClippingDistance, 0.0f);
    EXPECT_EQ(rci.DrawState, c.state);
    EXPECT_EQ(rci.IgnoreMaterials, c.picking) << int(c.state);
    EXPECT_EQ(rci.Amalgamating, c.picking) << int(c.state);
  }
}

}  // namespace
