// The program started on a demo database with its filter window made, worked by hand from the main
// window: conditions are clicked, typed and picked as a user gives them.
#pragma once

#include <gtest/gtest.h>

#include "app/FilterForm.h"
#include "app/tests/AppTestSupport.h"
#include "dx/editors/dxCheckEdit.h"
#include "platform/win/Input.h"

class FilterWindowTest : public AppTest {
 protected:
  // People: the size of the demo database.
  void StartWithFilterWindow(int People) {
    StartShowingList(People);
    if (!FilterForm) FilterForm = NewForm<TFilterForm>(nullptr);
  }
  void TearDown() override {
    delete FilterForm;
    FilterForm = nullptr;
    AppTest::TearDown();
  }
  static void Settle() {
    for (int i = 0; i < 4; ++i) Application->ProcessMessages();
  }
  void Click(TControl* C) {
    ClickAt(C, 6, C->Height() / 2);
    Settle();
  }
  // Ticks the registration band, types Text into the surname box and picks the comparison item
  // Item (by the keyboard from none); the surname's apply box ticks itself on typing.
  void SurnameCondition(TFilterForm* F, const String& Text, int Item) {
    Click(F->dxCheckEdit2);
    ASSERT_EQ(TFilterForm::CheckOf(F->dxCheckEdit2), TFilterCheck::Ticked);
    ClickAt(F->LabeledEdit1, 5, 5);
    Settle();
    SimulateText(Text);
    Settle();
    ASSERT_EQ(TFilterForm::CheckOf(F->dxCheckEdit4), TFilterCheck::Ticked) << "typing ticks the apply box";
    F->ComboBoxEx1->SetFocus();
    for (int i = 0; i <= Item; ++i) SimulateKeyPress(VK_DOWN);
    Settle();
    ASSERT_EQ(F->ComboBoxEx1->ItemIndex(), Item);
  }
};
