/*
 * Puts a changed value under a dotted property path of a component and describes, as text, what
 * the path holds. RowValueKindOf sorts a property by its type information, and MakeRowValue turns
 * that kind into an object that keeps only the path. Set and Text each resolve the path afresh, so
 * one object can be set on a component and then asked about its copy. The nested and collection
 * values also remember in Set what they changed, so their Text needs a successful Set first.
 */
#include "PublishedRowValues.h"

#include <vector>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentLinks.h"
#include "conformance/ComponentMakers.h"
#include "conformance/EventHandlerForm.h"
#include "platform/classes/Collection.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/GraphicsObjects.h"
#include "platform/rtl/Exceptions.h"

namespace {

// A path without a dot is its own last segment: "Font.Size" gives "Size", "Caption" stays
// "Caption".
String LastSegment(const String& path) {
  const size_t dot = path.rfind(u'.');
  return dot == String::npos ? path : path.substr(dot + 1);
}

// A colour is an integer to the type information, so it is told apart by behaviour: the property
// must have an identifier converter, and that converter must turn clRed into "clRed".
bool NamesColours(const TPropInfo& prop) {
  String ident;
  return prop.IntToIdentProc && prop.IntToIdentProc(clRed, ident) && ident == u"clRed";
}

// The property the path ends in, on the object that holds it.
const TPropInfo* PathProp(TPersistent* root, const String& path, TPersistent*& holder) {
  // A property found implies a holder, so callers test only the result. The holder alone may be
  // set when its class has no property of that name.
  holder = PathHolder(root, path);
  return holder ? GetPropInfo(holder, LastSegment(path)) : nullptr;
}

// Gives nullptr alike for a broken path, an unknown property, one that is not a class, and a class
// property that is nil.
TObject* PathObject(TPersistent* root, const String& path) {
  TPersistent* holder = nullptr;
  const TPropInfo* prop = PathProp(root, path, holder);
  return prop && prop->Kind == tkClass ? prop->GetObject(holder) : nullptr;
}

// A value other than the current one: a text gains Cyrillic letters, as a user's form holds them.
TSweepValue WalkSample(TObject* holder, const TSweptProperty& p) {
  // SampleValue's choice stands for the other kinds. A text is built from the current one, so it
  // differs whatever it was: "Edit1" becomes "Edit1Ёлка".
  TSweepValue value = SampleValue(holder, p);
  if (p.Info->Kind == tkString) value.Str = p.Get(holder).Str + u"Ёлка";
  return value;
}

// Sets the object's first writable simple property that takes a value other than its own.
const TPropInfo* SetFirstSimple(TObject* object) {
  for (const auto& prop : GetPropList(object->ClassType()).Properties()) {
    // A property that is not stored is left out of a form file, so a change to it could not be
    // seen on a copy read back.
    if (!IsSimpleKind(prop->Kind) || prop->ReadOnly() || !prop->IsStored(object)) continue;
    const TSweptProperty p{prop->Name, nullptr, prop.get()};
    // A refused value moves on to the next property in list order. The pointer returned is
    // borrowed from the property list, and callers keep it for their Text.
    if (p.Set(object, WalkSample(object, p))) return prop.get();
  }
  return nullptr;
}

// The property's name is part of the text, so equal values of two different properties still
// compare as different.
std::string SimpleText(TObject* object, const TPropInfo* prop) {
  if (!object || !prop) return "(none)";
  const TSweptProperty p{prop->Name, nullptr, prop};
  return StringToUtf8(prop->Name) + " = " + p.Text(p.Get(object));
}

class TSimpleValue : public TRowValue {
 public:
  explicit TSimpleValue(const String& path) : path_(path) {}
  bool Set(TComponent* root, TComponent*) override {
    TPersistent* holder = nullptr;
    const TPropInfo* prop = PathProp(root, path_, holder);
    if (!prop || prop->ReadOnly()) return false;
    const TSweptProperty p{path_, nullptr, prop};
    // The swept property carries the whole path as its name, but the value goes to the holder, the
    // object that declares the last segment, and not to the root.
    return p.Set(holder, WalkSample(holder, p));
  }
  std::string Text(TComponent* root) const override {
    TPersistent* holder = nullptr;
    return SimpleText(holder, PathProp(root, path_, holder));
  }

 private:
  String path_;
};

// Changes the parts in the order of kParts and needs no memory of it, since Text reads the same
// four names again.
class TFontValue : public TRowValue {
 public:
  explicit TFontValue(const String& path) : path_(path) {}
  bool Set(TComponent* root, TComponent*) override {
    TObject* font = PathObject(root, path_);
    if (!font) return false;
    for (const char16_t* name : kParts) {
      const TPropInfo* prop = GetPropInfo(font, name);
      if (!prop) {
        Refusal = "its font publishes no " + StringToUtf8(name);
        return false;
      }
      const TSweptProperty p{name, nullptr, prop};
      // The first part refused ends the work, and the parts before it keep their new values.
      if (!p.Set(font, WalkSample(font, p))) return false;
    }
    return true;
  }
  std::string Text(TComponent* root) const override {
    TObject* font = PathObject(root, path_);
    std::string text;
    // Without a font each part still adds its "(none); ", so the text has four entries either way.
    for (const char16_t* name : kParts) text += SimpleText(font, font ? GetPropInfo(font, name) : nullptr) + "; ";
    return text;
  }

 private:
  static constexpr const char16_t* kParts[] = {u"Name", u"Size", u"Color", u"Style"};
  String path_;
};

// Set picks the property on the object it changes; Text finds it again by name on whatever object
// the path leads to, which on a copy is another instance.
class TNestedValue : public TRowValue {
 public:
  explicit TNestedValue(const String& path) : path_(path) {}
  bool Set(TComponent* root, TComponent*) override {
    TObject* nested = PathObject(root, path_);
    if (!nested) return false;
    set_ = SetFirstSimple(nested);
    if (!set_) Refusal = "the object takes no simple value of its own";
    return set_ != nullptr;
  }
  std::string Text(TComponent* root) const override {
    TObject* nested = PathObject(root, path_);
    // set_ is read as soon as the nested object exists, so this may be called only after Set has
    // returned true.
    return SimpleText(nested, nested ? GetPropInfo(nested, set_->Name) : nullptr);
  }

 private:
  String path_;
  const TPropInfo* set_ = nullptr;
};

// The text joins the item count, the place of the changed item and its value, so a lost item and a
// lost value both show in a comparison.
class TCollectionValue : public TRowValue {
 public:
  explicit TCollectionValue(const String& path) : path_(path) {}
  bool Set(TComponent* root, TComponent*) override {
    auto* collection = dynamic_cast<TCollection*>(PathObject(root, path_));
    if (!collection) return false;
    try {
      collection->Add();
      TCollectionItem* second = collection->Add();
      // The index is taken from the item because the collection may already hold some: with three
      // there, the new ones are the fourth and fifth, and index_ is 4.
      index_ = second->Index();
      set_ = SetFirstSimple(second);
    } catch (const Exception& e) {
      Refusal = std::string("adding items raised ") + e.what();
      return false;
    }
    if (!set_) Refusal = "its items take no simple value";
    return set_ != nullptr;
  }
  std::string Text(TComponent* root) const override {
    auto* collection = dynamic_cast<TCollection*>(PathObject(root, path_));
    if (!collection) return "(none)";
    // A copy may hold fewer items. With index_ 1 and one item left, the text becomes "1 items, the
    // 2. (none)" and no item is asked for beyond the end.
    TCollectionItem* item = index_ < collection->Count() ? collection->Items(index_) : nullptr;
    return std::to_string(collection->Count()) + " items, the " + std::to_string(index_ + 1) + ". " +
           SimpleText(item, item ? GetPropInfo(item, set_->Name) : nullptr);
  }

 private:
  String path_;
  int index_ = -1;
  const TPropInfo* set_ = nullptr;
};

// The parent component of the one linked from, or that one itself, as the linked one's parent when it
// needs one.
bool GiveParent(TComponent* linked, TComponent* root) {
  // Nothing to do for a component that needs no parent or was given one when it was made.
  if (!linked->HasParent() || linked->GetParentComponent()) return true;
  // The root's own parent comes first, which makes the linked component a sibling of the root;
  // only then is the root itself tried as the parent.
  for (TComponent* parent : {root->GetParentComponent(), root}) {
    if (!parent) continue;
    try {
      linked->SetParentComponent(parent);
    } catch (const Exception&) {
      continue;
    }
    // A component may ignore a parent without raising, so the parent counts only once it is
    // reported back.
    if (linked->GetParentComponent() == parent) return true;
  }
  return false;
}

// A component of a class the link takes, made on the form and linked.
class TLinkValue : public TRowValue {
 public:
  explicit TLinkValue(const String& path) : path_(path) {}
  bool Set(TComponent* root, TComponent* form) override {
    TPersistent* holder = nullptr;
    const TPropInfo* prop = PathProp(root, path_, holder);
    if (!prop || !prop->SetObject) return false;
    auto* parent = dynamic_cast<TWinControl*>(form);
    int tried = 0;
    for (TClass candidate : LinkCandidates(prop->PropClass, FreeableComponentClasses())) {
      // Forms are skipped before the counter moves, so they use up no attempt. Other classes count
      // even when making them raises: the sixth is still tried, and from the seventh on the loop
      // only runs out.
      if (candidate->InheritsFrom(TCustomForm::StaticClass()) || ++tried > kCandidates) continue;
      try {
        TComponent* linked = MakeComponent(candidate, form, parent);
        // A form file writes a link as the name of the component it points to, so the component is
        // named before it is linked.
        linked->SetName(u"Linked" + DesignerName(candidate));
        // A form file holds a component that has a parent (a view, an item) under that parent only.
        if (!GiveParent(linked, root)) {
          delete linked;
          continue;
        }
        prop->SetObject(holder, linked);
        // A setter may drop the value quietly; the link counts only when the property gives back
        // the same component.
        if (prop->GetObject(holder) == linked) return true;
        delete linked;
      } catch (const Exception&) {
        // Refused (a link takes only some of its class's kinds): the next class may do.
      }
    }
    Refusal = "no registered class it takes could be made on a form";
    return false;
  }
  std::string Text(TComponent* root) const override {
    TPersistent* holder = nullptr;
    const TPropInfo* prop = PathProp(root, path_, holder);
    auto* linked = prop ? dynamic_cast<TComponent*>(prop->GetObject(holder)) : nullptr;
    if (!linked) return "(none)";
    // Ownership is compared with the root's own owner, not with a remembered form, so a link
    // inside the copied form gives the same text as the original although the objects differ.
    return StringToUtf8(linked->Name()) + (linked->Owner() == root->Owner() ? " on the form" : " elsewhere");
  }

 private:
  static constexpr int kCandidates = 6;
  String path_;
};

// The first method of the form that fits the event.
class TEventValue : public TRowValue {
 public:
  explicit TEventValue(const String& path) : path_(path) {}
  bool Set(TComponent* root, TComponent* form) override {
    TPersistent* holder = nullptr;
    const TPropInfo* prop = PathProp(root, path_, holder);
    if (!prop || !prop->SetMethod) return false;
    auto* handlers = dynamic_cast<TEventHandlerForm*>(form);
    if (!handlers) {
      Refusal = "its form publishes no handlers";
      return false;
    }
    // The handler is both chosen and bound here; the check below reads the event back to see that
    // it names the same method.
    const TMethodInfo* method = BindFittingHandler(holder, *prop, *handlers);
    if (!method) {
      Refusal = "no method of the form has its handler type";
      return false;
    }
    if (prop->GetMethod(holder).Method != method)
      Refusal = "bound to " + StringToUtf8(method->Name) + ", it does not name the method it is bound to";
    // Success is read from Refusal, which Set does not clear, so it must be empty when Set is
    // called.
    return Refusal.empty();
  }
  std::string Text(TComponent* root) const override {
    TPersistent* holder = nullptr;
    const TPropInfo* prop = PathProp(root, path_, holder);
    const TMethodRef method = prop ? prop->GetMethod(holder) : TMethodRef{};
    if (!method) return "(none)";
    // As with links, the handler's object is compared with the root's owner, so original and copy
    // can give equal texts.
    return StringToUtf8(method.Method->Name) + (method.Data == root->Owner() ? " of the form" : " elsewhere");
  }

 private:
  String path_;
};

}  // namespace

// The switch has no default, which lets a compiler warn when a new kind has no name here; None
// leaves it and becomes "other".
const char* RowValueKindName(TRowValueKind kind) {
  switch (kind) {
    case TRowValueKind::Integer: return "numbers";
    case TRowValueKind::Colour: return "colours";
    case TRowValueKind::Enumeration: return "enumerations";
    case TRowValueKind::Set: return "sets";
    case TRowValueKind::Float: return "floats";
    case TRowValueKind::Text: return "texts";
    case TRowValueKind::Font: return "fonts";
    case TRowValueKind::Nested: return "nested objects";
    case TRowValueKind::Collection: return "collections";
    case TRowValueKind::Link: return "links to components";
    case TRowValueKind::Event: return "events";
    case TRowValueKind::None: break;
  }
  return "other";
}

TRowValueKind RowValueKindOf(const TPropInfo& prop) {
  switch (prop.Kind) {
    case tkInteger:
    case tkInt64:
      return NamesColours(prop) ? TRowValueKind::Colour : TRowValueKind::Integer;
    case tkEnumeration:
      return TRowValueKind::Enumeration;
    case tkSet:
      return TRowValueKind::Set;
    case tkFloat:
      return TRowValueKind::Float;
    case tkString:
      return TRowValueKind::Text;
    case tkMethod:
      return TRowValueKind::Event;
    case tkClass:
      // Without a class there is nothing to test the ancestry of, so the property is left out of
      // the walk.
      if (!prop.PropClass) return TRowValueKind::None;
      if (prop.PropClass->InheritsFrom(TComponent::StaticClass())) return TRowValueKind::Link;
      if (prop.PropClass->InheritsFrom(TFont::StaticClass())) return TRowValueKind::Font;
      if (prop.PropClass->InheritsFrom(TCollection::StaticClass())) return TRowValueKind::Collection;
      // Must stay after the three ancestry tests, as it takes whatever class they leave.
      return TRowValueKind::Nested;
    default:
      return TRowValueKind::None;
  }
}

// Follows every segment but the last. For "Font.Size" the dot is at 4, "Font" is read from the
// instance, start becomes 5, no dot follows and the font is returned. A path without a dot returns
// the instance itself.
TPersistent* PathHolder(TPersistent* instance, const String& path) {
  size_t start = 0;
  for (size_t dot = path.find(u'.'); instance && dot != String::npos; dot = path.find(u'.', start)) {
    const TPropInfo* prop = GetPropInfo(instance, path.substr(start, dot - start));
    // An unknown name, a property that is not a class, a nil object and one that is not a
    // TPersistent all end the walk with nullptr.
    instance =
        prop && prop->Kind == tkClass ? dynamic_cast<TPersistent*>(prop->GetObject(instance)) : nullptr;
    start = dot + 1;
  }
  return instance;
}

// Callers must expect nullptr for None. The default takes the six simple kinds, and would also
// take a new kind given no case of its own.
std::unique_ptr<TRowValue> MakeRowValue(TRowValueKind kind, const String& path) {
  switch (kind) {
    case TRowValueKind::Font: return std::make_unique<TFontValue>(path);
    case TRowValueKind::Nested: return std::make_unique<TNestedValue>(path);
    case TRowValueKind::Collection: return std::make_unique<TCollectionValue>(path);
    case TRowValueKind::Link: return std::make_unique<TLinkValue>(path);
    case TRowValueKind::Event: return std::make_unique<TEventValue>(path);
    case TRowValueKind::None: return nullptr;
    default: return std::make_unique<TSimpleValue>(path);
  }
}
