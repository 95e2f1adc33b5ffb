/*
 * Keeps the table of streamable classes in the scene context and derives flattened per-class
 * property tables from it, cached by class name and dropped on every registration. Writing walks a
 * class's table: MayStore first, then one Get, then StoredValue on that value. Reading makes an
 * object with its class's maker, marks it loading and reading, and sets properties in stream
 * order. References are deferred to a TStreamFixups and resolved by name once everything is read.
 * Scene nodes are built recursively and share one fixups object; other components are read alone
 * and resolve their references at once.
 */
#include "gl/scene/published.h"

#include <algorithm>
#include <map>

#include "gl/core/contexte_gl_core.h"
#include "gl/scene/contexte_gl_scene.h"
#include "gl/scene/base_scene_object.h"
#include "gl/scene/scene.h"

namespace gl {

namespace {

// Zero for srWhenNotZero means 0 for numbers and booleans, or empty text, set or item list. A kind
// not listed counts as non-zero and is written.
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
    // Example: a reference to a node read later in the tree is found here, once all nodes exist.
    TComponent* component = lookup(p.name);
    // The first missing name aborts, and so can an apply that refuses the component. pending_ is
    // cleared only after every reference has been applied.
    if (!component) throw EReadError("Flux de scène invalide : objet « " + p.name + " » introuvable");
    p.apply(component);
  }
  pending_.clear();
}

void TStreamFixups::Forget(const void* owner) {
  // Removes every reference whose owner stack holds owner, so references made under owners nested
  // inside it go too.
  std::erase_if(pending_, [owner](const TPending& p) {
    return std::find(p.owners.begin(), p.owners.end(), owner) != p.owners.end();
  });
}

bool TPublishedProperty::Stored(TPersistent& object) const {
  // MayStore comes first, so Get is not called when the rule or condition already forbids writing.
  return MayStore(object) && StoredValue(Get(object));
}

bool TPublishedProperty::MayStore(TPersistent& object) const {
  return Rule != TStoreRule::srNever && (!StoredIf || StoredIf(object));
}

bool TPublishedProperty::StoredValue(const TStreamValue& value) const {
  switch (Rule) {
    case TStoreRule::srAlways:
      return true;
    case TStoreRule::srNever:
      return false;
    case TStoreRule::srWhenNotZero:
      return !IsZero(value);
    case TStoreRule::srWhenNotDefault:
      // Compared with the declared Default through TStreamValue's equality.
      return !(value == Default);
  }
  return false;
}

void PropertyValueError(const std::string& property, const std::string& what) {
  throw EReadError("Flux de scène invalide : propriété « " + property + " » : " + what);
}

int MemberIndex(const std::string& property, const std::vector<std::string>& members, const std::string& name) {
  // A member's position is its enumeration value; e.g. members {caCenter, caTop, caBottom} and
  // caTop give 1. The first equal name wins. An unknown name throws, so the end of the loop is
  // never passed.
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i] == name) return static_cast<int>(i);
  PropertyValueError(property, "valeur inconnue « " + name + " »");
}

void RegisterStreamClass(TStreamClass streamClass) {
  // A class without maker is a table that others build on.
  if (auto create = streamClass.Create)
    ContexteGlCore().Classes.Register(streamClass.Name, [create] { return std::unique_ptr<TPersistent>(create()); });
  // The key is copied first because the order in which insert_or_assign's arguments are evaluated
  // is unspecified, and streamClass.Name could otherwise be read after being moved from. A second
  // registration under a name replaces the first.
  std::string name = streamClass.Name;
  ContexteGlScene().StreamClasses.insert_or_assign(std::move(name), std::move(streamClass));
  // Any cached table may draw on this class through its bases, so all are dropped and rebuilt on
  // demand.
  ContexteGlScene().PropertyTables.clear();
}

const TStreamClass* FindStreamClass(std::string_view name) {
  auto it = ContexteGlScene().StreamClasses.find(name);
  return it == ContexteGlScene().StreamClasses.end() ? nullptr : &it->second;
}

const std::vector<const TPublishedProperty*>& PublishedProperties(std::string_view className) {
  auto cached = ContexteGlScene().PropertyTables.find(className);
  if (cached != ContexteGlScene().PropertyTables.end()) return cached->second;
  std::vector<const TStreamClass*> chain;
  // Walks from the class up through its bases. An unregistered BaseName ends the chain, and the
  // limit of 64 stops a cycle of base names. An unknown class yields an empty table, cached like
  // any other.
  for (const TStreamClass* c = FindStreamClass(className); c && chain.size() < 64;
       c = c->BaseName.empty() ? nullptr : FindStreamClass(c->BaseName))
    chain.push_back(c);
  std::vector<const TPublishedProperty*> properties;
  // Root first, so a derived class overrides or hides its bases' entries. A name published again
  // replaces the base's pointer at the base's position. Example: a base publishing
  // VisibilityCulling and EffectsData, under a proxy publishing MasterObject and ProxyOptions and
  // hiding both, ends with the base's other entries, then MasterObject and ProxyOptions.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TPublishedProperty& p : (*it)->Properties) {
      bool replaced = false;
      for (const TPublishedProperty*& q : properties)
        if (q->Name == p.Name) q = &p, replaced = true;
      if (!replaced) properties.push_back(&p);
    }
    // Hidden names are removed after the class's own entries, so they also remove an entry of that
    // name the class has just published.
    for (const std::string& hidden : (*it)->Hidden)
      std::erase_if(properties, [&](const TPublishedProperty* p) { return p->Name == hidden; });
  }
  // The cached entries point into the Properties vectors of the registered classes.
  return ContexteGlScene().PropertyTables.emplace(std::string(className), std::move(properties)).first->second;
}

const TPublishedProperty* FindPublishedProperty(std::string_view className, std::string_view name) {
  for (const TPublishedProperty* p : PublishedProperties(className))
    if (p->Name == name) return p;
  return nullptr;
}

std::vector<TStreamProperty> StoredProperties(TPersistent& object, std::string_view className) {
  const std::vector<const TPublishedProperty*>& table = PublishedProperties(className);
  std::vector<TStreamProperty> stored;
  stored.reserve(table.size());
  for (const TPublishedProperty* p : table) {
    if (!p->MayStore(object)) continue;
    TStreamValue value = p->Get(object);
    // Each value is read once and moved into the result.
    if (p->StoredValue(value)) stored.push_back({p->Name, std::move(value)});
  }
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
    // Applied in stream order; a setter may raise EReadError for a value it refuses.
    found->Set(object, sp.Value, fixups);
  }
}

TStreamObject StreamObjectOf(T3DBaseSceneObject& node) {
  TStreamObject object;
  object.ClassName = node.ClassName();
  // An unregistered class fails before any child is visited.
  if (!FindStreamClass(object.ClassName))
    throw EWriteError("Flux de scène : classe " + object.ClassName + " non enregistrée");
  object.Name = node.Name();
  object.Properties = StoredProperties(node, object.ClassName);
  node.GetChildren([&](T3DBaseSceneObject* child) { object.Children.push_back(StreamObjectOf(*child)); });
  return object;
}

void WriteNode(TComponentStreamWriter& writer, T3DBaseSceneObject& node) {
  const std::string className = node.ClassName();
  if (!FindStreamClass(className)) throw EWriteError("Flux de scène : classe " + className + " non enregistrée");
  writer.BeginObject(className, node.Name());
  for (const TPublishedProperty* p : PublishedProperties(className)) {
    if (!p->MayStore(node)) continue;
    TStreamValue value = p->Get(node);
    if (p->StoredValue(value)) writer.Property(p->Name, value);
  }
  // Marks the end of the properties, before the children are written.
  writer.EndProperties();
  node.GetChildren([&](T3DBaseSceneObject* child) { WriteNode(writer, *child); });
  writer.EndObject();
}

namespace {

// A new node of the head's class with its properties, marked as being
// read (its children are not in the head).
std::unique_ptr<T3DBaseSceneObject> NodeFromHead(const TStreamObject& head, TStreamFixups& fixups) {
  const TStreamClass* streamClass = FindStreamClass(head.ClassName);
  if (!streamClass || !streamClass->Create) throw EClassNotFound("Class " + head.ClassName + " not found");
  // Held as a TComponent until the cast succeeds, so a maker that returns a non-node object is
  // destroyed on the throw.
  std::unique_ptr<TComponent> component(streamClass->Create());
  auto* node = dynamic_cast<T3DBaseSceneObject*>(component.get());
  if (!node) throw EReadError("Flux de scène invalide : " + head.ClassName + " n'est pas un objet de scène");
  // result owns the node before component releases it, so ownership is never dropped in between.
  std::unique_ptr<T3DBaseSceneObject> result(node);
  component.release();
  // Set before the name and properties so setters see the object as loading. Only csReading is
  // cleared in this file; csLoading is left set.
  result->IncludeState(TComponentStateItem::csLoading);
  result->IncludeState(TComponentStateItem::csReading);
  result->SetName(head.Name);
  SetProperties(*result, streamClass->Name, head.Properties, fixups);
  return result;
}

}  // namespace

std::unique_ptr<T3DBaseSceneObject> NodeFromStreamObject(const TStreamObject& object, TStreamFixups& fixups) {
  std::unique_ptr<T3DBaseSceneObject> result = NodeFromHead(object, fixups);
  for (const TStreamObject& childObject : object.Children)
    NodeFromStreamObject(childObject, fixups).release()->SetParentComponent(result.get());
  result->ExcludeState(TComponentStateItem::csReading);
  return result;
}

TStreamObject StreamObjectOfComponent(TComponent& component) {
  TStreamObject object;
  object.ClassName = component.ClassName();
  if (!FindStreamClass(object.ClassName))
    throw EWriteError("Flux de scène : classe " + object.ClassName + " non enregistrée");
  object.Name = component.Name();
  object.Properties = StoredProperties(component, object.ClassName);
  return object;
}

std::unique_ptr<TComponent> ComponentFromStreamObject(const TStreamObject& object,
                                                      const std::function<TComponent*(std::string_view)>& lookup) {
  const TStreamClass* streamClass = FindStreamClass(object.ClassName);
  if (!streamClass || !streamClass->Create) throw EClassNotFound("Class " + object.ClassName + " not found");
  // Checked before the maker is called, so nothing is created for this rejection.
  if (!object.Children.empty())
    throw EReadError("Flux de scène invalide : " + object.ClassName + " n'a pas d'objets enfants");
  std::unique_ptr<TComponent> result(streamClass->Create());
  // Rejected after creation; the unique_ptr destroys the object on the throw.
  if (dynamic_cast<T3DBaseSceneObject*>(result.get()) || dynamic_cast<T3DScene*>(result.get()))
    throw EReadError("Flux de scène invalide : " + object.ClassName + " se lit avec sa scène");
  result->IncludeState(TComponentStateItem::csLoading);
  result->IncludeState(TComponentStateItem::csReading);
  result->SetName(object.Name);
  TStreamFixups fixups;
  SetProperties(*result, streamClass->Name, object.Properties, fixups);
  // A library's items may name the library itself.
  TComponent* const self = result.get();
  // The empty-name test keeps an empty reference from resolving to an unnamed component.
  fixups.Resolve([&](std::string_view name) { return !name.empty() && name == self->Name() ? self : lookup(name); });
  result->ExcludeState(TComponentStateItem::csReading);
  // Loaded comes only after every reference is set and csReading is cleared.
  result->Loaded();
  return result;
}

std::unique_ptr<T3DBaseSceneObject> ReadNode(TComponentStreamReader& reader, int depth, TStreamFixups& fixups) {
  std::unique_ptr<T3DBaseSceneObject> result = NodeFromHead(reader.ReadObjectHead(depth), fixups);
  while (!reader.EndOfChildren()) ReadNode(reader, depth + 1, fixups).release()->SetParentComponent(result.get());
  result->ExcludeState(TComponentStateItem::csReading);
  return result;
}

}  // namespace gl

namespace gl {

const std::vector<std::string>& ObjectsSortingMembers() {
  // Order matters: EnumProperty maps a member's position to the enumeration value and back.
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

// Bounds are inclusive. Within("X", 3, 0, 3) returns 3, while Within("X", 5, 0, 3) raises
// EReadError for property X with "5 hors de [0, 3]".
int32_t Within(const char* property, int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high)
    PropertyValueError(property, std::to_string(value) + " hors de [" + std::to_string(low) + ", " +
                                     std::to_string(high) + "]");
  return value;
}

}  // namespace gl
