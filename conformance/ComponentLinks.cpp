#include "conformance/ComponentLinks.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "conformance/ComponentMakers.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/forms/DataModule.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"

namespace {

// Sub-objects nested deeper than this are not searched: the libraries publish two levels at most
// (a view's data controller's summary, say).
constexpr int kLinkSearchDepth = 3;

int ClassDistance(TClass From, TClass Ancestor) {
  int n = 0;
  for (TClass c = From; c && c != Ancestor; c = c->ClassParent()) ++n;
  return n;
}

void CollectComponentProperties(TObject* Object, TLinkPath& Prefix, int Depth, std::vector<TLinkPath>& Out) {
  for (const auto& prop : GetPropList(Object->ClassType()).Properties()) {
    if (prop->Kind != tkClass || !prop->PropClass) continue;
    Prefix.push_back(prop->Name);
    if (prop->PropClass->InheritsFrom(TComponent::StaticClass())) {
      if (prop->SetObject) Out.push_back(Prefix);
    } else if (Depth < kLinkSearchDepth) {
      // A sub-object the component owns: its own component-valued properties are links too.
      if (TObject* sub = prop->GetObject(Object))
        if (!sub->InheritsFrom(TComponent::StaticClass())) CollectComponentProperties(sub, Prefix, Depth + 1, Out);
    }
    Prefix.pop_back();
  }
}

const TPropInfo* LastStep(TObject* Holder, const TLinkPath& Path, TObject*& Target) {
  Target = Holder;
  for (size_t i = 0; i + 1 < Path.size() && Target; ++i) Target = GetObjectProp(Target, Path[i]);
  return Target ? GetPropInfo(Target, Path.back()) : nullptr;
}

// The first class that the property of Instance takes, made on Instance's form.
TClass FirstTakenClass(TComponent* Instance, const TLinkPath& Path, const std::vector<TClass>& Classes,
                       TForm* Form, TPanel* Panel) {
  for (TClass candidate : LinkCandidates(LinkPropClass(Instance, Path), Classes)) {
    try {
      TComponent* linked = MakeComponent(candidate, Form, Panel);
      WriteLink(Instance, Path, linked);
      if (ReadLink(Instance, Path) == linked) return candidate;
    } catch (const Exception&) {
      // Refused (an editor takes only repository items of its kind): the next class may do.
    }
  }
  return nullptr;
}

}  // namespace

std::string TComponentLink::Name() const {
  std::string name = StringToUtf8(Holder->ClassName());
  for (const String& step : Path) name += "." + StringToUtf8(step);
  return name + " = " + (FilledByHolder ? "its own " : "") + StringToUtf8(Linked->ClassName());
}

std::vector<TClass> FreeableComponentClasses() {
  std::vector<TClass> classes;
  for (TClass cls : RegisteredClasses())
    if (cls->CanCreate() && cls->InheritsFrom(TComponent::StaticClass()) &&
        !cls->InheritsFrom(TCustomForm::StaticClass()) && !cls->InheritsFrom(TDataModule::StaticClass()))
      classes.push_back(cls);
  return classes;
}

std::vector<TLinkPath> ComponentValuedProperties(TComponent* Instance) {
  std::vector<TLinkPath> paths;
  TLinkPath prefix;
  CollectComponentProperties(Instance, prefix, 0, paths);
  return paths;
}

TObject* ReadLink(TObject* Holder, const TLinkPath& Path) {
  TObject* target = nullptr;
  const TPropInfo* prop = LastStep(Holder, Path, target);
  return prop ? prop->GetObject(target) : nullptr;
}

void WriteLink(TObject* Holder, const TLinkPath& Path, TComponent* Value) {
  TObject* target = nullptr;
  const TPropInfo* prop = LastStep(Holder, Path, target);
  if (!prop) throw EPropertyError("Property " + StringToUtf8(Path.back()) + " is out of reach");
  prop->SetObject(target, Value);
}

TClass LinkPropClass(TObject* Holder, const TLinkPath& Path) {
  TObject* target = nullptr;
  const TPropInfo* prop = LastStep(Holder, Path, target);
  return prop ? prop->PropClass : nullptr;
}

std::vector<TClass> LinkCandidates(TClass PropClass, const std::vector<TClass>& Classes) {
  std::vector<TClass> candidates;
  for (TClass cls : Classes)
    if (cls->InheritsFrom(PropClass)) candidates.push_back(cls);
  // A class with a maker of its own comes made to be of use (a dataset with rows): those first.
  std::stable_sort(candidates.begin(), candidates.end(), [PropClass](TClass a, TClass b) {
    if (HasComponentMaker(a) != HasComponentMaker(b)) return HasComponentMaker(a);
    return ClassDistance(a, PropClass) < ClassDistance(b, PropClass);
  });
  return candidates;
}

// The classes made one by one on a scratch form, and the component-valued properties each shows
// with the class that fills each.
TFreeCensus TakeFreeCensus(bool Trace) {
  TFreeCensus census;
  const std::vector<TClass> classes = FreeableComponentClasses();
  for (TClass cls : classes) {
    if (Trace) std::fprintf(stderr, "free order: census of %s\n", StringToUtf8(cls->ClassName()).c_str());
    std::unique_ptr<TForm> form(new TForm(nullptr));
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    TComponent* instance = nullptr;
    try {
      instance = MakeComponent(cls, form.get(), panel);
    } catch (const Exception& e) {
      census.Unmade.push_back(StringToUtf8(cls->ClassName()) + ": " + e.what());
      continue;
    }
    census.Classes.push_back(cls);
    for (const TLinkPath& path : ComponentValuedProperties(instance)) {
      ++census.Properties;
      if (TClass linked = FirstTakenClass(instance, path, classes, form.get(), panel))
        census.Links.push_back({cls, path, linked});
      else if (auto* own = dynamic_cast<TComponent*>(ReadLink(instance, path)))
        census.Links.push_back({cls, path, own->ClassType(), true});
      else
        census.Unfilled.push_back(StringToUtf8(cls->ClassName()) + "." + StringToUtf8(path.back()));
    }
  }
  return census;
}
