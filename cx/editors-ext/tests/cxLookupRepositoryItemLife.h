// A lookup combo box working through a repository item, freed with its form in every order and
// ownership: the drop-down list of the properties in use sits in the edit's pop-up window, and the
// list of properties no longer in use (the edit's own, before the item was linked) must not be left
// there for the pop-up window to free a second time. Shared by the lookup combo boxes of both
// libraries (the dataset one and the grid-view one).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cx/editors-ext/cxLookupEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

enum class TLookupItemOwner { Form, Edit, Item };
enum class TLookupItemChange { LinkedBeforeShow, LinkedWhileShown, ItemChangedWhileShown };

struct TLookupItemLifeCase {
  TLookupItemOwner Owner;
  TLookupItemChange Change;
  bool ItemFreedFirst;
  std::string Name() const {
    static const char* const owners[] = {"the form owns both", "the edit owns the item", "the item owns the edit"};
    static const char* const changes[] = {"linked before Show", "linked while shown", "item changed while shown"};
    return std::string(owners[static_cast<int>(Owner)]) + ", " + changes[static_cast<int>(Change)] +
           (ItemFreedFirst ? ", item freed first" : ", edit freed first");
  }
};

template <class TCombo, class TItem>
class TLookupRepositoryItemLifeTest : public CxControlsTest {
 protected:
  static TWinControl* ListOf(TcxCustomEditProperties* AProperties) {
    return static_cast<TcxCustomLookupEditProperties*>(AProperties)->GetListControl();
  }

  void Run(const TLookupItemLifeCase& Case) {
    SCOPED_TRACE(Case.Name());
    TForm* form = MakeForm(100, 100, 400, 300);
    TItem* item = nullptr;
    TCombo* combo = nullptr;
    if (Case.Owner == TLookupItemOwner::Item) {
      item = new TItem(form);
      combo = new TCombo(item);
      combo->SetParent(form);
    } else {
      combo = Add<TCombo>(form, 10, 10, 200, 24);
      item = new TItem(Case.Owner == TLookupItemOwner::Edit ? static_cast<TComponent*>(combo) : form);
    }
    if (Case.Change != TLookupItemChange::LinkedWhileShown) combo->SetRepositoryItem(item);
    form->Show();
    Pump();
    if (Case.Change == TLookupItemChange::LinkedWhileShown) combo->SetRepositoryItem(item);
    if (Case.Change == TLookupItemChange::ItemChangedWhileShown) item->Properties()->SetReadOnly(true);
    Pump();
    ASSERT_EQ(combo->GetActiveProperties(), item->Properties());
    TWinControl* itemList = ListOf(item->Properties());
    EXPECT_TRUE(itemList->Parent() == nullptr || itemList->Parent() == combo->PopupWindow());

    // Each list is freed once, by the properties it belongs to (the sanitizers watch); one whose
    // edit is gone stands in no window.
    const bool itemSurvives = !Case.ItemFreedFirst && Case.Owner != TLookupItemOwner::Edit;
    TComponent* first = Case.ItemFreedFirst ? static_cast<TComponent*>(item) : combo;
    if (Case.Owner == TLookupItemOwner::Form) {
      first->SetComponentIndex(form->ComponentCount() - 1);  // the form frees the last first
    } else {
      delete first;  // frees the other too when it owns it
      if (itemSurvives) {
        EXPECT_EQ(itemList->Parent(), nullptr);
      }
    }
    Forget(form);
    delete form;
    Pump();
  }

  void RunEveryCase() {
    for (TLookupItemOwner owner : {TLookupItemOwner::Form, TLookupItemOwner::Edit, TLookupItemOwner::Item})
      for (TLookupItemChange change : {TLookupItemChange::LinkedBeforeShow, TLookupItemChange::LinkedWhileShown,
                                       TLookupItemChange::ItemChangedWhileShown})
        for (bool itemFirst : {true, false}) Run({owner, change, itemFirst});
  }
};
