// The mouse over a bar with an edit field: the text cursor over the field's edit area, the arrow
// elsewhere; while the user types in the field, moving over the bar's buttons selects none of them;
// a click on the field's caption starts typing in it.
#include <gtest/gtest.h>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/forms/Forms.h"

namespace {

// Puts an edit field between two buttons on a floating bar and drives it with simulated mouse
// moves, clicks and keys. Links 0 and 2 are the buttons and link 1 is the field, which is why
// On(0) and On(2) are the places beside it. The tests compare the cursor, the bar's selected
// control and the field's focus and text after each move or click.
class DxBarMouseBesideATypedFieldTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    bar = MakeFloatingBar(200, 200, {u"Left"});
    edit = new TdxBarEdit(form);
    edit->SetCaption(u"Find");
    edit->SetCategory(0);
    edit->SetWidth(120);
    bar->ItemLinks()->Add()->SetItem(edit);
    AddButton(bar, u"Right");
    Pump();
  }
  TdxBarEditControl* Field() const { return static_cast<TdxBarEditControl*>(edit->Links(0)->Control()); }
  // EditRect is relative to the bar's client area, so the bar's screen origin is added to its
  // centre.
  POINT InEditArea() const {
    RECT r = Field()->EditRect();
    POINT origin = bar->Control()->ClientToScreen(POINT{0, 0});
    return POINT{origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2};
  }
  POINT On(int Index) const { return CentreOf(ScreenRectOf(bar->ItemLinks()->Items(Index))); }
  TdxBar* bar = nullptr;
  TdxBarEdit* edit = nullptr;
};

TEST_F(DxBarMouseBesideATypedFieldTest, TheTextCursorShowsOverTheEditAreaOnly) {
  ASSERT_NE(Field(), nullptr);
  MoveTo(InEditArea());
  EXPECT_EQ(GetCursor(), Screen->Cursors(crIBeam));
  MoveTo(On(0));
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDefault));
  MoveTo(InEditArea());
  EXPECT_EQ(GetCursor(), Screen->Cursors(crIBeam));
  MoveTo(On(2));
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDefault));
}

TEST_F(DxBarMouseBesideATypedFieldTest, WhileTypingTheMouseSelectsNoButton) {
  ClickAt(InEditArea());
  ASSERT_TRUE(Field()->Focused());
  Type(u"abc");
  MoveTo(On(0));
  MoveTo(On(2));
  // The selection has to stay on the field, as the next typed letter must still reach it.
  EXPECT_EQ(bar->Control()->SelectedControl(), Field());
  EXPECT_TRUE(Field()->Focused());
  Type(u"d");
  EXPECT_EQ(Field()->GetText(), u"abcd");
  Key(VK_ESCAPE);
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarMouseBesideATypedFieldTest, AClickOnTheFieldsCaptionStartsTypingInIt) {
  edit->SetShowCaption(true);
  // Showing the caption changes the layout, so the rectangles are measured only after the messages
  // have run.
  Pump();
  const RECT whole = ScreenRectOf(edit->Links(0));
  RECT area = Field()->EditRect();
  const POINT origin = bar->Control()->ClientToScreen(POINT{0, 0});
  OffsetRect(&area, origin.x, origin.y);
  // More than 6 pixels of caption guarantee that the click 3 pixels from the left edge misses the
  // edit area.
  ASSERT_GT(area.left - whole.left, 6) << "the caption stands left of the edit area";
  ClickAt(POINT{whole.left + 3, (whole.top + whole.bottom) / 2});
  ASSERT_TRUE(Field()->Focused());
  Type(u"xy");
  EXPECT_EQ(Field()->GetText(), u"xy");
  Key(VK_RETURN);
  // The field's own text is checked while typing; the item's text is checked once Return has ended
  // it.
  EXPECT_EQ(edit->Text(), u"xy");
  EXPECT_TRUE(exceptions.empty());
}

}  // namespace
