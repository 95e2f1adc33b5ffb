// The texture images with a fake owner texture: the blank image's targets,
// floors and text file, the class registry, the pic-file image's link files
// and missing pictures, the cube-map file, the persistent image's missing
// file and the owner told of changes.  Pictures go through the scripted
// picture port (BMP files it writes itself).
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "gl/core/utils.h"
#include "gl/materials/texture_image.h"
#include "platform/files.h"
#include "platform/pictures.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/dossier_temp.h"
#include "tests/support/garde_contextes.h"

using namespace gl;

namespace {

// Stands in for the texture: TextureFormat answers with format, which chooses some targets, and
// every handle flag and change notice is counted or recorded for the tests to check.
struct TFakeOwner : I3DTextureImageOwner {
  TglInternalFormat format = TglInternalFormat::tfRGBA8;
  int flagged = 0;
  std::vector<TObject*> notices;
  TglInternalFormat TextureFormat() const override { return format; }
  void FlagHandlesChanged() override { ++flagged; }
  void NotifyChange(TObject* sender) override { notices.push_back(sender); }
};

// The temporary stream closes at the end of the statement, so the file is complete before the code
// under test reads it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A BMP file of a plain colour (b, g, r).
std::string BmpBytes(int32_t width, int32_t height, uint8_t b, uint8_t g, uint8_t r) {
  // Pixels are stored as b, g, r, 255, one group per pixel. If encoding fails, the test is marked
  // failed but the bytes are still returned.
  platform::DecodedPicture p;
  p.Width = width;
  p.Height = height;
  for (int i = 0; i < width * height; ++i) p.Pixels.insert(p.Pixels.end(), {b, g, r, 255});
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(platform::EncodeBmp(p, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// Each Scoped member is declared after the port it installs, so it is built after that port and
// removed before it is destroyed. TFakeOwner and the temporary folder last for one test.
class TextureImages : public ::testing::Test {
 protected:
  testsupport::GardeContextes contexts;
  testsupport::DossierTemp folder;
  platform::ScriptedPictures pictures;
  platform::ScopedPictures picturesInstalled{pictures};
  platform::ScriptedDialogs dialogs;
  platform::ScopedDialogs dialogsInstalled{dialogs};
  TFakeOwner owner;
  std::string Path(const std::string& name) { return folder.Chemin() + "/" + name; }
};

// The target follows from the flags and sizes, traced case by case. Height 1 gives 1D and depth 1
// gives 3D. With the array flag, depth 1 gives 1D array, depth 4 gives 2D array and a cube map
// gives a cube array. An owner with a float RGBA16 format gives a rectangle target.
TEST_F(TextureImages, BlankImageTargetsAndFloors) {
  using enum TglTextureTarget;
  struct Case {
    const char* name;
    std::function<void(T3DBlankImage&, TFakeOwner&)> set;
    TglTextureTarget target;
  };
  const Case cases[] = {
      {"defaults", [](T3DBlankImage&, TFakeOwner&) {}, ttTexture2D},
      {"height 1", [](T3DBlankImage& i, TFakeOwner&) { i.SetHeight(1); }, ttTexture1D},
      {"depth 1", [](T3DBlankImage& i, TFakeOwner&) { i.SetDepth(1); }, ttTexture3D},
      {"cube map", [](T3DBlankImage& i, TFakeOwner&) { i.SetCubeMap(true); }, ttTextureCube},
      {"array, depth 1", [](T3DBlankImage& i, TFakeOwner&) { i.SetTextureArray(true), i.SetDepth(1); }, ttTexture1DArray},
      {"array, depth 4", [](T3DBlankImage& i, TFakeOwner&) { i.SetTextureArray(true), i.SetDepth(4); }, ttTexture2DArray},
      {"array, cube map", [](T3DBlankImage& i, TFakeOwner&) { i.SetTextureArray(true), i.SetCubeMap(true); },
       ttTextureCubeArray},
      {"float texture", [](T3DBlankImage&, TFakeOwner& o) { o.format = TglInternalFormat::tfFLOAT_RGBA16; },
       ttTextureRect},
  };
  // A fresh owner and image for each case, so no setting carries into the next.
  for (const Case& c : cases) {
    TFakeOwner o;
    T3DBlankImage image(&o);
    c.set(image, o);
    EXPECT_EQ(image.NativeTextureTarget(), c.target) << c.name;
  }
  // Sizes are floored: a width of 0 becomes 1 and a negative depth becomes 0.
  T3DBlankImage image(&owner);
  image.SetWidth(0);
  EXPECT_EQ(image.Width(), 1);
  image.SetDepth(-5);
  EXPECT_EQ(image.Depth(), 0);
  // The working image has the layout and no pixels.
  image.SetWidth(16);
  // Only the width was set, so the 256 here is the height the blank image starts with.
  T3DImage* working = image.GetBitmap32();
  EXPECT_TRUE(working->Blank());
  EXPECT_EQ(working->Width(), 16);
  EXPECT_EQ(working->Height(), 256);
}

// A new width raises one handle flag and one notice whose sender is the image. Setting the same
// width again raises neither.
TEST_F(TextureImages, ChangesReachTheOwner) {
  T3DBlankImage image(&owner);
  image.SetWidth(64);
  EXPECT_EQ(owner.flagged, 1);
  ASSERT_EQ(owner.notices.size(), 1u);
  EXPECT_EQ(owner.notices[0], &image);
  image.SetWidth(64);
  EXPECT_EQ(owner.flagged, 1) << "an equal value changes nothing";
  T3DPersistentImage persistent(&owner);
  TBitmap bitmap(4, 4, TPixelFormat::pf24bit);
  persistent.Picture().SetGraphic(&bitmap);
  EXPECT_EQ(owner.flagged, 2) << "a picture change";
  // Inside an update the picture change is held, and EndUpdate delivers it (2 → 3). A further
  // EndUpdate has no matching BeginUpdate and is rejected.
  persistent.BeginUpdate();
  persistent.Picture().SetGraphic(&bitmap);
  EXPECT_EQ(owner.flagged, 2) << "no notice inside an update";
  persistent.EndUpdate();
  EXPECT_EQ(owner.flagged, 3);
  try {
    persistent.EndUpdate();
    ADD_FAILURE() << "an unbalanced EndUpdate passed";
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("T3DPersistentImage: Unbalanced Begin/EndUpdate"), std::string::npos);
  }
}

TEST_F(TextureImages, BlankImageFiles) {
  T3DBlankImage image(&owner);
  image.SetWidth(64);
  image.SetHeight(32);
  // Saved as a BlankImage section with CRLF line ends and no line end after Depth.
  image.SaveToFile(Path("blank.txt"));
  EXPECT_EQ(ReadFileBytes(Path("blank.txt")), "[BlankImage]\r\nWidth=64\r\nHeight=32\r\nDepth=0");
  T3DBlankImage back(nullptr);
  back.LoadFromFile(Path("blank.txt"));
  EXPECT_EQ(back.Width(), 64);
  EXPECT_EQ(back.Height(), 32);
  EXPECT_EQ(back.Depth(), 0);
  // A file with LF line ends, a lowercase width key and no Depth still loads: the width becomes 8
  // and the missing depth reads as 1, not 0.
  WriteFile(Path("nodepth.txt"), "[BlankImage]\nwidth=8\nHeight=4\n");
  back.LoadFromFile(Path("nodepth.txt"));
  EXPECT_EQ(back.Depth(), 1);
  EXPECT_EQ(back.Width(), 8);

  // A value that is no integer, one too large for 32 bits, a negative width, depth 5000, a 16384 ×
  // 16384 × 2048 volume, a trailing space and a missing Width. Each throws EConvertError and
  // leaves the previous 8 × 4 × 1.
  const char* const bad[] = {"Width=abc\r\nHeight=4", "Width=99999999999\r\nHeight=4", "Width=-3\r\nHeight=4",
                             "Width=4\r\nHeight=4\r\nDepth=5000", "Width=16384\r\nHeight=16384\r\nDepth=2048",
                             "Width=4 \r\nHeight=4", "Height=4"};
  for (const char* text : bad) {
    WriteFile(Path("bad.txt"), text);
    EXPECT_THROW(back.LoadFromFile(Path("bad.txt")), EConvertError) << text;
    EXPECT_EQ(back.Width(), 8) << text << ": unchanged";
    EXPECT_EQ(back.Height(), 4) << text;
    EXPECT_EQ(back.Depth(), 1) << text;
  }
  // A missing file raises EAssertionFailed whose text names the path.
  try {
    back.LoadFromFile(Path("missing.txt"));
    ADD_FAILURE() << "a missing file passed";
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("Could not open file: " + Path("missing.txt")), std::string::npos);
  }
}

TEST_F(TextureImages, ClassRegistryAndFriendlyNames) {
  const T3DTextureImageClass* blank = TextureImageClassNamed("T3DBlankImage");
  ASSERT_NE(blank, nullptr);
  auto made = blank->Create(&owner);
  EXPECT_NE(dynamic_cast<T3DBlankImage*>(made.get()), nullptr);
  EXPECT_EQ(made->OwnerTexture(), &owner);
  // Lookup by class name is case-sensitive.
  EXPECT_EQ(TextureImageClassNamed("t3dblankimage"), nullptr);
  const std::pair<const char*, const char*> names[] = {{"T3DBlankImage", "Blank Image"},
                                                       {"T3DPersistentImage", "Persistent Image"},
                                                       {"T3DPicFileImage", "PicFile Image"},
                                                       {"T3DCubeMapImage", "CubeMap Image"}};
  for (const auto& [name, friendly] : names) {
    const T3DTextureImageClass* c = TextureImageClassNamed(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->Create(nullptr)->FriendlyName(), friendly);
  }
  EXPECT_EQ(T3DPicFileImage(nullptr).FriendlyDescription(), "Image data is retrieved from a file.");
  // The extension registry starts with ".bmp".
  WriteFile(Path("face.BMP"), BmpBytes(4, 2, 1, 2, 3));
  auto graphic = GraphicFromFile(Path("face.BMP"));
  ASSERT_NE(graphic, nullptr);
  EXPECT_NE(dynamic_cast<TBitmap*>(graphic.get()), nullptr);
  EXPECT_EQ(GraphicFromFile(Path("none.bmp")), nullptr);
  WriteFile(Path("broken.bmp"), "BM broken");
  EXPECT_THROW(GraphicFromFile(Path("broken.bmp")), ETexture);
}

TEST_F(TextureImages, PicFileLinksAndMissingPictures) {
  T3DPicFileImage image(&owner);
  // A short text file is read as a link, and its whole content, including the trailing "!",
  // becomes the picture name.
  WriteFile(Path("link.pic"), "textures/rock01.bmp!");
  image.LoadFromFile(Path("link.pic"));
  EXPECT_EQ(image.PictureFileName(), "textures/rock01.bmp!");
  EXPECT_EQ(image.ResourceName(), "textures/rock01.bmp!");
  // 582 bytes, and a small file holding a NUL: the pictures themselves.
  WriteFile(Path("big.bmp"), BmpBytes(16, 11, 0, 0, 0));
  // The big file must be at least 512 bytes, so that it is the size and not the NUL that makes it
  // a picture.
  ASSERT_GE(FileByteSize(Path("big.bmp")), 512);
  image.LoadFromFile(Path("big.bmp"));
  EXPECT_EQ(image.PictureFileName(), Path("big.bmp"));
  WriteFile(Path("small.bmp"), BmpBytes(2, 2, 0, 0, 0));
  image.LoadFromFile(Path("small.bmp"));
  EXPECT_EQ(image.PictureFileName(), Path("small.bmp"));

  // A missing picture: the error image, one message after the frame.
  image.SetPictureFileName(Path("missing.bmp"));
  // A missing picture gives the 64-pixel-wide error image. Its message is queued rather than
  // shown, and a second load after the release queues no second one.
  EXPECT_EQ(image.GetBitmap32()->Width(), 64);
  image.ReleaseBitmap32();
  image.GetBitmap32();
  EXPECT_TRUE(dialogs.Log().empty()) << "nothing shown while rendering";
  ShowPendingTextureMessages();
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].caption, "Error!");
  EXPECT_EQ(dialogs.Log()[0].text, "Could not open file: " + Path("missing.bmp") + "\r\n(Current directory is " +
                                       platform::ExecutableFolder() + ")");
  // The queue is emptied by the first showing, so nothing is shown again.
  ShowPendingTextureMessages();
  EXPECT_EQ(dialogs.Log().size(), 1u);

  // A new name loads its picture.
  WriteFile(Path("red.bmp"), BmpBytes(8, 4, 0, 0, 255));
  image.SetPictureFileName(Path("red.bmp"));
  T3DImage* loaded = image.GetBitmap32();
  ASSERT_EQ(loaded->Width(), 8);
  // The file's colour is red (b 0, g 0, r 255), and it lands in byte 0, so the working image
  // stores red first. The image's width follows the picture.
  EXPECT_EQ(loaded->Data()[0], 255);
  EXPECT_EQ(image.Width(), 8);
  // Released after an upload, it is read again.
  image.ReleaseBitmap32();
  EXPECT_EQ(image.GetBitmap32()->Width(), 8);
}

TEST_F(TextureImages, CubeMapFiles) {
  T3DCubeMapImage cube(&owner);
  // Face i is 4 × 4; each pixel has i × 40 + x in the low byte and y in the next, so face 3 starts
  // at 120.
  for (int i = 0; i < 6; ++i) {
    TBitmap face(4, 4, TPixelFormat::pf24bit);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) face.SetPixelColour(x, y, uint32_t(i * 40 + x) | uint32_t(y) << 8);
    }
    cube.Face(i).SetGraphic(&face);
  }
  T3DImage* first = cube.GetBitmap32();
  ASSERT_TRUE(first->CubeMap());
  const std::vector<uint8_t> assembled(first->Data(), first->Data() + first->DataSize());
  cube.ReleaseBitmap32();
  // Building the image again after the release gives the same bytes without any decode through the
  // picture port.
  const int decodes = pictures.Decodes;
  T3DImage* second = cube.GetBitmap32();
  EXPECT_EQ(std::vector<uint8_t>(second->Data(), second->Data() + second->DataSize()), assembled);
  // Face 3's first pixel: red 120, the bitmap's bottom row first at row 0
  // with the reversal (image row 0 is the bitmap's row 0).
  const uint8_t* face3 = second->LevelFaceAddress(0, 3);
  EXPECT_EQ(face3[0], 120);
  EXPECT_EQ(face3[1], 0);
  EXPECT_EQ(pictures.Decodes, decodes);

  // Saving and loading back gives the same assembled bytes.
  cube.SaveToFile(Path("cube.cbm"));
  T3DCubeMapImage back(nullptr);
  back.LoadFromFile(Path("cube.cbm"));
  T3DImage* read = back.GetBitmap32();
  EXPECT_EQ(std::vector<uint8_t>(read->Data(), read->Data() + read->DataSize()), assembled);

  std::string bytes = ReadFileBytes(Path("cube.cbm"));
  std::string wrongVersion = bytes;
  // Byte 1 set to 2 is rejected with EAssertionFailed, a file ten bytes short and a first face
  // size of 0xFF at byte 4 with ETexture. The faces from the last good load survive all three.
  wrongVersion[1] = 2;
  WriteFile(Path("v2.cbm"), wrongVersion);
  EXPECT_THROW(back.LoadFromFile(Path("v2.cbm")), EAssertionFailed);
  WriteFile(Path("short.cbm"), bytes.substr(0, bytes.size() - 10));
  EXPECT_THROW(back.LoadFromFile(Path("short.cbm")), ETexture);
  std::string corrupt = bytes;
  corrupt[2 + 2] = char(0xFF);  // the first face's size beyond the file
  WriteFile(Path("corrupt.cbm"), corrupt);
  EXPECT_THROW(back.LoadFromFile(Path("corrupt.cbm")), ETexture);
  T3DImage* still = back.GetBitmap32();
  EXPECT_EQ(std::vector<uint8_t>(still->Data(), still->Data() + still->DataSize()), assembled) << "faces unchanged";
}

TEST_F(TextureImages, PictureImageFromAnRgbaImage) {
  // A 4 × 2 image, bottom row first: the picture's bitmap has it top row
  // first, and the working image made from it gives the same pixels back.
  TBitmap source(4, 2, TPixelFormat::pf32bit);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) source.SetPixelColour(x, y, uint32_t(x * 60) | uint32_t(y * 200) << 8);
  }
  T3DImage image;
  image.Assign(&source);
  image.SetResourceName("stone.bmp");
  T3DPersistentImage persistent(&owner);
  persistent.Assign(&image);
  EXPECT_EQ(persistent.ResourceName(), "stone.bmp");
  auto* bitmap = dynamic_cast<TBitmap*>(persistent.Picture().Graphic());
  ASSERT_NE(bitmap, nullptr);
  // The colour set at (3, 1), 180 in the low byte and 200 in the next, is read back at the same
  // coordinates.
  EXPECT_EQ(bitmap->PixelColour(3, 1), uint32_t(180) | uint32_t(200) << 8);
  T3DImage* working = persistent.GetBitmap32();
  ASSERT_EQ(working->Width(), 4);
  // 32 bytes are the whole 4 × 2 image at four bytes per pixel.
  EXPECT_EQ(std::vector<uint8_t>(working->Data(), working->Data() + 32),
            std::vector<uint8_t>(image.Data(), image.Data() + 32));
}

TEST_F(TextureImages, PersistentImageMissingFile) {
  T3DPersistentImage image(&owner);
  TBitmap bitmap(4, 4, TPixelFormat::pf24bit);
  image.Picture().SetGraphic(&bitmap);
  // A missing file throws ETexture, clears the picture, keeps the path as the resource name and
  // leaves the error image as the working image.
  EXPECT_THROW(image.LoadFromFile(Path("missing.bmp")), ETexture);
  EXPECT_EQ(image.Picture().Graphic(), nullptr);
  EXPECT_EQ(image.ResourceName(), Path("missing.bmp"));
  EXPECT_EQ(image.GetBitmap32()->Width(), 64) << "the error image";
  WriteFile(Path("ok.bmp"), BmpBytes(4, 4, 9, 9, 9));
  std::string asked;
  // The handler sees the name asked for and may replace it, so loading "elsewhere.bmp" reads
  // ok.bmp and the width follows that picture.
  image.OnTextureNeeded = [&](TObject*, std::string& name) {
    asked = name;
    name = Path("ok.bmp");
  };
  image.LoadFromFile("elsewhere.bmp");
  EXPECT_EQ(asked, "elsewhere.bmp");
  ASSERT_NE(image.Picture().Graphic(), nullptr);
  EXPECT_EQ(image.Width(), 4);
}

}  // namespace
