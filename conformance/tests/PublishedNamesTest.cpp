// The published-names table walked: every row's name published on its class and on every
// registered descendant, its default the one a new component has (compared as the form writer
// writes the value), and a value other than the default (of each kind: a number, a colour, an
// enumeration, a set, a text with Cyrillic letters, a font, a nested object, a collection of two
// items more, a link to a component of the same form, an event bound to a method of the form) set
// on the component, written to a form file and read back, comes back; a control is shown as it is
// set, and the one read back shows the same pixels.
// A dotted name is followed through the sub-objects a new component holds (an editor's Properties
// is of the editor's own class). A class the stream never names alone (a sub-object's, a collection
// item's) is found on the registered components that hold one, and its defaults on a new one there.
// An abstract class's row holds on each registered concrete descendant. What cannot be reached is
// counted by reason, not failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "PublishedRowValues.h"
#include "PublishedTable.h"
#include "conformance/EventHandlerForm.h"
#include "conformance/tests/ShownReadBack.h"
#include "conformance/ClassSweep.h"
#include "conformance/ComponentSweep.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/rtl/StrUtils.h"

namespace {

std::vector<String> PathSegments(const String& path) {
  std::vector<String> segments;
  size_t start = 0;
  for (size_t dot = path.find(u'.'); dot != String::npos; dot = path.find(u'.', start)) {
    segments.push_back(path.substr(start, dot - start));
    start = dot + 1;
  }
  segments.push_back(path.substr(start));
  return segments;
}

// The property the path names on the class, through the declared classes of its sub-objects.
const TPropInfo* PublishedOn(TClass cls, const String& path) {
  const TPropInfo* prop = nullptr;
  for (const String& segment : PathSegments(path)) {
    if (!cls) return nullptr;
    prop = GetPropList(cls).Find(segment);
    if (!prop) return nullptr;
    cls = prop->Kind == tkClass ? prop->PropClass : nullptr;
  }
  return prop;
}

std::string WithoutSpaces(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// The table's default and the writer's text name the same value: the same text, or the same number
// however written (a colour as $00FF0000 or 16711680, a float as 0.5 or 5E-1).
bool SameValueText(const std::string& table, const std::string& written) {
  const std::string a = WithoutSpaces(table), b = WithoutSpaces(written);
  if (a == b) return true;
  auto number = [](const std::string& s, double& value) {
    if (s.empty()) return false;
    // A colour or cursor identifier names a number, which the writer may write instead.
    TColor color;
    Integer cursor;
    if (IdentToColor(Utf8ToString(s), color)) {
      value = color;
      return true;
    }
    if (IdentToCursor(Utf8ToString(s), cursor)) {
      value = cursor;
      return true;
    }
    char* end = nullptr;
    value = s[0] == '$' ? static_cast<double>(std::strtoll(s.c_str() + 1, &end, 16))
                        : std::strtod(s.c_str(), &end);
    return end && *end == '\0';
  };
  double x, y;
  return number(a, x) && number(b, y) && x == y;
}

// The default a property declares, as a form file would write that value; empty when it declares
// none (or is not of a kind that declares one).
std::string DeclaredDefaultText(const TPropInfo& prop) {
  if (!prop.HasDefault) return {};
  switch (prop.Kind) {
    case tkEnumeration:
      return StringToUtf8(prop.Enum->Name(static_cast<int>(prop.OrdDefault)));
    case tkSet: {
      std::string text = "[";
      for (int value = 0; value < prop.Enum->Count(); ++value)
        if (prop.OrdDefault & (Int64(1) << value))
          text += (text.size() > 1 ? "," : "") + StringToUtf8(prop.Enum->Name(value));
      return text + "]";
    }
    case tkChar: {
      const Int64 c = prop.OrdDefault;
      if (c >= 32 && c < 127 && c != '\'') return std::string("'") + static_cast<char>(c) + "'";
      return "#" + std::to_string(c);
    }
    case tkInteger: {
      String ident;
      if (prop.IntToIdentProc && prop.IntToIdentProc(static_cast<Integer>(prop.OrdDefault), ident))
        return StringToUtf8(ident);
      return std::to_string(prop.OrdDefault);
    }
    case tkFloat: {
      char text[32];
      std::snprintf(text, sizeof text, "%.17g", prop.FloatDefault);
      return text;
    }
    default:
      return {};
  }
}

struct TWalkCounts {
  std::set<std::string> classes;
  size_t names = 0, defaults = 0, readBack = 0, refused = 0, leftOut = 0, notYetBuilt = 0, shown = 0;
  std::map<std::string, size_t> readBackByKind;
  std::map<std::string, size_t> notReached;  // by reason
  std::set<const TAllowedDifference*> faultsSeen;  // the stream sweep's known faults, met again
};

// One step from an object to one it holds: a published sub-object, or an item of a published
// collection (one is added when the collection is empty).
struct TReachStep {
  String Property;
  int Item = -1;
};

// Where an instance of a class the stream never names on its own (a sub-object's, a collection
// item's) is found: under a fresh component of a registered class.
struct TReachPath {
  TClass Owner = nullptr;
  std::vector<TReachStep> Steps;
};

class TPublishedWalk {
 public:
  explicit TPublishedWalk(const std::vector<TPublishedRow>& rows) : registered_(RegisteredClasses()) {
    for (const TPublishedRow& row : rows)
      listed_.insert(Key(Utf8ToString(row.Class), Utf8ToString(row.Name)));
  }

  void Check(const TPublishedRow& row) {
    if (row.LeftOut()) {
      ++counts.leftOut;
      return;
    }
    row_ = &row;
    const String className = Utf8ToString(row.Class);
    const String name = Utf8ToString(row.Name);
    if (TClass cls = GetClass(className)) return CheckRegistered(cls, name);
    TClass cls = KnownClass(className);
    if (!cls) return Fail("no class of that name is registered or held by a registered one");
    counts.classes.insert(row.Class);
    const TPropInfo* prop = PublishedOn(cls, name);
    if (!prop) return Fail("not published on " + row.Class);
    ++counts.names;
    if (row.Default == "-") return;
    TPersistent* held = Reach(cls);
    if (!held) return NotReached("default: no registered owner holds one");
    CheckDefaultOn(held, name);
  }

  TWalkCounts counts;
  std::vector<std::string> failures;

 private:
  void Fail(const std::string& what) {
    failures.push_back(row_->File + ":" + std::to_string(row_->Line) + ": " + row_->Class + " " + row_->Name +
                       ": " + what);
  }
  void NotReached(const std::string& reason) { ++counts.notReached[reason]; }

  void CheckRegistered(TClass cls, const String& name) {
    counts.classes.insert(row_->Class);
    // The declared class of a sub-object may lack what the one a component makes has (an editor's
    // Properties): the instance decides then.
    TComponent* fresh = cls->CanCreate() ? Fresh(cls) : nullptr;
    const TPropInfo* prop = PublishedOn(cls, name);
    if (!prop && fresh) prop = PublishedOnInstance(fresh, name);
    if (!prop && !cls->CanCreate()) prop = PublishedOnEveryConcreteDescendant(cls, name);
    if (!prop) return Fail("not published on " + row_->Class);
    for (TClass descendant : registered_)
      if (descendant != cls && descendant->InheritsFrom(cls) && !PublishedOn(descendant, name) &&
          !(descendant->CanCreate() && Fresh(descendant) && PublishedOnInstance(Fresh(descendant), name)))
        Fail("not published on its descendant " + StringToUtf8(descendant->ClassName()));
    ++counts.names;
    if (!cls->InheritsFrom(TComponent::StaticClass())) {
      if (row_->Default == "-") return;
      TPersistent* held = Reach(cls);
      if (!held) return NotReached("default: a registered class that is not a component, held by none");
      return CheckDefaultOn(held, name);
    }
    // An abstract class's row holds on each concrete descendant.
    std::vector<TClass> made;
    if (cls->CanCreate())
      made.push_back(cls);
    else
      for (TClass descendant : registered_)
        if (descendant->InheritsFrom(cls) && descendant->CanCreate()) made.push_back(descendant);
    if (made.empty()) return NotReached("abstract without a registered concrete descendant");
    if (row_->Default != "-")
      for (TClass each : made) {
        if (ListedBetween(each, cls, name)) continue;
        TComponent* instance = Fresh(each);
        if (!instance) {
          NotReached("default: " + freshError_);
          continue;
        }
        CheckDefaultOn(instance, name,
                       each == cls ? std::string() : " (on " + StringToUtf8(each->ClassName()) + ")");
      }
    if (!row_->NotStored()) CheckReadBack(made.front(), name, *prop);
  }

  static std::string Key(const String& className, const String& name) {
    return StringToUtf8(UpperCase(className)) + "\t" + StringToUtf8(UpperCase(name));
  }

  // A class between the descendant and the row's class has a row of the name: a redeclared default
  // there is the one the descendant has.
  bool ListedBetween(TClass descendant, TClass cls, const String& name) const {
    for (TClass c = descendant; c && c != cls; c = c->ClassParent())
      if (listed_.count(Key(c->ClassName(), name))) return true;
    return false;
  }

  const TPropInfo* PublishedOnInstance(TPersistent* instance, const String& name) {
    TPersistent* holder = PathHolder(instance, name);
    return holder ? GetPropInfo(holder, PathSegments(name).back()) : nullptr;
  }

  const TPropInfo* PublishedOnEveryConcreteDescendant(TClass cls, const String& name) {
    const TPropInfo* found = nullptr;
    for (TClass descendant : registered_) {
      if (!descendant->InheritsFrom(cls) || !descendant->CanCreate()) continue;
      TComponent* instance = Fresh(descendant);
      const TPropInfo* prop = instance ? PublishedOnInstance(instance, name) : nullptr;
      if (!prop) return nullptr;
      found = prop;
    }
    return found;
  }

  // A new component of the class as a form has it before anything is set: a control without a
  // parent, another component as the form reader makes it with its parent component, or, when no
  // registered component takes it as a child, inside a new control that does (a tree list's column).
  TComponent* Fresh(TClass cls) {
    if (freshClass_ == cls) return fresh_;
    FreeFresh();
    freshClass_ = cls;
    try {
      if (cls->InheritsFrom(TControl::StaticClass())) {
        freshControl_.reset(CreateComponent(cls, controls_.Form()));
        fresh_ = freshControl_.get();
      } else {
        fresh_ = components_.Make(cls);
      }
    } catch (const std::exception& e) {
      fresh_ = nullptr;
      freshError_ = e.what();
      if (cls->InheritsFrom(TComponent::StaticClass())) fresh_ = InsideControl(cls);
    }
    return fresh_;
  }

  void FreeFresh() {
    freshChild_.reset();
    freshControl_.reset();
    fresh_ = nullptr;
    freshClass_ = nullptr;
  }

  TComponent* InsideControl(TClass cls) {
    for (TClass parentClass : registered_) {
      if (!parentClass->InheritsFrom(TWinControl::StaticClass()) || !parentClass->CanCreate()) continue;
      try {
        std::unique_ptr<TComponent> parent(CreateComponent(parentClass, controls_.Form()));
        std::unique_ptr<TComponent> child(CreateComponent(cls, controls_.Form()));
        child->SetParentComponent(parent.get());
        if (child->GetParentComponent() != parent.get()) continue;
        // The child goes before its parent, which may hold on to it.
        freshControl_ = std::move(parent);
        freshChild_ = std::move(child);
        return freshChild_.get();
      } catch (const std::exception&) {
      }
    }
    freshError_ += ", nor does a registered control";
    return nullptr;
  }

  void CheckDefaultOn(TPersistent* instance, const String& name, const std::string& where = {}) {
    TPersistent* holder = PathHolder(instance, name);
    const TPropInfo* prop = holder ? GetPropInfo(holder, PathSegments(name).back()) : nullptr;
    if (!prop) return Fail("a new one has no object holding it" + where);
    const std::string written = StringToUtf8(TWriter::ValueText(holder, *prop));
    ++counts.defaults;
    if (!SameValueText(row_->Default, written))
      return Fail("a new one" + where + " has " + written + ", the table " + row_->Default);
    // A form file leaves out the declared default: another one than a new component's would read
    // back as the new one's value.
    const std::string declared = DeclaredDefaultText(*prop);
    if (!declared.empty() && !SameValueText(row_->Default, declared))
      Fail("declares the default " + declared + where + ", the table and a new one " + row_->Default);
    // A form file names a colour by its identifier, as a designer shows it.
    TColor colour;
    if (IdentToColor(Utf8ToString(WithoutSpaces(row_->Default)), colour) &&
        WithoutSpaces(written) != WithoutSpaces(row_->Default))
      Fail("a new one" + where + " writes the colour " + row_->Default + " as " + written);
  }

  void CheckReadBack(TClass cls, const String& name, const TPropInfo& prop) {
    const TRowValueKind kind = RowValueKindOf(prop);
    if (kind == TRowValueKind::None) return NotReached("read back: a variant, set through a control's value");
    const bool made = Fresh(cls) != nullptr, madeInside = made && freshChild_;
    // The component made for the default goes first: the sweeps' forms make their own.
    FreeFresh();
    if (!made) return NotReached("read back: " + freshError_);
    if (madeInside) return NotReached("read back: made only inside a control that takes it");
    kind_ = kind;
    value_ = MakeRowValue(kind, name);
    try {
      if (kind == TRowValueKind::Link || kind == TRowValueKind::Event) {
        if (const TExcludedSweepClass* excluded = NotInAFormFile(cls))
          NotReached(std::string("read back in a form file: ") + excluded->ClassName + ", " + excluded->Reason);
        else
          ReadBackUnshown(links_, cls, true);
      }
      else if (cls->InheritsFrom(TControl::StaticClass()))
        ReadBackOnShownForm(cls, name);
      else
        ReadBackUnshown(components_, cls, false);
    } catch (const std::exception& e) {
      Fail(std::string("not read back: ") + e.what());
    }
    if (kind == TRowValueKind::Link || kind == TRowValueKind::Event) links_.Clear();
  }

  static const TExcludedSweepClass* NotInAFormFile(TClass cls) {
    for (const TExcludedSweepClass& excluded : ExcludedComponentSweepClasses())
      if (cls->ClassName() == Utf8ToString(excluded.ClassName)) return &excluded;
    return nullptr;
  }

  bool SetValue(TComponent* component, TComponent* form) {
    if (value_->Set(component, form)) return true;
    if (value_->Refusal.empty())
      ++counts.refused;
    else
      NotReached(std::string("read back: ") + RowValueKindName(kind_) + ": " + value_->Refusal);
    return false;
  }

  // On the shown form, the copy at the same place: its pixels are the original's.
  void ReadBackOnShownForm(TClass cls, const String& name) {
    TControl* control = controls_.Make(cls);
    if (!SetValue(control, controls_.Form())) return;
    controls_.Settle();
    // What the control made of the value (a tab order past its siblings is the last).
    const std::string set = value_->Text(control);
    const TShownReadBack read = ReadBackShown(controls_, control, 0, painted_, read_);
    ++counts.shown;
    for (const TValueDifference& d : read.Differences) {
      if (d.Path != kPixels && d.Path != kNotReadBack) continue;
      if (FindAllowedDifference(TSweepCheck::Stream, cls, name, d.Path)) continue;
      if (const TAllowedDifference* fault = FindKnownFault(TSweepCheck::Stream, cls, name, d.Path)) {
        counts.faultsSeen.insert(fault);
        continue;
      }
      Fail("set to " + set + ", read back: " + d.Text);
    }
    if (read.Copy) Compare(set, value_->Text(read.Copy));
  }

  // Links and events in the whole form written, as only a form file names the form's methods and
  // its other components; other values of a component written alone.
  void ReadBackUnshown(TComponentSweepForm& form, TClass cls, bool wholeForm) {
    TComponent* component = form.Make(cls);
    if (!SetValue(component, form.Form())) return;
    const std::string set = value_->Text(component);
    std::string written;
    Compare(set, value_->Text(wholeForm ? form.ReadBackForm(written) : form.ReadBack(written)));
  }

  void Compare(const std::string& set, const std::string& read) {
    ++counts.readBack;
    ++counts.readBackByKind[RowValueKindName(kind_)];
    if (read != set) Fail("set to " + set + ", read back " + read);
  }

  // ---- classes held by registered ones ----

  // A class by name among those registered components hold as published sub-objects and
  // collection items (found on fresh components, so the class made is the one seen) and their
  // ancestors and declared classes.
  TClass KnownClass(const String& name) {
    if (!heldSurveyed_) SurveyHeldClasses();
    auto it = heldByName_.find(StringToUtf8(UpperCase(name)));
    return it == heldByName_.end() ? nullptr : it->second;
  }

  // An instance of the class itself is preferred to one of a descendant, which may redeclare a name.
  void Know(TClass cls, const TReachPath* path) {
    for (TClass each = cls; each; each = each->ClassParent()) {
      heldByName_.emplace(StringToUtf8(UpperCase(each->ClassName())), each);
      if (!path) continue;
      auto [it, added] = reach_.emplace(each, TReach{*path, each == cls});
      if (!added && !it->second.Exact && each == cls) it->second = TReach{*path, true};
    }
  }

  void SurveyHeldClasses() {
    heldSurveyed_ = true;
    for (TClass cls : registered_) {
      if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CanCreate()) continue;
      TComponent* fresh = Fresh(cls);
      if (!fresh) continue;
      TReachPath path{cls, {}};
      SurveyHeld(fresh, path, 0);
    }
    FreeFresh();
  }

  void SurveyHeld(TPersistent* object, TReachPath& path, int depth) {
    if (depth > 4) return;
    for (const auto& shared : GetPropList(object->ClassType()).Properties()) {
      const TPropInfo* prop = shared.get();
      if (prop->Kind != tkClass) continue;
      Know(prop->PropClass, nullptr);
      auto* held = dynamic_cast<TPersistent*>(prop->GetObject(object));
      // Components are reached as registered classes; a link to one is not a part of this one.
      if (!held || dynamic_cast<TComponent*>(held)) continue;
      path.Steps.push_back({prop->Name, -1});
      Know(held->ClassType(), &path);
      if (auto* collection = dynamic_cast<TCollection*>(held)) {
        path.Steps.back().Item = 0;
        Know(collection->ItemClass(), &path);
        if (TCollectionItem* item = NewItem(collection)) {
          Know(item->ClassType(), &path);
          SurveyHeld(item, path, depth + 1);
        }
        path.Steps.back().Item = -1;
      }
      SurveyHeld(held, path, depth + 1);
      path.Steps.pop_back();
    }
  }

  // A new item of the collection, as a fresh one has its defaults; the first one when it takes none.
  static TCollectionItem* NewItem(TCollection* collection) {
    try {
      return collection->Add();
    } catch (const std::exception&) {
      return collection->Count() > 0 ? collection->Items(0) : nullptr;
    }
  }

  // An instance of a held class on a fresh owner, nullptr when none is found.
  TPersistent* Reach(TClass cls) {
    auto found = reach_.find(cls);
    if (found == reach_.end()) return nullptr;
    const TReachPath& path = found->second.Path;
    TPersistent* object = Fresh(path.Owner);
    for (const TReachStep& step : path.Steps) {
      if (!object) return nullptr;
      const TPropInfo* prop = GetPropInfo(object, step.Property);
      object = prop && prop->Kind == tkClass ? dynamic_cast<TPersistent*>(prop->GetObject(object)) : nullptr;
      if (step.Item < 0 || !object) continue;
      auto* collection = dynamic_cast<TCollection*>(object);
      if (!collection) return nullptr;
      object = NewItem(collection);
    }
    return object && object->InheritsFrom(cls) ? object : nullptr;
  }

  const std::vector<TClass> registered_;
  std::set<std::string> listed_;  // "CLASS\tNAME" of every row
  const TPublishedRow* row_ = nullptr;
  TSweepForm controls_;
  TComponentSweepForm components_;
  TComponentSweepForm links_{TCxEventHandlerForm::StaticClass()};
  TRowValueKind kind_ = TRowValueKind::None;
  std::unique_ptr<TRowValue> value_;
  TFormPixels painted_, read_;
  TClass freshClass_ = nullptr;
  TComponent* fresh_ = nullptr;
  std::unique_ptr<TComponent> freshControl_;
  std::unique_ptr<TComponent> freshChild_;
  std::string freshError_;
  bool heldSurveyed_ = false;
  std::map<std::string, TClass> heldByName_;
  struct TReach {
    TReachPath Path;
    bool Exact;  // the instance found is of the class itself
  };
  std::map<TClass, TReach> reach_;
};

struct TKnownRowFault {
  const char* Row;  // "Class Name"
  const char* Reason;
};

// What the walk finds that no change has mended yet, each with what is known of it: printed, not
// failed, and failed once the row holds, so that the entry comes off.
const std::vector<TKnownRowFault>& KnownRowFaults() {
  static const std::vector<TKnownRowFault> faults = {};
  return faults;
}

const TKnownRowFault* FindKnownRowFault(const std::string& failure) {
  for (const TKnownRowFault& fault : KnownRowFaults())
    if (failure.find(std::string(": ") + fault.Row + ": ") != std::string::npos) return &fault;
  return nullptr;
}

TEST(PublishedNamesTest, EveryRowOfTheTableHolds) {
  const TPublishedTable table = ReadPublishedTable(PublishedTableFolder());
  ASSERT_FALSE(table.Rows.empty()) << "no rows in " << PublishedTableFolder();
  TPublishedWalk walk(table.Rows);
  for (const TPublishedRow& row : table.Rows) {
    const size_t failedBefore = walk.failures.size();
    walk.Check(row);
    if (!row.NotYetBuilt()) continue;
    if (walk.failures.size() > failedBefore) {
      walk.failures.resize(failedBefore);
      ++walk.counts.notYetBuilt;
    } else {
      walk.failures.push_back(row.File + ":" + std::to_string(row.Line) + ": " + row.Class + " " + row.Name +
                              ": holds, but is marked \"not yet built\": take the note away");
    }
  }
  const TWalkCounts& n = walk.counts;
  std::printf(
      "  published names: %zu rows in %zu files, %zu classes, %zu names checked, %zu defaults compared, "
      "%zu read back (%zu on a shown control, its pixels compared; %zu values refused), %zu left out, %zu not "
      "yet built\n",
      table.Rows.size(), table.Files.size(), n.classes.size(), n.names, n.defaults, n.readBack, n.shown,
      n.refused, n.leftOut, n.notYetBuilt);
  for (const auto& [kind, count] : n.readBackByKind) std::printf("  read back: %zu %s\n", count, kind.c_str());
  for (const TAllowedDifference* fault : n.faultsSeen)
    std::printf("  known fault: %s %s -> %s: %s\n", fault->ClassName, fault->Property, fault->Differs,
                fault->Reason);
  for (const auto& [reason, count] : n.notReached)
    std::printf("  not reached: %zu, %s\n", count, reason.c_str());
  std::vector<std::string> failures = table.Errors;
  std::set<const TKnownRowFault*> knownSeen;
  for (const std::string& failure : walk.failures) {
    if (const TKnownRowFault* known = FindKnownRowFault(failure)) {
      if (knownSeen.insert(known).second) std::printf("  known fault: %s: %s\n", known->Row, known->Reason);
    } else {
      failures.push_back(failure);
    }
  }
  for (const TKnownRowFault& fault : KnownRowFaults())
    if (!knownSeen.count(&fault))
      failures.push_back(std::string("known fault no longer seen, take it off the list: ") + fault.Row);
  std::string report;
  for (const std::string& failure : failures) report += "\n  " + failure;
  EXPECT_TRUE(failures.empty()) << failures.size() << " rows fail:" << report;
}

}  // namespace
