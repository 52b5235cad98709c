#include "conformance/EdgeClasses.h"

#include <algorithm>

#include "conformance/ComponentMakers.h"
#include "conformance/TopLevelWindows.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"
#include "platform/forms/Forms.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/win/Windows.h"

namespace {

constexpr const char* kOwnerMadeReason =
    "made only by its owner, with the owner's own arguments (no constructor a form file can call)";
constexpr const char* kHiddenPartReason =
    "a part its owner makes hidden and shows in its own place (a drop-down's list, a scroll bar, a page)";
constexpr const char* kOwnKindReason = "made only inside its own kind of owner, which refuses any other";

bool Contains(const std::vector<TClass>& classes, TClass cls) {
  return std::find(classes.begin(), classes.end(), cls) != classes.end();
}

constexpr const char* kOwnerFilledFormReason =
    "a form its owner makes without a form file of its own and fills itself (a drop-down's pop-up form)";

// Whether the program can show a form of the class as itself: made and read from its form file.
bool ShowsAsAForm(TClass cls) {
  auto* form = dynamic_cast<TCustomForm*>(cls->NewInstance(nullptr));
  if (!form) return false;
  try {
    form->AfterConstruction();
  } catch (const Exception&) {
    delete form;
    return false;
  }
  delete form;
  return true;
}

enum class TMadeAsItself { Made, Hidden, Refused };

// Whether the form can hold one made as itself: its constructor takes the form as owner, and it is
// not a part its owner keeps hidden until it places it (a drop-down's list, a scroll bar, a page).
TMadeAsItself MakeAsItself(TSweepForm& form, TClass cls) {
  TControl* control = nullptr;
  try {
    control = form.Make(cls);
  } catch (const EInvalidCast&) {
    return TMadeAsItself::Refused;
  }
  form.Settle();
  return control->Visible() ? TMadeAsItself::Made : TMadeAsItself::Hidden;
}

// An item in an empty collection, its texts (a description, a caption) given: an image combo's
// list or a radio group's buttons show only with items.
void GiveAnItem(TCollection* items) {
  TCollectionItem* item = items->Add();
  for (const auto& prop : GetPropList(item->ClassType()).Properties())
    if (prop->Kind == tkString && prop->SetStr) prop->SetStr(item, u"Line");
}

// The string lists and collections of the control's sub-objects (a combo's Properties.Items) given
// a line or an item, so that their drop-downs open on a list to show; the control's own lists the
// form already filled.
void FillInnerLists(TControl* control) {
  for (const auto& prop : GetPropList(control->ClassType()).Properties()) {
    if (prop->Kind != tkClass) continue;
    TObject* sub = prop->GetObject(control);
    if (!sub || dynamic_cast<TComponent*>(sub) || dynamic_cast<TStrings*>(sub)) continue;
    for (const auto& inner : GetPropList(sub->ClassType()).Properties()) {
      if (inner->Kind != tkClass) continue;
      TObject* list = inner->GetObject(sub);
      if (auto* lines = dynamic_cast<TStrings*>(list); lines && lines->Count() == 0) lines->Add(u"Line");
      if (auto* items = dynamic_cast<TCollection*>(list); items && items->Count() == 0) GiveAnItem(items);
    }
  }
}

// What an owner shows its parts in: a page control its page, a bar dock its bar.
void GiveOwnedParts(TControl* control) {
  FillInnerLists(control);
  if (auto* pages = dynamic_cast<TPageControl*>(control)) {
    auto* sheet = new TTabSheet(pages);
    sheet->SetCaption(u"Page");
    sheet->SetPageControl(pages);
  }
  // By name: the bars' headers cannot share a translation unit with the cx family's.
  if (TClass dock = GetClass(u"TdxBarDockControl"); dock && control->ClassType()->InheritsFrom(dock))
    DockABarIn(control);
}

void NoteInside(TWinControl* control, std::set<TClass>& seen) {
  for (int i = 0; i < control->ControlCount(); ++i) {
    TControl* inner = control->Controls(i);
    if (!inner->Visible()) continue;
    seen.insert(inner->ClassType());
    if (auto* windowed = dynamic_cast<TWinControl*>(inner)) NoteInside(windowed, seen);
  }
}

}  // namespace

std::vector<TClass> RegisteredVisualClasses() {
  std::vector<TClass> visual;
  for (TClass cls : RegisteredClasses())
    if (cls->InheritsFrom(TControl::StaticClass())) visual.push_back(cls);
  return visual;
}

std::vector<TEdgeClass> EdgeClasses(TSweepForm& form) {
  const std::vector<TClass> swept = SweptClasses(form);
  std::vector<TEdgeClass> classes;
  for (TClass cls : RegisteredVisualClasses()) {
    if (cls->InheritsFrom(TCustomForm::StaticClass()))
      classes.push_back(!cls->CanCreate()      ? TEdgeClass{cls, TEdgeReach::InOwner, kOwnerMadeReason}
                        : ShowsAsAForm(cls) ? TEdgeClass{cls, TEdgeReach::AsForm}
                                            : TEdgeClass{cls, TEdgeReach::InOwner, kOwnerFilledFormReason});
    else if (Contains(swept, cls))
      classes.push_back({cls, TEdgeReach::OnForm});
    else if (!cls->CanCreate())
      classes.push_back({cls, TEdgeReach::InOwner, kOwnerMadeReason});
    else
      switch (MakeAsItself(form, cls)) {
        case TMadeAsItself::Made:
          classes.push_back({cls, TEdgeReach::AsItself});
          break;
        case TMadeAsItself::Hidden:
          classes.push_back({cls, TEdgeReach::InOwner, kHiddenPartReason});
          break;
        case TMadeAsItself::Refused:
          classes.push_back({cls, TEdgeReach::InOwner, kOwnKindReason});
          break;
      }
  }
  return classes;
}

std::vector<TClass> EdgeMadeClasses(const std::vector<TEdgeClass>& classes) {
  std::vector<TClass> made;
  for (const TEdgeClass& c : classes)
    if (c.Reach == TEdgeReach::OnForm || c.Reach == TEdgeReach::AsItself) made.push_back(c.Class);
  return made;
}

TControl* MakeEdgeControl(TSweepForm& form, TClass cls, const std::function<void(TControl*)>& beforeShown) {
  TControl* control = form.Make(cls, beforeShown);
  GiveOwnedParts(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed && windowed->HandleAllocated() && (GetWindowLong(windowed->Handle(), GWL_STYLE) & WS_POPUP)) {
    const POINT place = form.Form()->ClientToScreen(POINT{control->Left(), control->Top()});
    control->SetBounds(place.x, place.y, control->Width(), control->Height());
  }
  return control;
}

bool TShownClasses::Seen(TClass cls) const {
  return std::any_of(seen_.begin(), seen_.end(), [cls](TClass shown) { return shown->InheritsFrom(cls); });
}

void TShownClasses::Note() {
  for (HWND window : VisibleTopLevelWindows()) {
    // A pop-up its owner shows on the screen without making it Visible (a bar's menu) is seen too.
    if (TWinControl* control = FindControl(window)) {
      seen_.insert(control->ClassType());
      NoteInside(control, seen_);
    }
    // A part its owner shows as a window of its own without taking it among its controls (a bar in
    // its dock).
    EnumChildWindows(
        window,
        [](HWND child, LPARAM seen) {
          if (TWinControl* control = FindControl(child); control && IsWindowVisible(child))
            reinterpret_cast<std::set<TClass>*>(seen)->insert(control->ClassType());
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen_));
  }

}
