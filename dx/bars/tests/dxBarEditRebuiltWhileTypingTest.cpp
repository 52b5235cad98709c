// The program changes an edit item's size while the user types in it: the bar lays its items out
// again, and what the user has typed so far stays in the field, still being edited.
#include <gtest/gtest.h>

#include <functional>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarWinControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarEditRebuiltWhileTypingTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    tools = MakeTopBar(u"Tools", 0);
    edit = new TdxBarEdit(form);
    edit->SetCaption(u"Find");
    edit->SetCategory(0);
    edit->SetText(u"old");
    tools->ItemLinks()->Add()->SetItem(edit);
    AddButton(tools, u"Go");
    tools->SetVisible(true);
    Pump();
  }
  TdxBarItemLink* EditLink() const { return tools->ItemLinks()->Items(0); }
  TdxBarWinControl* EditControl() const { return static_cast<TdxBarWinControl*>(EditLink()->Control()); }

  TdxBar* tools = nullptr;
  TdxBarEdit* edit = nullptr;
};

TEST_F(DxBarEditRebuiltWhileTypingTest, TypedTextAndCaretOutliveTheLayoutItsSizeChangeCauses) {
  struct Case {
    const char* name;
    std::function<void(TdxBarEdit*)> change;
  } cases[] = {
      {"wider", [](TdxBarEdit* e) { e->SetWidth(e->Width() + 60); }},
      {"narrower", [](TdxBarEdit* e) { e->SetWidth(e->Width() - 40); }},
      {"caption shown", [](TdxBarEdit* e) { e->SetShowCaption(!e->ShowCaption()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(u"old");
    const RECT r = ScreenRectOf(EditLink());
    ClickAt(POINT{r.left + 10, (r.top + r.bottom) / 2});
    ASSERT_TRUE(EditControl() && EditControl()->Focused());
    Type(u"ab\U0001F600");  // replaces the selected old text
    Key(VK_LEFT);             // the caret before the emoji
    c.change(edit);
    Pump();
    ASSERT_TRUE(EditControl() && EditControl()->Focused()) << "the field is still being edited";
    EXPECT_EQ(GetFocus(), EditControl()->EditHandle());
    RECT shown{};
    GetWindowRect(EditControl()->EditHandle(), &shown);
    const RECT part = EditControl()->EditRect();
    EXPECT_EQ(shown.right - shown.left, part.right - part.left) << "the window covers the new editable part";
    EXPECT_TRUE(IsWindowVisible(EditControl()->EditHandle()));
    Type(u"c");
    Key(VK_RETURN);
    EXPECT_EQ(edit->Text(), u"abc\U0001F600");
  }
  EXPECT_TRUE(exceptions.empty());
}

// A change that hides the field ends the typing as leaving it would: the focus goes back to the form.
TEST_F(DxBarEditRebuiltWhileTypingTest, HidingTheFieldWhileTypedInEndsTheTyping) {
  const RECT r = ScreenRectOf(EditLink());
  ClickAt(POINT{r.left + 10, (r.top + r.bottom) / 2});
  ASSERT_TRUE(EditControl() && EditControl()->Focused());
  Type(u"ab");
  edit->SetVisible(ivNever);
  Pump();
  EXPECT_EQ(EditLink()->Control(), nullptr);
  EXPECT_EQ(GetFocus(), form->Handle());
  Key(VK_RETURN);  // reaches nothing that is gone
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
