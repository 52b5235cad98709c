// The customizing form's life: every form with a manager disabled while it is open and enabled
// again however it ends (closed, customizing ended, a form or the customized manager freed first).
#include <gtest/gtest.h>

#include "dx/bars/dxBarCustomizingForm.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

class DxBarCustomizingFormLifeTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    second = NewForm<TForm>(nullptr);
    second->SetBounds(650, 100, 300, 200);
    secondManager = new TdxBarManager(second);
    second->Show();
    plain = NewForm<TForm>(nullptr);
    plain->SetBounds(650, 400, 200, 150);
    plain->Show();
    Pump();
  }
  void TearDown() override {
    delete second;
    delete plain;
    DxBarUiTest::TearDown();
  }
  TForm* second = nullptr;
  TdxBarManager* secondManager = nullptr;
  TForm* plain = nullptr;
};

TEST_F(DxBarCustomizingFormLifeTest, ManagerFormsAreDisabledWhileOpenAndEnabledHoweverItEnds) {
  struct TEnd {
    const char* name;
    std::function<void()> end;
  };
  const std::vector<TEnd> ends = {
      {"customizing ended", [&] { manager->SetCustomizing(false); }},
      {"close button", [&] {
         TButton* close = GetCustomizingForm()->BClose;
         POINT p = close->ClientToScreen(POINT{close->Width() / 2, close->Height() / 2});
         ClickAt(p);
       }},
      {"escape", [&] { Key(VK_ESCAPE); }},
      {"the other manager's form freed", [&] {
         delete second;
         second = nullptr;
         manager->SetCustomizing(false);
       }},
  };
  for (const TEnd& end : ends) {
    SCOPED_TRACE(end.name);
    manager->SetCustomizing(true);
    Pump();
    ASSERT_NE(GetCustomizingForm(), nullptr);
    EXPECT_EQ(GetCustomizingForm()->BarManager(), manager);
    EXPECT_FALSE(IsWindowEnabled(form->Handle()));
    if (second) {
      EXPECT_FALSE(IsWindowEnabled(second->Handle()));
    }
    EXPECT_TRUE(IsWindowEnabled(plain->Handle()));
    // Asking again while it is open, from any manager, opens no second form.
    TdxBarCustomizingForm* open = GetCustomizingForm();
    secondManager = second ? secondManager : nullptr;
    if (secondManager) {
      secondManager->SetCustomizing(true);
      EXPECT_FALSE(secondManager->IsCustomizing());
    }
    EXPECT_EQ(GetCustomizingForm(), open);
    end.end();
    Pump();
    EXPECT_EQ(GetCustomizingForm(), nullptr);
    EXPECT_FALSE(manager->IsCustomizing());
    EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    if (second) {
      EXPECT_TRUE(IsWindowEnabled(second->Handle()));
    }
  }
  EXPECT_TRUE(exceptions.empty());
}

// The customized manager's form freed while the dialog is open: the dialog goes with it and the
// other forms are enabled again.
TEST_F(DxBarCustomizingFormLifeTest, CustomizedFormFreedWhileOpen) {
  TdxBar* bar = MakeFloatingBar(150, 150, {u"One", u"Two"});
  ASSERT_TRUE(bar->Visible());
  manager->SetCustomizing(true);
  Pump();
  ASSERT_NE(GetCustomizingForm(), nullptr);
  delete form;
  form = nullptr;
  Pump();
  EXPECT_EQ(GetCustomizingForm(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(second->Handle()));
  // A new form customizes normally.
  MakeForm();
  form->Show();
  Pump();
  manager->SetCustomizing(true);
  Pump();
  EXPECT_NE(GetCustomizingForm(), nullptr);
  manager->SetCustomizing(false);
  Pump();
  EXPECT_TRUE(exceptions.empty());
}
