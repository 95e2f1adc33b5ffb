// Coordinates: forcing by style, the notices (coordinate change first, even
// inside an update), the style-checking setters, the text form under a
// French locale, and the filer and "Coordinates" forms.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "foundation/flux.h"
#include "gl/core/coordinates.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"
#include "tests/support/oracles.h"

using namespace gl;

namespace {

// An owner that writes down what it hears.
class TListeningOwner : public T3DCoordinatesUpdateAbleComponent {
 public:
  // The base gets a null owner, so this listener ends the notice chain; tests pass it as the owner
  // of the coordinates they watch.
  TListeningOwner() : T3DCoordinatesUpdateAbleComponent(nullptr) {}
  // Each callback records its name in arrival order, so a test can compare the whole sequence,
  // e.g. {"CoordinateChanged", "NotifyChange"} after one SetX.
  void CoordinateChanged(T3DCustomCoordinates*) override { heard.push_back("CoordinateChanged"); }
  void NotifyChange(TObject*) override { heard.push_back("NotifyChange"); }
  // Tests clear this between phases, and each refusal case gets a fresh watcher, so no case sees
  // notices left by another.
  std::vector<std::string> heard;
};

// Builds coordinates through CreateInitialized with the given style and starting vector; with the
// default null owner, no listener hears anything.
std::unique_ptr<T3DCustomCoordinates> Of(T3DCoordinatesStyle style, const TVector4f& v = {0, 0, 0, 0},
                                         TPersistent* owner = nullptr) {
  return T3DCustomCoordinates::CreateInitialized(owner, v, style);
}

// Checks all four components with EXPECT_FLOAT_EQ and tags each failure with its index, so one
// call shows which of X, Y, Z or W differed.
void ExpectVector(const TVector4f& actual, const TVector4f& expected, const std::string& what) {
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << what << ", component " << i;
}

}  // namespace

TEST(Coordinates, ForcingByStyle) {
  using S = T3DCoordinatesStyle;
  // Each case pairs a style with one mutating call and the four values expected afterwards, so one
  // loop checks how each style forces W, and Z for a 2D point set as a vector.
  struct Case {
    const char* name;
    S style;
    void (*set)(T3DCustomCoordinates&);
    TVector4f expected;
  };
  const Case cases[] = {
      {"point, AsVector with W = 0", S::csPoint, [](T3DCustomCoordinates& c) { c.SetAsVector({1, 2, 3, 0}); },
       {1, 2, 3, 1}},
      {"direction, AsVector with W = 1", S::csVector, [](T3DCustomCoordinates& c) { c.SetAsVector({1, 2, 3, 1}); },
       {1, 2, 3, 0}},
      {"2D point, AsVector", S::csPoint2D, [](T3DCustomCoordinates& c) { c.SetAsVector({1, 2, 3, 4}); },
       {1, 2, 0, 0}},
      {"2D point, AsAffineVector keeps Z", S::csPoint2D,
       [](T3DCustomCoordinates& c) { c.SetAsAffineVector({1, 2, 3}); }, {1, 2, 3, 0}},
      {"point, AsAffineVector", S::csPoint, [](T3DCustomCoordinates& c) { c.SetAsAffineVector({1, 2, 3}); },
       {1, 2, 3, 1}},
      {"point, AsPoint2D", S::csPoint, [](T3DCustomCoordinates& c) { c.SetAsPoint2D({1, 2}); }, {1, 2, 0, 0}},
      {"point, SetToZero", S::csPoint, [](T3DCustomCoordinates& c) { c.SetToZero(); }, {0, 0, 0, 1}},
      {"direction, SetToZero", S::csVector, [](T3DCustomCoordinates& c) { c.SetToZero(); }, {0, 0, 0, 0}},
      {"2D point, SetToZero", S::csPoint2D, [](T3DCustomCoordinates& c) { c.SetToZero(); }, {0, 0, 0, 0}},
      {"zero direction, Normalize", S::csVector, [](T3DCustomCoordinates& c) { c.Normalize(); }, {0, 0, 0, 0}},
      {"point, Normalize: W = 0", S::csPoint,
       [](T3DCustomCoordinates& c) {
         // Normalize on a point: (0, 3, 4) has length 5, giving (0, 0.6, 0.8), and W is expected
         // to become 0 rather than stay 1.
         c.SetPoint(0, 3, 4);
         c.Normalize();
       },
       {0, 0.6f, 0.8f, 0}},
      {"point, Invert", S::csPoint,
       [](T3DCustomCoordinates& c) {
         // Invert negates all four components, W included: (1, 2, 3, 1) becomes (-1, -2, -3, -1).
         c.SetPoint(1, 2, 3);
         c.Invert();
       },
       {-1, -2, -3, -1}},
      {"point, Translate and Scale keep W", S::csPoint,
       [](T3DCustomCoordinates& c) {
         c.SetPoint(1, 2, 3);
         // Only X, Y and Z of the argument are expected to be added, so the 5 is ignored: (1, 2,
         // 3) + (1, 1, 1) = (2, 3, 4), and Scale(2) then gives (4, 6, 8) with W still 1.
         c.Translate(TVector4f{1, 1, 1, 5});
         c.Scale(2);
       },
       {4, 6, 8, 1}},
      {"direction, AddScaledVector of four", S::csVector,
       [](T3DCustomCoordinates& c) { c.AddScaledVector(2, TVector4f{1, 2, 3, 4}); }, {2, 4, 6, 8}},
      {"direction, Rotate about Z (the axis builder's direction)", S::csVector,
       [](T3DCustomCoordinates& c) {
         c.SetVector(1, 0, 0);
         // A quarter turn about +Z is expected to take (1, 0, 0) to (0, -1, 0); the loop's 1e-6
         // tolerance absorbs the rounding of the float pi/2.
         c.Rotate(TVector3f{0, 0, 1}, 3.14159265f / 2);
       },
       {0, -1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh zero vector, so none inherits values from an earlier case.
    auto coordinates = Of(c.style);
    c.set(*coordinates);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(coordinates->AsVector()[i], c.expected[i], 1e-6) << c.name << ", component " << i;
  }
  // Starting from {5, 5, 5, 5} lets the check below prove that the refused setters stored nothing.
  auto unknown = Of(T3DCoordinatesStyle::csUnknown, {5, 5, 5, 5});
  EXPECT_THROW(unknown->SetAsAffineVector({1, 2, 3}), EAssertionFailed);
  EXPECT_THROW(unknown->SetAsPoint2D({1, 2}), EAssertionFailed);
  ExpectVector(unknown->AsVector(), {5, 5, 5, 5}, "nothing stored");
  // AsString refuses csUnknown too, raising rather than returning text.
  EXPECT_THROW(unknown->AsString(), EAssertionFailed);
  EXPECT_EQ(T3DCoordinates3().Style(), T3DCoordinatesStyle::csPoint2D) << "the style of a plain creation";
}

TEST(Coordinates, NoticesAndStyleAssertions) {
  TListeningOwner owner;
  // A vector-style object owned by the listener, starting at zero.
  auto c = Of(T3DCoordinatesStyle::csVector, {0, 0, 0, 0}, &owner);
  c->SetX(2);
  // One ordinary setter sends both notices, the coordinate change first.
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"CoordinateChanged", "NotifyChange"}));
  owner.heard.clear();
  // The Direct setters and Initialize change values without any notice: the list stays empty
  // across all three calls.
  c->SetDirectX(3);
  c->SetDirectVector({1, 1, 1, 1});
  c->Initialize({1, 2, 3, 0});
  EXPECT_TRUE(owner.heard.empty());
  // Inside an update only the coordinate change is heard.
  c->BeginUpdate();
  // Inside BeginUpdate the coordinate change still arrives at once; only NotifyChange is held
  // back.
  c->SetY(4);
  EXPECT_EQ(owner.heard, std::vector<std::string>{"CoordinateChanged"});
  // EndUpdate sends another CoordinateChanged and then the held NotifyChange, giving three entries
  // in all.
  c->EndUpdate();
  EXPECT_EQ(owner.heard, (std::vector<std::string>{"CoordinateChanged", "CoordinateChanged", "NotifyChange"}));

  // Assign copies the values, neither the style nor a notice.
  owner.heard.clear();
  auto point = Of(T3DCoordinatesStyle::csPoint, {7, 8, 9, 1});
  // The copied W = 1 survives in a vector-style object, although the vector setters would force W
  // to 0.
  c->Assign(point.get());
  ExpectVector(c->AsVector(), {7, 8, 9, 1}, "assigned");
  EXPECT_EQ(c->Style(), T3DCoordinatesStyle::csVector);
  EXPECT_TRUE(owner.heard.empty());

  // Each refusal pairs a setter that does not suit the style with the exact message its assertion
  // must carry.
  struct Refusal {
    const char* name;
    T3DCoordinatesStyle style;
    void (*set)(T3DCustomCoordinates&);
    const char* message;
  };
  const Refusal refusals[] = {
      {"SetPoint on a direction", T3DCoordinatesStyle::csVector,
       [](T3DCustomCoordinates& x) { x.SetPoint(1, 2, 3); }, "When getting assertions here use the SetVector procedure"},
      {"SetVector on a point", T3DCoordinatesStyle::csPoint,
       [](T3DCustomCoordinates& x) { x.SetVector(TVector3f{1, 2, 3}); },
       "When getting assertions here use the SetPoint procedure"},
      {"SetPoint2D on a point", T3DCoordinatesStyle::csPoint,
       [](T3DCustomCoordinates& x) { x.SetPoint2D(TVector2f{1, 2}); },
       "When getting assertions here use one of the SetVector or SetPoint procedures"},
  };
  for (const Refusal& r : refusals) {
    TListeningOwner watcher;
    // Start values {5, 6, 7, 8} and a fresh watcher let the checks below prove the refused call
    // stored nothing and sent no notice.
    auto x = Of(r.style, {5, 6, 7, 8}, &watcher);
    try {
      r.set(*x);
      // Reached only if the setter returns normally; a raised EAssertionFailed jumps past it.
      ADD_FAILURE() << r.name << " accepted";
    } catch (const EAssertionFailed& e) {
      // The message is compared exactly, so any change to its wording fails this test.
      EXPECT_EQ(e.Message(), r.message) << r.name;
    }
    ExpectVector(x->AsVector(), {5, 6, 7, 8}, std::string(r.name) + ": nothing stored");
    EXPECT_TRUE(watcher.heard.empty()) << r.name;
  }
}

TEST(Coordinates, TextUnderAFrenchLocale) {
  // The locale name is copied into a std::string because a later setlocale call may overwrite the
  // buffer the returned pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // If fr_FR.UTF-8 is missing, setlocale returns null and leaves the locale as it was, so the
  // checks still run under that locale.
  const bool french = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
  // A period stays the decimal separator and "; " separates components, even where the locale uses
  // a decimal comma; a direction prints all four components.
  EXPECT_EQ(Of(T3DCoordinatesStyle::csVector, {1, 0.5f, 0, 0})->AsString(), "(1; 0.5; 0; 0)");
  // A point prints X, Y and Z and drops W; a 2D point prints only X and Y.
  EXPECT_EQ(Of(T3DCoordinatesStyle::csPoint, {-2.25f, 1024, 0.125f, 1})->AsString(), "(-2.25; 1024; 0.125)");
  EXPECT_EQ(Of(T3DCoordinatesStyle::csPoint2D, {3, 4, 5, 6})->AsString(), "(3; 4)");
  // The locale is restored before the skip note, so later tests do not run under the French
  // locale.
  std::setlocale(LC_ALL, previous.c_str());
  // Only when the French locale was unavailable does MANQUE receive its name and the note that
  // only the C locale was checked.
  if (!french) MANQUE("the fr_FR.UTF-8 locale") << "checked under the C locale only";
}

TEST(Coordinates, FilerAndPropertyForms) {
  auto c = Of(T3DCoordinatesStyle::csPoint, {1, 2, 3, 1});
  foundation::TFluxMemoire stream;
  T3DBinaryWriter writer(stream);
  // Writes a point through the binary filer into the in-memory stream.
  c->WriteToFiler(writer);
  // Version 0, True, then the 16 bytes.
  EXPECT_EQ(stream.Octets(), std::string("\x02\x00\x09", 3) + c->CoordinatesData());

  TListeningOwner owner;
  // Reading into a vector-style object: the checks below expect the stored W = 1 to be kept and no
  // notice to be sent.
  auto read = Of(T3DCoordinatesStyle::csVector, {0, 0, 0, 0}, &owner);
  stream.PlaceA(0);
  T3DBinaryReader reader(stream);
  read->ReadFromFiler(reader);
  ExpectVector(read->AsVector(), {1, 2, 3, 1}, "read back, W against the style");
  EXPECT_TRUE(owner.heard.empty());
  // False: the values stay.
  foundation::TFluxMemoire withoutValue(std::string("\x02\x00\x08", 3));
  T3DBinaryReader reader2(withoutValue);
  read->ReadFromFiler(reader2);
  ExpectVector(read->AsVector(), {1, 2, 3, 1}, "a False");

  // "Coordinates": four little-endian singles, restored whatever the style.
  auto direction = Of(T3DCoordinatesStyle::csVector, {0, 0, 0, 0}, &owner);
  // The assertion below expects these sixteen bytes to restore {1, 2, 3, 1}, and the W of 1 is
  // kept in spite of the vector style.
  direction->ReadCoordinatesData(std::string("\x00\x00\x80\x3F\x00\x00\x00\x40\x00\x00\x40\x40\x00\x00\x80\x3F", 16));
  ExpectVector(direction->AsVector(), {1, 2, 3, 1}, "a W that contradicts the style");
  EXPECT_TRUE(owner.heard.empty());
  // Sixteen bytes: four 4-byte singles.
  EXPECT_EQ(direction->CoordinatesData().size(), 16u);
  // A 4-byte input replaces only X, which becomes 0; Y, Z and W keep 2, 3 and 1.
  direction->ReadCoordinatesData(std::string("\x00\x00\x00\x00", 4));
  ExpectVector(direction->AsVector(), {0, 2, 3, 1}, "a short read");
}
