#pragma once
// The published properties of the streamable classes and the table of those
// classes.  Each class declares its properties once, from its own file
// (name, accessors, default, storage rule), and registers itself at
// start-up with RegisterStreamClass; the component stream and the tests
// read the same table.  Events are not streamed: code binds them again
// after a load.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "gl/core/classes.h"
#include "gl/core/color.h"
#include "gl/core/coordinates.h"
#include "gl/core/exceptions.h"
#include "gl/core/filers.h"
#include "gl/scene/component_stream.h"

namespace gl {

class T3DBaseSceneObject;

// When a property is written.
enum class TStoreRule : uint8_t {
  srWhenNotDefault,  // its value differs from the declared default
  srWhenNotZero,     // its value is not 0 (singles without a declared rule)
  srAlways,
  srNever,  // never by itself (another property carries it)
};

// The references met while reading, resolved once the whole tree is read.
class TStreamFixups {
 public:
  void Add(std::string name, std::function<void(TComponent*)> apply) {
    pending_.push_back({std::move(name), std::move(apply), owners_});
  }
  // Each name through lookup; one that lookup does not find raises
  // EReadError.
  void Resolve(const std::function<TComponent*(std::string_view)>& lookup);
  // Drops the references met while filling owner (a collection whose
  // items are about to be destroyed, when a stream gives it twice).
  void Forget(const void* owner);

  // While it lives, the references met belong to owner (and to the owners
  // around it).
  class TOwner {
   public:
    TOwner(TStreamFixups& fixups, const void* owner) : fixups_(fixups) { fixups_.owners_.push_back(owner); }
    ~TOwner() { fixups_.owners_.pop_back(); }
    TOwner(const TOwner&) = delete;
    TOwner& operator=(const TOwner&) = delete;

   private:
    TStreamFixups& fixups_;
  };

 private:
  struct TPending {
    std::string name;
    std::function<void(TComponent*)> apply;
    std::vector<const void*> owners;
  };
  std::vector<TPending> pending_;
  std::vector<const void*> owners_;
};

struct TPublishedProperty {
  std::string Name;
  TStreamKind Kind = TStreamKind::skInteger;
  TStoreRule Rule = TStoreRule::srWhenNotDefault;
  TStreamValue Default;
  std::function<TStreamValue(TPersistent&)> Get;
  // Raises EReadError for a value it cannot take.
  std::function<void(TPersistent&, const TStreamValue&, TStreamFixups&)> Set;
  // A condition on the whole object (empty: none): when it fails the
  // property is not written, whatever its value (a group of properties
  // written together or not at all).
  std::function<bool(TPersistent&)> StoredIf;

  // Whether the property of object is written, by its rule and its
  // condition; whether its rule and condition let it be written at all;
  // whether its value (read once) is, by its rule.
  bool Stored(TPersistent& object) const;
  bool MayStore(TPersistent& object) const;
  bool StoredValue(const TStreamValue& value) const;
};

// A streamable class: its name, its base class's name (empty: none), how
// an object of it is made (nullptr: a table other classes build on, or a
// widget, which its widget class makes under its parent), the
// properties it publishes or publishes again (a name of the base replaced
// in place), and the properties of its bases it does not publish.
struct TStreamClass {
  TStreamClass(std::string name, std::string baseName, std::function<TComponent*()> create,
               std::vector<TPublishedProperty> properties, std::vector<std::string> hidden = {})
      : Name(std::move(name)),
        BaseName(std::move(baseName)),
        Create(std::move(create)),
        Properties(std::move(properties)),
        Hidden(std::move(hidden)) {}

  std::string Name;
  std::string BaseName;
  std::function<TComponent*()> Create;
  std::vector<TPublishedProperty> Properties;
  std::vector<std::string> Hidden;
};

// Registers the class for the component stream and in the engine's class
// registry.  Called once per class from the class's own file.
void RegisterStreamClass(TStreamClass streamClass);
// nullptr for a name not registered (case ignored).
const TStreamClass* FindStreamClass(std::string_view name);
// The properties of the class and of its bases, the base's first (made
// once per class).
const std::vector<const TPublishedProperty*>& PublishedProperties(std::string_view className);
const TPublishedProperty* FindPublishedProperty(std::string_view className, std::string_view name);

// The stored properties of an object, by the table of its class.
std::vector<TStreamProperty> StoredProperties(TPersistent& object, std::string_view className);
// Sets each property on object; a name the class does not publish, a
// value of another kind or a binary block of the wrong length raises
// EReadError.
void SetProperties(TPersistent& object, std::string_view className, const std::vector<TStreamProperty>& properties,
                   TStreamFixups& fixups);

// The stream tree of a scene object and its children (sub-components
// left out); WriteNode writes the same straight to a stream.
TStreamObject StreamObjectOf(T3DBaseSceneObject& node);
void WriteNode(TComponentStreamWriter& writer, T3DBaseSceneObject& node);
// A new node from a stream object and its children; an unregistered class
// raises EClassNotFound, a class that is not a scene object EReadError.
// On error nothing is left allocated.
std::unique_ptr<T3DBaseSceneObject> NodeFromStreamObject(const TStreamObject& object, TStreamFixups& fixups);
// The same, read straight from a stream (depth: the object's nesting).
std::unique_ptr<T3DBaseSceneObject> ReadNode(TComponentStreamReader& reader, int depth, TStreamFixups& fixups);

// The stream object of a component that is not a scene node (a memory
// viewer, a material library, a shader, a scene viewer): its class, its
// name and its stored properties, no child.
TStreamObject StreamObjectOfComponent(TComponent& component);
// A new component of the object's class with its properties; references
// are found by name through lookup once all are read (the component's own
// name names itself; a name lookup does not know raises EReadError), then
// the component hears Loaded.  An
// unregistered class raises EClassNotFound; a scene node or a scene (read
// by their own paths) or an object with children, EReadError.  On error
// nothing is left allocated.
std::unique_ptr<TComponent> ComponentFromStreamObject(const TStreamObject& object,
                                                      const std::function<TComponent*(std::string_view)>& lookup);

// --- Declaring properties ----------------------------------------------------------------

[[noreturn]] void PropertyValueError(const std::string& property, const std::string& what);

namespace published_detail {
template <class C>
C& As(TPersistent& object) {
  return static_cast<C&>(object);
}
inline void ExpectKind(const std::string& name, const TStreamValue& v, TStreamKind kind) {
  if (v.Kind != kind) PropertyValueError(name, "valeur d'un autre type");
}
}  // namespace published_detail

template <class C, class G, class S>
TPublishedProperty SingleProperty(std::string name, G get, S set, float def = 0,
                                  TStoreRule rule = TStoreRule::srWhenNotZero) {
  TPublishedProperty p{name, TStreamKind::skSingle, rule, TStreamValue::OfSingle(def), {}, {}, {}};
  p.Get = [get](TPersistent& o) { return TStreamValue::OfSingle(std::invoke(get, published_detail::As<C>(o))); };
  p.Set = [set, name](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    float f;
    if (v.Kind == TStreamKind::skInteger)
      f = static_cast<float>(v.Integer);
    else
      published_detail::ExpectKind(name, v, TStreamKind::skSingle), f = v.Single;
    std::invoke(set, published_detail::As<C>(o), f);
  };
  return p;
}

template <class C, class G, class S>
TPublishedProperty IntegerProperty(std::string name, G get, S set, int32_t def,
                                   TStoreRule rule = TStoreRule::srWhenNotDefault) {
  TPublishedProperty p{name, TStreamKind::skInteger, rule, TStreamValue::OfInteger(def), {}, {}, {}};
  p.Get = [get](TPersistent& o) {
    return TStreamValue::OfInteger(static_cast<int32_t>(std::invoke(get, published_detail::As<C>(o))));
  };
  p.Set = [set, name](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    published_detail::ExpectKind(name, v, TStreamKind::skInteger);
    std::invoke(set, published_detail::As<C>(o), v.Integer);
  };
  return p;
}

template <class C, class G, class S>
TPublishedProperty BooleanProperty(std::string name, G get, S set, bool def) {
  TPublishedProperty p{name, TStreamKind::skBoolean, TStoreRule::srWhenNotDefault, TStreamValue::OfBoolean(def), {},
                       {}, {}};
  p.Get = [get](TPersistent& o) { return TStreamValue::OfBoolean(std::invoke(get, published_detail::As<C>(o))); };
  p.Set = [set, name](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    published_detail::ExpectKind(name, v, TStreamKind::skBoolean);
    std::invoke(set, published_detail::As<C>(o), v.Integer != 0);
  };
  return p;
}

template <class C, class G, class S>
TPublishedProperty StringProperty(std::string name, G get, S set) {
  TPublishedProperty p{name, TStreamKind::skString, TStoreRule::srWhenNotDefault, TStreamValue::OfString(""), {}, {},
                       {}};
  p.Get = [get](TPersistent& o) { return TStreamValue::OfString(std::invoke(get, published_detail::As<C>(o))); };
  p.Set = [set, name](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    published_detail::ExpectKind(name, v, TStreamKind::skString);
    std::invoke(set, published_detail::As<C>(o), v.Text);
  };
  return p;
}

// An enumeration, streamed by the names of its members in order.
int MemberIndex(const std::string& property, const std::vector<std::string>& members, const std::string& name);

template <class C, class E, class G, class S>
TPublishedProperty EnumProperty(std::string name, G get, S set, std::vector<std::string> members, E def,
                                TStoreRule rule = TStoreRule::srWhenNotDefault) {
  TPublishedProperty p{name, TStreamKind::skIdent, rule,
                       TStreamValue::OfIdent(members.at(static_cast<size_t>(def))), {}, {}, {}};
  p.Get = [get, members](TPersistent& o) {
    auto i = static_cast<size_t>(std::invoke(get, published_detail::As<C>(o)));
    return TStreamValue::OfIdent(i < members.size() ? members[i] : std::to_string(i));
  };
  p.Set = [set, name, members](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    published_detail::ExpectKind(name, v, TStreamKind::skIdent);
    std::invoke(set, published_detail::As<C>(o), static_cast<E>(MemberIndex(name, members, v.Text)));
  };
  return p;
}

// A set (foundation::Flags), streamed by the names of its members.
template <class C, class F, class G, class S>
TPublishedProperty SetProperty(std::string name, G get, S set, std::vector<std::string> members, F def,
                               TStoreRule rule = TStoreRule::srWhenNotDefault) {
  auto names = [members](F f) {
    std::vector<std::string> r;
    for (size_t i = 0; i < members.size(); ++i)
      if ((f.Bits_() >> i) & 1) r.push_back(members[i]);
    return r;
  };
  TPublishedProperty p{name, TStreamKind::skSet, rule, TStreamValue::OfSet(names(def)), {}, {}, {}};
  p.Get = [get, names](TPersistent& o) {
    return TStreamValue::OfSet(names(std::invoke(get, published_detail::As<C>(o))));
  };
  p.Set = [set, name, members](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    published_detail::ExpectKind(name, v, TStreamKind::skSet);
    decltype(F().Bits_()) bits = 0;
    for (const std::string& m : v.Members) bits |= decltype(bits)(1) << MemberIndex(name, members, m);
    std::invoke(set, published_detail::As<C>(o), F::FromBits(bits));
  };
  return p;
}

// An exact block of bytes: get gives the block ("" and srWhenNotDefault
// with an empty default: not written), set takes a block of the declared
// size (0: any size).
template <class C, class G, class S>
TPublishedProperty BinaryProperty(std::string name, G get, S set, size_t size, TStoreRule rule,
                                  std::string def = {}) {
  TPublishedProperty p{name, TStreamKind::skBinary, rule, TStreamValue::OfBinary(std::move(def)), {}, {}, {}};
  p.Get = [get](TPersistent& o) { return TStreamValue::OfBinary(std::invoke(get, published_detail::As<C>(o))); };
  p.Set = [set, name, size](TPersistent& o, const TStreamValue& v, TStreamFixups&) {
    published_detail::ExpectKind(name, v, TStreamKind::skBinary);
    if (size && v.Text.size() != size)
      PropertyValueError(name, std::to_string(v.Text.size()) + " octets au lieu de " + std::to_string(size));
    std::invoke(set, published_detail::As<C>(o), std::string_view(v.Text));
  };
  return p;
}

// A colour owned by the object, as its 16-byte "Color" block, always
// written; read without notification.  With two accessors the value is
// written from read's colour and read into write's (a colour the object
// makes on first request, say, read as its default until then).
template <class C, class R, class W>
TPublishedProperty ColorProperty(const std::string& name, R read, W write) {
  return BinaryProperty<C>(
      name + ".Color", [read](C& o) { return Vector4Data(std::invoke(read, o).DirectColor()); },
      [write](C& o, std::string_view data) {
        TVector4f v{};
        ReadVector4Data(data, v);
        std::invoke(write, o).SetDirectColor(v);
      },
      16, TStoreRule::srAlways);
}

template <class C, class G>
TPublishedProperty ColorProperty(const std::string& name, G colour) {
  return ColorProperty<C>(name, colour, colour);
}

// Coordinates owned by the object, as their 16-byte "Coordinates" block,
// always written; read without notification nor style forcing.
template <class C, class G>
TPublishedProperty CoordinatesProperty(const std::string& name, G coordinates) {
  return BinaryProperty<C>(
      name + ".Coordinates", [coordinates](C& o) { return std::invoke(coordinates, o).CoordinatesData(); },
      [coordinates](C& o, std::string_view data) { std::invoke(coordinates, o).ReadCoordinatesData(data); }, 16,
      TStoreRule::srAlways);
}

// The same for coordinates made on first use: written from their values
// (values gives them without making the coordinates), read into the
// coordinates.
template <class C, class G, class V>
TPublishedProperty CoordinatesProperty(const std::string& name, G coordinates, V values) {
  return BinaryProperty<C>(
      name + ".Coordinates", [values](C& o) { return Vector4Data(std::invoke(values, o)); },
      [coordinates](C& o, std::string_view data) { std::invoke(coordinates, o).ReadCoordinatesData(data); }, 16,
      TStoreRule::srAlways);
}

// The table of a part of the object under "prefix.": each value written
// from the part that read gives (a part not made yet may read as its
// defaults), read into the part that write gives (made on request).
// storedIf (on the owner; empty: none) makes the whole group written or
// not, on top of each property's own rule and condition.
template <class C, class R, class W>
void AddPartProperties(std::vector<TPublishedProperty>& properties, const std::string& prefix,
                       const std::vector<TPublishedProperty>& table, R read, W write,
                       std::function<bool(C&)> storedIf = {}) {
  // The part as the table's accessors take it; they only read it.
  const auto asRead = [read](TPersistent& o) -> TPersistent& {
    return const_cast<TPersistent&>(static_cast<const TPersistent&>(std::invoke(read, published_detail::As<C>(o))));
  };
  for (const TPublishedProperty& p : table) {
    TPublishedProperty q = p;
    q.Name = prefix + "." + p.Name;
    q.Get = [get = p.Get, asRead](TPersistent& o) { return get(asRead(o)); };
    q.Set = [set = p.Set, write](TPersistent& o, const TStreamValue& v, TStreamFixups& fixups) {
      set(std::invoke(write, published_detail::As<C>(o)), v, fixups);
    };
    if (p.StoredIf || storedIf)
      q.StoredIf = [own = p.StoredIf, storedIf, asRead](TPersistent& o) {
        return (!storedIf || storedIf(published_detail::As<C>(o))) && (!own || own(asRead(o)));
      };
    properties.push_back(std::move(q));
  }
}

// The same for a sub-object the owner always has, read from and written
// to the sub-object that subObject gives.
template <class C, class G>
void AddSubObjectProperties(std::vector<TPublishedProperty>& properties, const std::string& prefix,
                            const std::vector<TPublishedProperty>& table, G subObject,
                            std::function<bool(C&)> storedIf = {}) {
  AddPartProperties<C>(properties, prefix, table, subObject, subObject, std::move(storedIf));
}

// A reference to another component, by its name; written when set,
// resolved after the read.
template <class C, class T, class G, class S>
TPublishedProperty ReferenceProperty(std::string name, G get, S set) {
  TPublishedProperty p{name, TStreamKind::skIdent, TStoreRule::srWhenNotDefault, TStreamValue::OfIdent(""), {}, {}, {}};
  p.Get = [get](TPersistent& o) {
    auto* target = std::invoke(get, published_detail::As<C>(o));
    return TStreamValue::OfIdent(target ? target->Name() : std::string());
  };
  p.Set = [set, name](TPersistent& o, const TStreamValue& v, TStreamFixups& fixups) {
    published_detail::ExpectKind(name, v, TStreamKind::skIdent);
    C* object = &published_detail::As<C>(o);
    fixups.Add(v.Text, [object, set, name](TComponent* component) {
      auto* target = dynamic_cast<T*>(component);
      if (!target) PropertyValueError(name, "référence à un objet d'une autre classe : " + component->Name());
      std::invoke(set, *object, target);
    });
  };
  return p;
}

}  // namespace gl

namespace gl {
// The member names of the engine's enumerations that several classes
// publish.
const std::vector<std::string>& ObjectsSortingMembers();
const std::vector<std::string>& VisibilityCullingMembers();
}  // namespace gl

namespace gl {

// A collection owned by the object, streamed as its items, each with the
// stored properties of itemProperties (applied to the item); an empty
// collection is not written.  Reading replaces the items, in one update.
template <class C, class Item, class G>
TPublishedProperty CollectionProperty(std::string name, G collection, std::vector<TPublishedProperty> itemProperties) {
  TPublishedProperty p{name, TStreamKind::skCollection, TStoreRule::srWhenNotDefault, {}, {}, {}, {}};
  p.Default.Kind = TStreamKind::skCollection;
  p.Get = [collection, itemProperties](TPersistent& o) {
    TStreamValue v;
    v.Kind = TStreamKind::skCollection;
    auto& items = std::invoke(collection, published_detail::As<C>(o));
    v.Items.reserve(static_cast<size_t>(items.Count()));
    for (int i = 0; i < items.Count(); ++i) {
      auto& item = static_cast<Item&>(*items.Items(i));
      std::vector<TStreamProperty> stored;
      for (const TPublishedProperty& ip : itemProperties) {
        if (!ip.MayStore(item)) continue;
        TStreamValue value = ip.Get(item);
        if (ip.StoredValue(value)) stored.push_back({ip.Name, std::move(value)});
      }
      v.Items.push_back(std::move(stored));
    }
    return v;
  };
  p.Set = [collection, itemProperties, name](TPersistent& o, const TStreamValue& v, TStreamFixups& fixups) {
    published_detail::ExpectKind(name, v, TStreamKind::skCollection);
    auto& items = std::invoke(collection, published_detail::As<C>(o));
    items.BeginUpdate();
    // The update ends also when an item's value is refused.
    struct TEnd {
      decltype(items)& c;
      ~TEnd() { c.EndUpdate(); }
    } end{items};
    // The references met in the items a first value made go with them.
    fixups.Forget(&items);
    items.Clear();
    const TStreamFixups::TOwner owner(fixups, &items);
    for (const auto& itemValues : v.Items) {
      auto& item = static_cast<Item&>(*items.Add());
      for (const TStreamProperty& sp : itemValues) {
        const TPublishedProperty* found = nullptr;
        for (const TPublishedProperty& ip : itemProperties)
          if (ip.Name == sp.Name) found = &ip;
        if (!found) PropertyValueError(name + "." + sp.Name, "inconnue des éléments");
        found->Set(item, sp.Value, fixups);
      }
    }
  };
  return p;
}

}  // namespace gl

namespace gl {
// The names of the spline modes of lines, polygons and contours.
const std::vector<std::string>& LineSplineModeMembers();
}  // namespace gl

namespace gl {
// The names of the parts and alignments of cylinders and capsules.
const std::vector<std::string>& CylinderPartsMembers();
const std::vector<std::string>& CylinderAlignmentMembers();
}  // namespace gl

namespace gl {
// value when it lies in [low, high]; EReadError naming the property
// otherwise.
int32_t Within(const char* property, int32_t value, int32_t low, int32_t high);
}  // namespace gl
