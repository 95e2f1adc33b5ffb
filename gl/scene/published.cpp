#include "gl/scene/published.h"

#include <map>

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/base_scene_object.h"

namespace gl {

namespace {

struct TLessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
      auto x = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(a[i])));
      auto y = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(b[i])));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

// The streamable classes, filled once at start-up by the classes' files.
std::map<std::string, TStreamClass, TLessNoCase>& StreamClasses() {
  static std::map<std::string, TStreamClass, TLessNoCase> classes;
  return classes;
}

// The whole table of each class asked for, its bases' included, made once
// (a registration empties it).
std::map<std::string, std::vector<const TPublishedProperty*>, TLessNoCase>& PropertyTables() {
  static std::map<std::string, std::vector<const TPublishedProperty*>, TLessNoCase> tables;
  return tables;
}

bool IsZero(const TStreamValue& v) {
  switch (v.Kind) {
    case TStreamKind::skInteger:
    case TStreamKind::skBoolean:
      return v.Integer == 0;
    case TStreamKind::skSingle:
      return v.Single == 0;
    case TStreamKind::skIdent:
    case TStreamKind::skString:
    case TStreamKind::skBinary:
      return v.Text.empty();
    case TStreamKind::skSet:
      return v.Members.empty();
    case TStreamKind::skCollection:
      return v.Items.empty();
  }
  return false;
}

}  // namespace

void TStreamFixups::Resolve(const std::function<TComponent*(std::string_view)>& lookup) {
  for (TPending& p : pending_) {
    TComponent* component = lookup(p.name);
    if (!component) throw EReadError("Flux de scène invalide : objet « " + p.name + " » introuvable");
    p.apply(component);
  }
  pending_.clear();
}

bool TPublishedProperty::Stored(TPersistent& object) const {
  switch (Rule) {
    case TStoreRule::srAlways:
      return true;
    case TStoreRule::srNever:
      return false;
    case TStoreRule::srWhenNotZero:
      return !IsZero(Get(object));
    case TStoreRule::srWhenNotDefault:
      return !(Get(object) == Default);
  }
  return false;
}

void PropertyValueError(const std::string& property, const std::string& what) {
  throw EReadError("Flux de scène invalide : propriété « " + property + " » : " + what);
}

int MemberIndex(const std::string& property, const std::vector<std::string>& members, const std::string& name) {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == name) return static_cast<int>(i);
  PropertyValueError(property, "valeur inconnue « " + name + " »");
}

void RegisterStreamClass(TStreamClass streamClass) {
  // A class without maker is a table that others build on.
  if (auto create = streamClass.Create)
    ContexteGlCore().Classes.Register(streamClass.Name, [create] { return std::unique_ptr<TPersistent>(create()); });
  std::string name = streamClass.Name;
  StreamClasses().insert_or_assign(std::move(name), std::move(streamClass));
  PropertyTables().clear();
}

const TStreamClass* FindStreamClass(std::string_view name) {
  auto it = StreamClasses().find(name);
  return it == StreamClasses().end() ? nullptr : &it->second;
}

const std::vector<const TPublishedProperty*>& PublishedProperties(std::string_view className) {
  auto cached = PropertyTables().find(className);
  if (cached != PropertyTables().end()) return cached->second;
  std::vector<const TStreamClass*> chain;
  for (const TStreamClass* c = FindStreamClass(className); c && chain.size() < 64;
       c = c->BaseName.empty() ? nullptr : FindStreamClass(c->BaseName))
    chain.push_back(c);
  std::vector<const TPublishedProperty*> properties;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TPublishedProperty& p : (*it)->Properties) {
      bool replaced = false;
      for (const TPublishedProperty*& q : properties)
        if (q->Name == p.Name) q = &p, replaced = true;
      if (!replaced) properties.push_back(&p);
    }
    for (const std::string& hidden : (*it)->Hidden)
      std::erase_if(properties, [&](const TPublishedProperty* p) { return p->Name == hidden; });
  }
  return PropertyTables().emplace(std::string(className), std::move(properties)).first->second;
}

const TPublishedProperty* FindPublishedProperty(std::string_view className, std::string_view name) {
  for (const TPublishedProperty* p : PublishedProperties(className))
    if (p->Name == name) return p;
  return nullptr;
}

std::vector<TStreamProperty> StoredProperties(TPersistent& object, std::string_view className) {
  std::vector<TStreamProperty> stored;
  for (const TPublishedProperty* p : PublishedProperties(className))
    if (p->Stored(object)) stored.push_back({p->Name, p->Get(object)});
  return stored;
}

void SetProperties(TPersistent& object, std::string_view className, const std::vector<TStreamProperty>& properties,
                   TStreamFixups& fixups) {
  const std::vector<const TPublishedProperty*>& table = PublishedProperties(className);
  for (const TStreamProperty& sp : properties) {
    const TPublishedProperty* found = nullptr;
    for (const TPublishedProperty* p : table)
      if (p->Name == sp.Name) found = p;
    if (!found) PropertyValueError(sp.Name, "inconnue de la classe " + std::string(className));
    found->Set(object, sp.Value, fixups);
  }
}

TStreamObject StreamObjectOf(T3DBaseSceneObject& node) {
  TStreamObject object;
  object.ClassName = node.ClassName();
  if (!FindStreamClass(object.ClassName))
    throw EWriteError("Flux de scène : classe " + object.ClassName + " non enregistrée");
  object.Name = node.Name();
  object.Properties = StoredProperties(node, object.ClassName);
  node.GetChildren([&](T3DBaseSceneObject* child) { object.Children.push_back(StreamObjectOf(*child)); });
  return object;
}

std::unique_ptr<T3DBaseSceneObject> NodeFromStreamObject(const TStreamObject& object, TStreamFixups& fixups) {
  const TStreamClass* streamClass = FindStreamClass(object.ClassName);
  if (!streamClass) throw EClassNotFound("Class " + object.ClassName + " not found");
  std::unique_ptr<TComponent> component(streamClass->Create());
  auto* node = dynamic_cast<T3DBaseSceneObject*>(component.get());
  if (!node) throw EReadError("Flux de scène invalide : " + object.ClassName + " n'est pas un objet de scène");
  std::unique_ptr<T3DBaseSceneObject> result(node);
  component.release();
  result->IncludeState(TComponentStateItem::csLoading);
  result->IncludeState(TComponentStateItem::csReading);
  result->SetName(object.Name);
  SetProperties(*result, streamClass->Name, object.Properties, fixups);
  for (const TStreamObject& childObject : object.Children) {
    NodeFromStreamObject(childObject, fixups).release()->SetParentComponent(result.get());
  }
  result->ExcludeState(TComponentStateItem::csReading);
  return result;
}

}  // namespace gl

namespace gl {

const std::vector<std::string>& ObjectsSortingMembers() {
  static const std::vector<std::string> members = {"osInherited", "osNone", "osRenderFarthestFirst",
                                                   "osRenderBlendedLast", "osRenderNearestFirst"};
  return members;
}

const std::vector<std::string>& VisibilityCullingMembers() {
  static const std::vector<std::string> members = {"vcInherited", "vcNone", "vcObjectBased", "vcHierarchical"};
  return members;
}

}  // namespace gl

namespace gl {

const std::vector<std::string>& LineSplineModeMembers() {
  static const std::vector<std::string> members = {"lsmLines",      "lsmCubicSpline", "lsmBezierSpline",
                                                   "lsmNURBSCurve", "lsmSegments",    "lsmLoop"};
  return members;
}

}  // namespace gl

namespace gl {

const std::vector<std::string>& CylinderPartsMembers() {
  static const std::vector<std::string> members = {"cySides", "cyBottom", "cyTop"};
  return members;
}

const std::vector<std::string>& CylinderAlignmentMembers() {
  static const std::vector<std::string> members = {"caCenter", "caTop", "caBottom"};
  return members;
}

}  // namespace gl

namespace gl {

int32_t Within(const char* property, int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high)
    PropertyValueError(property, std::to_string(value) + " hors de [" + std::to_string(low) + ", " +
                                     std::to_string(high) + "]");
  return value;
}

}  // namespace gl
