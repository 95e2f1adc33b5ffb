// The multitexture coordinator: its modes, updates and state stack, and the
// calls each mode's routines make, on the counting table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gl/core/contexte_gl_core.h"
#include "gl/core/exceptions.h"
#include "gl/core/extensions_and_entry_points.h"
#include "gl/core/multitexture_coordinator.h"
#include "gl/core/state_cache.h"
#include "tests/gl/support/recording_table.h"

using namespace gl;
using enum TMapTexCoordMode;
using TTexts = std::vector<std::string>;

namespace {

// A coordinator over a counting table, made current.
struct TCounting : testsupport::TCountingGL {
  // Members are built in declaration order, so the cache exists before the coordinator is given
  // its address; the cache has to stay declared first and must outlive the coordinator.
  T3DStateCache cache;
  T3DMultitextureCoordinator xgl{&cache};

  TCounting() {
    // Modes that use more than one unit need the extension flag: with it cleared,
    // MapTexCoordToDual throws and installs nothing, as the last lines of ModesUpdatesAndStack
    // check.
    table.ARB_multitexture = true;
    ContexteGlCore().vCurrentXGL = &xgl;
  }
  // The calls one use of every routine makes.
  TTexts EveryRoutine() {
    // Clearing first leaves out whatever the mode change itself sent, so only the seven routine
    // calls below are compared.
    recorder.calls.clear();
    const GLfloat v[4] = {1, 2, 3, 4};
    // The recorder prints enums as decimals: GL_S is 8192, GL_TEXTURE_GEN_MODE 9472, GL_SPHERE_MAP
    // 9218, GL_TEXTURE_GEN_S 3168, GL_FLOAT 5126 and GL_TEXTURE_COORD_ARRAY 32888 in the expected
    // texts.
    const GLint i[1] = {GL_SPHERE_MAP};
    xgl.TexCoord2f(1, 2);
    xgl.TexCoord2fv(v);
    xgl.TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    xgl.TexGeniv(GL_S, GL_TEXTURE_GEN_MODE, i);
    xgl.Enable(GL_TEXTURE_GEN_S);
    // A null pointer is recorded as "null" and any other pointer as "ptr", so the expected texts
    // do not depend on addresses.
    xgl.TexCoordPointer(2, GL_FLOAT, 0, nullptr);
    xgl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    return recorder.Texts();
  }
};

}  // namespace

TEST(Multitexture, RoutinesOfEachMode) {
  struct Case {
    const char* name;
    void (*map)(T3DMultitextureCoordinator&);
    TTexts calls;
  };
  // GL_TEXTURE0 is 33984, so 33985 is unit 1 and 33986 is unit 2. Null mode makes no call at all,
  // and main uses the plain entry points. The argument to MapTexCoordToArbitrary is a bit mask: 5
  // is binary 101, so units 0 and 2 each get their own call, and 0 selects no unit, so nothing is
  // sent. After client-state calls the multi-unit modes send glClientActiveTexture(33984).
  const Case cases[] = {
      {"null", [](T3DMultitextureCoordinator& x) { x.MapTexCoordToNull(); }, {}},
      {"main", [](T3DMultitextureCoordinator& x) { x.MapTexCoordToMain(); },
       {"glTexCoord2f(1, 2)", "glTexCoord2fv(ptr)", "glTexGeni(8192, 9472, 9218)", "glTexGeniv(8192, 9472, ptr)",
        "glEnable(3168)", "glTexCoordPointer(2, 5126, 0, null)", "glEnableClientState(32888)"}},
      {"second", [](T3DMultitextureCoordinator& x) { x.MapTexCoordToSecond(); },
       {"glMultiTexCoord2f(33985, 1, 2)", "glMultiTexCoord2fv(33985, ptr)", "glActiveTexture(33985)",
        "glTexGeni(8192, 9472, 9218)", "glTexGeniv(8192, 9472, ptr)", "glEnable(3168)", "glClientActiveTexture(33985)",
        "glTexCoordPointer(2, 5126, 0, null)", "glClientActiveTexture(33984)", "glClientActiveTexture(33985)",
        "glEnableClientState(32888)", "glClientActiveTexture(33984)"}},
      {"dual", [](T3DMultitextureCoordinator& x) { x.MapTexCoordToDual(); },
       {"glTexCoord2f(1, 2)", "glMultiTexCoord2f(33985, 1, 2)", "glTexCoord2fv(ptr)", "glMultiTexCoord2fv(33985, ptr)",
        "glTexGeni(8192, 9472, 9218)", "glActiveTexture(33985)", "glTexGeni(8192, 9472, 9218)",
        "glActiveTexture(33984)", "glTexGeniv(8192, 9472, ptr)", "glActiveTexture(33985)",
        "glTexGeniv(8192, 9472, ptr)", "glActiveTexture(33984)", "glEnable(3168)", "glActiveTexture(33985)",
        "glEnable(3168)", "glTexCoordPointer(2, 5126, 0, null)", "glClientActiveTexture(33985)",
        "glTexCoordPointer(2, 5126, 0, null)", "glClientActiveTexture(33984)", "glEnableClientState(32888)",
        "glClientActiveTexture(33985)", "glEnableClientState(32888)", "glClientActiveTexture(33984)"}},
      {"arbitrary units 0 and 2", [](T3DMultitextureCoordinator& x) { x.MapTexCoordToArbitrary(5u); },
       {"glMultiTexCoord2f(33984, 1, 2)", "glMultiTexCoord2f(33986, 1, 2)", "glMultiTexCoord2fv(33984, ptr)",
        "glMultiTexCoord2fv(33986, ptr)", "glTexGeni(8192, 9472, 9218)", "glActiveTexture(33986)",
        "glTexGeni(8192, 9472, 9218)", "glActiveTexture(33984)", "glTexGeniv(8192, 9472, ptr)",
        "glActiveTexture(33986)", "glTexGeniv(8192, 9472, ptr)", "glActiveTexture(33984)", "glEnable(3168)",
        "glActiveTexture(33986)", "glEnable(3168)", "glClientActiveTexture(33984)",
        "glTexCoordPointer(2, 5126, 0, null)", "glClientActiveTexture(33986)", "glTexCoordPointer(2, 5126, 0, null)",
        "glClientActiveTexture(33984)", "glEnableClientState(32888)", "glClientActiveTexture(33986)",
        "glEnableClientState(32888)"}},
      {"arbitrary, empty", [](T3DMultitextureCoordinator& x) { x.MapTexCoordToArbitrary(0u); }, {}},
  };
  // Each case builds a fresh fixture, so no mode, update count or recorded call carries over from
  // the case before.
  for (const Case& c : cases) {
    TCounting f;
    c.map(f.xgl);
    EXPECT_EQ(f.EveryRoutine(), c.calls) << c.name;
  }
}

TEST(Multitexture, ModesUpdatesAndStack) {
  TCounting f;
  T3DMultitextureCoordinator& x = f.xgl;
  EXPECT_EQ(x.MapTexCoordMode(), mtcmNull);
  x.MapTexCoordToMain();
  // TexCoord2f is a routine pointer that the coordinator replaces on each applied mode change;
  // comparing it later shows whether anything was reinstalled.
  const auto mainTexCoord = x.TexCoord2f;
  EXPECT_EQ(mainTexCoord, f.table.TexCoord2f) << "main copies the table's own";

  // Only the outermost EndUpdate applies, and only a change.
  x.BeginUpdate();
  // Inside an update a mapping call only records the requested mode: the applied mode stays main,
  // while GetBitWiseMapping already reports 3, the units 0 and 1 of dual.
  x.MapTexCoordToSecond();
  x.BeginUpdate();
  x.MapTexCoordToDual();
  x.EndUpdate();
  EXPECT_EQ(x.MapTexCoordMode(), mtcmMain);
  EXPECT_EQ(x.GetBitWiseMapping(), 3u) << "the requested mode";
  // Asking for main again before the outermost EndUpdate means that update finds no change, so the
  // same TexCoord2f pointer is still installed afterwards.
  x.MapTexCoordToMain();
  x.EndUpdate();
  EXPECT_EQ(x.MapTexCoordMode(), mtcmMain);
  EXPECT_EQ(x.TexCoord2f, mainTexCoord);

  // The forbidden second unit.
  x.ForbidSecondTextureUnit();
  // While the second unit is forbidden, dual falls back to main, second falls back to null, and
  // the arbitrary mask 3 (units 0 and 1) keeps only unit 0.
  x.MapTexCoordToDual();
  EXPECT_EQ(x.MapTexCoordMode(), mtcmMain);
  x.MapTexCoordToSecond();
  EXPECT_EQ(x.MapTexCoordMode(), mtcmNull);
  x.MapTexCoordToArbitrary(3u);
  EXPECT_EQ(x.ComplexMapping(), std::vector<GLenum>{GL_TEXTURE0});
  x.AllowSecondTextureUnit();

  // Bit-wise mappings.
  x.MapTexCoordToArbitrary(5u);
  EXPECT_EQ(x.GetBitWiseMapping(), 5u);
  // The added bits are ORed in: 5 | 2 is 7, which selects units 0, 1 and 2.
  x.MapTexCoordToArbitraryAdd(2u);
  EXPECT_EQ(x.ComplexMapping(), (std::vector<GLenum>{GL_TEXTURE0, GL_TEXTURE1, GL_TEXTURE2}));
  // 0x300 sets only bits 8 and 9, so no unit is selected and the mapping is empty.
  x.MapTexCoordToArbitrary(0x300u);
  EXPECT_TRUE(x.ComplexMapping().empty()) << "only bits 0 to 7";

  // The state stack.
  x.MapTexCoordToDual();
  // PopState restores the mode that was pushed, even though null was applied in between.
  x.PushState();
  x.MapTexCoordToNull();
  x.PopState();
  EXPECT_EQ(x.MapTexCoordMode(), mtcmDual);

  // The assertions.
  x.MapTexCoordToNull();
  // In null mode there is no bit-wise mapping to report, and the earlier pop has already emptied
  // the state stack.
  EXPECT_THROW(x.GetBitWiseMapping(), EAssertionFailed);
  EXPECT_THROW(x.PopState(), EAssertionFailed) << "empty stack";
  x.BeginUpdate();
  // Pushing or popping state inside an update is refused.
  EXPECT_THROW(x.PushState(), EAssertionFailed);
  EXPECT_THROW(x.PopState(), EAssertionFailed);
  x.EndUpdate();
  // An update opened on the undefined mode has nothing to apply.
  x.SetMapTexCoordMode(mtcmUndefined);
  // An update opened while the mode is undefined has nothing to go back to, so EndUpdate throws.
  // The first EndUpdate still closes the update, which is why the second one is unbalanced.
  x.BeginUpdate();
  x.SetMapTexCoordMode(mtcmMain);
  EXPECT_THROW(x.EndUpdate(), EAssertionFailed);
  EXPECT_THROW(x.EndUpdate(), EAssertionFailed) << "unbalanced";
  f.table.ARB_multitexture = false;
  EXPECT_THROW(x.MapTexCoordToDual(), EAssertionFailed);
  EXPECT_EQ(x.MapTexCoordMode(), mtcmMain) << "nothing installed";
}
