#pragma once
// The client-side owners of OpenGL objects (display lists, textures, buffer
// objects) across every context that holds them: one record per context
// with the object's name and whether its data must be loaded again.  An
// object is made lazily in the current context, borrowed from a context of
// the same sharing group when the kind of object is shared, and deleted in
// every context on request.  Every handle is listed by the context manager,
// so that a context going away makes each release its object there.
//
// A handle class's destructor calls DestroyHandle itself: the base
// destructor can no longer reach the class's DeleteName.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gl/core/classes.h"
#include "gl/core/context.h"
#include "gl/core/texture_format.h"

namespace gl {

// One context's record: nil context and name 0 in the empty record.
struct T3DRCHandle {
  T3DContext* FRenderingContext = nullptr;
  GLuint FHandle = 0;
  bool FChanged = false;
};

class T3DContextHandle : public TObject {
 public:
  // The empty record at position 0; listed by the context manager.
  T3DContextHandle();
  // Unlisted (from the manager it was listed with, when that still exists).
  ~T3DContextHandle() override;

  // Makes a handle and allocates it; "Auto-allocation failed" when it must
  // succeed and did not.
  template <class H>
  static std::unique_ptr<H> CreateAndAllocate(bool failIfAllocationFailed = true) {
    auto handle = std::make_unique<H>();
    handle->AllocateHandle();
    if (failIfAllocationFailed && handle->Handle() == 0) throw EGLContext("Auto-allocation failed");
    return handle;
  }

  // The object in the current context (made or borrowed when it has none);
  // 0 without a current context.
  GLuint AllocateHandle();
  // The object's name in the current context, 0 when none.
  GLuint Handle();
  // The record of a context (nullptr: the current one), or the empty one.
  T3DRCHandle* FindContextHandle(T3DContext* context);
  void SyncWithCurrentContext();
  bool IsAllocatedForContext(T3DContext* context = nullptr);
  // Deletes the object in every context holding it, each made current in
  // turn; the context current before is current again after.  When the
  // current context is the only holder, the object is deleted there and no
  // context is switched.
  void DestroyHandle();
  // Forgets the current context's object, deleting it unless another
  // context of its group holds it.
  void ReleaseForCurrentContext();
  // The current context when it holds the object, else the first holder.
  T3DContext* RenderingContext();
  bool IsDataNeedUpdate();
  bool IsDataComplitelyUpdated();
  void NotifyDataUpdated();
  void NotifyChangesOfData();
  bool IsShared();
  // The records, the empty one first.
  size_t RecordCount() const { return FHandles.size(); }

  // Prepares the object's data for a context.
  std::function<void(T3DContext* context)> OnPrapare;

  virtual bool IsShareable() const { return true; }
  virtual bool IsNameValid(GLuint) const { return true; }
  virtual bool IsSupported() const { return true; }

 protected:
  virtual GLuint GenerateName() = 0;
  virtual void DeleteName(GLuint& name) = 0;

 private:
  friend class T3DContextManager;
  std::vector<std::unique_ptr<T3DRCHandle>> FHandles;
  T3DRCHandle* FLastHandle;
  std::weak_ptr<T3DContextManager> manager_;
  T3DContextHandle* prevHandle_ = nullptr;
  T3DContextHandle* nextHandle_ = nullptr;
};

class T3DListHandle : public T3DContextHandle {
 public:
  ~T3DListHandle() override { DestroyHandle(); }
  bool IsNameValid(GLuint name) const override;
  // Compiling and calling the current context's list through its state
  // cache.
  void NewList(GLenum mode);
  void EndList();
  void CallList();

 protected:
  GLuint GenerateName() override;
  void DeleteName(GLuint& name) override;
};

class T3DTextureHandle : public T3DContextHandle {
 public:
  ~T3DTextureHandle() override { DestroyHandle(); }
  bool IsNameValid(GLuint name) const override;
  TglTextureTarget Target() const { return FTarget; }
  // Taken only while the target is ttNoShape.
  void SetTarget(TglTextureTarget target);

 protected:
  GLuint GenerateName() override;
  // The name unbound from every unit of the context's state cache first.
  void DeleteName(GLuint& name) override;

 private:
  TglTextureTarget FTarget = TglTextureTarget::ttNoShape;
};

class T3DVirtualHandle;
using T3DVirtualHandleEvent = std::function<void(T3DVirtualHandle* sender, GLuint& name)>;

// An object the handle's owner makes and deletes through two events; never
// shared.
class T3DVirtualHandle : public T3DContextHandle {
 public:
  ~T3DVirtualHandle() override { DestroyHandle(); }
  bool IsShareable() const override { return false; }
  T3DVirtualHandleEvent OnAllocate;
  T3DVirtualHandleEvent OnDestroy;
  int32_t Tag = 0;

 protected:
  GLuint GenerateName() override;
  void DeleteName(GLuint& name) override;
};

class T3DBufferObjectHandle : public T3DContextHandle {
 public:
  bool IsNameValid(GLuint name) const override;
  bool IsSupported() const override;
  virtual GLenum Target() const = 0;
  virtual void Bind() = 0;
  virtual void UnBind() = 0;
  // "BindRange only XBO and UBO".
  virtual void BindRange(GLuint index, GLintptr offset, GLsizeiptr size);
  virtual void BindBase(GLuint index);
  virtual void UnBindBase(GLuint index);

  int32_t BufferSize() const { return FSize; }
  void BufferData(const void* data, int32_t size, GLenum usage);
  void BindBufferData(const void* data, int32_t size, GLenum usage);
  // Asserts that offset + size stays within BufferSize.
  void BufferSubData(int32_t offset, int32_t size, const void* data);
  void* MapBuffer(GLenum access);
  void* MapBufferRange(GLintptr offset, GLsizeiptr length, GLbitfield access);
  void Flush(GLintptr offset, GLsizeiptr length);
  bool UnmapBuffer();

  // A handle allocated, bound, filled and unbound.
  template <class H>
  static std::unique_ptr<H> CreateFromData(const void* data, int32_t size, GLenum usage) {
    auto handle = std::make_unique<H>();
    handle->AllocateHandle();
    handle->Bind();
    handle->BufferData(data, size, usage);
    handle->UnBind();
    return handle;
  }

 protected:
  GLuint GenerateName() override;
  void DeleteName(GLuint& name) override;

 private:
  int32_t FSize = 0;
};

class T3DVBOHandle : public T3DBufferObjectHandle {
 public:
  GLenum VBOTarget() const { return Target(); }
};

class T3DVBOArrayBufferHandle : public T3DVBOHandle {
 public:
  ~T3DVBOArrayBufferHandle() override { DestroyHandle(); }
  GLenum Target() const override { return GL_ARRAY_BUFFER; }
  void Bind() override;
  void UnBind() override;
};

class T3DVBOElementArrayHandle : public T3DVBOHandle {
 public:
  ~T3DVBOElementArrayHandle() override { DestroyHandle(); }
  GLenum Target() const override { return GL_ELEMENT_ARRAY_BUFFER; }
  void Bind() override;
  void UnBind() override;
};

class T3DUnpackPBOHandle : public T3DBufferObjectHandle {
 public:
  ~T3DUnpackPBOHandle() override { DestroyHandle(); }
  bool IsSupported() const override;
  GLenum Target() const override { return GL_PIXEL_UNPACK_BUFFER; }
  void Bind() override;
  void UnBind() override;
};

}  // namespace gl
