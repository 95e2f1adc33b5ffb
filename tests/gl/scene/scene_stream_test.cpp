// The scene's component stream: binary properties and a whole small scene
// against the bytes that fixtures/make_scene_streams.py writes from the
// layout, the storage rules of the published properties, round trips of a
// scene built like the 3D view's (binary, text, files), and bad input that
// must leave the scene as it was.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "foundation/flux.h"
#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/xcollection.h"
#include "gl/scene/arrow_arc.h"
#include "gl/scene/behaviours.h"
#include "gl/scene/camera.h"
#include "gl/scene/component_stream.h"
#include "gl/scene/cube.h"
#include "gl/scene/dummy_cube.h"
#include "gl/scene/fog.h"
#include "gl/scene/light_source.h"
#include "gl/scene/lines.h"
#include "gl/scene/memory_viewer.h"
#include "gl/scene/frustum.h"
#include "gl/scene/multi_polygon.h"
#include "gl/scene/points.h"
#include "gl/scene/polygon.h"
#include "gl/scene/proxy_object.h"
#include "gl/scene/sphere.h"
#include "gl/scene/teapot.h"
#include "gl/scene/torus.h"
#include "gl/scene/published.h"
#include "gl/scene/scene.h"
#include "platform/files.h"
#include "tests/gl/core/fixture_bytes.h"

using namespace gl;
using gltest::Hex;

namespace {

// Folder that gltest::Fixture and gltest::FixturePath search, so every fixture file name in these
// tests is relative to it.
constexpr const char* FixtureFolder = "tests/gl/scene/fixtures";

std::string SceneFixture(const char* name) { return gltest::Fixture(name, FixtureFolder); }

// A behaviour class with nothing of its own, registered by the SceneStream fixture's constructor
// so that "BehavioursData" blocks naming it can be read back into a node's behaviours.
class TTestBehaviour : public T3DBehaviour {
 public:
  using Inherited = T3DBehaviour;
  static std::string FriendlyName() { return "Test behaviour"; }
};

// A buffer that only remembers its camera.
class TCameraBuffer : public I3DSceneBuffer {
 public:
  // No rendering context and no reaction to change notices: the round-trip test only looks at
  // which camera the scene leaves in this buffer after a load.
  T3DContext* RenderingContext() override { return nullptr; }
  void NotifyChange(TObject*) override {}
  T3DBaseSceneObject* Camera() const override { return camera; }
  void SetCamera(T3DBaseSceneObject* c) override { camera = c; }
  T3DBaseSceneObject* camera = nullptr;
};

// The value of a property of a stream object, or nullptr.
const TStreamValue* Stored(const TStreamObject& object, const std::string& name) {
  // Returns the first property whose name matches exactly; a nullptr result is how the tests tell
  // that the writer left a property out under its storage rule.
  for (const TStreamProperty& p : object.Properties)
    if (p.Name == name) return &p.Value;
  return nullptr;
}

// A scene built as the 3D view builds its own: a light, the container with
// a line and two walls, the envelope cube, the camera's cube and the
// camera aimed at it.
void BuildViewScene(T3DScene& scene) {
  // The objects are added under the scene's root in this order, which fixes the order of the saved
  // stream and of Outline's text.
  T3DSceneRootObject& root = scene.Objects();
  root.AddNewChild<T3DLightSource>()->SetName("LightSource");
  auto* container = root.AddNewChild<T3DDummyCube>();
  container->SetName("Conteneur");
  auto* lines = container->AddNewChild<T3DLines>();
  lines->SetName("Lignes");
  lines->SetLineWidth(2);
  lines->Nodes().Add()->SetAsAffineVector({1, 2, 3});
  lines->Nodes().Add()->SetAsAffineVector({4, 5, -6});
  // The second node is set to (4, 5, -6) and then has its X zeroed, so a saved node carries a
  // value changed after it was added.
  lines->Nodes().Items(1)->SetX(0);
  // Only the second node gets a colour; the round-trip test checks that the first node's colour
  // still reads back with Z equal to 1.
  static_cast<T3DLinesNode*>(lines->Nodes().Items(1))->Color().SetColor({1, 0, 0, 1});
  for (int w = 0; w < 2; ++w) {
    auto* wall = container->AddNewChild<T3DPolygon>();
    wall->SetName("Paroi" + std::to_string(w));
    wall->Material().FrontProperties().Diffuse().SetColor({0.5f, 0.25f, 0.125f, 1});
    wall->Material().SetFaceCulling(T3DFaceCulling::fcNoCull);
    // Each wall gets four nodes at (i, w, i*w + 0.5); for wall 1 and i = 3 that is Z = 1*3 + 0.5 =
    // 3.5, the value the round-trip test expects.
    for (int i = 0; i < 4; ++i) wall->Nodes().Add()->SetAsAffineVector({float(i), float(w), float(i * w) + 0.5f});
  }
  auto* envelope = root.AddNewChild<T3DCube>();
  envelope->SetName("CubeEnveloppe");
  envelope->Material().SetPolygonMode(T3DPolygonMode::pmLines);
  envelope->Material().FrontProperties().Emission().SetColor({0.137255f, 0.556863f, 0.137255f, 1});
  envelope->Material().BackProperties().Emission().SetColor({0.137255f, 0.556863f, 0.137255f, 1});
  envelope->SetShowAxes(true);
  envelope->SetCubeWidth(10);
  auto* cubeCamera = root.AddNewChild<T3DCube>();
  cubeCamera->SetName("CubeCamera");
  cubeCamera->Material().SetPolygonMode(T3DPolygonMode::pmLines);
  auto* camera = root.AddNewChild<T3DCamera>();
  camera->SetName("Camera");
  camera->SetDepthOfView(1000000);
  camera->SetFocalLength(50);
  // The target is another node of the same scene, so it is saved as a reference by name
  // ("TargetObject = CubeCamera" in the text form) and must be resolved on reading.
  camera->SetTargetObject(cubeCamera);
  camera->Position().SetPoint(10, 20, 30);
}

// Returns the raw bytes SaveToStream writes, so saved scenes can be compared byte for byte or
// turned into hex.
std::string Saved(T3DScene& scene) {
  foundation::TFluxMemoire stream;
  scene.SaveToStream(stream);
  return stream.Octets();
}

// Loads from a memory stream over the given bytes; any exception LoadFromStream throws passes to
// the caller, which the bad-input tests rely on.
void Load(T3DScene& scene, const std::string& bytes) {
  foundation::TFluxMemoire stream(bytes);
  scene.LoadFromStream(stream);
}

// The class and name of every object, depth first.
std::string Outline(T3DBaseSceneObject& node) {
  // Depth first over the node's children only; the node itself is not listed. A container with one
  // line gives "T3DDummyCube:Conteneur(T3DLines:Lignes())".
  std::string s;
  for (int i = 0; i < node.Count(); ++i)
    s += node.Get(i)->ClassName() + ":" + node.Get(i)->Name() + "(" + Outline(*node.Get(i)) + ")";
  return s;
}

std::string TempPath(const char* name) {
  // The process id in the name keeps test processes running at once from writing over each other's
  // files in the shared temporary folder.
  return ::testing::TempDir() + "/" + std::to_string(::getpid()) + "_" + name;
}

class SceneStream : public ::testing::Test {
 protected:
  // Registering the behaviour class here means every test in this suite can read back a stream
  // that names it.
  SceneStream() { RegisterXCollectionItemClass(XClass<TTestBehaviour>()); }
  // Constructed before each test body runs and destroyed after it, so every test has the core
  // context this guard sets up.
  GardeContexteGlCore guard_;
};

}  // namespace

TEST_F(SceneStream, BinaryPropertiesAreTheLayoutsBytes) {
  T3DCube cube246, cube111;
  cube246.SetCubeWidth(2);
  cube246.SetCubeHeight(4);
  cube246.SetCubeDepth(6);
  T3DLines lines;
  T3DBaseSceneObject moved, emptyBehaviours, oneBehaviour;
  moved.Position().SetPoint(1, 2, 3);
  // Calling Behaviours() gives this node a behaviour collection that stays empty; the case below
  // requires that an empty collection writes no "BehavioursData" at all.
  emptyBehaviours.Behaviours();
  oneBehaviour.AddNewBehaviour<TTestBehaviour>()->SetName("avance");
  struct Case {
    const char* what;
    T3DBaseSceneObject* node;
    const char* property;
    const char* fixture;  // nullptr: not written
  };
  // Cases with a fixture must write a binary value equal to that file's bytes; cases with nullptr
  // must not write the property, like a 1 x 1 x 1 cube or an empty collection.
  const Case cases[] = {
      {"a 2 x 4 x 6 cube", &cube246, "CubeSize", "cube_size_246.bin"},
      {"a 1 x 1 x 1 cube", &cube111, "CubeSize", nullptr},
      {"white lines", &lines, "LineColor.Color", "white.bin"},
      {"a moved node", &moved, "Position.Coordinates", "moved_node.bin"},
      {"an empty collection", &emptyBehaviours, "BehavioursData", nullptr},
      {"one behaviour", &oneBehaviour, "BehavioursData", "one_behaviour.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStreamObject object = StreamObjectOf(*c.node);
    const TStreamValue* value = Stored(object, c.property);
    if (!c.fixture) {
      EXPECT_EQ(value, nullptr);
      continue;
    }
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->Kind, TStreamKind::skBinary);
    std::string expected = SceneFixture(c.fixture);
    ASSERT_FALSE(expected.empty());
    // Both sides go through Hex with spaces so that a mismatch shows as readable bytes instead of
    // raw binary.
    EXPECT_EQ(Hex(value->Text, " "), Hex(expected, " "));
  }
  // Checks the fixture file itself against a literal, so the test does not pass just because the
  // writer and a changed fixture agree.
  EXPECT_EQ(Hex(SceneFixture("cube_size_246.bin"), " "), "00 00 00 40 00 00 80 40 00 00 C0 40");

  // The behaviour comes back from its block.
  T3DBaseSceneObject read;
  TStreamFixups fixups;
  // A fresh node is filled from the written properties, which must rebuild the behaviour from its
  // binary block; this is only possible because the fixture's constructor registered the behaviour
  // class.
  SetProperties(read, "T3DBaseSceneObject", StreamObjectOf(oneBehaviour).Properties, fixups);
  ASSERT_EQ(read.Behaviours().Count(), 1);
  EXPECT_EQ(read.Behaviours().Items(0)->Name(), "avance");
}

TEST_F(SceneStream, StorageRules) {
  struct Case {
    const char* what;
    std::function<T3DBaseSceneObject*()> make;
    const char* className;
    const char* property;
    bool written;
  };
  // Returns a factory that creates a new camera and applies set to it; the caller takes ownership
  // of the result (a unique_ptr in the loop below).
  auto camera = [](std::function<void(T3DCamera&)> set) {
    return [set]() -> T3DBaseSceneObject* {
      auto* c = new T3DCamera(nullptr);
      set(*c);
      return c;
    };
  };
  auto lines = [](std::function<void(T3DLines&)> set) {
    return [set]() -> T3DBaseSceneObject* {
      auto* l = new T3DLines(nullptr);
      set(*l);
      return l;
    };
  };
  // Each case is one property under one state of its object: written is true when the writer must
  // emit it. Defaults are not always skipped, for example focal length 50 and an empty set of line
  // options are written.
  const Case cases[] = {
      {"camera focal length 50", camera([](T3DCamera&) {}), "T3DCamera", "FocalLength", true},
      {"camera depth of view 100", camera([](T3DCamera&) {}), "T3DCamera", "DepthOfView", true},
      {"camera scene scale 1", camera([](T3DCamera&) {}), "T3DCamera", "SceneScale", false},
      {"camera scene scale 2", camera([](T3DCamera& c) { c.SetSceneScale(2); }), "T3DCamera", "SceneScale", true},
      {"camera near-plane bias 1", camera([](T3DCamera&) {}), "T3DCamera", "NearPlaneBias", false},
      {"camera without target", camera([](T3DCamera&) {}), "T3DCamera", "TargetObject", false},
      {"camera style perspective", camera([](T3DCamera&) {}), "T3DCamera", "CameraStyle", false},
      {"camera's hidden Visible", camera([](T3DCamera& c) { c.SetVisible(false); }), "T3DCamera", "Visible", false},
      {"light constant attenuation 1", [] { return new T3DLightSource(nullptr); }, "T3DLightSource",
       "ConstAttenuation", true},
      {"light cut-off 180", [] { return new T3DLightSource(nullptr); }, "T3DLightSource", "SpotCutOff", true},
      {"light linear attenuation 0", [] { return new T3DLightSource(nullptr); }, "T3DLightSource",
       "LinearAttenuation", false},
      {"light shining", [] { return new T3DLightSource(nullptr); }, "T3DLightSource", "Shining", false},
      {"light diffuse", [] { return new T3DLightSource(nullptr); }, "T3DLightSource", "Diffuse.Color", true},
      {"lines width 1", lines([](T3DLines&) {}), "T3DLines", "LineWidth", false},
      {"lines width 2", lines([](T3DLines& l) { l.SetLineWidth(2); }), "T3DLines", "LineWidth", true},
      {"lines pattern 65535", lines([](T3DLines&) {}), "T3DLines", "LinePattern", false},
      {"lines pattern 255", lines([](T3DLines& l) { l.SetLinePattern(255); }), "T3DLines", "LinePattern", true},
      {"lines options empty", lines([](T3DLines&) {}), "T3DLines", "Options", true},
      {"lines division 10", lines([](T3DLines&) {}), "T3DLines", "Division", false},
      {"lines without nodes", lines([](T3DLines&) {}), "T3DLines", "Nodes", false},
      {"dummy cube size 1", [] { return new T3DDummyCube(nullptr); }, "T3DDummyCube", "CubeSize", true},
      {"dummy cube hidden at run time", [] { return new T3DDummyCube(nullptr); }, "T3DDummyCube",
       "VisibleAtRunTime", false},
      {"cube width 1", [] { return new T3DCube(nullptr); }, "T3DCube", "CubeWidth", false},
      {"cube width 3", [] { auto* c = new T3DCube(nullptr); c->SetCubeWidth(3); return c; }, "T3DCube",
       "CubeWidth", false},
      {"cube all parts", [] { return new T3DCube(nullptr); }, "T3DCube", "Parts", false},
      {"cube material diffuse", [] { return new T3DCube(nullptr); }, "T3DCube", "Material.FrontProperties.Diffuse.Color",
       true},
      {"node visible", [] { return new T3DDummyCube(nullptr); }, "T3DDummyCube", "Visible", false},
      {"node hidden", [] { auto* d = new T3DDummyCube(nullptr); d->SetVisible(false); return d; }, "T3DDummyCube",
       "Visible", true},
      {"node pitch 0", [] { return new T3DDummyCube(nullptr); }, "T3DDummyCube", "PitchAngle", false},
      {"polygon both parts", [] { return new T3DPolygon(nullptr); }, "T3DPolygon", "Parts", false},
      {"polygon top only", [] { auto* p = new T3DPolygon(nullptr); p->SetParts({T3DPolygonPart::ppTop}); return p; },
       "T3DPolygon", "Parts", true},
      {"arc stacks 16", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "Stacks", true},
      {"arc stacks 4", [] { auto* a = new T3DArrowArc(nullptr); a->SetStacks(4); return a; }, "T3DArrowArc",
       "Stacks", false},
      {"arc radius 0.5", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "ArcRadius", true},
      {"arc stop angle 360", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "StopAngle", true},
      {"arc start angle 0", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "StartAngle", false},
      {"arc bottom radius 0.1", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "BottomRadius", true},
      {"arc head radius 0.2", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "BottomArrowHeadRadius", true},
      {"arc parts arc and top", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "Parts", false},
      {"arc parts arc only", [] { auto* a = new T3DArrowArc(nullptr); a->SetParts({T3DArrowArcPart::aaArc}); return a; },
       "T3DArrowArc", "Parts", true},
      {"arc heads stacked", [] { return new T3DArrowArc(nullptr); }, "T3DArrowArc", "HeadStackingStyle", false},
      {"arc heads included",
       [] { auto* a = new T3DArrowArc(nullptr); a->SetHeadStackingStyle(T3DArrowHeadStyle::ahssIncluded); return a; },
       "T3DArrowArc", "HeadStackingStyle", true},
      {"teapot grid not published", [] { auto* t = new T3DTeapot(nullptr); t->SetGrid(9); return t; }, "T3DTeapot",
       "Grid", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Owns the new object for this iteration only, so each case starts from a freshly built
    // object.
    std::unique_ptr<T3DBaseSceneObject> node(c.make());
    // Checks the factory made the class the case names, so a wrong factory cannot make a case pass
    // against another class's rules.
    EXPECT_EQ(node->ClassName(), c.className);
    TStreamObject object = StreamObjectOf(*node);
    // Only the presence of the property is tested here; its value is covered by the fixture and
    // round-trip tests.
    EXPECT_EQ(Stored(object, c.property) != nullptr, c.written);
  }
  // A camera's floats are written when not 0, its scale only when not 1.
  EXPECT_EQ(FindPublishedProperty("T3DCamera", "FocalLength")->Rule, TStoreRule::srWhenNotZero);
  // SceneScale is written only when away from its default, which matches the "scene scale 1" and
  // "scene scale 2" cases above.
  EXPECT_EQ(FindPublishedProperty("T3DCamera", "SceneScale")->Rule, TStoreRule::srWhenNotDefault);
  // A cube's single sides are never written on their own, which is why "cube width 3" expects no
  // CubeWidth; the size goes out in the binary "CubeSize" block checked in the first test.
  EXPECT_EQ(FindPublishedProperty("T3DCube", "CubeDepth")->Rule, TStoreRule::srNever);
}

TEST_F(SceneStream, SmallSceneIsTheLayoutsBytesWithOrWithoutResourceHeader) {
  T3DScene scene;
  scene.SetName("Scene");
  // A single dummy cube with a moved position is what the fixture file holds, so the saved bytes
  // must match it exactly.
  auto* container = scene.Objects().AddNewChild<T3DDummyCube>();
  container->SetName("Conteneur");
  container->Position().SetPoint(1, 2, 3);
  std::string expected = SceneFixture("scene_container.bin");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Hex(Saved(scene), " "), Hex(expected, " "));

  // The ".res" fixture is the same scene with a resource header in front; both must load to the
  // same tree.
  for (const char* file : {"scene_container.bin", "scene_container.res"}) {
    SCOPED_TRACE(file);
    T3DScene read;
    read.SetName("Scene");
    read.LoadFromFile(gltest::FixturePath(file, FixtureFolder));
    EXPECT_EQ(Outline(read.Objects()), "T3DDummyCube:Conteneur()");
    // Saving the loaded scene must give the plain bytes again, so a resource header that was read
    // is not written back.
    EXPECT_EQ(Saved(read), expected);
  }
}

TEST_F(SceneStream, ViewSceneRoundTrips) {
  T3DScene scene;
  scene.SetName("Scene3D1");
  BuildViewScene(scene);
  TCameraBuffer buffer;
  std::string bytes = Saved(scene);

  T3DScene read;
  read.SetName("Scene3D1");
  // The target scene already holds its own camera named "Camera" and has it in the buffer, so the
  // load must replace it and move the buffer onto the loaded camera.
  auto* oldCamera = read.Objects().AddNewChild<T3DCamera>();
  oldCamera->SetName("Camera");
  buffer.camera = oldCamera;
  read.AddBuffer(&buffer);
  Load(read, bytes);

  // Equal outlines also show that the old camera is gone and no second "Camera" was left behind.
  EXPECT_EQ(Outline(read.Objects()), Outline(scene.Objects()));
  auto* camera = dynamic_cast<T3DCamera*>(read.FindSceneObject("Camera"));
  ASSERT_NE(camera, nullptr);
  // The reference saved by name must resolve to the loaded CubeCamera, not to a node of the scene
  // as it was before loading.
  EXPECT_EQ(camera->TargetObject(), read.FindSceneObject("CubeCamera"));
  EXPECT_EQ(camera->DepthOfView(), 1000000.0f);
  EXPECT_EQ(buffer.camera, camera);
  // The camera hangs directly under the scene, while Lignes hangs under its container: loading
  // rebuilds the parent of each node.
  EXPECT_EQ(camera->GetParentComponent(), &read);
  EXPECT_EQ(read.FindSceneObject("Lignes")->GetParentComponent(), read.FindSceneObject("Conteneur"));
  // The loaded light takes light slot 0 of the scene that read it.
  EXPECT_EQ(read.LightInSlot(0), read.FindSceneObject("LightSource"));
  auto* lines = dynamic_cast<T3DLines*>(read.FindSceneObject("Lignes"));
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->Nodes().Count(), 2);
  EXPECT_EQ(lines->Nodes().Items(0)->Z(), 3.0f);
  EXPECT_EQ(static_cast<T3DLinesNode*>(lines->Nodes().Items(1))->Color().Color().X, 1.0f);
  EXPECT_EQ(static_cast<T3DLinesNode*>(lines->Nodes().Items(0))->Color().Color().Z, 1.0f);
  auto* wall = dynamic_cast<T3DPolygon*>(read.FindSceneObject("Paroi1"));
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->Material().FrontProperties().Diffuse().Color().Y, 0.25f);
  EXPECT_EQ(wall->Material().FaceCulling(), T3DFaceCulling::fcNoCull);
  ASSERT_EQ(wall->Nodes().Count(), 4);
  EXPECT_EQ(wall->Nodes().Items(3)->Z(), 3.5f);
  auto* envelope = dynamic_cast<T3DCube*>(read.FindSceneObject("CubeEnveloppe"));
  ASSERT_NE(envelope, nullptr);
  EXPECT_EQ(envelope->CubeWidth(), 10.0f);
  EXPECT_TRUE(envelope->ShowAxes());
  EXPECT_EQ(envelope->Material().PolygonMode(), T3DPolygonMode::pmLines);
  // Saving again gives the same bytes, so nothing is lost or added in one load and save.
  EXPECT_EQ(Saved(read), bytes);
  read.RemoveBuffer(&buffer);

  // Binary to text to binary gives the same bytes; the text file reads
  // back equal, through a temporary file and a rename.
  std::string text = ComponentBinaryToText(bytes);
  EXPECT_NE(text.find("object CubeCamera: T3DCube"), std::string::npos);
  EXPECT_NE(text.find("TargetObject = CubeCamera"), std::string::npos);
  EXPECT_EQ(ComponentTextToBinary(text), bytes);
  std::string textPath = TempPath("scene.txt");
  // The text file must hold exactly the text ComponentBinaryToText gives, and reading it back must
  // save to the original bytes.
  scene.SaveToTextFile(textPath);
  std::string written;
  ASSERT_TRUE(platform::ReadFile(textPath, written));
  EXPECT_EQ(written, text);
  T3DScene fromText;
  fromText.SetName("Scene3D1");
  fromText.LoadFromTextFile(textPath);
  EXPECT_EQ(Saved(fromText), bytes);
  std::string binaryPath = TempPath("scene.bin");
  scene.SaveToFile(binaryPath);
  T3DScene fromFile;
  fromFile.SetName("Scene3D1");
  fromFile.LoadFromFile(binaryPath);
  EXPECT_EQ(Saved(fromFile), bytes);
  // Both temporary files are deleted at the end; a failed ASSERT earlier returns before these
  // lines and leaves them behind.
  std::remove(textPath.c_str());
  std::remove(binaryPath.c_str());
}

TEST_F(SceneStream, TextFormQuotesAndValues) {
  // A hand-made tree with one child that holds a value of each kind, including a collection, so
  // both text and binary writers can be checked against it.
  TStreamObject root{"T3DScene", "S", {}, {}};
  TStreamObject child{"T3DDummyCube", "D", {}, {}};
  child.Properties = {{"Hint", TStreamValue::OfString("l'été\ndeux")},
                      {"Empty", TStreamValue::OfString("")},
                      {"Big", TStreamValue::OfInteger(-70000)},
                      {"Small", TStreamValue::OfSingle(-0.1f)},
                      {"Whole", TStreamValue::OfSingle(3)},
                      {"Flag", TStreamValue::OfBoolean(false)},
                      {"Odd", TStreamValue::OfSingle(std::bit_cast<float>(0xFFC00123u))},
                      {"Set", TStreamValue::OfSet({"a", "b"})},
                      {"NoSet", TStreamValue::OfSet({})},
                      {"Block", TStreamValue::OfBinary(std::string("\x00\xff", 2))}};
  TStreamValue items;
  items.Kind = TStreamKind::skCollection;
  // The collection has two items: the first with one property X = 1, the second with none, so an
  // empty item must survive too.
  items.Items = {{{"X", TStreamValue::OfSingle(1)}}, {}};
  child.Properties.push_back({"Nodes", items});
  root.Children.push_back(child);
  std::string text = ComponentStreamText(root);
  // An apostrophe inside a quoted string is doubled and the newline leaves the quotes as #10.
  EXPECT_NE(text.find("Hint = 'l''été'#10'deux'"), std::string::npos) << text;
  // A whole single is written with ".0" so that it reads back as a single and not as an integer.
  EXPECT_NE(text.find("Whole = 3.0"), std::string::npos) << text;
  EXPECT_NE(text.find("Block = {00FF}"), std::string::npos) << text;
  // A NaN is written as "nan_" followed by its bit pattern in hex, so 0xFFC00123 keeps every bit
  // through the text form.
  EXPECT_NE(text.find("Odd = nan_ffc00123"), std::string::npos) << text;
  // The object must come back equal after going through the text form and, on the next line,
  // through the binary form.
  EXPECT_EQ(ParseComponentStreamText(text), root);
  EXPECT_EQ(ParseComponentStream(ComponentStreamBytes(root)), root);
  // #n is the character of code n; quoted bytes that are not UTF-8 are
  // refused (written as UTF-16 they would come back as another text).
  const auto hint = [](const std::string& quoted) {
    // Wraps a quoted value in a minimal object text and returns the value of its only property.
    return ParseComponentStreamText("object D: T3DDummyCube\n  Hint = " + quoted + "\nend\n").Properties.at(0).Value;
  };
  // Quoted parts and #n codes join into one string: #39 gives the apostrophe and the #233 codes
  // come back as the two UTF-8 bytes shown in the expected string.
  EXPECT_EQ(hint("'l'#233't'#39#233"), TStreamValue::OfString("l\xC3\xA9t'\xC3\xA9"));
  EXPECT_EQ(hint("'a'#10"), TStreamValue::OfString("a\n"));
  // Each of these quoted strings holds bytes that are not valid UTF-8, and reading any of them
  // must throw EReadError.
  for (const char* bad : {"'\xA3ien'", "'V\x91\x96'", "'\xC3'", "'\xED\xA0\x80'"})
    EXPECT_THROW(hint(bad), EReadError) << bad;
}

TEST_F(SceneStream, BadInputLeavesTheSceneAsItWas) {
  T3DScene source;
  BuildViewScene(source);
  // The good bytes come from a second scene built the same way, so the scene under test only ever
  // sees loads that fail.
  const std::string good = Saved(source);

  T3DScene scene;
  BuildViewScene(scene);
  const std::string before = Outline(scene.Objects());
  // The light and its Shining state are kept to check that a failed load neither takes the light
  // out of its slot nor switches it off.
  T3DBaseSceneObject* light = scene.LightInSlot(0);
  auto expectUnchanged = [&] {
    EXPECT_EQ(Outline(scene.Objects()), before);
    EXPECT_EQ(scene.LightInSlot(0), light);
    EXPECT_TRUE(static_cast<T3DLightSource*>(light)->Shining());
  };

  struct Case {
    const char* what;
    std::string from, to;
  };
  // Each case renames one name in the good stream to one of the same length, so the stream keeps
  // its shape and only the name fails: a class, a property, a set member or a reference.
  const Case cases[] = {
      {"an unregistered class", "\x07T3DCube", "\x07T3DCubz"},
      {"an unknown property", "\x08" "CubeSize", "\x08" "CubeSizz"},
      {"an unknown member", "\x07pmLines", "\x07pmLinez"},
      {"a reference to nobody", "\x07\x0a" "CubeCamera", "\x07\x0a" "CubeCamerz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    // Replaces the first place where the name is found; ASSERT stops the test if the pattern is
    // not in the saved stream.
    size_t at = bad.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bad.replace(at, c.from.size(), c.to);
    EXPECT_THROW(Load(scene, bad), Exception);
    expectUnchanged();
  }
  // A binary block of the wrong length.
  {
    std::string bad = good;
    // rfind takes the last "CubeSize" in the saved scene.
    size_t at = bad.rfind("CubeSize");
    ASSERT_NE(at, std::string::npos);
    bad[at + 9] = 11;  // the length's low byte: 12 becomes 11
    // One byte is also dropped after the length, so the shorter block still lines up with what
    // follows; the failure must come from the length the property expects.
    bad.erase(at + 13, 1);
    EXPECT_THROW(Load(scene, bad), EReadError);
    expectUnchanged();
  }
  // Every truncation fails cleanly and changes nothing.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_THROW(Load(scene, good.substr(0, n)), Exception) << n;
  }
  expectUnchanged();
  // Seeded byte flips: a clean failure or a load, never a crash.
  std::mt19937 random(20261212);
  // Each pass flips bits of one byte at a random place; 1 + random() % 255 is between 1 and 255,
  // so the XOR always changes that byte.
  for (int i = 0; i < 400; ++i) {
    std::string bad = good;
    bad[random() % bad.size()] ^= static_cast<char>(1 + random() % 255);
    // Loads into a fresh scene each time because a flip may still give a valid stream; only
    // Exception is caught, so any other exception or a crash fails the test.
    T3DScene other;
    try {
      Load(other, bad);
    } catch (const Exception&) {
    }
  }
}

TEST_F(SceneStream, EveryRegisteredClassRoundTrips) {
  // The classes registered so far, by the names forms stream them under.
  const char* const names[] = {
      "T3DLightSource", "T3DCamera",      "T3DProxyObject",  "T3DScene",       "T3DDirectOpenGL", "T3DRenderPoint",
      "T3DSphere",      "T3DCube",        "T3DPlane",        "T3DSprite",      "T3DPoints",       "T3DDummyCube",
      "T3DLines",       "T3DSuperellipsoid", "T3DDodecahedron", "T3DIcosahedron", "T3DHexahedron", "T3DOctahedron",
      "T3DTetrahedron", "T3DCylinder",    "T3DCone",         "T3DTorus",       "T3DDisk",         "T3DArrowLine",
      "T3DAnnulus",     "T3DFrustrum",    "T3DPolygon",      "T3DCapsule",     "T3DMultiPolygon", "T3DArrowArc",
      "T3DTeapot",      "T3DMemoryViewer", "T3DMaterialLibrary", "T3DShader"};
  T3DScene scene;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Each class must be known both to the core class list and to the stream classes, and the
    // stream class must create an object of that same class name.
    ASSERT_NE(ContexteGlCore().Classes.Find(name), nullptr);
    const TStreamClass* streamClass = FindStreamClass(name);
    ASSERT_NE(streamClass, nullptr);
    std::unique_ptr<TComponent> made(streamClass->Create());
    EXPECT_EQ(made->ClassName(), name);
    // Only scene nodes go into the scene; anything else stays owned by made and is freed at the
    // end of the iteration.
    if (auto* node = dynamic_cast<T3DBaseSceneObject*>(made.get())) {
      // Ownership moves from the unique_ptr to the scene tree, which holds the node once AddChild
      // has added it.
      made.release();
      node->SetName(std::string("N") + name);
      scene.Objects().AddChild(node);
    }
  }
  // Values away from the defaults, nested ones included.
  auto* sphere = static_cast<T3DSphere*>(scene.FindSceneObject("NT3DSphere"));
  sphere->SetTop(45);
  sphere->SetTopCap(T3DCapType::ctFlat);
  auto* multi = static_cast<T3DMultiPolygon*>(scene.FindSceneObject("NT3DMultiPolygon"));
  // The first argument picks the contour: contour 0 gets two nodes and contour 1 gets one, which
  // the checks after loading expect.
  multi->AddNode(0, 0.f, 0.f, 0.f);
  multi->AddNode(0, 1.f, 0.f, 0.f);
  multi->AddNode(1, 0.5f, 0.5f, 0.f);
  multi->Contours().Items(1)->SetDescription("trou");
  auto* points = static_cast<T3DPoints*>(scene.FindSceneObject("NT3DPoints"));
  points->PointParameters().SetEnabled(true);
  points->PointParameters().SetMinSize(2);
  static_cast<T3DFrustrum*>(scene.FindSceneObject("NT3DFrustrum"))->SetHeight(0.75f);
  static_cast<T3DTorus*>(scene.FindSceneObject("NT3DTorus"))->SetStopAngle(90);
  // The proxy points at the sphere, so a reference between two nodes of this scene must also
  // survive saving and loading.
  static_cast<T3DProxyObject*>(scene.FindSceneObject("NT3DProxyObject"))->SetMasterObject(sphere);
  auto* arc = static_cast<T3DArrowArc*>(scene.FindSceneObject("NT3DArrowArc"));
  arc->SetArcRadius(2);
  arc->SetStartAngle(30);
  arc->SetParts({T3DArrowArcPart::aaBottomArrow});
  arc->SetHeadStackingStyle(T3DArrowHeadStyle::ahssCentered);
  arc->SetSlices(7);

  std::string bytes = Saved(scene);
  T3DScene read;
  Load(read, bytes);
  EXPECT_EQ(Outline(read.Objects()), Outline(scene.Objects()));
  EXPECT_EQ(Saved(read), bytes);
  // The text form must give back exactly the same bytes for a scene holding every registered
  // class.
  EXPECT_EQ(ComponentTextToBinary(ComponentBinaryToText(bytes)), bytes);
  auto* readMulti = static_cast<T3DMultiPolygon*>(read.FindSceneObject("NT3DMultiPolygon"));
  ASSERT_EQ(readMulti->Contours().Count(), 2);
  EXPECT_EQ(readMulti->Contours().Items(0)->Nodes().Count(), 2);
  EXPECT_EQ(readMulti->Contours().Items(1)->Description(), "trou");
  EXPECT_EQ(static_cast<T3DPoints*>(read.FindSceneObject("NT3DPoints"))->PointParameters().MinSize(), 2.0f);
  EXPECT_EQ(static_cast<T3DFrustrum*>(read.FindSceneObject("NT3DFrustrum"))->Height(), 0.75f);
  EXPECT_EQ(static_cast<T3DProxyObject*>(read.FindSceneObject("NT3DProxyObject"))->MasterObject(),
            read.FindSceneObject("NT3DSphere"));
  EXPECT_EQ(static_cast<T3DSphere*>(read.FindSceneObject("NT3DSphere"))->TopCap(), T3DCapType::ctFlat);
  auto* readArc = static_cast<T3DArrowArc*>(read.FindSceneObject("NT3DArrowArc"));
  EXPECT_EQ(readArc->ArcRadius(), 2.0f);
  EXPECT_EQ(readArc->StartAngle(), 30.0f);
  // StopAngle and Stacks were never changed, so they must read back as their defaults after the
  // changed arc values around them.
  EXPECT_EQ(readArc->StopAngle(), 360.0f);
  EXPECT_EQ(readArc->Parts(), T3DArrowArcParts{T3DArrowArcPart::aaBottomArrow});
  EXPECT_EQ(readArc->HeadStackingStyle(), T3DArrowHeadStyle::ahssCentered);
  EXPECT_EQ(readArc->Slices(), 7);
  EXPECT_EQ(readArc->Stacks(), 16);
}

// A memory viewer is no scene node: it streams on its own, its camera by
// name, found through the lookup the reader is given.
TEST_F(SceneStream, MemoryViewerStreamsOnItsOwn) {
  T3DScene scene;
  auto* camera = scene.Objects().AddNewChild<T3DCamera>();
  camera->SetName("Camera");
  TStreamObject object;
  {
    T3DMemoryViewer viewer;
    viewer.SetName("Memoire");
    // A viewer left at its defaults writes no properties at all.
    EXPECT_TRUE(StreamObjectOfComponent(viewer).Properties.empty()) << "256 x 256, one buffer, no camera";
    viewer.SetWidth(64);
    viewer.SetBufferCount(3);
    // The camera belongs to the scene; the viewer is destroyed at the end of this block, so the
    // stream object holds the camera only by its name.
    viewer.SetCamera(camera);
    object = StreamObjectOfComponent(viewer);
  }
  EXPECT_EQ(object.ClassName, "T3DMemoryViewer");
  EXPECT_EQ(ComponentStreamText(object),
            "object Memoire: T3DMemoryViewer\n  Camera = Camera\n  Width = 64\n  BufferCount = 3\nend\n");
  // Looks a camera up by name in the scene; reading the viewer resolves its Camera property
  // through this.
  const auto lookup = [&scene](std::string_view name) -> TComponent* { return scene.FindSceneObject(name); };
  std::unique_ptr<TComponent> made =
      ComponentFromStreamObject(ParseComponentStream(ComponentStreamBytes(object)), lookup);
  auto* viewer = dynamic_cast<T3DMemoryViewer*>(made.get());
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Name(), "Memoire");
  EXPECT_EQ(viewer->Width(), 64);
  EXPECT_EQ(viewer->Height(), 256);
  EXPECT_EQ(viewer->BufferCount(), 3);
  EXPECT_EQ(viewer->Camera(), camera);
  // The viewer must not be left in the loading state once it has been read.
  EXPECT_FALSE(viewer->ComponentState().Contient(TComponentStateItem::csLoading));
  made.reset();

  // A camera it cannot find, a class that is a node or is not registered.
  TStreamObject lost = object;
  // Properties[0] is the Camera property (the first line of the text above); pointing it at a name
  // the lookup cannot find must throw EReadError.
  lost.Properties[0].Value = TStreamValue::OfIdent("Ailleurs");
  EXPECT_THROW(ComponentFromStreamObject(lost, lookup), EReadError);
  TStreamObject node{"T3DCube", "Cube", {}, {}};
  // A scene node class is refused on this path with EReadError, and an unregistered class throws
  // EClassNotFound.
  EXPECT_THROW(ComponentFromStreamObject(node, lookup), EReadError);
  TStreamObject unknown{"T3DNothing", "X", {}, {}};
  EXPECT_THROW(ComponentFromStreamObject(unknown, lookup), EClassNotFound);
}

// The viewer's buffer streams as its "Buffer." properties, each written
// only when it differs from the buffer's default.
TEST_F(SceneStream, MemoryViewerStreamsItsBufferSettings) {
  const auto none = [](std::string_view) -> TComponent* { return nullptr; };
  TStreamObject object;
  {
    T3DMemoryViewer viewer;
    viewer.SetName("Memoire");
    T3DSceneBuffer& buffer = viewer.Buffer();
    buffer.SetBackgroundColor(0x00336699);
    buffer.SetDepthTest(false);
    T3DContextOptions options = buffer.ContextOptions();
    options.Inclut(T3DContextOption::roStencilBuffer);
    options.Exclut(T3DContextOption::roDebugContext);
    buffer.SetContextOptions(options);
    buffer.AmbientColor().SetDirectColor({0.5f, 0.25f, 0, 1});
    buffer.SetShadeModel(T3DShadeModel::smFlat);
    object = StreamObjectOfComponent(viewer);
  }
  std::vector<std::string> names;
  for (const TStreamProperty& p : object.Properties) names.push_back(p.Name);
  // The written order is a fixed one and not the order of the calls above: ambient colour is set
  // after context options but written before them.
  EXPECT_EQ(names, (std::vector<std::string>{"Buffer.BackgroundColor", "Buffer.AmbientColor.Color",
                                             "Buffer.ContextOptions", "Buffer.DepthTest", "Buffer.ShadeModel"}));
  // The context options are written as a whole set, including the members kept from the buffer's
  // defaults.
  EXPECT_EQ(object.Properties[2].Value,
            TStreamValue::OfSet({"roDoubleBuffer", "roStencilBuffer", "roRenderToWindow"}));

  std::unique_ptr<TComponent> made = ComponentFromStreamObject(ParseComponentStream(ComponentStreamBytes(object)), none);
  auto* viewer = dynamic_cast<T3DMemoryViewer*>(made.get());
  ASSERT_NE(viewer, nullptr);
  T3DSceneBuffer& buffer = viewer->Buffer();
  EXPECT_EQ(buffer.BackgroundColor(), 0x00336699);
  EXPECT_FALSE(buffer.DepthTest());
  // Settings that were not written keep the buffer's defaults after reading.
  EXPECT_TRUE(buffer.FaceCulling());
  EXPECT_TRUE(buffer.Lighting());
  EXPECT_EQ(buffer.ContextOptions(),
            (T3DContextOptions{T3DContextOption::roDoubleBuffer, T3DContextOption::roStencilBuffer,
                               T3DContextOption::roRenderToWindow}));
  EXPECT_EQ(Vector4Data(buffer.AmbientColor().DirectColor()), Vector4Data({0.5f, 0.25f, 0, 1}));
  EXPECT_EQ(buffer.ShadeModel(), T3DShadeModel::smFlat);
  EXPECT_EQ(buffer.AntiAliasing(), T3DAntiAliasing::aaDefault);
  // Writing the read viewer again gives the same properties, so reading takes in all it wrote.
  EXPECT_EQ(StreamObjectOfComponent(*viewer).Properties, object.Properties) << "written again the same";

  // A member the buffer does not know, a value of another kind.
  for (const TStreamProperty& bad : {TStreamProperty{"Buffer.ShadeModel", TStreamValue::OfIdent("smGouraud")},
                                     TStreamProperty{"Buffer.DepthTest", TStreamValue::OfInteger(0)},
                                     TStreamProperty{"Buffer.Nothing", TStreamValue::OfBoolean(true)}}) {
    TStreamObject wrong{"T3DMemoryViewer", "M", {bad}, {}};
    EXPECT_THROW(ComponentFromStreamObject(wrong, none), EReadError) << bad.Name;
  }
}

// The buffer's fog is written as a whole, and only when its start, end,
// mode or distance differ from the defaults: a changed colour alone (the
// density of the exponential modes) is not enough.
TEST_F(SceneStream, MemoryViewerStreamsItsFogOnlyAwayFromTheDefaults) {
  const auto none = [](std::string_view) -> TComponent* { return nullptr; };
  // Prefix of every fog property name, so the expected names below read as p + "FogStart" and so
  // on.
  const std::string p = "Buffer.FogEnvironment.";
  struct TCase {
    const char* what;
    TVector4f colour;
    float start, end;
    TFogMode mode;
    TFogDistance distance;
    std::vector<std::string> written;
  };
  // Whenever the fog is written, colour, start and end are written together, plus the mode or
  // distance that changed; a changed colour alone writes nothing.
  const std::vector<TCase> cases = {
      {"defaults", {0, 0, 0, 1}, 10, 1000, TFogMode::fmLinear, TFogDistance::fdDefault, {}},
      {"only the colour", {1, 0.5f, 0.25f, 0.5f}, 10, 1000, TFogMode::fmLinear, TFogDistance::fdDefault, {}},
      {"exponential with a density",
       {0.25f, 0.5f, 0.75f, 0.05f},
       10,
       1000,
       TFogMode::fmExp,
       TFogDistance::fdDefault,
       {p + "FogColor.Color", p + "FogStart", p + "FogEnd", p + "FogMode"}},
      {"only the distance",
       {0, 0, 0, 1},
       10,
       1000,
       TFogMode::fmLinear,
       TFogDistance::fdEyePlane,
       {p + "FogColor.Color", p + "FogStart", p + "FogEnd", p + "FogDistance"}},
      {"start at 0, which must not read back as 10",
       {0, 0, 0, 1},
       0,
       500,
       TFogMode::fmExp2,
       TFogDistance::fdDefault,
       {p + "FogColor.Color", p + "FogStart", p + "FogEnd", p + "FogMode"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TStreamObject object;
    {
      T3DMemoryViewer viewer;
      viewer.SetName("Memoire");
      T3DFogEnvironment& fog = viewer.Buffer().FogEnvironment();
      fog.FogColor().SetDirectColor(c.colour);
      fog.SetFogStart(c.start);
      fog.SetFogEnd(c.end);
      fog.SetFogMode(c.mode);
      fog.SetFogDistance(c.distance);
      object = StreamObjectOfComponent(viewer);
    }
    std::vector<std::string> names;
    for (const TStreamProperty& sp : object.Properties) names.push_back(sp.Name);
    EXPECT_EQ(names, c.written);
    // Nothing was written, so there is nothing to read back for this case.
    if (c.written.empty()) continue;

    std::unique_ptr<TComponent> made =
        ComponentFromStreamObject(ParseComponentStream(ComponentStreamBytes(object)), none);
    auto* viewer = dynamic_cast<T3DMemoryViewer*>(made.get());
    ASSERT_NE(viewer, nullptr);
    T3DFogEnvironment& fog = viewer->Buffer().FogEnvironment();
    // The whole colour is compared, alpha included, so the exponential case's density must come
    // back too.
    EXPECT_EQ(Vector4Data(fog.FogColor().DirectColor()), Vector4Data(c.colour));
    EXPECT_EQ(fog.FogStart(), c.start);
    EXPECT_EQ(fog.FogEnd(), c.end);
    EXPECT_EQ(fog.FogMode(), c.mode);
    EXPECT_EQ(fog.FogDistance(), c.distance);
    // Writing the read viewer again gives the same fog properties in the same order.
    EXPECT_EQ(StreamObjectOfComponent(*viewer).Properties, object.Properties) << "written again the same";
  }
}
