// Written by scripts/gl_entry_points.py from the Khronos registry: do not edit.
// The counting table's stubs: each records its call with its arguments in the
// current recorder and answers what the recorder scripts; and one caller per
// signature that calls an entry with zero arguments.
#include "tests/gl/support/recording_table.h"

namespace testsupport {

namespace {

template <int E>
void GLAPIENTRY Recording0(GLenum a0, GLuint a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call0(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording1(GLenum a0) {
  Record(E, {Arg(a0)});
}
void Call1(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording2(GLenum a0, GLenum a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call2(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording3(GLfloat a0) {
  Record(E, {Arg(a0)});
}
void Call3(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLfloat)>(p)(static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording4(GLint a0, GLint a1, GLsizei a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call4(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording5(GLenum a0, GLenum a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call5(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording6(GLenum a0, GLenum a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call6(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording7(GLenum a0, GLenum a1, GLint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call7(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording8(GLenum a0, GLenum a1, const GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call8(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, const GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording9(GLenum a0, GLint a1, GLint a2, GLsizei a3, GLint a4, GLenum a5, GLenum a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call9(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording10(GLenum a0, GLint a1, GLint a2, GLsizei a3, GLsizei a4, GLint a5, GLenum a6, GLenum a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call10(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording11(GLbitfield a0) {
  Record(E, {Arg(a0)});
}
void Call11(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLbitfield)>(p)(static_cast<GLbitfield>(0)); }
template <int E>
void GLAPIENTRY Recording12(GLfloat a0, GLfloat a1, GLfloat a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call12(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording13(GLint a0) {
  Record(E, {Arg(a0)});
}
void Call13(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint)>(p)(static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording14(GLdouble a0) {
  Record(E, {Arg(a0)});
}
void Call14(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLdouble)>(p)(static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording15(GLuint a0) {
  Record(E, {Arg(a0)});
}
void Call15(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint)>(p)(static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording16(GLboolean a0, GLboolean a1, GLboolean a2, GLboolean a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call16(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLboolean, GLboolean, GLboolean, GLboolean)>(p)(static_cast<GLboolean>(0), static_cast<GLboolean>(0), static_cast<GLboolean>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording17(GLboolean a0) {
  Record(E, {Arg(a0)});
}
void Call17(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLboolean)>(p)(static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording18() {
  Record(E, {});
}
void Call18(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)()>(p)(); }
template <int E>
void GLAPIENTRY Recording19(GLenum a0, GLint a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call19(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording20(GLenum a0, GLenum a1, GLenum a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call20(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording21(GLenum a0, GLfloat a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call21(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording22(GLenum a0, GLint a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call22(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording23(GLint a0, GLint a1, GLsizei a2, GLsizei a3, GLenum a4, GLenum a5, void* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call23(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording24(GLenum a0, GLboolean* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call24(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLboolean*)>(p)(static_cast<GLenum>(0), static_cast<GLboolean*>(0)); }
template <int E>
void GLAPIENTRY Recording25(GLenum a0, GLdouble* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call25(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLdouble*>(0)); }
template <int E>
GLenum GLAPIENTRY Recording26() {
  return Answer<GLenum>(E, {});
}
void Call26(gl::TGLEntryStub p) { reinterpret_cast<GLenum(GLAPIENTRY*)()>(p)(); }
template <int E>
void GLAPIENTRY Recording27(GLenum a0, GLfloat* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call27(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording28(GLenum a0, GLint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call28(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
const GLubyte* GLAPIENTRY Recording29(GLenum a0) {
  return Answer<const GLubyte*>(E, {Arg(a0)});
}
void Call29(gl::TGLEntryStub p) { reinterpret_cast<const GLubyte*(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording30(GLenum a0, GLint a1, GLenum a2, GLenum a3, void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call30(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLenum, void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording31(GLenum a0, GLenum a1, GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call31(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording32(GLenum a0, GLenum a1, GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call32(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording33(GLenum a0, GLint a1, GLenum a2, GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call33(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording34(GLenum a0, GLint a1, GLenum a2, GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call34(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording35(GLenum a0) {
  return Answer<GLboolean>(E, {Arg(a0)});
}
void Call35(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording36(GLdouble a0, GLdouble a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call36(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLdouble, GLdouble)>(p)(static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording37(GLuint a0, GLenum a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call37(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording38(GLsizei a0, GLenum a1, const void* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call38(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLenum, const void*)>(p)(static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording39(GLuint a0, GLsizei a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call39(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0)); }
template <int E>
GLuint GLAPIENTRY Recording40(GLsizei a0) {
  return Answer<GLuint>(E, {Arg(a0)});
}
void Call40(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)(GLsizei)>(p)(static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording41(GLsizei a0, GLsizei a1, GLfloat a2, GLfloat a3, GLfloat a4, GLfloat a5, const GLubyte* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call41(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*)>(p)(static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<const GLubyte*>(0)); }
template <int E>
void GLAPIENTRY Recording42(GLbyte a0, GLbyte a1, GLbyte a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call42(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLbyte, GLbyte, GLbyte)>(p)(static_cast<GLbyte>(0), static_cast<GLbyte>(0), static_cast<GLbyte>(0)); }
template <int E>
void GLAPIENTRY Recording43(const GLbyte* a0) {
  Record(E, {Arg(a0)});
}
void Call43(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLbyte*)>(p)(static_cast<const GLbyte*>(0)); }
template <int E>
void GLAPIENTRY Recording44(GLdouble a0, GLdouble a1, GLdouble a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call44(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording45(const GLdouble* a0) {
  Record(E, {Arg(a0)});
}
void Call45(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLdouble*)>(p)(static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording46(GLfloat a0, GLfloat a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call46(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording47(const GLfloat* a0) {
  Record(E, {Arg(a0)});
}
void Call47(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLfloat*)>(p)(static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording48(GLint a0, GLint a1, GLint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call48(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLint)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording49(const GLint* a0) {
  Record(E, {Arg(a0)});
}
void Call49(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLint*)>(p)(static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording50(GLshort a0, GLshort a1, GLshort a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call50(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLshort, GLshort, GLshort)>(p)(static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording51(const GLshort* a0) {
  Record(E, {Arg(a0)});
}
void Call51(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLshort*)>(p)(static_cast<const GLshort*>(0)); }
template <int E>
void GLAPIENTRY Recording52(GLubyte a0, GLubyte a1, GLubyte a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call52(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLubyte, GLubyte, GLubyte)>(p)(static_cast<GLubyte>(0), static_cast<GLubyte>(0), static_cast<GLubyte>(0)); }
template <int E>
void GLAPIENTRY Recording53(const GLubyte* a0) {
  Record(E, {Arg(a0)});
}
void Call53(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLubyte*)>(p)(static_cast<const GLubyte*>(0)); }
template <int E>
void GLAPIENTRY Recording54(GLuint a0, GLuint a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call54(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording55(const GLuint* a0) {
  Record(E, {Arg(a0)});
}
void Call55(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLuint*)>(p)(static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording56(GLushort a0, GLushort a1, GLushort a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call56(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLushort, GLushort, GLushort)>(p)(static_cast<GLushort>(0), static_cast<GLushort>(0), static_cast<GLushort>(0)); }
template <int E>
void GLAPIENTRY Recording57(const GLushort* a0) {
  Record(E, {Arg(a0)});
}
void Call57(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLushort*)>(p)(static_cast<const GLushort*>(0)); }
template <int E>
void GLAPIENTRY Recording58(GLbyte a0, GLbyte a1, GLbyte a2, GLbyte a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call58(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLbyte, GLbyte, GLbyte, GLbyte)>(p)(static_cast<GLbyte>(0), static_cast<GLbyte>(0), static_cast<GLbyte>(0), static_cast<GLbyte>(0)); }
template <int E>
void GLAPIENTRY Recording59(GLdouble a0, GLdouble a1, GLdouble a2, GLdouble a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call59(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording60(GLint a0, GLint a1, GLint a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call60(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLint, GLint)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording61(GLshort a0, GLshort a1, GLshort a2, GLshort a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call61(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLshort, GLshort, GLshort, GLshort)>(p)(static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording62(GLubyte a0, GLubyte a1, GLubyte a2, GLubyte a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call62(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLubyte, GLubyte, GLubyte, GLubyte)>(p)(static_cast<GLubyte>(0), static_cast<GLubyte>(0), static_cast<GLubyte>(0), static_cast<GLubyte>(0)); }
template <int E>
void GLAPIENTRY Recording63(GLuint a0, GLuint a1, GLuint a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call63(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording64(GLushort a0, GLushort a1, GLushort a2, GLushort a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call64(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLushort, GLushort, GLushort, GLushort)>(p)(static_cast<GLushort>(0), static_cast<GLushort>(0), static_cast<GLushort>(0), static_cast<GLushort>(0)); }
template <int E>
void GLAPIENTRY Recording65(const GLboolean* a0) {
  Record(E, {Arg(a0)});
}
void Call65(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLboolean*)>(p)(static_cast<const GLboolean*>(0)); }
template <int E>
void GLAPIENTRY Recording66(GLshort a0) {
  Record(E, {Arg(a0)});
}
void Call66(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLshort)>(p)(static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording67(GLfloat a0, GLfloat a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call67(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLfloat, GLfloat)>(p)(static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording68(GLint a0, GLint a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call68(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint)>(p)(static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording69(GLshort a0, GLshort a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call69(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLshort, GLshort)>(p)(static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording70(const GLdouble* a0, const GLdouble* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call70(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLdouble*, const GLdouble*)>(p)(static_cast<const GLdouble*>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording71(const GLfloat* a0, const GLfloat* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call71(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLfloat*, const GLfloat*)>(p)(static_cast<const GLfloat*>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording72(const GLint* a0, const GLint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call72(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLint*, const GLint*)>(p)(static_cast<const GLint*>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording73(const GLshort* a0, const GLshort* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call73(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const GLshort*, const GLshort*)>(p)(static_cast<const GLshort*>(0), static_cast<const GLshort*>(0)); }
template <int E>
void GLAPIENTRY Recording74(GLenum a0, const GLdouble* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call74(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording75(GLenum a0, const GLfloat* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call75(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording76(GLenum a0, const GLint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call76(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLint*)>(p)(static_cast<GLenum>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording77(GLint a0, GLushort a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call77(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLushort)>(p)(static_cast<GLint>(0), static_cast<GLushort>(0)); }
template <int E>
void GLAPIENTRY Recording78(GLenum a0, GLenum a1, GLdouble a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call78(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording79(GLenum a0, GLenum a1, const GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call79(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, const GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording80(GLsizei a0, GLenum a1, GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call80(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLenum, GLfloat*)>(p)(static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording81(GLsizei a0, GLuint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call81(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLuint*)>(p)(static_cast<GLsizei>(0), static_cast<GLuint*>(0)); }
template <int E>
GLint GLAPIENTRY Recording82(GLenum a0) {
  return Answer<GLint>(E, {Arg(a0)});
}
void Call82(gl::TGLEntryStub p) { reinterpret_cast<GLint(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording83(GLenum a0, GLdouble a1, GLdouble a2, GLint a3, GLint a4, const GLdouble* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call83(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble, GLdouble, GLint, GLint, const GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording84(GLenum a0, GLfloat a1, GLfloat a2, GLint a3, GLint a4, const GLfloat* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call84(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat, GLfloat, GLint, GLint, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording85(GLenum a0, GLdouble a1, GLdouble a2, GLint a3, GLint a4, GLdouble a5, GLdouble a6, GLint a7, GLint a8, const GLdouble* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call85(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble, GLdouble, GLint, GLint, GLdouble, GLdouble, GLint, GLint, const GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording86(GLenum a0, GLfloat a1, GLfloat a2, GLint a3, GLint a4, GLfloat a5, GLfloat a6, GLint a7, GLint a8, const GLfloat* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call86(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat, GLfloat, GLint, GLint, GLfloat, GLfloat, GLint, GLint, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording87(GLint a0, GLdouble a1, GLdouble a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call87(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLdouble, GLdouble)>(p)(static_cast<GLint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording88(GLint a0, GLfloat a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call88(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLfloat, GLfloat)>(p)(static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording89(GLint a0, GLdouble a1, GLdouble a2, GLint a3, GLdouble a4, GLdouble a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call89(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLdouble, GLdouble, GLint, GLdouble, GLdouble)>(p)(static_cast<GLint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording90(GLint a0, GLfloat a1, GLfloat a2, GLint a3, GLfloat a4, GLfloat a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call90(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLfloat, GLfloat, GLint, GLfloat, GLfloat)>(p)(static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording91(GLenum a0, GLint a1, GLint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call91(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording92(GLenum a0, GLint a1, GLint a2, GLint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call92(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording93(GLenum a0, GLsizei a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call93(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording94(GLenum a0, GLsizei a1, const GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call94(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, const GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording95(GLenum a0, GLsizei a1, const GLushort* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call95(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, const GLushort*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLushort*>(0)); }
template <int E>
void GLAPIENTRY Recording96(GLint a0, GLint a1, GLsizei a2, GLsizei a3, GLenum a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call96(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording97(GLsizei a0, GLsizei a1, GLenum a2, GLenum a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call97(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording98(GLenum a0, GLenum a1, GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call98(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording99(GLenum a0, GLuint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call99(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording100(GLenum a0, GLushort* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call100(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLushort*)>(p)(static_cast<GLenum>(0), static_cast<GLushort*>(0)); }
template <int E>
void GLAPIENTRY Recording101(GLubyte* a0) {
  Record(E, {Arg(a0)});
}
void Call101(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLubyte*)>(p)(static_cast<GLubyte*>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording102(GLuint a0) {
  return Answer<GLboolean>(E, {Arg(a0)});
}
void Call102(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLuint)>(p)(static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording103(GLdouble a0, GLdouble a1, GLdouble a2, GLdouble a3, GLdouble a4, GLdouble a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call103(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording104(GLenum a0, GLint a1, GLsizei a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call104(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording105(GLenum a0, GLsizei a1, GLenum a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call105(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording106(GLenum a0, void** a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call106(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, void**)>(p)(static_cast<GLenum>(0), static_cast<void**>(0)); }
template <int E>
void GLAPIENTRY Recording107(GLenum a0, GLint a1, GLenum a2, GLint a3, GLint a4, GLsizei a5, GLint a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call107(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording108(GLenum a0, GLint a1, GLenum a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLint a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call108(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording109(GLenum a0, GLint a1, GLint a2, GLint a3, GLint a4, GLsizei a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call109(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLint, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording110(GLenum a0, GLint a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call110(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording111(GLenum a0, GLint a1, GLint a2, GLsizei a3, GLenum a4, GLenum a5, const void* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call111(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording112(GLenum a0, GLint a1, GLint a2, GLint a3, GLsizei a4, GLsizei a5, GLenum a6, GLenum a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call112(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording113(GLsizei a0, const GLuint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call113(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, const GLuint*)>(p)(static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording114(GLint a0, GLenum a1, GLsizei a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call114(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLenum, GLsizei, const void*)>(p)(static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording115(GLsizei a0, const void* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call115(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, const void*)>(p)(static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording116(GLenum a0, GLsizei a1, const void* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call116(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording117(GLsizei a0, const GLuint* a1, GLboolean* a2) {
  return Answer<GLboolean>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call117(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLsizei, const GLuint*, GLboolean*)>(p)(static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<GLboolean*>(0)); }
template <int E>
void GLAPIENTRY Recording118(GLsizei a0, const GLuint* a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call118(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, const GLuint*, const GLfloat*)>(p)(static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording119(GLubyte a0) {
  Record(E, {Arg(a0)});
}
void Call119(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLubyte)>(p)(static_cast<GLubyte>(0)); }
template <int E>
void GLAPIENTRY Recording120(GLenum a0, GLuint a1, GLuint a2, GLsizei a3, GLenum a4, const void* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call120(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording121(GLenum a0, GLint a1, GLint a2, GLsizei a3, GLsizei a4, GLsizei a5, GLint a6, GLenum a7, GLenum a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call121(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording122(GLenum a0, GLint a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLsizei a7, GLenum a8, GLenum a9, const void* a10) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10)});
}
void Call122(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording123(GLenum a0, GLint a1, GLint a2, GLint a3, GLint a4, GLint a5, GLint a6, GLsizei a7, GLsizei a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call123(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording124(GLenum a0, GLenum a1, GLenum a2, GLenum a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call124(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLenum)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording125(GLenum a0, const GLint* a1, const GLsizei* a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call125(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLint*, const GLsizei*, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<const GLint*>(0), static_cast<const GLsizei*>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording126(GLenum a0, const GLsizei* a1, GLenum a2, const void*const* a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call126(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLsizei*, GLenum, const void*const*, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<const GLsizei*>(0), static_cast<GLenum>(0), static_cast<const void*const*>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording127(GLsizei a0, const GLenum* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call127(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, const GLenum*)>(p)(static_cast<GLsizei>(0), static_cast<const GLenum*>(0)); }
template <int E>
void GLAPIENTRY Recording128(GLenum a0, GLenum a1, GLint a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call128(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording129(GLint a0, GLsizei a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call129(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording130(GLenum a0, GLsizeiptr a1, const void* a2, GLenum a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call130(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizeiptr, const void*, GLenum)>(p)(static_cast<GLenum>(0), static_cast<GLsizeiptr>(0), static_cast<const void*>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording131(GLenum a0, GLintptr a1, GLsizeiptr a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call131(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLintptr, GLsizeiptr, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording132(GLenum a0, GLintptr a1, GLsizeiptr a2, void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call132(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLintptr, GLsizeiptr, void*)>(p)(static_cast<GLenum>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0), static_cast<void*>(0)); }
template <int E>
void* GLAPIENTRY Recording133(GLenum a0, GLenum a1) {
  return Answer<void*>(E, {Arg(a0), Arg(a1)});
}
void Call133(gl::TGLEntryStub p) { reinterpret_cast<void*(GLAPIENTRY*)(GLenum, GLenum)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording134(GLenum a0, GLenum a1, void** a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call134(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, void**)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<void**>(0)); }
template <int E>
void* GLAPIENTRY Recording135(GLenum a0, GLintptr a1, GLsizeiptr a2, GLbitfield a3) {
  return Answer<void*>(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call135(gl::TGLEntryStub p) { reinterpret_cast<void*(GLAPIENTRY*)(GLenum, GLintptr, GLsizeiptr, GLbitfield)>(p)(static_cast<GLenum>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0), static_cast<GLbitfield>(0)); }
template <int E>
void GLAPIENTRY Recording136(GLenum a0, GLintptr a1, GLsizeiptr a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call136(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLintptr, GLsizeiptr)>(p)(static_cast<GLenum>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording137(GLenum a0, GLuint a1, GLuint a2, GLintptr a3, GLsizeiptr a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call137(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint, GLintptr, GLsizeiptr)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording138(GLenum a0, GLuint a1, GLuint a2, GLintptr a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call138(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint, GLintptr)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0)); }
template <int E>
void GLAPIENTRY Recording139(GLenum a0, GLuint a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call139(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording140(GLsizei a0, const GLint* a1, GLenum a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call140(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, const GLint*, GLenum)>(p)(static_cast<GLsizei>(0), static_cast<const GLint*>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording141(GLuint a0, GLsizei a1, const GLchar*const* a2, GLenum a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call141(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLchar*const*, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLchar*const*>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording142(GLuint a0, GLsizei a1, const GLint* a2, GLenum a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call142(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLint*, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLint*>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording143(GLuint a0, GLuint a1, GLsizei a2, GLsizei* a3, GLsizei* a4, GLenum* a5, GLchar* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call143(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLsizei, GLsizei*, GLsizei*, GLenum*, GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLsizei*>(0), static_cast<GLenum*>(0), static_cast<GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording144(GLenum a0, GLenum a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call144(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording145(GLenum a0, GLint a1, const GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call145(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, const GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording146(GLenum a0, GLint a1, const GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call146(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, const GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording147(GLenum a0, GLint a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call147(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording148(GLenum a0, GLint a1, GLfloat a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call148(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLfloat, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLint>(0)); }
template <int E>
const GLubyte* GLAPIENTRY Recording149(GLenum a0, GLuint a1) {
  return Answer<const GLubyte*>(E, {Arg(a0), Arg(a1)});
}
void Call149(gl::TGLEntryStub p) { reinterpret_cast<const GLubyte*(GLAPIENTRY*)(GLenum, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording150(GLuint a0, GLsizei a1, const GLchar*const* a2, GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call150(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLchar*const*, GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLchar*const*>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording151(GLuint a0, GLsizei a1, const GLuint* a2, GLenum a3, GLint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call151(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLuint*, GLenum, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording152(GLuint a0, GLuint a1, GLsizei a2, GLsizei* a3, GLchar* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call152(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLsizei, GLsizei*, GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLchar*>(0)); }
template <int E>
GLuint GLAPIENTRY Recording153(GLuint a0, const GLchar* a1) {
  return Answer<GLuint>(E, {Arg(a0), Arg(a1)});
}
void Call153(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)(GLuint, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording154(GLuint a0, GLuint a1, GLenum a2, GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call154(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLenum, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording155(GLenum a0, GLenum a1, GLintptr a2, GLintptr a3, GLsizeiptr a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call155(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLintptr, GLintptr, GLsizeiptr)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLintptr>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording156(GLuint a0, GLint a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call156(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint>(0)); }
template <int E>
GLint GLAPIENTRY Recording157(GLuint a0, GLint a1) {
  return Answer<GLint>(E, {Arg(a0), Arg(a1)});
}
void Call157(gl::TGLEntryStub p) { reinterpret_cast<GLint(GLAPIENTRY*)(GLuint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
GLintptr GLAPIENTRY Recording158(GLuint a0, GLint a1) {
  return Answer<GLintptr>(E, {Arg(a0), Arg(a1)});
}
void Call158(gl::TGLEntryStub p) { reinterpret_cast<GLintptr(GLAPIENTRY*)(GLuint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording159(GLenum a0, GLsizei a1, GLenum a2, const void* a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call159(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording160(GLenum a0, GLuint a1, GLuint a2, GLsizei a3, GLenum a4, const void* a5, GLint a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call160(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint, GLsizei, GLenum, const void*, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording161(GLenum a0, GLsizei a1, GLenum a2, const void* a3, GLsizei a4, GLint a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call161(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*, GLsizei, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording162(GLenum a0, const GLsizei* a1, GLenum a2, const void*const* a3, GLsizei a4, const GLint* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call162(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLsizei*, GLenum, const void*const*, GLsizei, const GLint*)>(p)(static_cast<GLenum>(0), static_cast<const GLsizei*>(0), static_cast<GLenum>(0), static_cast<const void*const*>(0), static_cast<GLsizei>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording163(GLenum a0, GLint a1, GLsizei a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call163(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording164(GLenum a0, GLsizei a1, GLenum a2, const void* a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call164(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording165(GLuint a0, GLdouble a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call165(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLdouble)>(p)(static_cast<GLuint>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording166(GLuint a0, const GLdouble* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call166(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLdouble*)>(p)(static_cast<GLuint>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording167(GLuint a0, GLfloat a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call167(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording168(GLuint a0, const GLfloat* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call168(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording169(GLuint a0, GLshort a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call169(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLshort)>(p)(static_cast<GLuint>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording170(GLuint a0, const GLshort* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call170(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLshort*)>(p)(static_cast<GLuint>(0), static_cast<const GLshort*>(0)); }
template <int E>
void GLAPIENTRY Recording171(GLuint a0, GLdouble a1, GLdouble a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call171(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLdouble, GLdouble)>(p)(static_cast<GLuint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording172(GLuint a0, GLfloat a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call172(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording173(GLuint a0, GLshort a1, GLshort a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call173(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLshort, GLshort)>(p)(static_cast<GLuint>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording174(GLuint a0, GLdouble a1, GLdouble a2, GLdouble a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call174(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLuint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording175(GLuint a0, GLfloat a1, GLfloat a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call175(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording176(GLuint a0, GLshort a1, GLshort a2, GLshort a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call176(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLshort, GLshort, GLshort)>(p)(static_cast<GLuint>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording177(GLuint a0, const GLbyte* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call177(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLbyte*)>(p)(static_cast<GLuint>(0), static_cast<const GLbyte*>(0)); }
template <int E>
void GLAPIENTRY Recording178(GLuint a0, const GLint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call178(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording179(GLuint a0, GLubyte a1, GLubyte a2, GLubyte a3, GLubyte a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call179(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLubyte, GLubyte, GLubyte, GLubyte)>(p)(static_cast<GLuint>(0), static_cast<GLubyte>(0), static_cast<GLubyte>(0), static_cast<GLubyte>(0), static_cast<GLubyte>(0)); }
template <int E>
void GLAPIENTRY Recording180(GLuint a0, const GLubyte* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call180(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLubyte*)>(p)(static_cast<GLuint>(0), static_cast<const GLubyte*>(0)); }
template <int E>
void GLAPIENTRY Recording181(GLuint a0, const GLuint* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call181(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording182(GLuint a0, const GLushort* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call182(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLushort*)>(p)(static_cast<GLuint>(0), static_cast<const GLushort*>(0)); }
template <int E>
void GLAPIENTRY Recording183(GLuint a0, GLdouble a1, GLdouble a2, GLdouble a3, GLdouble a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call183(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLuint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording184(GLuint a0, GLfloat a1, GLfloat a2, GLfloat a3, GLfloat a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call184(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording185(GLuint a0, GLshort a1, GLshort a2, GLshort a3, GLshort a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call185(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLshort, GLshort, GLshort, GLshort)>(p)(static_cast<GLuint>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording186(GLuint a0, GLint a1, GLenum a2, GLboolean a3, GLsizei a4, const void* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call186(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLboolean>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording187(GLuint a0, GLenum a1, GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call187(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLdouble*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording188(GLuint a0, GLenum a1, GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call188(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording189(GLuint a0, GLenum a1, GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call189(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording190(GLuint a0, GLenum a1, void** a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call190(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, void**)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<void**>(0)); }
template <int E>
void GLAPIENTRY Recording191(GLuint a0, GLint a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call191(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording192(GLuint a0, GLint a1, GLint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call192(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording193(GLuint a0, GLint a1, GLint a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call193(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording194(GLuint a0, GLint a1, GLint a2, GLint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call194(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording195(GLuint a0, GLuint a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call195(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording196(GLuint a0, GLuint a1, GLuint a2, GLuint a3, GLuint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call196(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording197(GLuint a0, GLint a1, GLenum a2, GLsizei a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call197(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording198(GLuint a0, GLenum a1, GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call198(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording199(GLint a0, GLuint a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call199(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLuint)>(p)(static_cast<GLint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording200(GLint a0, GLuint a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call200(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLuint, GLuint)>(p)(static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording201(GLint a0, GLuint a1, GLuint a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call201(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLuint, GLuint, GLuint)>(p)(static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording202(GLint a0, GLuint a1, GLuint a2, GLuint a3, GLuint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call202(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLuint, GLuint, GLuint, GLuint)>(p)(static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording203(GLint a0, GLsizei a1, const GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call203(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, const GLuint*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording204(GLuint a0, GLint a1, GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call204(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording205(GLuint a0, GLuint a1, const GLchar* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call205(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<const GLchar*>(0)); }
template <int E>
GLint GLAPIENTRY Recording206(GLuint a0, const GLchar* a1) {
  return Answer<GLint>(E, {Arg(a0), Arg(a1)});
}
void Call206(gl::TGLEntryStub p) { reinterpret_cast<GLint(GLAPIENTRY*)(GLuint, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording207(GLuint a0, GLuint a1, GLuint a2, const GLchar* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call207(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLuint, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording208(GLuint a0, GLboolean a1, GLboolean a2, GLboolean a3, GLboolean a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call208(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLboolean, GLboolean, GLboolean, GLboolean)>(p)(static_cast<GLuint>(0), static_cast<GLboolean>(0), static_cast<GLboolean>(0), static_cast<GLboolean>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording209(GLenum a0, GLuint a1, GLboolean* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call209(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLboolean*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLboolean*>(0)); }
template <int E>
void GLAPIENTRY Recording210(GLenum a0, GLuint a1, GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call210(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint*>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording211(GLenum a0, GLuint a1) {
  return Answer<GLboolean>(E, {Arg(a0), Arg(a1)});
}
void Call211(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLenum, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording212(GLenum a0, GLenum a1, const GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call212(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, const GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording213(GLenum a0, GLenum a1, GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call213(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording214(GLenum a0, GLuint a1, GLuint64EXT a2, GLsizeiptr a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call214(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint64EXT, GLsizeiptr)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint64EXT>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording215(GLint a0, GLenum a1, GLsizei a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call215(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLenum, GLsizei)>(p)(static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording216(GLenum a0, GLsizei a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call216(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording217(GLsizei a0) {
  Record(E, {Arg(a0)});
}
void Call217(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei)>(p)(static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording218(GLuint a0, GLint a1, GLenum a2, GLboolean a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call218(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLboolean, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLboolean>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording219(GLuint a0, GLint a1, GLenum a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call219(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording220(GLenum a0, GLuint a1, GLuint64EXT* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call220(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLuint64EXT*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording221(GLenum a0, GLenum a1, GLuint64EXT* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call221(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint64EXT*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording222(GLuint a0, GLenum a1, GLuint64EXT* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call222(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint64EXT*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording223(GLenum a0, GLuint64EXT* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call223(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint64EXT*)>(p)(static_cast<GLenum>(0), static_cast<GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording224(GLint a0, GLuint64EXT a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call224(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLuint64EXT)>(p)(static_cast<GLint>(0), static_cast<GLuint64EXT>(0)); }
template <int E>
void GLAPIENTRY Recording225(GLint a0, GLsizei a1, const GLuint64EXT* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call225(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, const GLuint64EXT*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording226(GLuint a0, GLint a1, GLuint64EXT* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call226(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint64EXT*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording227(GLuint a0, GLint a1, GLuint64EXT a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call227(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint64EXT)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint64EXT>(0)); }
template <int E>
void GLAPIENTRY Recording228(GLuint a0, GLint a1, GLsizei a2, const GLuint64EXT* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call228(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLsizei, const GLuint64EXT*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLuint64EXT*>(0)); }
template <int E>
void GLAPIENTRY Recording229(GLenum a0, GLenum a1, GLenum a2, GLenum a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call229(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording230(GLenum a0, GLenum a1, GLintptr a2, GLsizeiptr a3, GLenum a4, GLenum a5, const void* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call230(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLintptr, GLsizeiptr, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording231(GLuint a0, GLint a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLsizei a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call231(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording232(GLuint a0, GLintptr a1, GLsizeiptr a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call232(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLintptr, GLsizeiptr)>(p)(static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording233(GLenum a0, GLsizei a1, const GLenum* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call233(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, const GLenum*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLenum*>(0)); }
template <int E>
void GLAPIENTRY Recording234(GLenum a0, GLsizei a1, const GLenum* a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call234(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, const GLenum*, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLenum*>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording235(GLenum a0, const void* a1, GLsizei a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call235(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const void*, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording236(GLenum a0, GLenum a1, const void* a2, GLsizei a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call236(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, const void*, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording237(GLenum a0, const void* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call237(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording238(GLenum a0, GLenum a1, const void* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call238(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording239(GLuint a0, GLuint a1, GLintptr a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call239(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLintptr, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording240(GLuint a0, GLint a1, GLenum a2, GLboolean a3, GLuint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call240(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLboolean, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLboolean>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording241(GLuint a0, GLint a1, GLenum a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call241(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording242(GLuint a0, GLuint a1, GLuint a2, GLintptr a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call242(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLuint, GLintptr, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording243(GLuint a0, GLuint a1, GLint a2, GLenum a3, GLboolean a4, GLuint a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call243(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLint, GLenum, GLboolean, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLboolean>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording244(GLuint a0, GLuint a1, GLint a2, GLenum a3, GLuint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call244(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLint, GLenum, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording245(GLhandleARB a0) {
  Record(E, {Arg(a0)});
}
void Call245(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLhandleARB)>(p)(static_cast<GLhandleARB>(0)); }
template <int E>
GLhandleARB GLAPIENTRY Recording246(GLenum a0) {
  return Answer<GLhandleARB>(E, {Arg(a0)});
}
void Call246(gl::TGLEntryStub p) { reinterpret_cast<GLhandleARB(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
GLuint GLAPIENTRY Recording247(GLenum a0) {
  return Answer<GLuint>(E, {Arg(a0)});
}
void Call247(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording248(GLuint a0, GLsizei a1, const GLchar*const* a2, const GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call248(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLchar*const*, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLchar*const*>(0), static_cast<const GLint*>(0)); }
template <int E>
GLuint GLAPIENTRY Recording249() {
  return Answer<GLuint>(E, {});
}
void Call249(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)()>(p)(); }
template <int E>
void GLAPIENTRY Recording250(GLint a0, GLfloat a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call250(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLfloat)>(p)(static_cast<GLint>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording251(GLint a0, GLfloat a1, GLfloat a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call251(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording252(GLint a0, GLfloat a1, GLfloat a2, GLfloat a3, GLfloat a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call252(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording253(GLint a0, GLint a1, GLint a2, GLint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call253(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLint, GLint, GLint)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording254(GLint a0, GLsizei a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call254(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, const GLfloat*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording255(GLint a0, GLsizei a1, const GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call255(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, const GLint*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording256(GLint a0, GLsizei a1, GLboolean a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call256(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, GLboolean, const GLfloat*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording257(GLhandleARB a0, GLenum a1, GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call257(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLhandleARB, GLenum, GLfloat*)>(p)(static_cast<GLhandleARB>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording258(GLhandleARB a0, GLenum a1, GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call258(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLhandleARB, GLenum, GLint*)>(p)(static_cast<GLhandleARB>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording259(GLhandleARB a0, GLsizei a1, GLsizei* a2, GLcharARB* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call259(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLhandleARB, GLsizei, GLsizei*, GLcharARB*)>(p)(static_cast<GLhandleARB>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLcharARB*>(0)); }
template <int E>
void GLAPIENTRY Recording260(GLhandleARB a0, GLsizei a1, GLsizei* a2, GLhandleARB* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call260(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLhandleARB, GLsizei, GLsizei*, GLhandleARB*)>(p)(static_cast<GLhandleARB>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLhandleARB*>(0)); }
template <int E>
void GLAPIENTRY Recording261(GLuint a0, GLuint a1, GLsizei a2, GLsizei* a3, GLint* a4, GLenum* a5, GLchar* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call261(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLint*>(0), static_cast<GLenum*>(0), static_cast<GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording262(GLuint a0, GLint a1, GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call262(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording263(GLuint a0, GLint a1, GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call263(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording264(GLuint a0, GLsizei a1, GLsizei* a2, GLchar* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call264(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording265(GLuint a0, GLsizei a1, GLsizei* a2, GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call265(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording266(GLint a0, GLdouble a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call266(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLdouble)>(p)(static_cast<GLint>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording267(GLint a0, GLdouble a1, GLdouble a2, GLdouble a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call267(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording268(GLint a0, GLdouble a1, GLdouble a2, GLdouble a3, GLdouble a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call268(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording269(GLint a0, GLsizei a1, const GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call269(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, const GLdouble*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording270(GLint a0, GLsizei a1, GLboolean a2, const GLdouble* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call270(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLsizei, GLboolean, const GLdouble*)>(p)(static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording271(GLuint a0, GLint a1, GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call271(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLdouble*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLdouble*>(0)); }
template <int E>
GLint GLAPIENTRY Recording272(GLuint a0, GLenum a1, const GLchar* a2) {
  return Answer<GLint>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call272(gl::TGLEntryStub p) { reinterpret_cast<GLint(GLAPIENTRY*)(GLuint, GLenum, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLchar*>(0)); }
template <int E>
GLuint GLAPIENTRY Recording273(GLuint a0, GLenum a1, const GLchar* a2) {
  return Answer<GLuint>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call273(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)(GLuint, GLenum, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording274(GLenum a0, GLint a1, GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call274(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording275(GLuint a0, GLenum a1, GLenum a2, GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call275(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording276(GLuint a0, const GLchar* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call276(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, const GLchar*)>(p)(static_cast<GLuint>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording277(GLuint a0, GLenum a1, const void* a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call277(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, const void*, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording278(GLuint a0, GLsizei a1, GLsizei* a2, GLenum* a3, void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call278(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei*, GLenum*, void*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLenum*>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording279(GLuint a0, GLbitfield a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call279(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLbitfield, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLbitfield>(0), static_cast<GLuint>(0)); }
template <int E>
GLuint GLAPIENTRY Recording280(GLenum a0, GLsizei a1, const GLchar*const* a2) {
  return Answer<GLuint>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call280(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)(GLenum, GLsizei, const GLchar*const*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLchar*const*>(0)); }
template <int E>
void GLAPIENTRY Recording281(GLuint a0, GLint a1, GLint a2, GLint a3, GLint a4, GLint a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call281(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint, GLint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording282(GLuint a0, GLint a1, GLsizei a2, const GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call282(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLsizei, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording283(GLuint a0, GLint a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call283(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording284(GLuint a0, GLint a1, GLfloat a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call284(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording285(GLuint a0, GLint a1, GLfloat a2, GLfloat a3, GLfloat a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call285(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording286(GLuint a0, GLint a1, GLfloat a2, GLfloat a3, GLfloat a4, GLfloat a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call286(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording287(GLuint a0, GLint a1, GLsizei a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call287(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLsizei, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording288(GLuint a0, GLint a1, GLsizei a2, GLboolean a3, const GLfloat* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call288(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLsizei, GLboolean, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording289(GLintptr a0) {
  Record(E, {Arg(a0)});
}
void Call289(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLintptr)>(p)(static_cast<GLintptr>(0)); }
template <int E>
void GLAPIENTRY Recording290(GLenum a0, GLenum a1, GLsizei a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call290(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording291(GLenum a0, GLsizei a1, GLenum a2, GLsizei a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call291(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
GLenum GLAPIENTRY Recording292(GLenum a0) {
  return Answer<GLenum>(E, {Arg(a0)});
}
void Call292(gl::TGLEntryStub p) { reinterpret_cast<GLenum(GLAPIENTRY*)(GLenum)>(p)(static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording293(GLenum a0, GLenum a1, GLuint a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call293(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording294(GLenum a0, GLenum a1, GLenum a2, GLuint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call294(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording295(GLenum a0, GLenum a1, GLenum a2, GLuint a3, GLint a4, GLint a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call295(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording296(GLenum a0, GLenum a1, GLuint a2, GLint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call296(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint, GLint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording297(GLenum a0, GLenum a1, GLuint a2, GLint a3, GLenum a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call297(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint, GLint, GLenum)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording298(GLenum a0, GLenum a1, GLenum a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call298(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLuint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording299(GLenum a0, GLenum a1, GLenum a2, GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call299(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording300(GLint a0, GLint a1, GLint a2, GLint a3, GLint a4, GLint a5, GLint a6, GLint a7, GLbitfield a8, GLenum a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call300(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum)>(p)(static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLbitfield>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording301(GLuint a0, GLenum a1, GLint64* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call301(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint64*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint64*>(0)); }
template <int E>
void GLAPIENTRY Recording302(GLuint a0, GLenum a1, GLuint64* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call302(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint64*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint64*>(0)); }
template <int E>
void GLAPIENTRY Recording303(GLenum a0, GLenum a1, GLenum a2, GLsizei a3, GLint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call303(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLsizei, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording304(GLuint a0, GLenum a1, GLuint a2, GLsizei a3, GLsizei* a4, GLchar* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call304(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLsizei, GLsizei*, GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording305(GLuint a0, GLenum a1, GLuint a2, GLsizei a3, const GLenum* a4, GLsizei a5, GLsizei* a6, GLint* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call305(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLsizei, const GLenum*, GLsizei, GLsizei*, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLenum*>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording306(GLfloat a0, GLboolean a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call306(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLfloat, GLboolean)>(p)(static_cast<GLfloat>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording307(GLenum a0, GLint a1, GLenum a2, GLsizei a3, GLint a4, GLsizei a5, const void* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call307(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording308(GLenum a0, GLint a1, GLenum a2, GLsizei a3, GLsizei a4, GLint a5, GLsizei a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call308(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording309(GLenum a0, GLint a1, GLenum a2, GLsizei a3, GLsizei a4, GLsizei a5, GLint a6, GLsizei a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call309(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording310(GLenum a0, GLint a1, GLint a2, GLsizei a3, GLenum a4, GLsizei a5, const void* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call310(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording311(GLenum a0, GLint a1, GLint a2, GLint a3, GLsizei a4, GLsizei a5, GLenum a6, GLsizei a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call311(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording312(GLenum a0, GLint a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLsizei a7, GLenum a8, GLsizei a9, const void* a10) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10)});
}
void Call312(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording313(GLenum a0, GLint a1, void* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call313(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording314(GLenum a0, GLdouble a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call314(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording315(GLenum a0, GLshort a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call315(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLshort)>(p)(static_cast<GLenum>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording316(GLenum a0, const GLshort* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call316(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, const GLshort*)>(p)(static_cast<GLenum>(0), static_cast<const GLshort*>(0)); }
template <int E>
void GLAPIENTRY Recording317(GLenum a0, GLdouble a1, GLdouble a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call317(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording318(GLenum a0, GLfloat a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call318(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording319(GLenum a0, GLshort a1, GLshort a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call319(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLshort, GLshort)>(p)(static_cast<GLenum>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording320(GLenum a0, GLdouble a1, GLdouble a2, GLdouble a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call320(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording321(GLenum a0, GLfloat a1, GLfloat a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call321(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording322(GLenum a0, GLint a1, GLint a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call322(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLint, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording323(GLenum a0, GLshort a1, GLshort a2, GLshort a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call323(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLshort, GLshort, GLshort)>(p)(static_cast<GLenum>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording324(GLenum a0, GLdouble a1, GLdouble a2, GLdouble a3, GLdouble a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call324(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording325(GLenum a0, GLfloat a1, GLfloat a2, GLfloat a3, GLfloat a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call325(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording326(GLenum a0, GLshort a1, GLshort a2, GLshort a3, GLshort a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call326(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLshort, GLshort, GLshort, GLshort)>(p)(static_cast<GLenum>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0), static_cast<GLshort>(0)); }
template <int E>
void GLAPIENTRY Recording327(GLenum a0, GLuint a1, GLint64* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call327(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLint64*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint64*>(0)); }
template <int E>
void GLAPIENTRY Recording328(GLenum a0, GLenum a1, GLint64* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call328(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint64*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint64*>(0)); }
template <int E>
void GLAPIENTRY Recording329(GLuint a0, GLenum a1, GLint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call329(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording330(GLenum a0, GLenum a1, GLsizei a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call330(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording331(GLenum a0, GLuint a1, GLdouble a2, GLdouble a3, GLdouble a4, GLdouble a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call331(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording332(GLenum a0, GLuint a1, const GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call332(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, const GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording333(GLenum a0, GLuint a1, GLfloat a2, GLfloat a3, GLfloat a4, GLfloat a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call333(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording334(GLenum a0, GLuint a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call334(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording335(GLenum a0, GLuint a1, GLdouble* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call335(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording336(GLenum a0, GLuint a1, GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call336(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording337(GLenum a0, GLsizei a1, GLenum a2, GLsizei a3, GLsizei a4, GLboolean a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call337(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording338(GLenum a0, GLsizei a1, GLenum a2, GLsizei a3, GLsizei a4, GLsizei a5, GLboolean a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call338(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLsizei, GLboolean)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording339(GLuint a0, GLbitfield a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call339(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLbitfield)>(p)(static_cast<GLuint>(0), static_cast<GLbitfield>(0)); }
template <int E>
GLsync GLAPIENTRY Recording340(GLenum a0, GLbitfield a1) {
  return Answer<GLsync>(E, {Arg(a0), Arg(a1)});
}
void Call340(gl::TGLEntryStub p) { reinterpret_cast<GLsync(GLAPIENTRY*)(GLenum, GLbitfield)>(p)(static_cast<GLenum>(0), static_cast<GLbitfield>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording341(GLsync a0) {
  return Answer<GLboolean>(E, {Arg(a0)});
}
void Call341(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLsync)>(p)(static_cast<GLsync>(0)); }
template <int E>
void GLAPIENTRY Recording342(GLsync a0) {
  Record(E, {Arg(a0)});
}
void Call342(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsync)>(p)(static_cast<GLsync>(0)); }
template <int E>
GLenum GLAPIENTRY Recording343(GLsync a0, GLbitfield a1, GLuint64 a2) {
  return Answer<GLenum>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call343(gl::TGLEntryStub p) { reinterpret_cast<GLenum(GLAPIENTRY*)(GLsync, GLbitfield, GLuint64)>(p)(static_cast<GLsync>(0), static_cast<GLbitfield>(0), static_cast<GLuint64>(0)); }
template <int E>
void GLAPIENTRY Recording344(GLsync a0, GLbitfield a1, GLuint64 a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call344(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsync, GLbitfield, GLuint64)>(p)(static_cast<GLsync>(0), static_cast<GLbitfield>(0), static_cast<GLuint64>(0)); }
template <int E>
void GLAPIENTRY Recording345(GLenum a0, GLint64* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call345(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint64*)>(p)(static_cast<GLenum>(0), static_cast<GLint64*>(0)); }
template <int E>
void GLAPIENTRY Recording346(GLsync a0, GLenum a1, GLsizei a2, GLsizei* a3, GLint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call346(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsync, GLenum, GLsizei, GLsizei*, GLint*)>(p)(static_cast<GLsync>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording347(GLuint a0, GLenum a1, GLenum a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call347(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording348(GLuint a0, GLenum a1, GLenum a2, GLenum a3, GLenum a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call348(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLenum, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording349(GLuint a0, GLenum a1, const GLint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call349(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording350(GLuint a0, GLenum a1, GLfloat a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call350(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording351(GLuint a0, GLenum a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call351(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording352(GLuint a0, GLenum a1, const GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call352(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording353(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLuint a6, GLenum a7, GLint a8, GLint a9, GLint a10, GLint a11, GLsizei a12, GLsizei a13, GLsizei a14) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10), Arg(a11), Arg(a12), Arg(a13), Arg(a14)});
}
void Call353(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording354(GLenum a0, GLenum a1, GLuint a2, GLintptr a3, GLsizeiptr a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call354(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint, GLintptr, GLsizeiptr)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording355(GLuint a0, GLenum a1, GLenum a2, GLuint a3, GLintptr a4, GLsizeiptr a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call355(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLuint, GLintptr, GLsizeiptr)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording356(GLuint a0, GLenum a1, GLsizei a2, GLenum a3, GLsizei a4, GLsizei a5, GLboolean a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call356(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording357(GLuint a0, GLenum a1, GLsizei a2, GLenum a3, GLsizei a4, GLsizei a5, GLsizei a6, GLboolean a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call357(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLsizei, GLboolean)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording358(GLenum a0, GLsizeiptr a1, const void* a2, GLbitfield a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call358(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizeiptr, const void*, GLbitfield)>(p)(static_cast<GLenum>(0), static_cast<GLsizeiptr>(0), static_cast<const void*>(0), static_cast<GLbitfield>(0)); }
template <int E>
void GLAPIENTRY Recording359(GLuint a0, GLint a1, GLenum a2, GLenum a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call359(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording360(GLuint a0, GLint a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLsizei a7, GLenum a8, GLenum a9, const void* a10) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10)});
}
void Call360(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording361(GLenum a0, GLuint a1, GLsizei a2, const GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call361(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLsizei, const GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording362(GLenum a0, GLuint a1, GLsizei a2, const GLuint* a3, const GLintptr* a4, const GLsizeiptr* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call362(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLsizei, const GLuint*, const GLintptr*, const GLsizeiptr*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<const GLintptr*>(0), static_cast<const GLsizeiptr*>(0)); }
template <int E>
void GLAPIENTRY Recording363(GLuint a0, GLsizei a1, const GLuint* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call363(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording364(GLuint a0, GLsizei a1, const GLuint* a2, const GLintptr* a3, const GLsizei* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call364(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLuint*, const GLintptr*, const GLsizei*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<const GLintptr*>(0), static_cast<const GLsizei*>(0)); }
template <int E>
void GLAPIENTRY Recording365(GLuint a0, GLenum a1, GLuint a2, GLenum a3, GLuint a4, GLuint a5, GLuint a6, GLuint a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call365(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLenum, GLuint, GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording366(GLuint a0, GLenum a1, GLenum a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call366(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording367(GLuint a0, GLenum a1, GLenum a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call367(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording368(GLuint a0, GLenum a1, GLenum a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call368(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording369(GLuint a0, GLenum a1, GLenum a2, const GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call369(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording370(GLuint a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLint a5, GLenum a6, GLenum a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call370(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording371(GLuint a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLsizei a5, GLint a6, GLenum a7, GLenum a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call371(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording372(GLuint a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLenum a5, GLenum a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call372(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording373(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLenum a7, GLenum a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call373(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording374(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLint a4, GLint a5, GLsizei a6, GLint a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call374(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording375(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7, GLint a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call375(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording376(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call376(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording377(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLint a6, GLsizei a7, GLsizei a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call377(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording378(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLenum a4, void* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call378(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLenum, void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording379(GLuint a0, GLenum a1, GLenum a2, GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call379(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording380(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLfloat* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call380(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording381(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call381(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording382(GLuint a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLsizei a5, GLsizei a6, GLint a7, GLenum a8, GLenum a9, const void* a10) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10)});
}
void Call382(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording383(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7, GLsizei a8, GLenum a9, GLenum a10, const void* a11) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10), Arg(a11)});
}
void Call383(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording384(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLint a6, GLint a7, GLsizei a8, GLsizei a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call384(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording385(GLenum a0, GLint a1, GLenum a2, GLsizei a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call385(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLint, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording386(GLenum a0, GLenum a1, GLenum a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call386(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLfloat)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording387(GLenum a0, GLenum a1, GLenum a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call387(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording388(GLenum a0, GLenum a1, GLenum a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call388(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording389(GLenum a0, GLenum a1, GLenum a2, const GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call389(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, const GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording390(GLenum a0, GLenum a1, GLenum a2, GLdouble a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call390(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLdouble)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording391(GLenum a0, GLenum a1, GLenum a2, const GLdouble* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call391(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, const GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording392(GLenum a0, GLenum a1, GLenum a2, GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call392(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording393(GLenum a0, GLenum a1, GLenum a2, GLdouble* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call393(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLdouble*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording394(GLenum a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLint a5, GLenum a6, GLenum a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call394(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording395(GLenum a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLsizei a5, GLint a6, GLenum a7, GLenum a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call395(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording396(GLenum a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLenum a5, GLenum a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call396(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording397(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLenum a7, GLenum a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call397(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording398(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLint a4, GLint a5, GLsizei a6, GLint a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call398(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording399(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7, GLint a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call399(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLint, GLint, GLsizei, GLsizei, GLint)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording400(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call400(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLint, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording401(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLint a6, GLsizei a7, GLsizei a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call401(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording402(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLenum a4, void* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call402(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLenum, void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording403(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLfloat* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call403(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording404(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call404(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording405(GLenum a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLsizei a5, GLsizei a6, GLint a7, GLenum a8, GLenum a9, const void* a10) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10)});
}
void Call405(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording406(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7, GLsizei a8, GLenum a9, GLenum a10, const void* a11) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10), Arg(a11)});
}
void Call406(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording407(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLint a6, GLint a7, GLsizei a8, GLsizei a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call407(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording408(GLenum a0, GLuint a1, void** a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call408(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, void**)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<void**>(0)); }
template <int E>
void GLAPIENTRY Recording409(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLsizei a4, GLsizei a5, GLsizei a6, GLint a7, GLsizei a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call409(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording410(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLsizei a4, GLsizei a5, GLint a6, GLsizei a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call410(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording411(GLuint a0, GLenum a1, GLint a2, GLenum a3, GLsizei a4, GLint a5, GLsizei a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call411(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording412(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7, GLsizei a8, GLenum a9, GLsizei a10, const void* a11) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10), Arg(a11)});
}
void Call412(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording413(GLuint a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLenum a7, GLsizei a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call413(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording414(GLuint a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLenum a5, GLsizei a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call414(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, GLint, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording415(GLuint a0, GLenum a1, GLint a2, void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call415(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLint, void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording416(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLsizei a4, GLsizei a5, GLsizei a6, GLint a7, GLsizei a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call416(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLsizei, GLsizei, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording417(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLsizei a4, GLsizei a5, GLint a6, GLsizei a7, const void* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call417(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording418(GLenum a0, GLenum a1, GLint a2, GLenum a3, GLsizei a4, GLint a5, GLsizei a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call418(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLenum, GLsizei, GLint, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording419(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLint a5, GLsizei a6, GLsizei a7, GLsizei a8, GLenum a9, GLsizei a10, const void* a11) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9), Arg(a10), Arg(a11)});
}
void Call419(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording420(GLenum a0, GLenum a1, GLint a2, GLint a3, GLint a4, GLsizei a5, GLsizei a6, GLenum a7, GLsizei a8, const void* a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call420(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording421(GLenum a0, GLenum a1, GLint a2, GLint a3, GLsizei a4, GLenum a5, GLsizei a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call421(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, GLint, GLsizei, GLenum, GLsizei, const void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording422(GLenum a0, GLenum a1, GLint a2, void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call422(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, void*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording423(GLuint a0, GLsizeiptr a1, const void* a2, GLenum a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call423(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizeiptr, const void*, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLsizeiptr>(0), static_cast<const void*>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording424(GLuint a0, GLintptr a1, GLsizeiptr a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call424(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLintptr, GLsizeiptr, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0), static_cast<const void*>(0)); }
template <int E>
void* GLAPIENTRY Recording425(GLuint a0, GLenum a1) {
  return Answer<void*>(E, {Arg(a0), Arg(a1)});
}
void Call425(gl::TGLEntryStub p) { reinterpret_cast<void*(GLAPIENTRY*)(GLuint, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording426(GLuint a0, GLintptr a1, GLsizeiptr a2, void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call426(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLintptr, GLsizeiptr, void*)>(p)(static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording427(GLuint a0, GLenum a1, GLenum a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call427(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording428(GLuint a0, GLenum a1, GLenum a2, const GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call428(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording429(GLuint a0, GLenum a1, GLenum a2, GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call429(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording430(GLenum a0, GLenum a1, GLenum a2, const GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call430(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, const GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording431(GLenum a0, GLenum a1, GLenum a2, GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call431(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLuint*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording432(GLuint a0, GLint a1, GLuint a2, GLuint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call432(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording433(GLuint a0, GLint a1, GLuint a2, GLuint a3, GLuint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call433(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording434(GLuint a0, GLint a1, GLuint a2, GLuint a3, GLuint a4, GLuint a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call434(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLuint, GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording435(GLuint a0, GLint a1, GLsizei a2, const GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call435(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLint, GLsizei, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording436(GLuint a0, GLenum a1, GLuint a2, GLsizei a3, const GLfloat* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call436(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLsizei, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording437(GLuint a0, GLenum a1, GLuint a2, GLint a3, GLint a4, GLint a5, GLint a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call437(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLint, GLint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording438(GLuint a0, GLenum a1, GLuint a2, const GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call438(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording439(GLuint a0, GLenum a1, GLuint a2, GLsizei a3, const GLint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call439(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLsizei, const GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording440(GLuint a0, GLenum a1, GLuint a2, GLuint a3, GLuint a4, GLuint a5, GLuint a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call440(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLuint, GLuint, GLuint, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording441(GLuint a0, GLenum a1, GLuint a2, const GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call441(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording442(GLuint a0, GLenum a1, GLuint a2, GLsizei a3, const GLuint* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call442(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLsizei, const GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording443(GLuint a0, GLenum a1, GLuint a2, GLint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call443(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint*>(0)); }
template <int E>
void GLAPIENTRY Recording444(GLuint a0, GLenum a1, GLuint a2, GLuint* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call444(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLuint*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLuint*>(0)); }
template <int E>
void GLAPIENTRY Recording445(GLuint a0, GLenum a1, GLenum a2, GLsizei a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call445(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording446(GLuint a0, GLenum a1, GLuint a2, GLdouble a3, GLdouble a4, GLdouble a5, GLdouble a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call446(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLdouble, GLdouble, GLdouble, GLdouble)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0), static_cast<GLdouble>(0)); }
template <int E>
void GLAPIENTRY Recording447(GLuint a0, GLenum a1, GLuint a2, const GLdouble* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call447(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, const GLdouble*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<const GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording448(GLuint a0, GLenum a1, GLuint a2, GLfloat a3, GLfloat a4, GLfloat a5, GLfloat a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call448(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLfloat, GLfloat, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording449(GLuint a0, GLenum a1, GLuint a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call449(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording450(GLuint a0, GLenum a1, GLuint a2, GLdouble* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call450(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLdouble*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLdouble*>(0)); }
template <int E>
void GLAPIENTRY Recording451(GLuint a0, GLenum a1, GLuint a2, GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call451(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording452(GLuint a0, GLenum a1, GLenum a2, void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call452(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording453(GLuint a0, GLenum a1, GLsizei a2, GLsizei a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call453(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
void GLAPIENTRY Recording454(GLuint a0, GLsizei a1, GLenum a2, GLsizei a3, GLsizei a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call454(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLenum, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
GLenum GLAPIENTRY Recording455(GLuint a0, GLenum a1) {
  return Answer<GLenum>(E, {Arg(a0), Arg(a1)});
}
void Call455(gl::TGLEntryStub p) { reinterpret_cast<GLenum(GLAPIENTRY*)(GLuint, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording456(GLuint a0, GLenum a1, GLenum a2, GLuint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call456(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLuint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording457(GLuint a0, GLenum a1, GLenum a2, GLuint a3, GLint a4, GLint a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call457(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLenum, GLuint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording458(GLuint a0, GLsizei a1, const GLenum* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call458(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLenum*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLenum*>(0)); }
template <int E>
void GLAPIENTRY Recording459(GLuint a0, GLuint a1, GLintptr a2, GLintptr a3, GLsizeiptr a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call459(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLintptr, GLintptr, GLsizeiptr)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLintptr>(0), static_cast<GLintptr>(0), static_cast<GLsizeiptr>(0)); }
template <int E>
void GLAPIENTRY Recording460(GLuint a0, GLenum a1, GLuint a2, GLint a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call460(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording461(GLuint a0, GLenum a1, GLuint a2, GLint a3, GLint a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call461(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLint, GLint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLint>(0)); }
template <int E>
void GLAPIENTRY Recording462(GLuint a0, GLenum a1, GLuint a2, GLint a3, GLenum a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call462(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint, GLint, GLenum)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLenum>(0)); }
template <int E>
void GLAPIENTRY Recording463(GLuint a0, GLenum a1, GLuint a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call463(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLuint)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0)); }
template <int E>
void GLAPIENTRY Recording464(GLenum a0, GLenum a1, GLsizei a2, const GLuint* a3, GLboolean a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call464(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLsizei, const GLuint*, GLboolean)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording465(GLDEBUGPROCAMD a0, void* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call465(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLDEBUGPROCAMD, void*)>(p)(static_cast<GLDEBUGPROCAMD>(0), static_cast<void*>(0)); }
template <int E>
void GLAPIENTRY Recording466(GLenum a0, GLenum a1, GLenum a2, GLsizei a3, const GLuint* a4, GLboolean a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call466(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLsizei, const GLuint*, GLboolean)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<GLboolean>(0)); }
template <int E>
void GLAPIENTRY Recording467(GLenum a0, GLenum a1, GLuint a2, GLenum a3, GLsizei a4, const GLchar* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call467(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording468(GLDEBUGPROC a0, const void* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call468(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLDEBUGPROC, const void*)>(p)(static_cast<GLDEBUGPROC>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording469(GLenum a0, GLuint a1, GLsizei a2, const GLchar* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call469(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLsizei, const GLchar*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording470(GLenum a0, GLuint a1, GLsizei a2, GLsizei* a3, GLchar* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call470(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLuint, GLsizei, GLsizei*, GLchar*)>(p)(static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording471(const void* a0, GLsizei a1, const GLchar* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call471(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const void*, GLsizei, const GLchar*)>(p)(static_cast<const void*>(0), static_cast<GLsizei>(0), static_cast<const GLchar*>(0)); }
template <int E>
void GLAPIENTRY Recording472(const void* a0, GLsizei a1, GLsizei* a2, GLchar* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call472(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(const void*, GLsizei, GLsizei*, GLchar*)>(p)(static_cast<const void*>(0), static_cast<GLsizei>(0), static_cast<GLsizei*>(0), static_cast<GLchar*>(0)); }
template <int E>
GLuint GLAPIENTRY Recording473(GLuint a0, GLsizei a1, GLenum* a2, GLenum* a3, GLuint* a4, GLenum* a5, GLsizei* a6, GLchar* a7) {
  return Answer<GLuint>(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call473(gl::TGLEntryStub p) { reinterpret_cast<GLuint(GLAPIENTRY*)(GLuint, GLsizei, GLenum*, GLenum*, GLuint*, GLenum*, GLsizei*, GLchar*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLenum*>(0), static_cast<GLenum*>(0), static_cast<GLuint*>(0), static_cast<GLenum*>(0), static_cast<GLsizei*>(0), static_cast<GLchar*>(0)); }
template <int E>
GLsync GLAPIENTRY Recording474(struct _cl_context* a0, struct _cl_event* a1, GLbitfield a2) {
  return Answer<GLsync>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call474(gl::TGLEntryStub p) { reinterpret_cast<GLsync(GLAPIENTRY*)(struct _cl_context*, struct _cl_event*, GLbitfield)>(p)(static_cast<struct _cl_context*>(0), static_cast<struct _cl_event*>(0), static_cast<GLbitfield>(0)); }
template <int E>
void GLAPIENTRY Recording475(GLuint a0, GLsizei a1, const GLubyte* a2, GLsizei a3, GLenum a4, const void* a5) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5)});
}
void Call475(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLubyte*, GLsizei, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLubyte*>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording476(GLuint a0, GLsizei a1, GLenum a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call476(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording477(GLuint a0, GLsizei a1, GLsizei a2, GLsizei a3, const GLubyte* a4, GLsizei a5, GLenum a6, const void* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call477(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei, GLsizei, const GLubyte*, GLsizei, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<const GLubyte*>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording478(GLuint a0, GLsizei a1, GLsizei a2, GLenum a3, const void* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call478(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, GLsizei, GLenum, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording479(GLuint a0, GLenum a1, GLsizei a2, const void* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call479(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, GLsizei, const void*)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<const void*>(0)); }
template <int E>
void GLAPIENTRY Recording480(GLuint a0, GLenum a1, const void* a2, GLbitfield a3, GLsizei a4, GLenum a5, const void* a6, GLenum a7, GLuint a8, GLfloat a9) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8), Arg(a9)});
}
void Call480(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, const void*, GLbitfield, GLsizei, GLenum, const void*, GLenum, GLuint, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLbitfield>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording481(GLuint a0, GLenum a1, const void* a2, GLbitfield a3, GLuint a4, GLsizei a5, GLenum a6, GLuint a7, GLfloat a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call481(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLenum, const void*, GLbitfield, GLuint, GLsizei, GLenum, GLuint, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLbitfield>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording482(GLuint a0, GLsizei a1, const GLuint* a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call482(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLuint*, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLuint*>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording483(GLuint a0, GLuint a1, GLuint a2, GLfloat a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call483(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLuint, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0)); }
template <int E>
void GLAPIENTRY Recording484(GLuint a0, GLuint a1, GLenum a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call484(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLuint, GLenum, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording485(GLuint a0, GLsizei a1, const GLfloat* a2) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call485(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLsizei, const GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording486(GLsizei a0, GLenum a1, const void* a2, GLuint a3, GLenum a4, GLuint a5, GLenum a6, const GLfloat* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call486(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLenum, const void*, GLuint, GLenum, GLuint, GLenum, const GLfloat*)>(p)(static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording487(GLsizei a0, GLenum a1, const void* a2, GLuint a3, GLint a4, GLuint a5, GLenum a6, const GLfloat* a7) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call487(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLenum, const void*, GLuint, GLint, GLuint, GLenum, const GLfloat*)>(p)(static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLuint>(0), static_cast<GLint>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording488(GLsizei a0, GLenum a1, const void* a2, GLuint a3, GLenum a4, GLenum a5, const GLfloat* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call488(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLsizei, GLenum, const void*, GLuint, GLenum, GLenum, const GLfloat*)>(p)(static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLuint>(0), static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<const GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording489(GLuint a0, GLubyte* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call489(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLubyte*)>(p)(static_cast<GLuint>(0), static_cast<GLubyte*>(0)); }
template <int E>
void GLAPIENTRY Recording490(GLuint a0, GLfloat* a1) {
  Record(E, {Arg(a0), Arg(a1)});
}
void Call490(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLuint, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording491(GLbitfield a0, GLsizei a1, GLenum a2, const void* a3, GLuint a4, GLsizei a5, GLfloat* a6) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6)});
}
void Call491(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLbitfield, GLsizei, GLenum, const void*, GLuint, GLsizei, GLfloat*)>(p)(static_cast<GLbitfield>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording492(GLbitfield a0, GLuint a1, GLsizei a2, GLsizei a3, GLfloat* a4) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4)});
}
void Call492(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLbitfield, GLuint, GLsizei, GLsizei, GLfloat*)>(p)(static_cast<GLbitfield>(0), static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording493(GLenum a0, GLsizei a1, GLenum a2, const void* a3, GLuint a4, GLfloat a5, GLfloat a6, GLenum a7, GLfloat* a8) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7), Arg(a8)});
}
void Call493(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLsizei, GLenum, const void*, GLuint, GLfloat, GLfloat, GLenum, GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLsizei>(0), static_cast<GLenum>(0), static_cast<const void*>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0), static_cast<GLenum>(0), static_cast<GLfloat*>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording494(GLuint a0, GLuint a1, GLfloat a2, GLfloat a3) {
  return Answer<GLboolean>(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call494(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLuint, GLuint, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording495(GLuint a0, GLfloat a1, GLfloat a2) {
  return Answer<GLboolean>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call495(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLuint, GLfloat, GLfloat)>(p)(static_cast<GLuint>(0), static_cast<GLfloat>(0), static_cast<GLfloat>(0)); }
template <int E>
GLfloat GLAPIENTRY Recording496(GLuint a0, GLsizei a1, GLsizei a2) {
  return Answer<GLfloat>(E, {Arg(a0), Arg(a1), Arg(a2)});
}
void Call496(gl::TGLEntryStub p) { reinterpret_cast<GLfloat(GLAPIENTRY*)(GLuint, GLsizei, GLsizei)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0)); }
template <int E>
GLboolean GLAPIENTRY Recording497(GLuint a0, GLsizei a1, GLsizei a2, GLfloat a3, GLfloat* a4, GLfloat* a5, GLfloat* a6, GLfloat* a7) {
  return Answer<GLboolean>(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3), Arg(a4), Arg(a5), Arg(a6), Arg(a7)});
}
void Call497(gl::TGLEntryStub p) { reinterpret_cast<GLboolean(GLAPIENTRY*)(GLuint, GLsizei, GLsizei, GLfloat, GLfloat*, GLfloat*, GLfloat*, GLfloat*)>(p)(static_cast<GLuint>(0), static_cast<GLsizei>(0), static_cast<GLsizei>(0), static_cast<GLfloat>(0), static_cast<GLfloat*>(0), static_cast<GLfloat*>(0), static_cast<GLfloat*>(0), static_cast<GLfloat*>(0)); }
template <int E>
void GLAPIENTRY Recording498(GLenum a0, GLenum a1, GLint a2, const GLfloat* a3) {
  Record(E, {Arg(a0), Arg(a1), Arg(a2), Arg(a3)});
}
void Call498(gl::TGLEntryStub p) { reinterpret_cast<void(GLAPIENTRY*)(GLenum, GLenum, GLint, const GLfloat*)>(p)(static_cast<GLenum>(0), static_cast<GLenum>(0), static_cast<GLint>(0), static_cast<const GLfloat*>(0)); }

}  // namespace

const gl::TGLEntryStub RecordingEntries[gl::GLEntryPointCount] = {
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<0>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<1>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<2>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<3>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<4>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<5>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<6>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording4<7>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording5<8>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording6<9>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording7<10>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording8<11>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording9<12>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording10<13>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<14>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording11<15>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<16>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording13<17>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording14<18>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<19>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording16<20>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording17<21>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<22>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<23>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<24>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<25>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<26>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<27>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording19<28>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording20<29>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<30>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<31>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<32>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<33>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording23<34>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording24<35>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording25<36>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording26<37>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording27<38>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording28<39>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording29<40>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording30<41>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<42>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<43>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording33<44>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording34<45>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording35<46>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording36<47>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording4<48>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<49>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<50>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<51>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording38<52>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording39<53>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording40<54>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<55>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<56>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording41<57>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording42<58>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording43<59>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<60>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<61>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<62>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<63>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording48<64>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<65>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording50<66>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<67>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording52<68>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording53<69>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<70>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording55<71>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording56<72>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording57<73>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording58<74>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording43<75>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording59<76>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<77>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<78>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<79>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<80>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<81>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording61<82>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<83>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording62<84>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording53<85>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording63<86>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording55<87>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording64<88>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording57<89>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording17<90>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording65<91>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<92>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording14<93>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<94>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<95>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<96>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording13<97>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<98>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording66<99>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<100>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording42<101>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording43<102>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<103>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<104>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<105>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<106>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording48<107>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<108>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording50<109>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<110>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording36<111>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<112>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<113>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<114>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording68<115>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<116>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording69<117>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<118>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<119>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<120>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<121>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<122>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording48<123>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<124>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording50<125>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<126>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording59<127>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<128>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<129>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<130>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<131>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<132>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording61<133>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<134>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording59<135>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording70<136>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<137>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording71<138>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<139>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording72<140>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording61<141>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording73<142>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording14<143>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<144>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<145>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<146>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording13<147>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<148>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording66<149>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<150>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording36<151>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<152>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<153>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<154>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording68<155>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<156>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording69<157>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<158>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<159>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<160>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<161>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<162>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording48<163>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<164>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording50<165>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<166>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording59<167>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<168>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<169>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<170>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<171>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<172>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording61<173>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<174>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording36<175>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<176>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<177>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<178>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording68<179>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<180>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording69<181>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<182>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<183>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<184>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<185>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<186>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording48<187>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<188>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording50<189>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<190>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording59<191>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<192>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<193>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<194>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<195>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording49<196>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording61<197>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording51<198>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<199>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<200>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<201>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<202>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<203>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<204>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording5<205>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording6<206>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording7<207>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording8<208>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<209>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<210>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<211>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<212>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording77<213>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording5<214>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording6<215>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording7<216>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording8<217>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording53<218>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<219>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording5<220>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording6<221>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording7<222>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording8<223>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording78<224>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording79<225>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording5<226>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording6<227>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording7<228>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording8<229>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording80<230>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<231>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording82<232>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<233>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<234>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<235>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<236>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<237>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<238>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<239>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<240>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<241>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<242>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording11<243>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording83<244>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording84<245>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording85<246>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording86<247>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording87<248>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording88<249>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording89<250>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording90<251>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording14<252>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<253>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<254>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<255>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording36<256>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<257>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<258>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<259>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording91<260>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording13<261>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording92<262>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording68<263>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<264>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<265>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<266>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<267>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording93<268>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording94<269>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording95<270>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording96<271>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording97<272>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording25<273>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<274>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<275>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording98<276>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<277>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<278>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<279>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<280>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording27<281>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording99<282>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording100<283>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording101<284>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<285>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<286>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording98<287>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<288>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<289>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<290>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording103<291>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<292>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<293>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<294>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<295>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording47<296>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording45<297>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording103<298>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<299>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<300>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording59<301>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<302>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<303>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<304>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording44<305>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording46<306>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording104<307>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording105<308>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording106<309>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<310>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording107<311>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording108<312>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording109<313>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording110<314>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording111<315>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording112<316>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<317>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<318>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<319>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording13<320>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording114<321>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<322>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording115<323>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<324>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording116<325>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording116<326>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording116<327>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording114<328>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording117<329>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording118<330>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording119<331>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording53<332>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<333>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording11<334>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording114<335>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording12<336>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<337>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording120<338>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording121<339>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording122<340>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording123<341>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording124<342>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording125<343>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording126<344>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<345>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<346>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<347>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<348>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<349>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording127<350>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording124<351>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording128<352>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<353>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording129<354>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<355>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<356>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<357>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<358>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<359>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording130<360>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording131<361>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording132<362>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording133<363>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording35<364>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<365>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording134<366>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording135<367>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording136<368>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording137<369>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording138<370>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording139<371>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording140<372>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording141<373>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording142<374>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording143<375>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<376>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<377>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording144<378>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording145<379>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording146<380>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording147<381>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording148<382>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording149<383>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<384>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<385>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<386>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<387>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<388>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording115<389>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording150<390>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording151<391>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording152<392>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording153<393>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording154<394>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording152<395>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<396>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording155<397>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording156<398>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording157<399>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording158<400>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<401>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording159<402>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording160<403>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording161<404>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording162<405>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording163<406>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording164<407>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording165<408>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording166<409>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording167<410>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording168<411>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording169<412>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording170<413>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording171<414>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording166<415>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording172<416>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording168<417>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording173<418>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording170<419>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording174<420>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording166<421>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording175<422>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording168<423>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording176<424>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording170<425>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording177<426>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording178<427>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording170<428>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording179<429>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording180<430>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording181<431>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording182<432>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording177<433>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording183<434>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording166<435>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording184<436>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording168<437>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording178<438>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording185<439>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording170<440>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording180<441>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording181<442>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording182<443>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording186<444>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<445>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<446>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording187<447>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording188<448>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<449>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording190<450>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording191<451>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording192<452>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording193<453>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording194<454>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<455>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<456>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording63<457>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording196<458>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording178<459>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording181<460>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording177<461>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording170<462>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording180<463>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording182<464>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording197<465>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<466>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording198<467>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording199<468>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording200<469>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording201<470>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording202<471>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording203<472>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording203<473>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording203<474>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording203<475>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording204<476>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording205<477>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording206<478>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording207<479>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording206<480>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<481>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording208<482>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording209<483>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording210<484>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<485>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<486>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording211<487>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<488>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording8<489>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording212<490>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<491>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording213<492>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<493>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording63<494>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<495>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<496>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording214<497>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording215<498>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording216<499>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording215<500>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording216<501>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording215<502>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording217<503>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording215<504>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording216<505>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording218<506>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording219<507>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording220<508>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<509>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<510>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording35<511>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<512>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<513>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<514>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording221<515>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording222<516>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording223<517>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording224<518>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording225<519>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording226<520>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording227<521>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording228<522>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording229<523>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording230<524>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording231<525>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording191<526>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording232<527>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<528>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording233<529>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording234<530>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording235<531>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording236<532>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording237<533>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording238<534>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording239<535>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording240<536>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording241<537>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording241<538>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<539>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<540>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording242<541>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording243<542>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording244<543>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording244<544>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<545>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<546>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording245<547>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording246<548>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<549>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording247<550>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording248<551>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<552>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording249<553>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<554>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<555>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<556>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<557>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording250<558>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording88<559>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording251<560>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording252<561>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording68<562>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording48<563>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording60<564>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording253<565>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording254<566>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording254<567>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording254<568>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording254<569>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording255<570>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording255<571>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording255<572>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording255<573>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<574>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<575>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<576>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording257<577>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording258<578>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording259<579>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording260<580>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording206<581>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording261<582>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording262<583>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording263<584>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording264<585>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording205<586>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording261<587>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording206<588>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<589>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<590>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<591>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<592>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording264<593>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording264<594>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording265<595>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<596>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<597>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<598>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<599>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<600>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<601>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<602>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording256<603>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording266<604>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording87<605>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording267<606>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording268<607>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording269<608>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording269<609>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording269<610>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording269<611>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<612>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<613>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<614>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<615>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<616>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<617>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<618>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<619>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording270<620>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording271<621>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording272<622>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording273<623>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording94<624>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording274<625>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording275<626>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording276<627>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording206<628>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording143<629>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording277<630>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording278<631>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording279<632>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<633>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording280<634>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<635>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<636>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<637>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<638>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<639>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording15<640>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording192<641>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording193<642>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording194<643>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording281<644>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording282<645>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording282<646>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording282<647>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording282<648>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording283<649>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording284<650>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording285<651>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording286<652>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording287<653>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording287<654>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording287<655>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording287<656>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<657>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<658>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<659>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<660>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<661>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<662>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<663>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<664>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording288<665>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording264<666>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<667>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording289<668>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording54<669>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<670>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<671>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<672>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<673>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording290<674>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording291<675>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<676>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<677>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<678>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<679>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<680>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording292<681>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording293<682>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording294<683>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording294<684>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording295<685>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording296<686>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording297<687>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording298<688>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording299<689>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording300<690>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<691>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording7<692>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<693>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<694>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<695>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<696>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<697>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<698>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<699>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<700>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<701>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording198<702>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<703>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording301<704>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording302<705>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording303<706>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording275<707>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording273<708>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording304<709>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording305<710>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording272<711>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording272<712>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<713>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<714>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording306<715>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording307<716>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording308<717>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording309<718>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording310<719>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording311<720>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording312<721>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording313<722>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording314<723>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<724>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording21<725>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<726>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording22<727>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<728>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording315<729>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording316<730>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording317<731>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<732>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording318<733>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<734>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording91<735>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<736>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording319<737>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording316<738>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording320<739>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<740>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording321<741>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<742>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording322<743>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<744>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording323<745>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording316<746>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording324<747>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<748>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording325<749>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<750>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording92<751>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording76<752>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording326<753>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording316<754>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording327<755>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording328<756>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording329<757>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording330<758>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<759>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<760>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<761>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording331<762>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording332<763>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording333<764>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording334<765>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording331<766>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording332<767>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording333<768>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording334<769>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording335<770>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording336<771>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording335<772>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording336<773>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording337<774>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording338<775>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording336<776>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording339<777>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<778>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording340<779>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording341<780>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording342<781>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording343<782>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording344<783>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording345<784>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording346<785>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<786>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording347<787>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording347<788>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording348<789>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording3<790>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording81<791>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording113<792>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<793>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<794>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording329<795>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording349<796>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording350<797>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording351<798>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording349<799>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording352<800>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<801>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<802>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording188<803>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording198<804>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording353<805>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording354<806>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording355<807>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording337<808>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording338<809>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording356<810>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording357<811>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording358<812>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording359<813>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording360<814>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording361<815>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording362<816>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording363<817>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording363<818>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording363<819>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording364<820>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording365<821>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording11<822>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording11<823>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording366<824>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording367<825>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording368<826>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording369<827>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording370<828>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording371<829>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording372<830>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording373<831>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording374<832>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording375<833>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording376<834>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording377<835>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording378<836>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording379<837>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording275<838>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording380<839>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording381<840>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording382<841>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording383<842>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording384<843>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording144<844>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording385<845>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording386<846>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording387<847>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording388<848>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording389<849>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording390<850>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording391<851>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording386<852>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording387<853>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording388<854>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording389<855>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording392<856>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording299<857>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording393<858>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording392<859>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording299<860>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording388<861>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording389<862>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording386<863>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording387<864>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording394<865>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording395<866>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording396<867>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording397<868>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording398<869>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording399<870>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording400<871>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording401<872>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording402<873>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording392<874>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording299<875>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording403<876>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording404<877>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording405<878>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording406<879>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording407<880>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<881>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<882>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording336<883>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording335<884>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording408<885>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<886>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<887>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording211<888>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording210<889>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording209<890>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording409<891>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording410<892>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording411<893>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording412<894>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording413<895>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording414<896>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording415<897>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording416<898>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording417<899>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording418<900>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording419<901>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording420<902>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording421<903>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording422<904>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<905>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<906>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording75<907>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording74<908>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording423<909>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording424<910>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording425<911>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<912>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<913>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording190<914>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording426<915>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording427<916>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording298<917>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording369<918>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording428<919>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording275<920>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording429<921>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording389<922>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording430<923>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording299<924>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording431<925>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording156<926>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording432<927>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording433<928>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording434<929>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording435<930>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording435<931>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording435<932>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording435<933>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording436<934>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording437<935>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording438<936>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording439<937>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording440<938>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording441<939>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording442<940>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording443<941>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording444<942>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<943>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording0<944>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording336<945>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording335<946>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording408<947>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording445<948>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording446<949>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording447<950>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording448<951>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording449<952>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording450<953>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording451<954>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording275<955>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording452<956>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording453<957>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<958>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording454<959>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording455<960>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording456<961>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording456<962>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording457<963>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording427<964>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording275<965>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<966>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording2<967>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<968>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording458<969>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<970>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording459<971>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording460<972>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording461<973>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording462<974>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording463<975>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording144<976>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<977>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording115<978>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording464<979>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording465<980>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording466<981>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording467<982>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording468<983>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording469<984>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording18<985>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording469<986>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording470<987>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording471<988>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording472<989>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording473<990>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording474<991>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording40<992>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording39<993>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording102<994>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording475<995>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording476<996>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording477<997>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording478<998>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording479<999>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording480<1000>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording481<1001>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording482<1002>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording195<1003>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording483<1004>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording484<1005>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording349<1006>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording329<1007>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording351<1008>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording350<1009>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording485<1010>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording19<1011>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording67<1012>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording463<1013>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording156<1014>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording486<1015>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording487<1016>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<1017>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording37<1018>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording488<1019>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording488<1020>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording189<1021>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording188<1022>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording489<1023>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording490<1024>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording490<1025>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording491<1026>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording492<1027>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording493<1028>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording494<1029>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording495<1030>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording496<1031>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording497<1032>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording387<1033>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording498<1034>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<1035>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<1036>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording32<1037>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording31<1038>),
    reinterpret_cast<gl::TGLEntryStub>(&Recording1<1039>),
};

void (*const EntryCallers[gl::GLEntryPointCount])(gl::TGLEntryStub) = {
    &Call0,
    &Call1,
    &Call1,
    &Call2,
    &Call3,
    &Call3,
    &Call2,
    &Call4,
    &Call5,
    &Call6,
    &Call7,
    &Call8,
    &Call9,
    &Call10,
    &Call1,
    &Call11,
    &Call12,
    &Call13,
    &Call14,
    &Call15,
    &Call16,
    &Call17,
    &Call1,
    &Call1,
    &Call18,
    &Call18,
    &Call2,
    &Call1,
    &Call19,
    &Call20,
    &Call1,
    &Call21,
    &Call22,
    &Call1,
    &Call23,
    &Call24,
    &Call25,
    &Call26,
    &Call27,
    &Call28,
    &Call29,
    &Call30,
    &Call31,
    &Call32,
    &Call33,
    &Call34,
    &Call35,
    &Call36,
    &Call4,
    &Call37,
    &Call18,
    &Call15,
    &Call38,
    &Call39,
    &Call40,
    &Call15,
    &Call1,
    &Call41,
    &Call42,
    &Call43,
    &Call44,
    &Call45,
    &Call46,
    &Call47,
    &Call48,
    &Call49,
    &Call50,
    &Call51,
    &Call52,
    &Call53,
    &Call54,
    &Call55,
    &Call56,
    &Call57,
    &Call58,
    &Call43,
    &Call59,
    &Call45,
    &Call12,
    &Call47,
    &Call60,
    &Call49,
    &Call61,
    &Call51,
    &Call62,
    &Call53,
    &Call63,
    &Call55,
    &Call64,
    &Call57,
    &Call17,
    &Call65,
    &Call18,
    &Call14,
    &Call45,
    &Call3,
    &Call47,
    &Call13,
    &Call49,
    &Call66,
    &Call51,
    &Call42,
    &Call43,
    &Call44,
    &Call45,
    &Call46,
    &Call47,
    &Call48,
    &Call49,
    &Call50,
    &Call51,
    &Call36,
    &Call45,
    &Call67,
    &Call47,
    &Call68,
    &Call49,
    &Call69,
    &Call51,
    &Call44,
    &Call45,
    &Call46,
    &Call47,
    &Call48,
    &Call49,
    &Call50,
    &Call51,
    &Call59,
    &Call45,
    &Call12,
    &Call47,
    &Call60,
    &Call49,
    &Call61,
    &Call51,
    &Call59,
    &Call70,
    &Call12,
    &Call71,
    &Call60,
    &Call72,
    &Call61,
    &Call73,
    &Call14,
    &Call45,
    &Call3,
    &Call47,
    &Call13,
    &Call49,
    &Call66,
    &Call51,
    &Call36,
    &Call45,
    &Call67,
    &Call47,
    &Call68,
    &Call49,
    &Call69,
    &Call51,
    &Call44,
    &Call45,
    &Call46,
    &Call47,
    &Call48,
    &Call49,
    &Call50,
    &Call51,
    &Call59,
    &Call45,
    &Call12,
    &Call47,
    &Call60,
    &Call49,
    &Call61,
    &Call51,
    &Call36,
    &Call45,
    &Call67,
    &Call47,
    &Call68,
    &Call49,
    &Call69,
    &Call51,
    &Call44,
    &Call45,
    &Call46,
    &Call47,
    &Call48,
    &Call49,
    &Call50,
    &Call51,
    &Call59,
    &Call45,
    &Call12,
    &Call47,
    &Call60,
    &Call49,
    &Call61,
    &Call51,
    &Call74,
    &Call2,
    &Call21,
    &Call75,
    &Call22,
    &Call76,
    &Call5,
    &Call6,
    &Call7,
    &Call8,
    &Call21,
    &Call75,
    &Call22,
    &Call76,
    &Call77,
    &Call5,
    &Call6,
    &Call7,
    &Call8,
    &Call53,
    &Call1,
    &Call5,
    &Call6,
    &Call7,
    &Call8,
    &Call78,
    &Call79,
    &Call5,
    &Call6,
    &Call7,
    &Call8,
    &Call80,
    &Call81,
    &Call82,
    &Call18,
    &Call15,
    &Call3,
    &Call18,
    &Call15,
    &Call12,
    &Call3,
    &Call15,
    &Call21,
    &Call18,
    &Call11,
    &Call83,
    &Call84,
    &Call85,
    &Call86,
    &Call87,
    &Call88,
    &Call89,
    &Call90,
    &Call14,
    &Call45,
    &Call3,
    &Call47,
    &Call36,
    &Call45,
    &Call67,
    &Call47,
    &Call91,
    &Call13,
    &Call92,
    &Call68,
    &Call21,
    &Call67,
    &Call21,
    &Call22,
    &Call93,
    &Call94,
    &Call95,
    &Call96,
    &Call97,
    &Call25,
    &Call31,
    &Call32,
    &Call98,
    &Call31,
    &Call32,
    &Call31,
    &Call32,
    &Call27,
    &Call99,
    &Call100,
    &Call101,
    &Call31,
    &Call32,
    &Call98,
    &Call31,
    &Call32,
    &Call102,
    &Call103,
    &Call18,
    &Call47,
    &Call45,
    &Call1,
    &Call47,
    &Call45,
    &Call103,
    &Call18,
    &Call18,
    &Call59,
    &Call12,
    &Call44,
    &Call46,
    &Call44,
    &Call46,
    &Call104,
    &Call105,
    &Call106,
    &Call67,
    &Call107,
    &Call108,
    &Call109,
    &Call110,
    &Call111,
    &Call112,
    &Call113,
    &Call81,
    &Call102,
    &Call13,
    &Call114,
    &Call1,
    &Call115,
    &Call1,
    &Call116,
    &Call116,
    &Call116,
    &Call114,
    &Call117,
    &Call118,
    &Call119,
    &Call53,
    &Call18,
    &Call11,
    &Call114,
    &Call12,
    &Call1,
    &Call120,
    &Call121,
    &Call122,
    &Call123,
    &Call124,
    &Call125,
    &Call126,
    &Call21,
    &Call75,
    &Call22,
    &Call76,
    &Call2,
    &Call127,
    &Call124,
    &Call128,
    &Call0,
    &Call129,
    &Call18,
    &Call0,
    &Call113,
    &Call81,
    &Call102,
    &Call130,
    &Call131,
    &Call132,
    &Call133,
    &Call35,
    &Call32,
    &Call134,
    &Call135,
    &Call136,
    &Call137,
    &Call138,
    &Call139,
    &Call140,
    &Call141,
    &Call142,
    &Call143,
    &Call1,
    &Call18,
    &Call144,
    &Call145,
    &Call146,
    &Call147,
    &Call148,
    &Call149,
    &Call15,
    &Call113,
    &Call81,
    &Call102,
    &Call18,
    &Call115,
    &Call150,
    &Call151,
    &Call152,
    &Call153,
    &Call154,
    &Call152,
    &Call54,
    &Call155,
    &Call156,
    &Call157,
    &Call158,
    &Call15,
    &Call159,
    &Call160,
    &Call161,
    &Call162,
    &Call163,
    &Call164,
    &Call165,
    &Call166,
    &Call167,
    &Call168,
    &Call169,
    &Call170,
    &Call171,
    &Call166,
    &Call172,
    &Call168,
    &Call173,
    &Call170,
    &Call174,
    &Call166,
    &Call175,
    &Call168,
    &Call176,
    &Call170,
    &Call177,
    &Call178,
    &Call170,
    &Call179,
    &Call180,
    &Call181,
    &Call182,
    &Call177,
    &Call183,
    &Call166,
    &Call184,
    &Call168,
    &Call178,
    &Call185,
    &Call170,
    &Call180,
    &Call181,
    &Call182,
    &Call186,
    &Call15,
    &Call15,
    &Call187,
    &Call188,
    &Call189,
    &Call190,
    &Call191,
    &Call192,
    &Call193,
    &Call194,
    &Call195,
    &Call54,
    &Call63,
    &Call196,
    &Call178,
    &Call181,
    &Call177,
    &Call170,
    &Call180,
    &Call182,
    &Call197,
    &Call189,
    &Call198,
    &Call199,
    &Call200,
    &Call201,
    &Call202,
    &Call203,
    &Call203,
    &Call203,
    &Call203,
    &Call204,
    &Call205,
    &Call206,
    &Call207,
    &Call206,
    &Call2,
    &Call208,
    &Call209,
    &Call210,
    &Call0,
    &Call0,
    &Call211,
    &Call195,
    &Call8,
    &Call212,
    &Call32,
    &Call213,
    &Call60,
    &Call63,
    &Call22,
    &Call75,
    &Call214,
    &Call215,
    &Call216,
    &Call215,
    &Call216,
    &Call215,
    &Call217,
    &Call215,
    &Call216,
    &Call218,
    &Call219,
    &Call220,
    &Call2,
    &Call1,
    &Call35,
    &Call37,
    &Call15,
    &Call102,
    &Call221,
    &Call222,
    &Call223,
    &Call224,
    &Call225,
    &Call226,
    &Call227,
    &Call228,
    &Call229,
    &Call230,
    &Call231,
    &Call191,
    &Call232,
    &Call15,
    &Call233,
    &Call234,
    &Call235,
    &Call236,
    &Call237,
    &Call238,
    &Call239,
    &Call240,
    &Call241,
    &Call241,
    &Call195,
    &Call195,
    &Call242,
    &Call243,
    &Call244,
    &Call244,
    &Call54,
    &Call54,
    &Call245,
    &Call246,
    &Call195,
    &Call247,
    &Call248,
    &Call15,
    &Call249,
    &Call195,
    &Call15,
    &Call15,
    &Call15,
    &Call250,
    &Call88,
    &Call251,
    &Call252,
    &Call68,
    &Call48,
    &Call60,
    &Call253,
    &Call254,
    &Call254,
    &Call254,
    &Call254,
    &Call255,
    &Call255,
    &Call255,
    &Call255,
    &Call256,
    &Call256,
    &Call256,
    &Call257,
    &Call258,
    &Call259,
    &Call260,
    &Call206,
    &Call261,
    &Call262,
    &Call263,
    &Call264,
    &Call205,
    &Call261,
    &Call206,
    &Call15,
    &Call15,
    &Call189,
    &Call189,
    &Call264,
    &Call264,
    &Call265,
    &Call102,
    &Call102,
    &Call256,
    &Call256,
    &Call256,
    &Call256,
    &Call256,
    &Call256,
    &Call266,
    &Call87,
    &Call267,
    &Call268,
    &Call269,
    &Call269,
    &Call269,
    &Call269,
    &Call270,
    &Call270,
    &Call270,
    &Call270,
    &Call270,
    &Call270,
    &Call270,
    &Call270,
    &Call270,
    &Call271,
    &Call272,
    &Call273,
    &Call94,
    &Call274,
    &Call275,
    &Call276,
    &Call206,
    &Call143,
    &Call277,
    &Call278,
    &Call279,
    &Call195,
    &Call280,
    &Call15,
    &Call113,
    &Call81,
    &Call102,
    &Call189,
    &Call15,
    &Call192,
    &Call193,
    &Call194,
    &Call281,
    &Call282,
    &Call282,
    &Call282,
    &Call282,
    &Call283,
    &Call284,
    &Call285,
    &Call286,
    &Call287,
    &Call287,
    &Call287,
    &Call287,
    &Call288,
    &Call288,
    &Call288,
    &Call288,
    &Call288,
    &Call288,
    &Call288,
    &Call288,
    &Call288,
    &Call264,
    &Call54,
    &Call289,
    &Call54,
    &Call102,
    &Call0,
    &Call113,
    &Call81,
    &Call290,
    &Call291,
    &Call32,
    &Call102,
    &Call0,
    &Call113,
    &Call81,
    &Call292,
    &Call293,
    &Call294,
    &Call294,
    &Call295,
    &Call296,
    &Call297,
    &Call298,
    &Call299,
    &Call300,
    &Call1,
    &Call7,
    &Call32,
    &Call189,
    &Call81,
    &Call113,
    &Call102,
    &Call0,
    &Call1,
    &Call32,
    &Call189,
    &Call198,
    &Call37,
    &Call301,
    &Call302,
    &Call303,
    &Call275,
    &Call273,
    &Call304,
    &Call305,
    &Call272,
    &Call272,
    &Call1,
    &Call1,
    &Call306,
    &Call307,
    &Call308,
    &Call309,
    &Call310,
    &Call311,
    &Call312,
    &Call313,
    &Call314,
    &Call74,
    &Call21,
    &Call75,
    &Call22,
    &Call76,
    &Call315,
    &Call316,
    &Call317,
    &Call74,
    &Call318,
    &Call75,
    &Call91,
    &Call76,
    &Call319,
    &Call316,
    &Call320,
    &Call74,
    &Call321,
    &Call75,
    &Call322,
    &Call76,
    &Call323,
    &Call316,
    &Call324,
    &Call74,
    &Call325,
    &Call75,
    &Call92,
    &Call76,
    &Call326,
    &Call316,
    &Call327,
    &Call328,
    &Call329,
    &Call330,
    &Call0,
    &Call113,
    &Call81,
    &Call331,
    &Call332,
    &Call333,
    &Call334,
    &Call331,
    &Call332,
    &Call333,
    &Call334,
    &Call335,
    &Call336,
    &Call335,
    &Call336,
    &Call337,
    &Call338,
    &Call336,
    &Call339,
    &Call1,
    &Call340,
    &Call341,
    &Call342,
    &Call343,
    &Call344,
    &Call345,
    &Call346,
    &Call37,
    &Call347,
    &Call347,
    &Call348,
    &Call3,
    &Call81,
    &Call113,
    &Call102,
    &Call195,
    &Call329,
    &Call349,
    &Call350,
    &Call351,
    &Call349,
    &Call352,
    &Call189,
    &Call189,
    &Call188,
    &Call198,
    &Call353,
    &Call354,
    &Call355,
    &Call337,
    &Call338,
    &Call356,
    &Call357,
    &Call358,
    &Call359,
    &Call360,
    &Call361,
    &Call362,
    &Call363,
    &Call363,
    &Call363,
    &Call364,
    &Call365,
    &Call11,
    &Call11,
    &Call366,
    &Call367,
    &Call368,
    &Call369,
    &Call370,
    &Call371,
    &Call372,
    &Call373,
    &Call374,
    &Call375,
    &Call376,
    &Call377,
    &Call378,
    &Call379,
    &Call275,
    &Call380,
    &Call381,
    &Call382,
    &Call383,
    &Call384,
    &Call144,
    &Call385,
    &Call386,
    &Call387,
    &Call388,
    &Call389,
    &Call390,
    &Call391,
    &Call386,
    &Call387,
    &Call388,
    &Call389,
    &Call392,
    &Call299,
    &Call393,
    &Call392,
    &Call299,
    &Call388,
    &Call389,
    &Call386,
    &Call387,
    &Call394,
    &Call395,
    &Call396,
    &Call397,
    &Call398,
    &Call399,
    &Call400,
    &Call401,
    &Call402,
    &Call392,
    &Call299,
    &Call403,
    &Call404,
    &Call405,
    &Call406,
    &Call407,
    &Call0,
    &Call0,
    &Call336,
    &Call335,
    &Call408,
    &Call0,
    &Call0,
    &Call211,
    &Call210,
    &Call209,
    &Call409,
    &Call410,
    &Call411,
    &Call412,
    &Call413,
    &Call414,
    &Call415,
    &Call416,
    &Call417,
    &Call418,
    &Call419,
    &Call420,
    &Call421,
    &Call422,
    &Call75,
    &Call74,
    &Call75,
    &Call74,
    &Call423,
    &Call424,
    &Call425,
    &Call102,
    &Call189,
    &Call190,
    &Call426,
    &Call427,
    &Call298,
    &Call369,
    &Call428,
    &Call275,
    &Call429,
    &Call389,
    &Call430,
    &Call299,
    &Call431,
    &Call156,
    &Call432,
    &Call433,
    &Call434,
    &Call435,
    &Call435,
    &Call435,
    &Call435,
    &Call436,
    &Call437,
    &Call438,
    &Call439,
    &Call440,
    &Call441,
    &Call442,
    &Call443,
    &Call444,
    &Call0,
    &Call0,
    &Call336,
    &Call335,
    &Call408,
    &Call445,
    &Call446,
    &Call447,
    &Call448,
    &Call449,
    &Call450,
    &Call451,
    &Call275,
    &Call452,
    &Call453,
    &Call189,
    &Call454,
    &Call455,
    &Call456,
    &Call456,
    &Call457,
    &Call427,
    &Call275,
    &Call37,
    &Call2,
    &Call37,
    &Call458,
    &Call37,
    &Call459,
    &Call460,
    &Call461,
    &Call462,
    &Call463,
    &Call144,
    &Call18,
    &Call115,
    &Call464,
    &Call465,
    &Call466,
    &Call467,
    &Call468,
    &Call469,
    &Call18,
    &Call469,
    &Call470,
    &Call471,
    &Call472,
    &Call473,
    &Call474,
    &Call40,
    &Call39,
    &Call102,
    &Call475,
    &Call476,
    &Call477,
    &Call478,
    &Call479,
    &Call480,
    &Call481,
    &Call482,
    &Call195,
    &Call483,
    &Call484,
    &Call349,
    &Call329,
    &Call351,
    &Call350,
    &Call485,
    &Call19,
    &Call67,
    &Call463,
    &Call156,
    &Call486,
    &Call487,
    &Call37,
    &Call37,
    &Call488,
    &Call488,
    &Call189,
    &Call188,
    &Call489,
    &Call490,
    &Call490,
    &Call491,
    &Call492,
    &Call493,
    &Call494,
    &Call495,
    &Call496,
    &Call497,
    &Call387,
    &Call498,
    &Call32,
    &Call31,
    &Call32,
    &Call31,
    &Call1,
};

}  // namespace testsupport
