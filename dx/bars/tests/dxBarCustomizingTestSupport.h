// Driving the customizing form with simulated input: its name dialog, and design time with the form open.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "dx/bars/dxBarCustomizingForm.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

// The captions the commands list shows, in order.
inline std::vector<String> ListedCommands(TdxBarCustomizingForm* Form) {
  std::vector<String> captions;
  for (int i = 0; i < Form->LCommands->Count(); ++i) captions.push_back(Form->LCommands->Commands(i)->Caption());
  return captions;
}
// The middle of an entry of the categories list, on the screen.
inline POINT CategoryOnScreen(TdxBarCustomizingForm* Form, int Index) {
  const RECT r = Form->LCategories->ItemRect(Index);
  return Form->LCategories->ClientToScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Clicks New on the customizing form and, in the name dialog, types Name over the proposal (kept
// when empty) and presses Enter, then Escape when the name is to be refused and the dialog stays
// open. The input is handled when the caller pumps.
inline void SimulateNewToolbar(TdxBarCustomizingForm* Form, const String& Name, bool Refused) {
  TControl* button = Form->BBarNew;
  const POINT centre = button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2});
  SimulateClick(TSimButton::Left, centre);
  if (!Name.empty()) {
    SimulateKeyPress(VK_HOME);
    SimulateKeyPress(VK_END, 1);
    SimulateText(Name);
  }
  SimulateKeyPress(VK_RETURN);
  if (Refused) SimulateKeyPress(VK_ESCAPE);
}

// Design time with the customizing form open on its commands page: the form (none when it did not
// come). The end leaves customizing and design time again.
inline TdxBarCustomizingForm* StartDesignTimeCustomizing(TdxBarManager* Manager) {
  Manager->SetDesigning(true, false);
  Manager->SetCustomizing(true);
  Application->ProcessMessages();
  TdxBarCustomizingForm* form = GetCustomizingForm();
  if (!form) return nullptr;
  form->PageControl->SetActivePage(form->TabSheet2);
  Application->ProcessMessages();
  return form;
}
inline void EndDesignTimeCustomizing(TdxBarManager* Manager) {
  Manager->SetCustomizing(false);
  Application->ProcessMessages();
  Manager->SetDesigning(false, false);
}

// Lets a drag whose input comes from idle steps (the drag's loop goes idle between them) run to
// its end, then takes the steps away.
inline void RunIdleDrivenDrag(TdxBarManager* Manager) {
  for (int i = 0; i < 12 && (i == 0 || Manager->Dragging()); ++i) Application->ProcessMessages();
  Application->ProcessMessages();
  Application->OnIdle = nullptr;
}

// The shown customizing form is hidden with Form and shown again with it.
inline void ExpectCustomizingFormHiddenAndShownWith(TCustomForm* Form, TdxBarCustomizingForm* Customizing) {
  ASSERT_TRUE(IsWindowVisible(Customizing->Handle()));
  Form->Hide();
  Application->ProcessMessages();
  Application->ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(Customizing->Handle()));
  Form->Show();
  Application->ProcessMessages();
  Application->ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(Customizing->Handle()));
}
