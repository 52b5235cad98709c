// Every registered class whose Assign is its own copies what it publishes: a component of each
// registered class, with the sub-objects and collection items it holds, is given a value other
// than its own for each simple published property, a line more in each string list, a component
// for each empty link to another and a handler for each published event; then, object by object
// (the component, each sub-object, each collection and item, one of each class), a fresh one at
// the same place in a second component of the class is assigned from it and must read the same
// values, lines, links and handlers, its own sub-objects' included. An object whose Assign refuses
// (the framework's) is passed over. A name a class's description leaves behind is listed below
// with the description's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "conformance/ClassSweep.h"
#include "conformance/ComponentLinks.h"
#include "conformance/ComponentMakers.h"
#include "conformance/ComponentSweep.h"
#include "conformance/EventHandlerForm.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"
#include "platform/forms/Controls.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

namespace {

// A name of a class (and its descendants) that Assign does not copy: by the class's description
// (Quote, its words) or, until mended, by a fault (Quote, what is wrong). The name is the class's own
// property, or one the class holds (its collection "Items", for everything below it), or
// kAssignRaised.
struct TAssignException {
  const char* ClassName;
  const char* Name;
  const char* Quote;
};

inline constexpr const char* kAssignRaised = "(Assign raised)";

const std::vector<TAssignException>& LeftBehindByTheirDescription() {
  static const char* const kTreeListColumn =
      "`Assign`(Source): for a `TdxTreeListColumn` source, ...: `RestoreDefaults`; then `Alignment`, "
      "`Caption`, `ReadOnly`, `Width`, `Color`, `Font` each only when the source has it stored; then "
      "`DisableCaption`, `DisableCustomizing`, `DisableEditor`, `DisableFilter`, `HeaderAlignment`, "
      "`HeaderGlyph` (...), `MinWidth`, `Sizing`, `Sorted`, `VertAlignment`, `Visible`, `TabStop`, "
      "`BandIndex`, `RowIndex`, `ColIndex`, `HeaderMaxLineCount`, in this order.";
  static const char* const kGridItem =
      "Item assignment (`Assign` from another table item), in this order: the data binding; "
      "`IsCaptionAssigned`; `Caption`; `GroupIndex`; ...; `MinWidth`; `Options`; `PropertiesClass`; "
      "`Properties`; `RepositoryItem`; `SortOrder`; `Styles`; `Visible`; the width-assigned flag; `Width`; "
      "the handlers ...";
  static const char* const kInspectorRow =
      "`Assign` from another row: under the control's update lock, `RestoreDefaults`, then `Alignment`, each "
      "assigned value of the source (caption, read-only, max length, row height), `Hint`, `ShowHint`, "
      "`IsCategory`, `CharCase`, `Visible`.";
  static const char* const kBand = "`DisableCustomizing` and `DisableDragging` are not copied.";
  static const char* const kCheckBoxProperties =
      "`Assign` (Source): the base properties (...), then `AllowGrayed`, `FullFocusRect`, `Glyph`, "
      "`GlyphCount`, `MultiLine`, `NullStyle`, `ValueChecked`, `ValueGrayed`, `ValueUnchecked` (the three "
      "display texts and the caption are not copied).";
  static const char* const kEditStyleController =
      "`Assign`(Source): from another `TdxEditStyleController`, inside `BeginUpdate` ... `EndUpdate` (...), "
      "the seven values are set through their setters; from anything else, the framework's assignment.";
  static const char* const kBar =
      "`Assign` (Source): from another `TdxBar`: `AllowClose`, `AllowCustomizing`, `AllowQuickCustomizing`, "
      "`AllowReset`, `Caption`, `DockedDockControl`, the effective `DockedDockingStyle`, `DockedLeft`, "
      "`DockedTop`, the four float values, `Hidden`, `IsMainMenu`, `ItemLinks`, `NotDocking`, `OneOnRow`, "
      "`RotateWhenVertical`, `Row`, `WholeRow`, then `SetDockingStyleAndControl` ..., `UseRecentItems`, "
      "`UseRestSpace`, `Font`, `UseOwnFont`, and last `Visible`";
  static const char* const kFakeComponentLink =
      "Published `FakeComponentLink1`, `FakeComponentLink2`, `FakeComponentLink3`: `TComponent`, not stored "
      "(`stored` false). They exist only so that a form designer shows the components a `TcxComponent` works "
      "with";
  static const char* const kDBTreeListColumn =
      "`Assign`(Source): from another `TdxDBTreeListColumn`, inside the control's update bracket: the engine's "
      "properties, then `DisableGrouping`, `FieldName` (through the setter) and `SummaryGroupName`; from "
      "anything else, the engine's `Assign`.";
  static const std::vector<TAssignException> list = {
      // The data-aware columns (the tree list's and the grid's kinds) copy the engine's list, which
      // gives the row through RowIndex: the row a form file kept past the header's rows stays behind.
      {"TdxDBTreeListColumn", "StoredRowIndex", kDBTreeListColumn},
      {"TdxTreeListColumn", "Tag", kTreeListColumn},
      // The position in the control's sort order follows from Sorted, which is copied.
      {"TdxTreeListColumn", "SortedOrder", kTreeListColumn},
      {"TdxTreeListColumn", "StoredRowIndex", kTreeListColumn},
      {"TcxCustomGridTableItem", "Tag", kGridItem},
      {"TdxInspectorRow", "Tag", kInspectorRow},
      {"TdxInspectorRow", "Text", kInspectorRow},
      {"TdxTreeListBand", "DisableCustomizing", kBand},
      {"TdxTreeListBand", "DisableDragging", kBand},
      {"TdxBarItemLink", "MostRecentlyUsed",
       "`Assign` (Source): from another link: the internal reference, `UserCaption`, `UserGlyph`, "
       "`UserPaintStyle`, `UserWidth` are copied raw; the item is the source's item, ...; then `UserDefine`, "
       "the effective `BeginGroup` and `Visible` go through their setters."},
      {"TcxExtLookupComboBoxProperties", "GridMode",
       "from another `TcxExtLookupComboBoxProperties`: inside the properties' update bracket copies "
       "`AutoSearchOnPopup` and `FocusPopup` and sets `View`; then the DB lookup `Assign` ...; then "
       "`ListFieldItem`."},
      {"TdxBar", "BorderStyle", kBar},
      {"TdxBar", "Name", kBar},
      {"TdxBar", "ShowMark", kBar},
      {"TdxBar", "SizeGrip", kBar},
      {"TcxComponent", "FakeComponentLink1", kFakeComponentLink},
      {"TcxComponent", "FakeComponentLink2", kFakeComponentLink},
      {"TcxComponent", "FakeComponentLink3", kFakeComponentLink},
      {"TcxCustomStyles", "StyleSheet",
       "`Assign`: nothing in the base; each concrete class copies its own slots (reading each through "
       "`GetStyle`, so a style that comes from the source's style sheet becomes an own style of the target) "
       "and its style events, then calls the inherited `Assign`."},
      {"TcxCheckBoxProperties", "Caption", kCheckBoxProperties},
      {"TcxCheckBoxProperties", "DisplayChecked", kCheckBoxProperties},
      {"TcxCheckBoxProperties", "DisplayGrayed", kCheckBoxProperties},
      {"TcxCheckBoxProperties", "DisplayUnchecked", kCheckBoxProperties},
      {"TcxCustomDataController", "Options",
       "from another data controller: `Filter.Assign`, `Summary.Assign`, and the four event handlers (...); "
       "`Options` are not copied"},
      {"TcxCustomGridView", "Tag",
       "`Assign` (ASource): for a `TcxCustomGridView` source: `BeginUpdate`; `BeforeAssign`, "
       "`AssignProperties`, `AfterAssign`; `EndUpdate` in a finally block."},
      {"TcxStyle", "Tag",
       "`Assign`(Source): from another `TcxStyle`: `Color`, `Font`, `TextColor`, then `AssignedValues` (so "
       "the result carries exactly the source's assigned set)"},
      {"TdxEditStyleController", "Tag", kEditStyleController},
      {"TdxEditStyleController", "OnStyleChanged", kEditStyleController},
      // The complex row's kind adds no Assign of its own: the row's copies no items.
      {"TdxInspectorComplexRow", "Items", kInspectorRow},
      // No description gives the image list's Assign: the copy takes duplicates of the images, which it
      // owns and frees, so it does not share them whatever the source did.
      {"TCustomImageList", "ShareImages", "(no description) the copy owns duplicates of the source's images"},
      {"TCustomImageList", "Tag", "(no description) as no component's Assign copies its Tag"},
      // A group added to the collection has no name yet; a fresh grid's groups take the source's
      // through the name's setter.
      {"TdxDBGridSummaryGroups", kAssignRaised,
       "`SetName`(Value): an empty Value raises `EInvaliddxTreeListOperation` with \"Invalidate group "
       "name!\""},
  };
  return list;
}

struct TPassedOverClass {
  const char* ClassName;
  const char* Reason;
};

// Classes whose Assign copies something other than their settings.
const std::vector<TPassedOverClass>& PassedOverClasses() {
  static const std::vector<TPassedOverClass> list = {
      {"TField", "a field's Assign puts the other field's value into the record being edited"},
  };
  return list;
}

// Faults the sweep shows that no change has mended yet; one that is no longer seen fails the share
// that walks its class, so that the list only shrinks.
const std::vector<TAssignException>& KnownAssignFaults() {
  static const std::vector<TAssignException> list = {};
  return list;
}

bool NamesClassOrAncestor(const char* className, TClass cls) {
  for (TClass each = cls; each; each = each->ClassParent())
    if (StringToUtf8(each->ClassName()) == className) return true;
  return false;
}

// What differed: the property `Name` of an object of class `Holder`, at `Path` below the assigned
// object of class `Assigned`.
struct TDifferingName {
  TClass Holder;
  String Name;
  TClass Assigned;
  String Path;
};

bool PathBeginsWith(const String& path, const std::string& name) {
  const String head = Utf8ToString(name);
  return path.size() > head.size() && path.compare(0, head.size(), head) == 0 &&
         (path[head.size()] == u'.' || path[head.size()] == u'[');
}

const TAssignException* FindException(const std::vector<TAssignException>& list,
                                      const TDifferingName& differs) {
  for (const TAssignException& entry : list) {
    if (StringToUtf8(differs.Name) == entry.Name && NamesClassOrAncestor(entry.ClassName, differs.Holder))
      return &entry;
    if (PathBeginsWith(differs.Path, entry.Name) && NamesClassOrAncestor(entry.ClassName, differs.Assigned))
      return &entry;
  }
  return nullptr;
}

// ---- the objects a component holds ----

// Sub-objects deeper than this (collection items one more) are not walked, as the component stream
// sweep walks them.
constexpr int kSubObjectLevels = 2;

// The component itself (empty path), a persistent sub-object it owns, a collection or an item.
struct THeldObject {
  String Path;
  std::vector<TPathStep> Steps;
};

TObject* OwnedSubObject(TObject* holder, const TPropInfo& prop) {
  TObject* value = prop.GetObject ? prop.GetObject(holder) : nullptr;
  return value && !dynamic_cast<TComponent*>(value) ? value : nullptr;
}

void WalkHeldObjects(TObject* object, const String& path, std::vector<TPathStep>& steps, int level, int limit,
                     std::vector<THeldObject>& found) {
  found.push_back({path, steps});
  for (const auto& prop : GetPropList(object->ClassType()).Properties()) {
    if (prop->Kind != tkClass) continue;
    TObject* sub = OwnedSubObject(object, *prop);
    if (!sub) continue;
    const String subPath = path.empty() ? prop->Name : path + u"." + prop->Name;
    if (auto* collection = dynamic_cast<TCollection*>(sub)) {
      steps.push_back({prop.get(), -1});
      found.push_back({subPath, steps});
      for (int i = 0; i < collection->Count(); ++i) {
        steps.back().Item = i;
        WalkHeldObjects(collection->Items(i), subPath + u"[" + IntToStr(i) + u"]", steps, level + 1,
                        std::max(limit, level + 2), found);
      }
      steps.pop_back();
    } else if (level < limit) {
      steps.push_back({prop.get(), -1});
      WalkHeldObjects(sub, subPath, steps, level + 1, limit, found);
      steps.pop_back();
    }
  }
}

std::vector<THeldObject> HeldObjects(TObject* root) {
  std::vector<THeldObject> found;
  std::vector<TPathStep> steps;
  WalkHeldObjects(root, String(), steps, 0, kSubObjectLevels, found);
  return found;
}

TObject* HeldAt(TObject* root, const THeldObject& held) {
  return TPathProperty{held.Path, held.Steps, nullptr}.Holder(root);
}

// A component's name is its own in its owner: no Assign copies it.
bool IsComponentName(TObject* object, const TPropInfo& prop) {
  return dynamic_cast<TComponent*>(object) && prop.Name == u"Name";
}

// ---- values ----

struct TAssignedValue {
  TClass Holder;
  String Name;
  std::string Text;
};
// By path ("OptionsView.Footer", "Columns[1].OnGetText").
using TAssignedValues = std::map<String, TAssignedValue>;

std::string HandlerText(const TMethodRef& handler) {
  return handler ? StringToUtf8(handler.Method->Name) : std::string("(none)");
}

// A property whose value is another component, not one the component makes for itself.
bool IsLinkToAnother(const TPropInfo& prop) {
  return prop.Kind == tkClass && prop.PropClass && prop.PropClass->InheritsFrom(TComponent::StaticClass()) &&
         prop.GetObject;
}

std::string LinkText(TObject* value) {
  auto* linked = dynamic_cast<TComponent*>(value);
  return linked ? StringToUtf8(linked->Name()) + ": " + StringToUtf8(linked->ClassName())
                : std::string("(nil)");
}

// The simple values, the events' handlers and the links to other components of the object and of
// everything it holds.
TAssignedValues ValuesBelow(TObject* object) {
  TAssignedValues values;
  for (const THeldObject& held : HeldObjects(object)) {
    TObject* holder = HeldAt(object, held);
    if (!holder) continue;
    const String prefix = held.Path.empty() ? String() : held.Path + u".";
    for (const auto& prop : GetPropList(holder->ClassType()).Properties()) {
      if (IsComponentName(holder, *prop)) continue;
      std::string text;
      if (IsSimpleKind(prop->Kind)) {
        const TSweptProperty swept{prop->Name, nullptr, prop.get()};
        text = swept.Text(swept.Get(holder));
      } else if (prop->Kind == tkMethod && prop->GetMethod) {
        text = HandlerText(prop->GetMethod(holder));
      } else if (auto* lines = prop->Kind == tkClass ? dynamic_cast<TStrings*>(OwnedSubObject(holder, *prop))
                                                     : nullptr) {
        text = StringToUtf8(lines->Text());
      } else if (IsLinkToAnother(*prop)) {
        TObject* value = prop->GetObject(holder);
        if (auto* linked = dynamic_cast<TComponent*>(value);
            linked && (linked == object || linked->Owner() == object))
          continue;
        text = LinkText(value);
      } else {
        continue;
      }
      values.emplace(prefix + prop->Name, TAssignedValue{holder->ClassType(), prop->Name, std::move(text)});
    }
  }
  return values;
}

struct TGivenTally {
  int Values = 0;
  int Events = 0;
  std::set<std::string> EventsWithoutHandler;  // "Class.OnEvent"
};

// A value other than its own for each simple writable property, a handler for each event.
void GiveValues(TObject* root, TEventHandlerForm& handlers, TGivenTally& tally) {
  for (const THeldObject& held : HeldObjects(root)) {
    TObject* holder = HeldAt(root, held);  // found again: a value set may have made another
    if (!holder) continue;
    for (const auto& prop : GetPropList(holder->ClassType()).Properties()) {
      if (IsComponentName(holder, *prop)) continue;
      if (IsSimpleKind(prop->Kind) && !prop->ReadOnly()) {
        const TSweptProperty swept{prop->Name, nullptr, prop.get()};
        if (swept.Set(holder, SampleValue(holder, swept))) ++tally.Values;
      } else if (auto* lines = prop->Kind == tkClass ? dynamic_cast<TStrings*>(OwnedSubObject(holder, *prop))
                                                     : nullptr) {
        try {
          lines->Add(u"x" + IntToStr(lines->Count()));
          ++tally.Values;
        } catch (const Exception&) {
          // A list that takes no lines of its own.
        }
      } else if (prop->Kind == tkMethod) {
        if (BindFittingHandler(holder, *prop, handlers))
          ++tally.Events;
        else
          tally.EventsWithoutHandler.insert(StringToUtf8(holder->ClassName() + u"." + prop->Name));
      }
    }
  }
}

// ---- the sweep ----

// Assign as the framework refuses it: the class has none of its own for this source.
bool IsRefusal(const Exception& e) { return StringToUtf8(e.Message()).rfind("Cannot assign a ", 0) == 0; }

struct TAssignTally {
  std::set<TClass> Walked;    // classes whose Assign was checked
  std::set<TClass> Refusing;  // classes whose Assign refused
  size_t NamesCompared = 0;
  std::set<const TAssignException*> LeftBehindSeen;
  std::set<const TAssignException*> FaultsSeen;
  std::map<std::string, std::string> NotMade;  // class -> why
  TGivenTally Given;
  std::vector<std::string> Failures;
};

class TAssignSweep {
 public:
  explicit TAssignSweep(TAssignTally& tally) : tally_(tally) {}

  void Check(TClass cls) {
    linked_.clear();  // before the next component is made: its making may clear the form
    for (const TPassedOverClass& passed : PassedOverClasses())
      if (NamesClassOrAncestor(passed.ClassName, cls)) return;
    TComponent* source = nullptr;
    try {
      source = MakeSource(cls);
    } catch (const Exception& e) {
      tally_.NotMade[StringToUtf8(cls->ClassName())] = StringToUtf8(e.Message());
      return;
    }
    GiveValues(source, *handlers_, tally_.Given);
    LinkOthers(source);
    const TAssignedValues given = ValuesBelow(source);
    for (const THeldObject& held : HeldObjects(source)) {
      TObject* original = HeldAt(source, held);
      if (!original) continue;
      TClass heldClass = original->ClassType();
      // The component's own class always; a held class once, where it is first met.
      if (!held.Path.empty() && (tally_.Walked.count(heldClass) || tally_.Refusing.count(heldClass)))
        continue;
      CheckHeld(cls, source, held, given);
    }
  }

 private:
  TComponent* MakeSource(TClass cls) {
    TComponent* source =
        cls->InheritsFrom(TControl::StaticClass()) ? controls_.Make(cls) : components_.Make(cls);
    FillCollections(source, TComponentSweepForm::kCollectionItems);
    return source;
  }

  // Each component-valued property of the source (on it and its sub-objects) linked to a component
  // of a class it takes, made beside it.
  void LinkOthers(TComponent* source) {
    static const std::vector<TClass> classes = FreeableComponentClasses();
    TComponent* owner = source->Owner();
    for (const TLinkPath& path : ComponentValuedProperties(source)) {
      if (ReadLink(source, path)) continue;
      for (TClass candidate : LinkCandidates(LinkPropClass(source, path), classes)) {
        try {
          std::unique_ptr<TComponent> linked(
              MakeComponent(candidate, owner, dynamic_cast<TWinControl*>(owner)));
          WriteLink(source, path, linked.get());
          if (ReadLink(source, path) != linked.get()) continue;  // refused: it takes another kind
          linked_.push_back(std::move(linked));
          break;
        } catch (const Exception&) {
          // A class the property refuses, or one of a kind on a form: the next candidate.
        }
      }
    }
  }

  // A second component of the class beside the source, with the same parent component; on a form of
  // its own when the class is one of a kind on a form (a bar manager).
  std::unique_ptr<TComponent> MakeFresh(TComponent* source) {
    TClass cls = source->ClassType();
    TComponent* owner = source->Owner();
    std::unique_ptr<TComponent> fresh;
    try {
      fresh.reset(MakeComponent(cls, owner, dynamic_cast<TWinControl*>(owner)));
    } catch (const Exception&) {
      if (source->GetParentComponent()) throw;
      if (!spareForm_) spareForm_.reset(NewForm<TForm>(nullptr));
      fresh.reset(MakeComponent(cls, spareForm_.get(), spareForm_.get()));
    }
    if (TComponent* parent = source->GetParentComponent(); parent && fresh->GetParentComponent() != parent)
      fresh->SetParentComponent(parent);
    FillCollections(fresh.get(), TComponentSweepForm::kCollectionItems);
    return fresh;
  }

  void CheckHeld(TClass cls, TComponent* source, const THeldObject& held, const TAssignedValues& given) {
    const std::string where =
        StringToUtf8(cls->ClassName()) + (held.Path.empty() ? "" : " " + StringToUtf8(held.Path));
    std::unique_ptr<TComponent> fresh;
    try {
      fresh = MakeFresh(source);
    } catch (const Exception& e) {
      tally_.NotMade[where] = "no second one: " + StringToUtf8(e.Message());
      return;
    }
    auto* original = dynamic_cast<TPersistent*>(HeldAt(source, held));
    auto* target = dynamic_cast<TPersistent*>(HeldAt(fresh.get(), held));
    if (!original || !target || target->ClassType() != original->ClassType()) {
      tally_.NotMade[where] = "the fresh component holds no object of its class there";
      return;
    }
    try {
      target->Assign(original);
    } catch (const Exception& e) {
      if (IsRefusal(e)) {
        tally_.Refusing.insert(original->ClassType());
        if (std::getenv("TRENVIK_ASSIGN_TRACE")) std::fprintf(stderr, "assign refused: %s\n", where.c_str());
        return;
      }
      Judge({original->ClassType(), Utf8ToString(kAssignRaised), original->ClassType(), String()},
            where + ": Assign raised " + StringToUtf8(e.Message()));
      return;
    }
    tally_.Walked.insert(original->ClassType());
    if (std::getenv("TRENVIK_ASSIGN_TRACE"))
      std::fprintf(stderr, "assign: %s (%s)\n", where.c_str(), StringToUtf8(original->ClassName()).c_str());
    Compare(where, held.Path, original->ClassType(), given, ValuesBelow(fresh.get()));
  }

  void Judge(const TDifferingName& differs, const std::string& failure) {
    if (const TAssignException* left = FindException(LeftBehindByTheirDescription(), differs))
      tally_.LeftBehindSeen.insert(left);
    else if (const TAssignException* fault = FindException(KnownAssignFaults(), differs))
      tally_.FaultsSeen.insert(fault);
    else
      tally_.Failures.push_back(failure);
  }

  static bool IsBelow(const String& path, const String& object) {
    if (object.empty()) return true;
    return path.size() > object.size() && path.compare(0, object.size(), object) == 0 &&
           (path[object.size()] == u'.' || path[object.size()] == u'[');
  }

  void Compare(const std::string& where, const String& object, TClass assignedClass,
               const TAssignedValues& given, const TAssignedValues& assigned) {
    for (const auto& [path, value] : given) {
      if (!IsBelow(path, object)) continue;
      ++tally_.NamesCompared;
      auto copy = assigned.find(path);
      const std::string copied = copy == assigned.end() ? std::string("(missing)") : copy->second.Text;
      if (copied == value.Text) continue;
      const String below =
          object.empty() ? path : path.substr(object.size() + (path[object.size()] == u'.' ? 1 : 0));
      Judge({value.Holder, value.Name, assignedClass, below}, where + ": " + StringToUtf8(path) + " (" +
                                                                  StringToUtf8(value.Holder->ClassName()) +
                                                                  ") " + value.Text + " -> " + copied);
    }
  }

  TAssignTally& tally_;
  // Outlives every component made: one firing an event as it goes calls a handler of it.
  std::unique_ptr<TCxEventHandlerForm> handlers_ = std::make_unique<TCxEventHandlerForm>(nullptr);
  TSweepForm controls_;
  TComponentSweepForm components_;
  std::unique_ptr<TForm> spareForm_;
  std::vector<std::unique_ptr<TComponent>> linked_;  // freed first: the sources link to them
};

// The components a form holds, controls and others, in name order.
std::vector<TClass> AssignSweepClasses() {
  std::vector<TClass> classes = ComponentSweepClasses();
  TSweepForm form;
  for (TClass cls : SweptClasses(form)) classes.push_back(cls);
  std::sort(classes.begin(), classes.end(),
            [](TClass a, TClass b) { return a->ClassName() < b->ClassName(); });
  return classes;
}

void ReportKnownFaults(const TAssignTally& tally) {
  for (const TAssignException& fault : KnownAssignFaults()) {
    if (tally.FaultsSeen.count(&fault)) {
      std::printf("  known fault: %s %s: %s\n", fault.ClassName, fault.Name, fault.Quote);
      continue;
    }
    const bool walked = std::any_of(tally.Walked.begin(), tally.Walked.end(),
                                    [&](TClass cls) { return NamesClassOrAncestor(fault.ClassName, cls); });
    if (walked)
      ADD_FAILURE() << "known fault no longer seen, take it off the list: " << fault.ClassName << " "
                    << fault.Name;
  }
}

}  // namespace

class AssignSweep : public ::testing::TestWithParam<int> {};

TEST_P(AssignSweep, EveryOwnAssignCopiesEveryPublishedValueAndEventOfWhatItHolds) {
  const std::vector<TClass> classes = SweptClassShare(AssignSweepClasses(), GetParam());
  TAssignTally tally;
  {
    TAssignSweep sweep(tally);
    for (TClass cls : classes) sweep.Check(cls);
  }
  std::printf(
      "Assign sweep, share %d of %d: %zu classes walked (%zu refuse Assign), %zu names compared, %zu left "
      "behind by their description's words; %d values and %d handlers given\n",
      GetParam() + 1, kSweepShares, tally.Walked.size(), tally.Refusing.size(), tally.NamesCompared,
      tally.LeftBehindSeen.size(), tally.Given.Values, tally.Given.Events);
  for (const TAssignException* left : tally.LeftBehindSeen)
    std::printf("  left behind: %s %s: \"%s\"\n", left->ClassName, left->Name, left->Quote);
  for (const TPassedOverClass& passed : PassedOverClasses())
    std::printf("  passed over: %s: %s\n", passed.ClassName, passed.Reason);
  for (const auto& [cls, why] : tally.NotMade) std::printf("  not made: %s: %s\n", cls.c_str(), why.c_str());
  for (const std::string& event : tally.Given.EventsWithoutHandler)
    std::printf("  no handler of its type: %s\n", event.c_str());
  EXPECT_FALSE(tally.Walked.empty());
  ReportKnownFaults(tally);
  std::string report;
  for (const std::string& failure : tally.Failures) report += "\n  " + failure;
  EXPECT_TRUE(tally.Failures.empty()) << tally.Failures.size() << " names not copied by Assign:" << report;
}

INSTANTIATE_TEST_SUITE_P(Shares, AssignSweep, ::testing::Range(0, kSweepShares));
