#include "conformance/FreeOrder.h"

#include "conformance/ComponentMakers.h"
#include "platform/classes/TypInfo.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/win/Paint.h"

namespace {

// Flipping these reaches outside the form (a connection, a query's statement): not a change of the
// component's own state.
bool FreeOrderSkipsFlipping(const String& Name) { return Name == u"Active" || Name == u"Connected"; }

// The component's next change: each published Boolean set to the other value and back. A
// controller tells its links, a control lays out and repaints; a value refused with an exception is
// no fault here.
void ChangeEachBoolean(TObject* Object) {
  for (const auto& prop : GetPropList(Object->ClassType()).Properties()) {
    if (prop->Kind != tkEnumeration || prop->Enum != &BooleanEnumInfo() || !prop->SetOrd) continue;
    if (FreeOrderSkipsFlipping(prop->Name)) continue;
    try {
      const Int64 value = prop->GetOrd(Object);
      prop->SetOrd(Object, !value);
      prop->SetOrd(Object, value);
    } catch (const Exception&) {
    }
  }
}

// The same one level down, in the objects the component publishes (not other components): a
// repository item's properties, a view's options, a style; each tells what it belongs to.
void ChangeEachBooleanWithSubObjects(TComponent* Component) {
  ChangeEachBoolean(Component);
  for (const auto& prop : GetPropList(Component->ClassType()).Properties()) {
    if (prop->Kind != tkClass || !prop->PropClass || prop->PropClass->InheritsFrom(TComponent::StaticClass())) continue;
    if (TObject* sub = prop->GetObject(Component); sub && !sub->InheritsFrom(TComponent::StaticClass()))
      ChangeEachBoolean(sub);
  }
}

void PaintWholeForm(TForm* Form) {
  RedrawWindow(Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Application->ProcessMessages();
}

// A shown form with a panel that the parent-owned component sits on.
struct TPairForm {
  TForm* Form;
  TPanel* Panel;
  TPairForm() : Form(new TForm(nullptr)), Panel(new TPanel(Form)) {
    Form->SetBounds(40, 40, 420, 320);
    Panel->SetParent(Form);
    Panel->SetBounds(4, 4, 400, 280);
  }
  ~TPairForm() { delete Form; }
  TPairForm(const TPairForm&) = delete;
  TPairForm& operator=(const TPairForm&) = delete;
  // Frees the form now (the order under test), so that the destructor has nothing left.
  void FreeForm() {
    delete Form;
    Form = nullptr;
  }
};

// Freeing a component clears the form's pointer to it when the form owns nothing else that needs
// it; the scenario keeps its own pointers and forgets them itself.
struct TPair {
  TComponent* Holder = nullptr;
  TComponent* Linked = nullptr;
};

// How an ownership makes the pair: the first one made belongs to the form, the second to the form,
// to the first one or to the panel it sits on.
enum class TSecondOwner { Form, First, Panel };
struct TOwnershipRecipe {
  bool HolderFirst;
  TSecondOwner SecondOwner;
};

TOwnershipRecipe RecipeOf(TPairOwnership Ownership) {
  switch (Ownership) {
    case TPairOwnership::FormOwnsBoth: return {false, TSecondOwner::Form};
    case TPairOwnership::HolderOwnsLinked: return {true, TSecondOwner::First};
    case TPairOwnership::LinkedOwnsHolder: return {false, TSecondOwner::First};
    case TPairOwnership::ParentOwnsHolder: return {false, TSecondOwner::Panel};
    case TPairOwnership::ParentOwnsLinked: return {true, TSecondOwner::Panel};
  }
  return {false, TSecondOwner::Form};
}

TPair MakePair(const TComponentLink& Link, TPairOwnership Ownership, TPairForm& Stage) {
  const TOwnershipRecipe recipe = RecipeOf(Ownership);
  const TClass firstClass = recipe.HolderFirst ? Link.Holder : Link.Linked;
  const TClass secondClass = recipe.HolderFirst ? Link.Linked : Link.Holder;
  TComponent* first = MakeComponent(firstClass, Stage.Form, Stage.Panel);
  TComponent* secondOwner = recipe.SecondOwner == TSecondOwner::First   ? first
                            : recipe.SecondOwner == TSecondOwner::Panel ? static_cast<TComponent*>(Stage.Panel)
                                                                        : Stage.Form;
  TComponent* second = MakeComponent(secondClass, secondOwner, Stage.Panel);
  return recipe.HolderFirst ? TPair{first, second} : TPair{second, first};
}

// The component that the form owns and that holds (or is) C.
TComponent* FormLevelOwner(TComponent* C, TForm* Form) {
  while (C && C->Owner() != Form) C = C->Owner();
  return C;
}

// The form frees its components from the last one: First is put last.
void FormWillFreeFirst(TComponent* First, TComponent* Then, TForm* Form) {
  TComponent* first = FormLevelOwner(First, Form);
  TComponent* then = FormLevelOwner(Then, Form);
  if (!first || !then || first == then) return;
  then->SetComponentIndex(0);
  first->SetComponentIndex(Form->ComponentCount() - 1);
}

bool Owns(TComponent* Owner, TComponent* C) {
  for (TComponent* o = C ? C->Owner() : nullptr; o; o = o->Owner())
    if (o == Owner) return true;
  return false;
}

// The survivor of a freed link: its link reads nil or as before, its next change and paint are safe. A
// link that still names the freed component is reported, and the form is abandoned unfreed: freeing
// it would only read the freed one again and end the sweep.
void CheckHolderSurvives(const TComponentLink& Link, TComponent* Holder, TObject* Before, TObject* Freed,
                         TPairForm& Stage, std::vector<std::string>& Faults) {
  // Nil, or what it read before it was linked (its default controller, or the dataset its maker gave it).
  if (TObject* now = ReadLink(Holder, Link.Path); now && now != Before) {
    if (now == Freed) {
      Faults.push_back("its link still names the freed component");
      Stage.Form = nullptr;
      return;
    }
    Faults.push_back("its link reads " + StringToUtf8(now->ClassName()) + " after the linked component was freed");
  }
  ChangeEachBoolean(Holder);
  // Linking again after the free: a link list that kept the freed component would show here.
  // It belongs to the form, as some classes must (a bar manager).
  TComponent* fresh = MakeComponent(Link.Linked, Stage.Form, Stage.Panel);
  WriteLink(Holder, Link.Path, fresh);
  PaintWholeForm(Stage.Form);
  WriteLink(Holder, Link.Path, nullptr);
  delete fresh;
  PaintWholeForm(Stage.Form);
}

void FreeInOrder(const TComponentLink& Link, TPairOwnership Ownership, TFreeOrder Order, TLinkMoment Moment,
                 TPairForm& Stage, TFreeOutcome& Outcome) {
  TPair pair;
  TObject* before = nullptr;
  try {
    pair = MakePair(Link, Ownership, Stage);
  } catch (const Exception& e) {
    Outcome.Kind = TFreeOutcome::NotMade;
    Outcome.Why = e.what();
    return;
  }
  if (Moment == TLinkMoment::WhileShown) {
    Stage.Form->Show();
    PaintWholeForm(Stage.Form);
  }
  try {
    before = ReadLink(pair.Holder, Link.Path);
    WriteLink(pair.Holder, Link.Path, pair.Linked);
  } catch (const Exception& e) {
    Outcome.Why = e.what();
  }
  if (ReadLink(pair.Holder, Link.Path) != pair.Linked) {
    Outcome.Kind = TFreeOutcome::Refused;
    return;
  }
  Stage.Form->Show();
  PaintWholeForm(Stage.Form);
  // The linked one changes while the holder uses it and shows.
  ChangeEachBooleanWithSubObjects(pair.Linked);
  PaintWholeForm(Stage.Form);
  switch (Order) {
    case TFreeOrder::LinkedFirst: {
      const bool holderGoesToo = Owns(pair.Linked, pair.Holder);
      delete pair.Linked;
      if (!holderGoesToo) CheckHolderSurvives(Link, pair.Holder, before, pair.Linked, Stage, Outcome.Faults);
      break;
    }
    case TFreeOrder::HolderFirst: {
      const bool linkedGoesToo = Owns(pair.Holder, pair.Linked);
      delete pair.Holder;
      if (!linkedGoesToo) {
        ChangeEachBoolean(pair.Linked);
        PaintWholeForm(Stage.Form);
      }
      break;
    }
    case TFreeOrder::FormFreesLinkedFirst:
      FormWillFreeFirst(pair.Linked, pair.Holder, Stage.Form);
      break;
    case TFreeOrder::FormFreesHolderFirst:
      FormWillFreeFirst(pair.Holder, pair.Linked, Stage.Form);
      break;
  }
  if (Stage.Form) Stage.FreeForm();
}

}  // namespace

std::string OwnershipName(TPairOwnership Ownership) {
  switch (Ownership) {
    case TPairOwnership::FormOwnsBoth: return "the form owns both";
    case TPairOwnership::HolderOwnsLinked: return "the holder owns the linked one";
    case TPairOwnership::LinkedOwnsHolder: return "the linked one owns the holder";
    case TPairOwnership::ParentOwnsHolder: return "its parent control owns the holder";
    case TPairOwnership::ParentOwnsLinked: return "its parent control owns the linked one";
  }
  return {};
}

std::string LinkMomentName(TLinkMoment Moment) {
  return Moment == TLinkMoment::BeforeShow ? "linked before Show" : "linked while shown";
}

std::string FreeOrderName(TFreeOrder Order) {
  switch (Order) {
    case TFreeOrder::LinkedFirst: return "the linked one freed first";
    case TFreeOrder::HolderFirst: return "the holder freed first";
    case TFreeOrder::FormFreesLinkedFirst: return "the form freed, the linked one first";
    case TFreeOrder::FormFreesHolderFirst: return "the form freed, the holder first";
  }
  return {};
}

bool FormOrderMatters(TPairOwnership Ownership) {
  return Ownership != TPairOwnership::HolderOwnsLinked && Ownership != TPairOwnership::LinkedOwnsHolder;
}

TFreeOutcome FreePairInOrder(const TComponentLink& Link, TPairOwnership Ownership, TFreeOrder Order,
                             TLinkMoment Moment) {
  TFreeOutcome outcome;
  TPairForm stage;
  try {
    FreeInOrder(Link, Ownership, Order, Moment, stage, outcome);
  } catch (const std::exception& e) {
    outcome.Faults.push_back(std::string("raised ") + e.what());
  }
  return outcome;
}

std::vector<std::string> FreeAloneInEachOrder(TClass Class) {
  std::vector<std::string> faults;
  for (bool freedFirst : {true, false}) {
    TPairForm stage;
    try {
      TComponent* alone = MakeComponent(Class, stage.Form, stage.Panel);
      stage.Form->Show();
      PaintWholeForm(stage.Form);
      ChangeEachBoolean(alone);
      PaintWholeForm(stage.Form);
      if (freedFirst) {
        delete alone;
        PaintWholeForm(stage.Form);
      }
      stage.FreeForm();
    } catch (const std::exception& e) {
      faults.push_back(std::string(freedFirst ? "freed before its form: " : "freed with its form: ") + "raised " +
                       e.what());
    }
  }
  return faults;
}
