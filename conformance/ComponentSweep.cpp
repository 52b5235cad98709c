/*
 * Picks the classes to sweep, lists their simple published values by path, and makes, writes and
 * reads back one component at a time on a form. Paths come from walking a live instance, but hold
 * property infos and item indices instead of object pointers, so a path found on an original can
 * be resolved again on its copy. The form object keeps the current component and its parent, and
 * remembers parents by class. Make comes first: writing and reading back work on the component it
 * left current.
 */
#include "conformance/ComponentSweep.h"

#include <algorithm>
#include <map>

#include "conformance/ComponentLinks.h"
#include "conformance/ComponentMakers.h"
#include "platform/classes/Collection.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Streams.h"

namespace {

constexpr const char* kEngineColumnReason =
    "a column of the tree list engine itself: the engine control is no registered class and writes no "
    "columns to a form file; the registered tree lists (the data-aware grid and tree list) hold database "
    "columns only and take every column they hold for one";

}  // namespace

const std::vector<TExcludedSweepClass>& ExcludedComponentSweepClasses() {
  static const std::vector<TExcludedSweepClass> excluded = {
      {"TdxTreeListColumn", kEngineColumnReason},
      {"TdxTreeListMaskColumn", kEngineColumnReason},
  };
  return excluded;
}

// The class itself is named, not its descendants (the data-aware columns descend from the engine's).
std::vector<TClass> ComponentSweepClasses() {
  const auto& excluded = ExcludedComponentSweepClasses();
  std::vector<TClass> classes;
  for (TClass cls : FreeableComponentClasses()) {
    if (cls->InheritsFrom(TControl::StaticClass())) continue;
    const std::string name = StringToUtf8(cls->ClassName());
    if (std::none_of(excluded.begin(), excluded.end(), [&](const TExcludedSweepClass& e) { return name == e.ClassName; }))
      classes.push_back(cls);
  }
  return classes;
}

// ---- paths ----

namespace {

// Sub-objects deeper than this below the component (or below a collection item, one more) are not
// walked.
constexpr int kSubObjectLevels = 2;

// What a sub-object property holds when the component owns it (not another component).
TObject* OwnedObject(TObject* holder, const TPropInfo& prop) {
  TObject* value = prop.GetObject(holder);
  // A component found here is a link, not a part: giving null for it keeps the walks from
  // wandering into other components or going round in circles.
  return value && !dynamic_cast<TComponent*>(value) ? value : nullptr;
}

// Walks depth first with `steps` as a shared stack: what is pushed before a descent is popped
// after it, and a property found copies the stack as it stands.
struct TPathWalk {
  bool WithReadOnly;
  std::vector<TPathProperty> Found;

  void Walk(TObject* object, const String& prefix, std::vector<TPathStep>& steps, int level, int limit) {
    for (const auto& prop : GetPropList(object->ClassType()).Properties()) {
      if (IsSimpleKind(prop->Kind)) {
        if (WithReadOnly || !prop->ReadOnly()) Found.push_back({prefix + prop->Name, steps, prop.get()});
        continue;
      }
      if (prop->Kind != tkClass) continue;
      TObject* sub = OwnedObject(object, *prop);
      if (!sub) continue;
      if (auto* collection = dynamic_cast<TCollection*>(sub)) {
        // Collections are entered at any level, and the raised limit leaves their items room for
        // one level of sub-objects. For a collection held at level 2 with limit 2, the items are
        // walked at level 3 with limit 4, so their sub-objects are still reached at level 4.
        for (int i = 0; i < collection->Count(); ++i) {
          steps.push_back({prop.get(), i});
          Walk(collection->Items(i), prefix + prop->Name + u"[" + IntToStr(i) + u"].", steps, level + 1,
               std::max(limit, level + 2));
          steps.pop_back();
        }
      } else if (level < limit) {
        steps.push_back({prop.get(), -1});
        Walk(sub, prefix + prop->Name + u".", steps, level + 1, limit);
        steps.pop_back();
      }
    }
  }
};

// Tops collections up to `count` and leaves fuller ones alone. An item that cannot be added ends
// the filling of that collection only, and the items added before it stay. Collections inside the
// items are not filled.
void FillCollectionsBelow(TObject* object, int count, int level) {
  for (const auto& prop : GetPropList(object->ClassType()).Properties()) {
    if (prop->Kind != tkClass) continue;
    TObject* sub = OwnedObject(object, *prop);
    if (!sub) continue;
    if (auto* collection = dynamic_cast<TCollection*>(sub)) {
      try {
        while (collection->Count() < count) collection->Add();
      } catch (const Exception&) {
        // A collection that takes its items from elsewhere (a view's columns from its fields).
      }
    } else if (level < kSubObjectLevels) {
      FillCollectionsBelow(sub, count, level + 1);
    }
  }
}

}  // namespace

void FillCollections(TObject* object, int count) { FillCollectionsBelow(object, count, 0); }

// Follows the steps again from `root`. For "Properties.Buttons[1].Kind" they are Properties with
// -1 and Buttons with 1, which lead to the second button; Kind itself is no step. Without steps
// the root is the holder.
TObject* TPathProperty::Holder(TObject* root) const {
  TObject* object = root;
  for (const TPathStep& step : Steps) {
    if (!object) return nullptr;
    object = OwnedObject(object, *step.Property);
    if (step.Item < 0 || !object) continue;
    auto* collection = dynamic_cast<TCollection*>(object);
    // An index past the end gives null, so a copy with fewer items than the original has no holder
    // for the path.
    object = collection && step.Item < collection->Count() ? collection->Items(step.Item) : nullptr;
  }
  return object;
}

// The paths fit what the object holds now: items or sub-objects that come later need a new call.
std::vector<TPathProperty> PathProperties(TObject* root, bool withReadOnly) {
  TPathWalk walk{withReadOnly, {}};
  std::vector<TPathStep> steps;
  walk.Walk(root, String(), steps, 0, kSubObjectLevels);
  return walk.Found;
}

// Takes in read-only properties too, so a comparison also sees values that cannot be set directly.
TPropertyValues PathValues(TObject* root) {
  TPropertyValues values;
  for (const TPathProperty& property : PathProperties(root, true)) {
    TObject* holder = property.Holder(root);
    if (!holder) continue;
    const TSweptProperty swept = property.OnHolder();
    values.emplace_back(property.Path, swept.Text(swept.Get(holder)));
  }
  return values;
}

// ---- the form ----

struct TComponentSweepForm::TState {
  // Declared first, so it is in place before the form is made and goes after it.
  VirtualClockScope Clock;
  // Owns the components on it. The two maps below merely point at them, so code that empties or
  // replaces the form must clear both maps as well.
  std::unique_ptr<TForm> Form;
  // One component of each class tried as a parent, made when first tried.
  std::map<TClass, TComponent*> Candidates;
  // The parent found for each class.
  std::map<TClass, TComponent*> Parents;
};

namespace {

TForm* NewFormOfClass(TClass FormClass) {
  if (!FormClass) return NewForm<TForm>(nullptr);
  auto* form = dynamic_cast<TForm*>(CreateComponent(FormClass, nullptr));
  if (!form) throw EComponentError(StringToUtf8(FormClass->ClassName()) + " is not a form class");
  return form;
}

}  // namespace

TComponentSweepForm::TComponentSweepForm(TClass FormClass) : state_(std::make_unique<TState>()) {
  state_->Form.reset(NewFormOfClass(FormClass));
  // The makers have to be in the table before the first Make, or classes that need a context would
  // be made the plain way.
  RegisterDataComponentMakers();
  RegisterDxBarsComponentMakers();
  state_->Form->SetBounds(0, 0, 480, 400);
}

// The component goes while its form still stands, then the form with the rest. Messages left
// waiting by that are handled while state_ still exists.
TComponentSweepForm::~TComponentSweepForm() {
  delete component_;
  component_ = nullptr;
  state_->Form.reset();
  Application->ProcessMessages();
}

// Finds a parent by trial: first the one remembered for the class, then the components on the
// form, then one component of each other freeable class. The first that takes the child is
// remembered. Null means that none did.
TComponent* TComponentSweepForm::FindParent(TComponent* child) {
  TClass cls = child->ClassType();
  if (auto known = state_->Parents.find(cls); known != state_->Parents.end()) {
    child->SetParentComponent(known->second);
    return known->second;
  }
  // A component the form already holds first (a bar manager a maker put there).
  for (int i = 0; i < state_->Form->ComponentCount(); ++i) {
    TComponent* held = state_->Form->Components(i);
    if (held == child) continue;
    try {
      child->SetParentComponent(held);
    } catch (const Exception&) {
      continue;
    }
    // Asking the child back is the real test, as a setter may ignore an unsuitable parent without
    // raising.
    if (child->GetParentComponent() == held) return state_->Parents[cls] = held;
  }
  for (TClass candidateClass : FreeableComponentClasses()) {
    if (candidateClass == cls) continue;
    // A reference into the map, so a component made here is kept for later searches. When making
    // it raises, the entry stays null and the next search tries again.
    TComponent*& candidate = state_->Candidates[candidateClass];
    try {
      if (!candidate) candidate = MakeComponent(candidateClass, state_->Form.get(), state_->Form.get());
      child->SetParentComponent(candidate);
    } catch (const Exception&) {
      continue;
    }
    if (child->GetParentComponent() == candidate) return state_->Parents[cls] = candidate;
  }
  return nullptr;
}

void TComponentSweepForm::Clear() {
  // The form owns the component, so FreeOthers frees it too; dropping the pointers first leaves
  // none dangling.
  component_ = parent_ = nullptr;
  FreeOthers();
}

// The maps go first because their components are about to be freed. The count is read anew in each
// round, since freeing one component may take others with it.
void TComponentSweepForm::FreeOthers() {
  state_->Candidates.clear();
  state_->Parents.clear();
  while (state_->Form->ComponentCount() > 0) delete state_->Form->Components(state_->Form->ComponentCount() - 1);
}

// Frees the old component before making the new one, so that the two never share the form. If the
// second attempt below raises as well, the caller gets the exception and there is no current
// component.
TComponent* TComponentSweepForm::MakeBare(TClass cls, bool plain) {
  delete component_;
  component_ = nullptr;
  parent_ = nullptr;
  auto make = [&] {
    return plain ? MakePlainComponent(cls, state_->Form.get(), state_->Form.get())
                 : MakeComponent(cls, state_->Form.get(), state_->Form.get());
  };
  try {
    component_ = make();
  } catch (const Exception&) {
    // One of a kind on a form (a bar manager): the form is cleared of the other components once.
    FreeOthers();
    component_ = make();
  }
  // A class whose components the reader hands a parent (a column, a bar item, a field) gets one (the
  // reader's copy gets the original's).
  if (!plain && component_->HasParent() && !component_->GetParentComponent()) {
    parent_ = FindParent(component_);
    // The component without a parent stays current here, so the next make or the destructor frees
    // it.
    if (!parent_) throw EComponentError("no registered class takes it as a child");
  } else {
    parent_ = component_->GetParentComponent();
  }
  return component_;
}

TComponent* TComponentSweepForm::Make(TClass cls) {
  MakeBare(cls, false);
  // ReadBackForm later looks the component up by this name.
  component_->SetName(DesignerName(cls));
  FillCollections(component_, kCollectionItems);
  return component_;
}

// Needs a current component. The string is built from pointer and size because the binary stream
// may contain zero bytes.
std::string TComponentSweepForm::Write() const {
  TMemoryStream stream;
  WriteComponent(&stream, component_);
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

TComponent* TComponentSweepForm::ReadBack(std::string& written) {
  written = Write();
  // Class and parent are noted before MakeBare, which frees the component and resets parent_.
  TClass cls = component_->ClassType();
  TComponent* parent = parent_;
  // Made as the form reader makes a component (a dataset closed, without rows), in the same parent.
  MakeBare(cls, true);
  if (parent && parent_ != parent) {
    component_->SetParentComponent(parent);
    parent_ = parent;
  }
  TMemoryStream stream;
  stream.WriteBuffer(written.data(), static_cast<Int64>(written.size()));
  // Writing left the position at the end, where the reader would find nothing.
  stream.SetPosition(0);
  ReadComponent(&stream, component_);
  return component_;
}

TForm* TComponentSweepForm::Form() const { return state_->Form.get(); }

TComponent* TComponentSweepForm::ReadBackForm(std::string& written) {
  TMemoryStream out;
  WriteComponent(&out, state_->Form.get());
  written.assign(static_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size()));
  // Name and class are copied out now, as the form and the component are gone before they are
  // used.
  const String name = component_->Name();
  TClass formClass = state_->Form->ClassType();
  // The form frees what it owns: the component, its parent and the candidates go with it.
  component_ = parent_ = nullptr;
  state_->Candidates.clear();
  state_->Parents.clear();
  state_->Form.reset();
  Application->ProcessMessages();
  state_->Form.reset(NewFormOfClass(formClass));
  state_->Form->SetBounds(0, 0, 480, 400);
  TMemoryStream in;
  in.WriteBuffer(written.data(), static_cast<Int64>(written.size()));
  in.SetPosition(0);
  ReadComponent(&in, state_->Form.get());
  TComponent* read = state_->Form->FindComponent(name);
  if (!read) throw EComponentError("the form read back holds no " + StringToUtf8(name));
  // Set once the namesake is found: if reading or the search raises, the new form stays in place
  // with no current component.
  component_ = read;
  parent_ = read->GetParentComponent();
  return read;
}
