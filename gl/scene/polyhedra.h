#pragma once
// The five regular solids of fixed size (their size comes from the node's
// scale): flat-shaded faces from constant tables, one normal per face, no
// texture coordinates; display-list material objects.  The tetrahedron and
// octahedron tables wind their faces clockwise seen from outside, so their
// normals point inward.
#include "gl/scene/custom_scene_object.h"

namespace gl {

class T3DTetrahedron : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DTetrahedron>; }
  // Four triangles.
  void BuildList(T3DRenderContextInfo& rci) override;
};

class T3DOctahedron : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DOctahedron>; }
  // Eight triangles.
  void BuildList(T3DRenderContextInfo& rci) override;
};

class T3DHexahedron : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DHexahedron>; }
  // Six quads from −1 to 1 on each axis.
  void BuildList(T3DRenderContextInfo& rci) override;
};

class T3DIcosahedron : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DIcosahedron>; }
  // Twenty triangles.
  void BuildList(T3DRenderContextInfo& rci) override;
};

class T3DDodecahedron : public T3DSceneObject {
 public:
  using T3DSceneObject::T3DSceneObject;
  T3DSceneObjectClass ClassType() const override { return &MakeSceneObject<T3DDodecahedron>; }
  // Twelve pentagons, each a fan of three triangles.
  void BuildList(T3DRenderContextInfo& rci) override;
};

}  // namespace gl
