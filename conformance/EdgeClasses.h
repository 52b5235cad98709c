// The registered visual classes the edges check reaches, and how it reaches each: on the form as the
// class sweep makes them, made as themselves (an abstract base that can be, a pop-up window on the
// screen), shown as a form as the program shows one, or inside their owner (a drop-down list, an
// inner edit, a bar's pop-up, a part made hidden, a window a designer opens: classes a form file
// cannot make or that wait for their owner to place them, whose owner shows them in a state the
// check brings it into or in a window it opens), with the reason they need it.
//
//   TSweepForm form;
//   for (const TEdgeClass& c : EdgeClasses(form))
//     if (c.Reach == TEdgeReach::OnForm || c.Reach == TEdgeReach::AsItself) ...;  // sized, keyed
//   TShownClasses shown; shown.Note();   // in a state: the classes now on the screen
#pragma once

#include <set>
#include <vector>

#include "conformance/ClassSweep.h"

enum class TEdgeReach { OnForm, AsItself, AsForm, InOwner };

struct TEdgeClass {
  TClass Class = nullptr;
  TEdgeReach Reach = TEdgeReach::OnForm;
  const char* Reason = "";  // for InOwner: why only its owner shows it
};

// Every registered class that inherits from TControl, in name order, forms included.
std::vector<TClass> RegisteredVisualClasses();
// Each of RegisteredVisualClasses with how the edges check reaches it.
std::vector<TEdgeClass> EdgeClasses(TSweepForm& form);
// Those the check makes on its form itself (OnForm and AsItself).
std::vector<TClass> EdgeMadeClasses(const std::vector<TEdgeClass>& classes);

// A control of the class as TSweepForm::Make makes it, holding the parts its owner shows (a line in
// each list of its sub-objects, a page control's page, a bar dock's bar), sized and keyed with it; a
// pop-up window made as itself stands on the screen, so it is moved to the same place on the form's
// client area (not over its caption).
TControl* MakeEdgeControl(TSweepForm& form, TClass cls, const std::function<void(TControl*)>& beforeShown = {});

// The classes of the controls the screen shows: each visible top-level window's and those inside it.
class TShownClasses {
 public:
  void Note();
  // Whether a control of the class or of a descendant was seen (a base no form file can make runs
  // in its descendants).
  bool Seen(TClass cls) const;

 private:
  std::set<TClass> seen_;
};
