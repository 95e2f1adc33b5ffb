// The material library and its library materials: names and their hash,
// links from scene materials with the cycle check, users and their notices,
// the application of a library material on the counting context (texture
// matrix, second texture), the removal of unused items, the texture
// folders and look-ups, and the library's own checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/logger.h"
#include "gl/materials/contexte_gl_materials.h"
#include "gl/materials/material_library.h"
#include "gl/materials/shader.h"
#include "tests/gl/support/capturing_log.h"
#include "tests/gl/support/material_support.h"

using namespace gl;
using TTexts = std::vector<std::string>;

namespace {

// Adds an item and renames it through `SetName`, so a name already in use gets numbered like any
// other.
T3DLibMaterial* AddNamed(T3DMaterialLibrary& library, const std::string& name) {
  T3DLibMaterial* item = library.Materials().Add();
  item->SetName(name);
  return item;
}

// A scene material's owner that counts the notices reaching it.
struct TNotifiedOwner : TPersistent, I3DTextureNotifyAble {
  // `changes` counts general notices and `mapChanges` counts texture-map notices; the link tests
  // read and reset them.
  int changes = 0, mapChanges = 0;
  void NotifyChange(TObject*) override { ++changes; }
  void NotifyTexMapChange(TObject*) override { ++mapChanges; }
};

// A user that raises at its first notice.
struct TRaisingUser : T3DUpdateAbleObject {
  int notices = 0;
  // Only the first notice raises; later ones just count, which lets the test show that
  // notification works again after a raise.
  void NotifyChange(TObject*) override {
    if (++notices == 1) throw std::runtime_error("user failed");
  }
};

// A folder of its own under the system's temporary folder, removed after.
struct TTempFolder {
  std::filesystem::path path;
  // The folder's name joins the run's random seed and the test's name, so concurrent runs and
  // tests get separate folders. Leftovers of an earlier run are removed before creating it.
  TTempFolder() {
    path = std::filesystem::temp_directory_path() /
           ("gravelune-materials-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  // Removes the folder and everything written in it when the test ends, even when the test fails.
  ~TTempFolder() { std::filesystem::remove_all(path); }
};

}  // namespace

TEST(LibraryNames, HashesUniqueNamesAndLoading) {
  struct HashCase {
    const char* text;
    int32_t hash;
  };
  const HashCase hashes[] = {{"", 0}, {"abc", 707}, {"a", 2 + 'a'}, {"\xC5\x81", 2 + 0x41}, {"\xF0\x9F\x98\x80", 2 * (2 * 2 + 0x3D) + 0x00}};
  // Each failure prints the text whose hash differed.
  for (const HashCase& h : hashes) EXPECT_EQ(NameHash(h.text), h.hash) << h.text;

  T3DMaterialLibrary library;
  T3DLibMaterial* first = library.Materials().Add();
  T3DLibMaterial* second = library.Materials().Add();
  T3DLibMaterial* third = library.Materials().Add();
  // Unnamed items get "LibMaterial", and then the same name with a number from 1 upward.
  EXPECT_EQ(first->Name(), "LibMaterial");
  EXPECT_EQ(second->Name(), "LibMaterial1");
  EXPECT_EQ(third->Name(), "LibMaterial2");
  first->SetName("Roche");
  second->SetName("Roche");
  // A duplicate takes the smallest free number: "Roche1" here, and "Roche2" for the third item,
  // since "Roche1" is already taken.
  EXPECT_EQ(second->Name(), "Roche1");
  third->SetName("Roche");
  EXPECT_EQ(third->Name(), "Roche2");
  // The hash key follows the name the item ends up with, not the name requested.
  EXPECT_EQ(third->NameHashKey(), NameHash("Roche2"));
  // While the library loads the streamed name stays, even a duplicate.
  library.IncludeState(TComponentStateItem::csLoading);
  third->SetName("Roche");
  EXPECT_EQ(third->Name(), "Roche");
  library.ExcludeState(TComponentStateItem::csLoading);

  // "Ł" (U+0141) and "A" hash alike and are still told apart.
  T3DLibMaterial* a = AddNamed(library, "A");
  T3DLibMaterial* l = AddNamed(library, "\xC5\x81");
  EXPECT_EQ(a->NameHashKey(), l->NameHashKey());
  // "Ł" and "A" share a hash, yet each look-up returns its own item. The look-up is
  // case-sensitive, so "a" finds nothing.
  EXPECT_EQ(library.LibMaterialByName("\xC5\x81"), l);
  EXPECT_EQ(library.LibMaterialByName("A"), a);
  EXPECT_EQ(library.LibMaterialByName("a"), nullptr);

  // A copy placed beside its source takes a number, and the source's
  // material, transform, second texture and shader.
  T3DShader shader;
  a->TextureOffset().SetX(0.5f);
  a->SetTexture2Name("Roche");
  a->SetShader(&shader);
  a->Material().SetPolygonMode(T3DPolygonMode::pmLines);
  T3DLibMaterial* copy = library.Materials().Add();
  // `Assign` brings the source's name "A", which is taken, so the copy becomes "A1".
  copy->Assign(a);
  EXPECT_EQ(copy->Name(), "A1");
  EXPECT_EQ(copy->Material().PolygonMode(), T3DPolygonMode::pmLines);
  EXPECT_EQ(copy->TextureOffset().X(), 0.5f);
  EXPECT_FALSE(copy->TextureMatrixIsIdentity());
  EXPECT_EQ(copy->Texture2Name(), "Roche");
  // Both A and its copy are registered as users of the shader.
  EXPECT_EQ(shader.Users().size(), 2u);
  T3DLibMaterialNames names;
  // Six entries: the three "Roche" items (the third kept as "Roche"), then "A", "Ł" and "A1", in
  // item order. So index 3 pairs "A" with its item.
  library.SetNamesToTStrings(names);
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[3].first, "A");
  EXPECT_EQ(names[3].second, a);
}

TEST(LibraryLinks, CyclesAreRefusedAndLoggedLinksFollowTheLibrary) {
  auto log = testsupport::CaptureLog();
  T3DMaterialLibrary library;
  T3DLibMaterial* a = AddNamed(library, "A");
  T3DLibMaterial* b = AddNamed(library, "B");
  T3DLibMaterial* c = AddNamed(library, "C");
  a->Material().SetMaterialLibrary(&library);
  a->Material().SetLibMaterialName("B");
  // A valid link logs nothing.
  EXPECT_TRUE(log->lines.empty());
  // B naming A would close the loop on B's own material, and so would a
  // library material naming itself.
  b->Material().SetMaterialLibrary(&library);
  b->Material().SetLibMaterialName("A");
  c->Material().SetMaterialLibrary(&library);
  c->Material().SetLibMaterialName("C");
  EXPECT_EQ(b->Material().LibMaterialName(), "");
  EXPECT_FALSE(c->Material().MaterialIsLinkedToLib());
  // One error line for each refusal, B's first and then C's.
  ASSERT_EQ(log->lines.size(), 2u);
  EXPECT_EQ(log->lines[1].second, "Cyclic reference detected in material \"C\"");
  log->lines.clear();
  // Made without the check, the loop is still refused to a scene material.
  b->Material().QuickAssignMaterial(&library, a);
  EXPECT_EQ(b->Material().LibMaterialName(), "A");

  TNotifiedOwner owner;
  T3DMaterial material(&owner);
  // The library after the name: the link is made when the library comes.
  material.SetLibMaterialName("C");
  EXPECT_FALSE(material.MaterialIsLinkedToLib());
  material.SetMaterialLibrary(&library);
  EXPECT_EQ(material.CurrentLibMaterial(), c);
  // Making the link sends exactly one texture-map notice to the owner.
  EXPECT_EQ(owner.mapChanges, 1);
  ASSERT_EQ(c->Users().size(), 1u);

  // "A" links to "B", which links to "A", so following it would loop. The name stays "C", the link
  // is kept and one error is logged.
  material.SetLibMaterialName("A");
  EXPECT_EQ(material.LibMaterialName(), "C");
  EXPECT_EQ(material.CurrentLibMaterial(), c);
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_EQ(log->lines[0].first, TLogLevel::lkError);
  EXPECT_EQ(log->lines[0].second, "Cyclic reference detected in material \"A\"");

  // A linked material applies its library material, and counts as blended
  // as that one does.
  c->Material().SetBlendingMode(T3DBlendingMode::bmAdditive);
  EXPECT_TRUE(material.Blended());
  // A linked material does not store its own properties; it applies those of "C".
  EXPECT_FALSE(material.StoreMaterialProps());
  EXPECT_EQ(&material.GetActualPrimaryMaterial(), &c->Material());
  owner.changes = 0;
  c->Material().FrontProperties().SetShininess(5);
  EXPECT_GT(owner.changes, 0) << "a change of the library material reaches the linked material's owner";

  // A name that matches nothing unlinks but stays.
  material.SetLibMaterialName("nothing");
  EXPECT_FALSE(material.MaterialIsLinkedToLib());
  EXPECT_TRUE(c->Users().empty());
  material.SetLibMaterialName("C");

  // The library going away is forgotten.
  T3DMaterial held;
  held.SetMaterialLibrary(&library);
  held.SetLibMaterialName("C");
  // An `opRemove` notice about the library clears both the library and the link.
  held.Notification(&library, TOperation::opRemove);
  EXPECT_EQ(held.MaterialLibrary(), nullptr);
  EXPECT_FALSE(held.MaterialIsLinkedToLib());

  // Destroying the library material cuts its users loose.
  T3DMaterial other;
  other.QuickAssignMaterial(&library, c);
  // Deleting "C" directly clears the library and the name of each of its users, linked by name or
  // by quick assignment.
  delete c;
  for (T3DMaterial* m : {&material, &other}) {
    EXPECT_EQ(m->MaterialLibrary(), nullptr);
    EXPECT_EQ(m->LibMaterialName(), "");
    EXPECT_FALSE(m->MaterialIsLinkedToLib());
  }
}

TEST(LibraryLinks, ChainsOfSixteenLinksAreRefusedEvenWhenTheyEnd) {
  auto log = testsupport::CaptureLog();
  // L0 → L1 → … → Ln-1: a chain of n library materials.
  for (int n : {15, 16}) {
    T3DMaterialLibrary library;
    for (int i = 0; i < n; ++i) AddNamed(library, "L" + std::to_string(i));
    for (int i = 0; i + 1 < n; ++i) {
      T3DMaterial& m = library.Materials().Items(i)->Material();
      m.SetMaterialLibrary(&library);
      m.SetLibMaterialName("L" + std::to_string(i + 1));
    }
    T3DMaterial material;
    material.SetMaterialLibrary(&library);
    material.SetLibMaterialName("L0");
    // Linking succeeds only while the chain is shorter than `MaxLibMaterialLinks`, even though the
    // chain ends.
    EXPECT_EQ(material.MaterialIsLinkedToLib(), n < MaxLibMaterialLinks) << n;
  }
  // One log line across both lengths: only the refused chain logs.
  EXPECT_EQ(log->lines.size(), 1u);
}

TEST(LibraryUsers, RegistrationAndNoticesWithTheirGuard) {
  T3DMaterialLibrary library;
  T3DLibMaterial* item = AddNamed(library, "A");
  T3DMaterial user;
  item->RegisterUser(&user);
  // Registering the same user twice raises `EAssertionFailed`. Unregistering it twice raises
  // nothing.
  EXPECT_THROW(item->RegisterUser(&user), EAssertionFailed);
  item->UnregisterUser(&user);
  item->UnregisterUser(&user);
  EXPECT_FALSE(item->IsUsed());

  // A user that raises does not leave the guard set.
  TRaisingUser raising;
  item->RegisterUser(&raising);
  // The first notice escapes `NotifyUsers`. The second call must still reach the user, which shows
  // the guard was reset after the raise.
  EXPECT_THROW(item->NotifyUsers(), std::runtime_error);
  item->NotifyUsers();
  EXPECT_EQ(raising.notices, 2);
  item->UnregisterUser(&raising);
}

TEST(LibraryMaterialApply, TextureMatrixOnlyWhenNotIdentity) {
  testsupport::TMaterialCountingContext c;
  T3DMaterialLibrary library;
  T3DLibMaterial* item = AddNamed(library, "A");
  item->Material().Texture().SetDisabled(false);
  // The first application uploads the texture; then only the state counts.
  item->Apply(c.rci);
  item->UnApply(c.rci);
  EXPECT_TRUE(item->TextureMatrixIsIdentity());
  // Keeps the captured calls that begin with one of the three matrix functions; `rfind` at
  // position 0 tests for a prefix.
  const auto matrixCalls = [](const TTexts& texts) {
    TTexts r;
    for (const std::string& t : texts) {
      if (t.rfind("glMatrixMode", 0) == 0 || t.rfind("glLoadMatrixf", 0) == 0 || t.rfind("glLoadIdentity", 0) == 0)
        r.push_back(t);
    }
    return r;
  };
  // With an identity transform, applying and unapplying make no matrix call at all.
  EXPECT_EQ(matrixCalls(c.CallsOf([&] {
              item->Apply(c.rci);
              item->UnApply(c.rci);
            })),
            TTexts{});

  item->TextureOffset().SetX(0.5f);
  EXPECT_FALSE(item->TextureMatrixIsIdentity());
  // The offset lands in the matrix's W row, so W.X equals the X offset of 0.5.
  EXPECT_EQ(item->TextureMatrix().W.X, 0.5f);
  const TTexts applied = c.CallsOf([&] { item->Apply(c.rci); });
  const TTexts expectedApply = {"glMatrixMode(5890)",
                                "glLoadMatrixf([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1])",
                                "glMatrixMode(5888)"};
  EXPECT_EQ(matrixCalls(applied), expectedApply);
  EXPECT_EQ(applied.front(), "glMatrixMode(5890)") << "the matrix is loaded before the material";
  const TTexts expectedUnApply = {"glMatrixMode(5890)", "glLoadIdentity()", "glMatrixMode(5888)"};
  EXPECT_EQ(matrixCalls(c.CallsOf([&] { item->UnApply(c.rci); })), expectedUnApply);
  // After `UnApply` the context's state records an identity texture matrix for unit 0.
  EXPECT_TRUE(c.States().TextureMatrixIsIdentity(0));

  // A rotation alone; back to the identity with no call.
  item->TextureOffset().SetX(0);
  item->SetTextureRotate(90);
  // A 90° rotation puts sin 90° = 1 in X.Y, within float tolerance.
  EXPECT_NEAR(item->TextureMatrix().X.Y, 1.0f, 1e-6f);
  item->SetTextureRotate(0);
  EXPECT_TRUE(item->TextureMatrixIsIdentity());
  // A matrix set directly overrides.
  TMatrix4f m = IdentityMatrix;
  // Setting the matrix directly turns on the override, even when the matrix set is the identity.
  item->SetTextureMatrix(m);
  EXPECT_TRUE(item->TextureMatrixIsIdentity());
  EXPECT_TRUE(item->TextureOverride());
  m.X.Y = 2;
  item->SetTextureMatrix(m);
  EXPECT_FALSE(item->TextureMatrixIsIdentity());
}

TEST(LibraryMaterialApply, SecondTextureResolvedOnceOrForgotten) {
  testsupport::TMaterialCountingContext c;
  T3DMaterialLibrary library;
  T3DLibMaterial* a = AddNamed(library, "A");
  T3DLibMaterial* b = AddNamed(library, "B");
  T3DLibMaterial* lost = AddNamed(library, "Lost");
  a->SetTexture2Name("B");
  lost->SetTexture2Name("nowhere");
  // Applying resolves each second-texture name. "B" is found; "nowhere" matches nothing.
  for (T3DLibMaterial* item : {a, lost}) {
    item->Apply(c.rci);
    item->UnApply(c.rci);
  }
  // A found "B" and registered itself as B's user.
  EXPECT_EQ(a->Texture2Material(), b);
  ASSERT_EQ(b->Users().size(), 1u);
  EXPECT_EQ(b->Users()[0], a);
  // The name that matched nothing is cleared, so it is not looked up again.
  EXPECT_EQ(lost->Texture2Name(), "");
  EXPECT_EQ(lost->Texture2Material(), nullptr);
  // An enabled second texture binds unit 1 and routes the coordinates.
  b->Material().Texture().SetDisabled(false);
  a->Apply(c.rci);
  // With B's texture enabled, applying A binds a 2D texture on unit 1.
  EXPECT_NE(c.States().GetTextureBinding(1, TglTextureTarget::ttTexture2D), 0u);
  EXPECT_EQ(c.context->MultitextureCoordinator().MapTexCoordMode(), TMapTexCoordMode::mtcmSecond);
  a->UnApply(c.rci);
  // Unapplying returns the coordinate mode to the main one.
  EXPECT_EQ(c.context->MultitextureCoordinator().MapTexCoordMode(), TMapTexCoordMode::mtcmMain);
  T3DMaterial scene;
  scene.QuickAssignMaterial(&library, a);
  EXPECT_TRUE(scene.HasSecondaryTexture());

  // Deleting the unused items frees A, then B, whose only user was A.
  library.Materials().DeleteUnusedMaterials();
  // The first pass removes only "Lost": A is used by the scene material, and B is used by A.
  ASSERT_EQ(library.Materials().Count(), 2);
  scene.SetLibMaterialName("");
  library.Materials().DeleteUnusedMaterials();
  EXPECT_EQ(library.Materials().Count(), 0);
}

TEST(LibraryMaterialApply, ApplicationByNameMustBeBalanced) {
  testsupport::TMaterialCountingContext c;
  auto log = testsupport::CaptureLog();
  auto library = std::make_unique<T3DMaterialLibrary>();
  testsupport::FillViewLibrary(*library);
  // An unknown name applies nothing, and unapplying with nothing applied returns false.
  EXPECT_FALSE(library->ApplyMaterial("Nulle part", c.rci));
  EXPECT_FALSE(library->UnApplyMaterial(c.rci));
  EXPECT_TRUE(library->ApplyMaterial("Dessous", c.rci));
  EXPECT_EQ(library->LastAppliedMaterial(), library->LibMaterialByName("Dessous"));
  // "Dessous" was applied but not unapplied, so the balance check raises.
  EXPECT_THROW(library->CheckBalancedApplication(), EAssertionFailed);
  library.reset();
  ASSERT_EQ(log->lines.size(), 1u);
  // Destroying the unbalanced library logs one internal error rather than raising.
  EXPECT_EQ(log->lines[0].second, "Internal error: Unbalanced material application");

  T3DMaterialLibrary balanced;
  testsupport::FillViewLibrary(balanced);
  EXPECT_TRUE(balanced.ApplyMaterial("Avant", c.rci));
  // After this single application, `UnApplyMaterial` returns false and clears the last applied
  // material.
  EXPECT_FALSE(balanced.UnApplyMaterial(c.rci));
  EXPECT_EQ(balanced.LastAppliedMaterial(), nullptr);
  balanced.CheckBalancedApplication();
}

TEST(LibraryFolders, TexturePathsAndLookups) {
  T3DMaterialLibrary library;
  struct Case {
    const char* text;
    std::vector<std::string> folders;
  };
  const Case cases[] = {
      {"a; b ;;c\\", {"a/", "b/", "c\\"}},
      {"", {}},
      {" ; \t", {}},
      {"/usr/share/textures/;relatif", {"/usr/share/textures/", "relatif/"}},
  };
  for (const Case& k : cases) {
    library.SetTexturePaths(k.text);
    EXPECT_EQ(library.TexturePathList(), k.folders) << k.text;
    EXPECT_EQ(library.TexturePaths(), k.text);
  }

  T3DLibMaterial* roche = AddNamed(library, "Roche");
  EXPECT_EQ(library.TextureByName("Roche"), &roche->Material().Texture());
  // The empty name gives null, while an unknown name raises `ETexture`.
  EXPECT_EQ(library.TextureByName(""), nullptr);
  try {
    library.TextureByName("Argile");
    FAIL() << "no error for an unknown name";
  } catch (const ETexture& e) {
    EXPECT_STREQ(e.what(), "Error: Material \"Argile\" not found in current Material Library!");
  }
  try {
    T3DMaterialLibrary::TextureByName(nullptr, "Roche");
    FAIL() << "no error without library";
  } catch (const ETexture& e) {
    EXPECT_STREQ(e.what(), "Error: Material Library not defined!");
  }
  // Without a library, the static name look-up returns null instead of raising as `TextureByName`
  // does.
  EXPECT_EQ(T3DMaterialLibrary::LibMaterialByName(nullptr, "Roche"), nullptr);
  EXPECT_EQ(T3DMaterialLibrary::GetNameOfTexture(&library, &roche->Material().Texture()), "Roche");
  EXPECT_EQ(T3DMaterialLibrary::GetNameOfLibMaterial(&library, roche), "Roche");
  EXPECT_EQ(T3DMaterialLibrary::GetNameOfLibMaterial(nullptr, roche), "");
  EXPECT_EQ(library.Materials().GetMaterialIndex(&roche->Material()), 0);
  T3DTexture stranger;
  // A texture that belongs to no item has the empty name.
  EXPECT_EQ(library.Materials().GetNameOfTexture(&stranger), "");
}

TEST(LibraryFolders, TextureFilesAreAskedForThenSearched) {
  TTempFolder temp;
  const auto first = temp.path / "premier";
  const auto second = temp.path / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  // Only the second folder holds the file, so the search must pass over the first.
  std::ofstream(second / "calcaire.bmp") << "BM";

  T3DMaterialLibrary library;
  library.SetTexturePaths(first.string() + ";" + second.string());
  TTexts asked;
  // The handler receives each requested name and may rewrite it. "alias.bmp" becomes
  // "calcaire.bmp", which is then searched through the folders in order.
  library.OnTextureNeeded = [&](TObject* sender, std::string& name) {
    EXPECT_EQ(sender, &library);
    asked.push_back(name);
    if (name == "alias.bmp") name = "calcaire.bmp";
  };
  T3DLibMaterial* item = AddNamed(library, "Calcaire");
  T3DTexture& texture = item->Material().Texture();
  struct Case {
    std::string name, resolved;
  };
  // A name found in no folder is returned unchanged.
  const Case cases[] = {
      {"alias.bmp", (second / "calcaire.bmp").string()},
      {"absent.bmp", "absent.bmp"},
      // Absolute names are never searched.
      {"/calcaire.bmp", "/calcaire.bmp"},
      {"c:calcaire.bmp", "c:calcaire.bmp"},
      {"\\calcaire.bmp", "\\calcaire.bmp"},
  };
  for (const Case& k : cases) {
    std::string name = k.name;
    texture.OnTextureNeeded(&texture, name);
    EXPECT_EQ(name, k.resolved) << k.name;
  }
  EXPECT_EQ(asked.front(), "alias.bmp");
  // The handler is asked once per case, including the absolute names that are never searched.
  EXPECT_EQ(asked.size(), std::size(cases));

  // The file-access hook answers before the file system.
  ContexteGlMaterials().FileStreamEvent = [](const std::string&, int) { return nullptr; };
  // The file-access hooks answer in place of the file system: "virtuel.bmp" exists only through
  // this hook, in the first folder.
  ContexteGlMaterials().FileExistsEvent = [&](const std::string& name) {
    return name == (first / "virtuel.bmp").string();
  };
  std::string name = "virtuel.bmp";
  texture.OnTextureNeeded(&texture, name);
  EXPECT_EQ(name, (first / "virtuel.bmp").string());
}

TEST(LibraryHandles, SecondTextureCyclesEndAndClassesAreRegistered) {
  testsupport::TMaterialCountingContext c;
  T3DMaterialLibrary library;
  T3DLibMaterial* a = AddNamed(library, "A");
  T3DLibMaterial* b = AddNamed(library, "B");
  T3DLibMaterial* self = AddNamed(library, "Self");
  a->SetTexture2Name("B");
  b->SetTexture2Name("A");
  self->SetTexture2Name("Self");
  // Allocates each texture's handle. The second-texture names form a loop between A and B and a
  // self-loop on "Self". `DestroyHandles` must still end and free all three.
  for (T3DLibMaterial* item : {a, b, self}) item->Material().Texture().Handle();
  library.DestroyHandles();
  for (T3DLibMaterial* item : {a, b, self}) EXPECT_FALSE(item->Material().Texture().IsHandleAllocated());

  for (const char* name : {"T3DMaterialLibrary", "T3DMaterial", "T3DShader"}) {
    // Each of the three class names is registered, and its factory builds an object reporting that
    // same class name.
    const TClassRegistry::TFactory* factory = ContexteGlCore().Classes.Find(name);
    ASSERT_NE(factory, nullptr) << name;
    EXPECT_EQ((*factory)()->ClassName(), name);
  }
}

TEST(LibraryTextures, AddedTextureMaterialsAndTheLoadedStep) {
  T3DMaterialLibrary library;
  AddNamed(library, "Roche");
  // "Roche" is already taken, so this item becomes "Roche1". An empty file name gives a persistent
  // image.
  T3DLibMaterial* persistent = library.AddTextureMaterial("Roche", "");
  T3DLibMaterial* file = library.AddTextureMaterial("Argile", "argile.png", false);
  TBitmap bitmap;
  bitmap.SetSize(4, 2);
  T3DLibMaterial* graphic = library.AddTextureMaterial("Sable", bitmap);
  EXPECT_EQ(persistent->Name(), "Roche1");
  // All three kinds of added texture material start enabled, with the same filters and texture
  // mode.
  for (T3DLibMaterial* item : {persistent, file, graphic}) {
    const T3DTexture& texture = item->Material().Texture();
    EXPECT_TRUE(texture.Enabled()) << item->Name();
    EXPECT_EQ(texture.MinFilter(), T3DMinFilter::miLinearMipmapLinear) << item->Name();
    EXPECT_EQ(texture.MagFilter(), T3DMagFilter::maLinear) << item->Name();
    EXPECT_EQ(texture.TextureMode(), T3DTextureMode::tmModulate) << item->Name();
  }
  EXPECT_EQ(persistent->Material().Texture().ImageClassName(), "T3DPersistentImage");
  auto* picFile = dynamic_cast<T3DPicFileImage*>(&file->Material().Texture().Image());
  ASSERT_NE(picFile, nullptr);
  EXPECT_EQ(picFile->PictureFileName(), "argile.png");
  // The picture's width (4) is kept in the texture's image.
  EXPECT_EQ(graphic->Material().Texture().Image().Width(), 4);

  // Offset and scale read without a notice (as an archive does) reach the
  // texture matrix when the library has loaded.
  graphic->TextureScale().SetDirectX(2);
  EXPECT_TRUE(graphic->TextureMatrixIsIdentity());
  library.Loaded();
  EXPECT_FALSE(graphic->TextureMatrixIsIdentity());
  EXPECT_EQ(graphic->TextureMatrix().X.X, 2.0f);
}
