/*
 * Finds the simple published properties of a control and of the objects it owns, and reads,
 * writes, prints and compares them through run-time type information. A walk turns each property
 * into a TSweptProperty, which names its place by path and not by object. Get and Set therefore
 * look the holder up from the control on each call. TSweepValue carries the value between them,
 * and Text turns it into the string that snapshots are compared by.
 */
#include <cstdio>

#include "conformance/ClassSweep.h"
#include "platform/classes/Persistent.h"
#include "platform/forms/Colors.h"
#include "platform/forms/GraphicsObjects.h"
#include "platform/rtl/String.h"

// These are the kinds Get and Set can carry: floats and strings have a field of their own in
// TSweepValue, the rest travel as ordinals.
bool IsSimpleKind(TTypeKind kind) {
  switch (kind) {
    case tkInteger:
    case tkInt64:
    case tkEnumeration:
    case tkSet:
    case tkFloat:
    case tkString:
      return true;
    default:
      return false;
  }
}

namespace {

// A persistent object the control owns (Font, Style, Properties), not a reference to another
// component (PopupMenu, DataSource), whose properties belong to that component.
TPersistent* OwnedSubObject(TObject* control, const TPropInfo& prop) {
  TObject* value = prop.GetObject(control);
  if (!value || dynamic_cast<TComponent*>(value)) return nullptr;
  return dynamic_cast<TPersistent*>(value);
}

// Paths have one to three names, such as "Style.Font.Size"; the third level is reached only when
// depth is above 1. The results keep raw pointers into the property lists, so those lists must
// outlive them.
std::vector<TSweptProperty> WalkProperties(TObject* control, bool withReadOnly, int depth) {
  std::vector<TSweptProperty> found;
  auto take = [&](const TPropInfo& prop, const TPropInfo* object, const TPropInfo* inner, const String& prefix) {
    // Only the last property of a path is tested for being read-only: an object behind a read-only
    // property still has its writable properties taken.
    if (IsSimpleKind(prop.Kind) && (withReadOnly || !prop.ReadOnly()))
      found.push_back(TSweptProperty{prefix + prop.Name, object, &prop, inner});
  };
  for (const auto& prop : GetPropList(control->ClassType()).Properties()) {
    if (prop->Kind != tkClass) {
      take(*prop, nullptr, nullptr, String());
      continue;
    }
    TPersistent* sub = OwnedSubObject(control, *prop);
    if (!sub) continue;
    const String prefix = prop->Name + u".";
    for (const auto& inner : GetPropList(sub->ClassType()).Properties()) {
      if (inner->Kind != tkClass) {
        take(*inner, prop.get(), nullptr, prefix);
        continue;
      }
      TPersistent* innerSub = depth > 1 ? OwnedSubObject(sub, *inner) : nullptr;
      if (!innerSub) continue;
      for (const auto& innermost : GetPropList(innerSub->ClassType()).Properties())
        take(*innermost, prop.get(), inner.get(), prefix + inner->Name + u".");
    }
  }
  return found;
}

// Recognised by behaviour: the property's own converter must turn clRed into "clRed", which a
// converter for another kind of constant would not do.
bool IsColourProperty(const TPropInfo& prop) {
  String ident;
  return prop.IntToIdentProc && prop.IntToIdentProc(clRed, ident) && ident == u"clRed";
}

}  // namespace

// Walks from the control again each time, so a sub-object replaced by an earlier Set is still
// found. Null when an object on the way is gone.
TObject* TSweptProperty::Holder(TObject* control) const {
  if (!Object) return control;
  TObject* sub = OwnedSubObject(control, *Object);
  return sub && Inner ? OwnedSubObject(sub, *Inner) : sub;
}

TSweepValue TSweptProperty::Get(TObject* control) const {
  TSweepValue value;
  TObject* holder = Holder(control);
  if (!holder) return value;
  if (Info->Kind == tkFloat)
    value.Float = Info->GetFloat(holder);
  else if (Info->Kind == tkString)
    value.Str = Info->GetStr(holder);
  else
    value.Ord = Info->GetOrd(holder);
  return value;
}

// True means the setter ran without raising an Exception, not that the property kept the value; a
// caller who needs that must read it back.
bool TSweptProperty::Set(TObject* control, const TSweepValue& value) const {
  TObject* holder = Holder(control);
  if (!holder || Info->ReadOnly()) return false;
  try {
    if (Info->Kind == tkFloat)
      Info->SetFloat(holder, value.Float);
    else if (Info->Kind == tkString)
      Info->SetStr(holder, value.Str);
    else
      Info->SetOrd(holder, value.Ord);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// One step that can't be stored rules out the whole path. A StoredProc counts as "may be stored",
// since it isn't called here.
bool TSweptProperty::Streamed() const {
  auto mayStore = [](const TPropInfo* prop) { return !prop || prop->StoredProc || prop->StoredFlag; };
  return mayStore(Info) && mayStore(Object) && mayStore(Inner);
}

std::string TSweptProperty::Text(const TSweepValue& value) const {
  switch (Info->Kind) {
    case tkEnumeration:
      return StringToUtf8(Info->Enum->Name(static_cast<int>(value.Ord)));
    case tkSet: {
      std::string text = "[";
      // Bit i stands for the element with ordinal i: an Ord of 5 prints the first and third names,
      // as "[a,c]". The limit of 64 keeps the shift within the width of UInt64.
      for (int i = 0; i < Info->Enum->Count() && i < 64; ++i)
        if (static_cast<UInt64>(value.Ord) & (UInt64(1) << i))
          text += (text.size() > 1 ? "," : "") + StringToUtf8(Info->Enum->Name(i));
      return text + "]";
    }
    case tkFloat: {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.9g", value.Float);
      return buffer;
    }
    case tkString:
      return "'" + StringToUtf8(value.Str) + "'";
    default: {
      String ident;
      if (Info->IntToIdentProc && Info->IntToIdentProc(static_cast<Integer>(value.Ord), ident))
        return StringToUtf8(ident);
      return std::to_string(value.Ord);
    }
  }
}

std::vector<TSweptProperty> SweptProperties(TObject* control, int depth) {
  return WalkProperties(control, false, depth);
}

// The exclusions must come first: a name holding both "Popup" and "Alignment" would otherwise pass
// the later test.
bool ShowsOnControl(const TSweptProperty& property) {
  const String& name = property.Info->Name;
  auto has = [&](const char16_t* part) { return name.find(part) != String::npos; };
  // A pop-up's settings show in the pop-up once it opens, a hint's in the hint window, a customizing
  // box's in that box.
  if (has(u"Popup") || has(u"Hint") || has(u"CustomizeBox") || property.Info->Kind == tkString) return false;
  if (IsColourProperty(*property.Info)) return true;
  // The nearest holder decides. For a font only the size counts here, its colour having been
  // accepted just above.
  const TPropInfo* holder = property.Inner ? property.Inner : property.Object;
  if (holder && holder->PropClass && holder->PropClass->InheritsFrom(TFont::StaticClass()))
    return name == u"Size" || name == u"Height";
  if (holder && holder->Name.find(u"Alignment") != String::npos) return true;
  return has(u"Alignment") || has(u"Border") || has(u"Bevel") || has(u"WordWrap") || name.starts_with(u"Show") ||
         has(u"Glyph") || has(u"ImageIndex") || has(u"Margin") || has(u"Indent") || has(u"Spacing") ||
         has(u"ScrollBars");
}

// Only computes a value from the present one; the control stays unchanged until the caller passes
// the result to Set.
TSweepValue SampleValue(TObject* control, const TSweptProperty& property) {
  TSweepValue value = property.Get(control);
  const TPropInfo& info = *property.Info;
  switch (info.Kind) {
    case tkEnumeration:
      // Wraps round to stay in range: with three names, 1 becomes 2 and 2 becomes 0. Booleans are
      // negated, so any nonzero value gives 0.
      value.Ord = info.Enum == &BooleanEnumInfo() ? !value.Ord : (value.Ord + 1) % info.Enum->Count();
      break;
    case tkSet:
      // Flips the lowest element alone: 5 becomes 4, and 4 becomes 5.
      value.Ord ^= 1;
      break;
    case tkFloat:
      value.Float += 1.5;
      break;
    case tkString:
      value.Str += u"x";
      break;
    default:
      if (IsColourProperty(info))
        value.Ord = value.Ord == clRed ? clBlue : clRed;
      else
        value.Ord += 3;
      break;
  }
  return value;
}

// Read-only properties are included, unlike in SweptProperties, so a snapshot also shows values
// that change as a side effect.
TPropertyValues PublishedValues(TObject* control, int depth) {
  TPropertyValues values;
  for (const TSweptProperty& property : WalkProperties(control, true, depth))
    values.emplace_back(property.Path, property.Text(property.Get(control)));
  return values;
}

// Matches by path, not position, so the snapshots may differ in length when a sub-object appeared
// or went. Differences come in the order of before, followed by the paths found only in after.
std::vector<TValueDifference> DifferingValues(const TPropertyValues& before, const TPropertyValues& after) {
  std::vector<TValueDifference> differing;
  auto find = [](const TPropertyValues& values, const String& path) -> const std::string* {
    for (const auto& [name, text] : values)
      if (name == path) return &text;
    return nullptr;
  };
  for (const auto& [path, text] : before) {
    const std::string* other = find(after, path);
    if (!other || *other != text)
      differing.push_back(
          {path, StringToUtf8(path) + ": " + text + " -> " + (other ? *other : std::string("(none)"))});
  }
  for (const auto& [path, text] : after)
    if (!find(before, path)) differing.push_back({path, StringToUtf8(path) + ": (none) -> " + text});
  return differing;
}
