// The scene's files: the scene as a component stream, binary and text.
#include <cstring>

#include "gl/core/exceptions.h"
#include "gl/scene/published.h"
#include "gl/scene/scene.h"
#include "platform/files.h"

namespace gl {

namespace {

template <class F>
void ForEachNodeOf(T3DBaseSceneObject* node, F&& f) {
  f(node);
  for (int i = 0; i < node->Count(); ++i) ForEachNodeOf(node->Get(i), f);
}

// The bytes after a resource header (0xFF, a 16-bit type, a name ended by
// a zero byte, 16-bit flags, a 32-bit size), or all of them without one.
std::string_view WithoutResourceHeader(std::string_view bytes) {
  if (bytes.empty() || static_cast<unsigned char>(bytes[0]) != 0xFF) return bytes;
  size_t end = bytes.size() >= 3 ? bytes.find('\0', 3) : std::string_view::npos;
  if (end == std::string_view::npos || bytes.size() - end - 1 < 6)
    throw EReadError("Flux de scène invalide : en-tête de ressource tronqué");
  return bytes.substr(end + 1 + 6);
}

std::string ReadWholeFile(const std::string& fileName) {
  std::string bytes;
  if (!platform::ReadFile(fileName, bytes)) throw EFOpenError("Impossible de lire le fichier « " + fileName + " »");
  return bytes;
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes) {
  if (!platform::WriteFileAtomic(fileName, bytes))
    throw EFCreateError("Impossible d'écrire le fichier « " + fileName + " »");
}

[[maybe_unused]] const bool registered = [] {
  RegisterStreamClass({"T3DScene",
                       "",
                       [] { return new T3DScene(nullptr); },
                       {EnumProperty<T3DScene>("ObjectsSorting", &T3DScene::ObjectsSorting, &T3DScene::SetObjectsSorting,
                                               ObjectsSortingMembers(), T3DObjectsSorting::osRenderBlendedLast),
                        EnumProperty<T3DScene>("VisibilityCulling", &T3DScene::VisibilityCulling,
                                               &T3DScene::SetVisibilityCulling, VisibilityCullingMembers(),
                                               T3DVisibilityCulling::vcNone)}});
  return true;
}();

}  // namespace

// --- The nodes' stream hooks, here where the scene is known ---------------------------

void T3DBaseSceneObject::GetChildren(const std::function<void(T3DBaseSceneObject*)>& proc) const {
  for (int i = 0; i < Count(); ++i)
    if (!Get(i)->SubComponent) proc(Get(i));
}

TComponent* T3DBaseSceneObject::GetParentComponent() const {
  if (dynamic_cast<T3DSceneRootObject*>(FParent) && dynamic_cast<T3DScene*>(FParent->Owner())) return FParent->Owner();
  return FParent;
}

void T3DBaseSceneObject::SetParentComponent(TComponent* value) {
  if (value == FParent) return;
  if (auto* scene = dynamic_cast<T3DScene*>(value))
    MoveTo(&scene->Objects());
  else
    MoveTo(dynamic_cast<T3DBaseSceneObject*>(value));
}

// --- The scene's files --------------------------------------------------------------

TStreamObject T3DScene::StreamObject() {
  TStreamObject object;
  object.ClassName = "T3DScene";
  object.Name = Name();
  object.Properties = StoredProperties(*this, "T3DScene");
  FObjects->GetChildren([&](T3DBaseSceneObject* child) { object.Children.push_back(StreamObjectOf(*child)); });
  return object;
}

void T3DScene::SaveToStream(foundation::TFlux& stream) {
  TComponentStreamWriter writer(stream);
  writer.BeginObject("T3DScene", Name());
  for (const TStreamProperty& p : StoredProperties(*this, "T3DScene")) writer.Property(p.Name, p.Value);
  writer.EndProperties();
  FObjects->GetChildren([&](T3DBaseSceneObject* child) { WriteNode(writer, *child); });
  writer.EndObject();
}

void T3DScene::SaveToFile(const std::string& fileName) {
  foundation::TFluxMemoire stream;
  SaveToStream(stream);
  WriteWholeFile(fileName, stream.Octets());
}

void T3DScene::SaveToTextFile(const std::string& fileName) {
  WriteWholeFile(fileName, ComponentStreamText(StreamObject()));
}

void T3DScene::LoadFromStream(foundation::TFlux& stream) { ReadScene(stream, false); }

void T3DScene::LoadFromFile(const std::string& fileName) {
  std::string bytes = ReadWholeFile(fileName);
  foundation::TFluxMemoire stream{std::string(WithoutResourceHeader(bytes))};
  bytes.clear();
  ReadScene(stream, true);
}

void T3DScene::ReadScene(foundation::TFlux& stream, bool toTheEnd) {
  TComponentStreamReader reader(stream);
  TStreamFixups fixups;
  T3DScene state(nullptr);
  std::unique_ptr<T3DBaseSceneObject> holder(new T3DBaseSceneObject(nullptr));
  TakeSceneHead(reader.ReadObjectHead(0), state, fixups);
  while (!reader.EndOfChildren()) ReadNode(reader, 1, fixups).release()->SetParentComponent(holder.get());
  if (toTheEnd && stream.Position() != stream.Taille())
    throw EReadError("Flux de scène invalide : données après la fin de l'objet racine");
  TakeObjects(*holder, state, fixups);
}

void T3DScene::LoadFromTextFile(const std::string& fileName) {
  LoadFromStreamObject(ParseComponentStreamText(ReadWholeFile(fileName)));
}

void T3DScene::LoadFromStreamObject(const TStreamObject& object) {
  TStreamFixups fixups;
  T3DScene state(nullptr);
  std::unique_ptr<T3DBaseSceneObject> holder(new T3DBaseSceneObject(nullptr));
  TakeSceneHead(object, state, fixups);
  for (const TStreamObject& childObject : object.Children)
    NodeFromStreamObject(childObject, fixups).release()->SetParentComponent(holder.get());
  TakeObjects(*holder, state, fixups);
}

void T3DScene::TakeSceneHead(const TStreamObject& head, T3DScene& state, TStreamFixups& fixups) {
  const TStreamClass* sceneClass = FindStreamClass(head.ClassName);
  if (!sceneClass) throw EClassNotFound("Class " + head.ClassName + " not found");
  if (sceneClass->Name != "T3DScene")
    throw EReadError("Flux de scène invalide : la racine est un " + head.ClassName + ", pas une scène");
  SetProperties(state, "T3DScene", head.Properties, fixups);
}

void T3DScene::TakeObjects(T3DBaseSceneObject& holder, const T3DScene& state, TStreamFixups& fixups) {
  // References by name: the objects read, then the components of the
  // scene's owner.
  fixups.Resolve([&](std::string_view name) -> TComponent* {
    if (T3DBaseSceneObject* node = holder.FindChild(name, false)) return node;
    if (Owner())
      for (int i = 0; i < Owner()->ComponentCount(); ++i)
        if (Owner()->Components(i)->Name() == name) return Owner()->Components(i);
    return nullptr;
  });

  // Nothing of this scene changed until here.  A buffer that changes
  // camera may leave the list: a copy is walked.
  std::vector<I3DSceneBuffer*> buffers = FBuffers ? *FBuffers : std::vector<I3DSceneBuffer*>();
  std::vector<std::string> cameraNames;
  for (I3DSceneBuffer* buffer : buffers) cameraNames.push_back(buffer->Camera() ? buffer->Camera()->Name() : std::string());
  BeginUpdate();
  ShutdownAllLights();
  FObjects->DeleteChildren();
  std::vector<T3DBaseSceneObject*> nodes;
  nodes.reserve(static_cast<size_t>(holder.Count()));
  while (holder.Count() > 0) {
    T3DBaseSceneObject* node = holder.Get(holder.Count() - 1);
    holder.Remove(node, false);
    nodes.push_back(node);
  }
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) FObjects->AddChild(*it);
  SetObjectsSorting(state.ObjectsSorting());
  SetVisibilityCulling(state.VisibilityCulling());
  for (int i = 0; i < FObjects->Count(); ++i) ForEachNodeOf(FObjects->Get(i), [](T3DBaseSceneObject* n) { n->Loaded(); });
  EndUpdate();
  for (size_t i = 0; i < buffers.size(); ++i) {
    if (cameraNames[i].empty()) continue;
    T3DBaseSceneObject* found = nullptr;
    for (int j = 0; j < FObjects->Count() && !found; ++j)
      if (FObjects->Get(j)->Name() == cameraNames[i]) found = FObjects->Get(j);
    if (found && found->IsCamera()) buffers[i]->SetCamera(found);
  }
}

}  // namespace gl
