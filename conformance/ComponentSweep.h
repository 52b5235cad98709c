// The stream sweep over the registered components that are not controls (managers, repositories,
// style sheets, grid levels and views, columns, rows, bands, bar items and categories, datasets and
// their fields, ...): each made on a form with the form as owner and, when the form reader would
// give it one, its usual parent component; its collections filled with items; every simple
// published value of it, of its owned sub-objects two levels down and of its collection items
// turned, written by the form writer, read into a fresh one and compared.
//
//   TComponentSweepForm form;
//   for (TClass cls : ComponentSweepClasses())
//     for (const TPathProperty& p : PathProperties(form.Make(cls))) {
//       TComponent* original = form.Make(cls);
//       p.Set(original, p.Sample(original));
//       TComponent* copy = form.ReadBack(first);       // the stream written kept in `first`
//       DifferingValues(PathValues(original before), PathValues(copy)); form.Write(copy) == first;
//     }
//
// The visual classes are the class sweep's (ClassSweep.h): they are left out here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "conformance/ClassSweep.h"
#include "platform/classes/Component.h"

// Every registered class a form file holds that is not a control: constructible components, not
// forms or data modules, and not among ExcludedComponentSweepClasses.
std::vector<TClass> ComponentSweepClasses();
// Registered components the sweep cannot make as a form holds them, each with the reason.
const std::vector<TExcludedSweepClass>& ExcludedComponentSweepClasses();

// One step from an object to what it holds: a sub-object property, or an item of a collection.
struct TPathStep {
  const TPropInfo* Property = nullptr;  // the sub-object property (for an item: its collection's)
  int Item = -1;                         // the collection item's index, -1 for the sub-object itself
};

// A simple published property of a component or of what it holds, by path ("Width",
// "Properties.Buttons[1].Kind", "Styles.Content.Color").
struct TPathProperty {
  String Path;
  std::vector<TPathStep> Steps;
  const TPropInfo* Info = nullptr;

  // The object that has the property (nullptr when something on the way is missing).
  TObject* Holder(TObject* root) const;
  // The property as the class sweep sees it on its holder.
  TSweptProperty OnHolder() const { return TSweptProperty{Path, nullptr, Info}; }
};

// The simple properties of a component, of its owned sub-objects two levels down and of the items
// of its collections (and one level into their sub-objects), in declaration order; writable ones
// only unless `withReadOnly`.
std::vector<TPathProperty> PathProperties(TObject* root, bool withReadOnly = false);
// The path and text of each of them.
TPropertyValues PathValues(TObject* root);
// Gives every collection the object owns, two levels down, `count` items where it takes them.
void FillCollections(TObject* object, int count);

// A shown form that makes one component at a time: owned by the form, its parent component (when
// its class has one) found among one component of each registered class, made once on the form.
class TComponentSweepForm {
 public:
  // The form is of `FormClass` (a TForm descendant) when one is given.
  explicit TComponentSweepForm(TClass FormClass = nullptr);
  ~TComponentSweepForm();
  TComponentSweepForm(const TComponentSweepForm&) = delete;
  TComponentSweepForm& operator=(const TComponentSweepForm&) = delete;

  // A new component of the class, named as the designer names it, its collections holding
  // kCollectionItems items, freeing the one made before. Raises what making it raised, or
  // EComponentError when a parent it needs was not found.
  TComponent* Make(TClass cls);
  // The current component written by the form writer.
  std::string Write() const;
  // Writes the current component into `written`, frees it and reads the stream into a new one of its
  // class made as the form reader makes one, with the same parent. Raises what the writer or reader
  // raised.
  TComponent* ReadBack(std::string& written);
  // Writes the whole form as a form file holds it (the current component's links to the form's
  // other components and its events bound to the form's methods named as such) into `written`,
  // frees it and reads the stream into a new form of its class; the current component becomes its
  // namesake there. Raises what the writer or reader raised, EComponentError when the read form
  // lacks the namesake.
  TComponent* ReadBackForm(std::string& written);
  TForm* Form() const;
  // Frees every component on the form.
  void Clear();
  // The parent component the current one has, nullptr when it has none.
  TComponent* Parent() const { return parent_; }

  static constexpr int kCollectionItems = 3;

 private:
  // Through the class's maker, or `plain`ly as the form reader makes it.
  TComponent* MakeBare(TClass cls, bool plain);
  void FreeOthers();
  TComponent* FindParent(TComponent* child);

  struct TState;
  std::unique_ptr<TState> state_;
  TComponent* component_ = nullptr;
  TComponent* parent_ = nullptr;
};
