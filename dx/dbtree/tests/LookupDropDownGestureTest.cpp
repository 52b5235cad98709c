// The lookup tree edit as a user drives it: a node chosen with Enter in the full text style, and the
// box freed while its list is open.
#include "LookupBoxFixture.h"

class LookupGestureTest : public LookupBoxTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    MakeBox(u"(1, 0, 'Root'), (2, 1, 'Child'), (3, 0, 'Other')");
    box->SetTextStyle(tvtsFull);
    FocusBox();
  }
};

TEST_F(LookupGestureTest, TheFullStyleShowsTheChosenNodesPathAsWhenTheRecordIsRead) {
  EXPECT_EQ(Text(), "Root.Child");
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(box->DroppedDown());
  Key(VK_DOWN);  // Child -> Other
  Key(VK_RETURN);
  EXPECT_FALSE(box->DroppedDown());
  EXPECT_EQ(Terr(), 3);
  EXPECT_EQ(Text(), "Other");

  // A child chosen shows its path, as when the record is read.
  Key(VK_DOWN, 4);
  ASSERT_TRUE(box->DroppedDown());
  Key(VK_UP);  // Other -> Root, expanded, -> Child
  Key(VK_RIGHT);
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(Terr(), 2);
  EXPECT_EQ(Text(), "Root.Child");
}

TEST_F(LookupGestureTest, FreeingTheBoxWhileOpenTakesTheListAway) {
  Key(VK_DOWN, 4);
  ASSERT_TRUE(box->DroppedDown());
  HWND popup = box->Popup()->Handle();
  delete box;
  box = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_EQ(Terr(), 2);
}
