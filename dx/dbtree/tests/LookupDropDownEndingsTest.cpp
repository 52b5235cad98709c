// The lookup tree edit's list closed without choosing by a click outside the box, its size dragged
// from the grip and carried to the next opening, the Del key inside the open list, and the list's
// data freed while it is open, driven through the input queue.
#include <string>
#include <vector>

#include "LookupBoxFixture.h"
#include "platform/forms/Colors.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

class LookupEndingsTest : public LookupBoxTest {
 protected:
  void SetUp() override {
    DbTreeTest::SetUp();
    MakeBox(u"(1, 0, 'Root'), (2, 1, 'Child'), (3, 0, 'Other'), (4, 2, 'Grandchild')");
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 250, 120, 24);
    FocusBox();
  }
  void ClickAt(POINT screen) {
    clock->Advance(1000);
    SimulateMouseMove(screen);
    SimulateClick(TSimButton::Left, screen);
    Pump();
  }
  // Opens the list with Alt+Down and moves its selection off the current record.
  void OpenAndMoveSelection() {
    Key(VK_DOWN, 4);
    ASSERT_TRUE(box->DroppedDown());
    ASSERT_TRUE(PopupShown());
    Key(VK_DOWN);
    ASSERT_NE(box->Popup()->Selected(), nullptr);
  }
  POINT PopupWindowPoint(const RECT& r) const {
    RECT w{};
    GetWindowRect(box->Popup()->Handle(), &w);
    return POINT{w.left + (r.left + r.right) / 2, w.top + (r.top + r.bottom) / 2};
  }

  TEdit* other = nullptr;
};

TEST_F(LookupEndingsTest, ClosingWithoutChoosingKeepsTheFieldAndTheText) {
  struct Way {
    const char* name;
    std::function<void()> close;
  } ways[] = {
      {"the bar's close button", [&] { ClickAt(PopupWindowPoint(box->Popup()->CloseButtonRect())); }},
      {"a click on another control", [&] { ClickAt(other->ClientToScreen(POINT{10, 10})); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    std::vector<bool> closeUps;
    box->OnCloseUp = [&](TObject*, bool Accept) { closeUps.push_back(Accept); };
    box->SetFocus();
    Pump();
    ASSERT_EQ(Text(), "Child");
    OpenAndMoveSelection();
    way.close();
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(closeUps, std::vector<bool>{false});
    EXPECT_EQ(Terr(), 2);
    EXPECT_EQ(Text(), "Child");
    EXPECT_NE(person->State(), dsEdit);
    EXPECT_EQ(GetCapture(), nullptr);
    // The focus goes where the user put it: the other control keeps the click's focus.
    EXPECT_EQ(other->Focused(), std::string(way.name) == "a click on another control");
  }
}

TEST_F(LookupEndingsTest, AListResizedFromItsGripOpensAgainAtThatSize) {
  Key(VK_DOWN, 4);
  ASSERT_TRUE(box->DroppedDown());
  RECT before{};
  GetWindowRect(box->Popup()->Handle(), &before);
  const POINT grip = PopupWindowPoint(box->Popup()->GripRect());
  // Sizing from the frame runs its own loop until the release: the whole gesture is queued first.
  clock->Advance(1000);
  SimulateMouseMove(grip);
  SimulateMouseDown(TSimButton::Left, grip);
  for (int step = 1; step <= 4; ++step) SimulateMouseMove(POINT{grip.x + 15 * step, grip.y + 20 * step});
  SimulateMouseUp(TSimButton::Left, POINT{grip.x + 60, grip.y + 80});
  Pump();
  RECT resized{};
  GetWindowRect(box->Popup()->Handle(), &resized);
  ASSERT_EQ(resized.right - resized.left, before.right - before.left + 60);
  ASSERT_EQ(resized.bottom - resized.top, before.bottom - before.top + 80);

  Key(VK_ESCAPE);
  ASSERT_FALSE(box->DroppedDown());
  EXPECT_EQ(box->DropDownWidth(), resized.right - resized.left);
  // Rows are whole text lines (16 pixels in the test font) beside the 26 pixels of frame and bar.
  EXPECT_EQ(box->DropDownRows(), (resized.bottom - resized.top - 26) / 16);
  Key(VK_DOWN, 4);
  RECT reopened{};
  GetWindowRect(box->Popup()->Handle(), &reopened);
  EXPECT_EQ(reopened.right - reopened.left, resized.right - resized.left);
  EXPECT_EQ(reopened.bottom - reopened.top, box->DropDownRows() * 16 + 26);
  Key(VK_ESCAPE);
}

TEST_F(LookupEndingsTest, DelInTheOpenListDeletesTheRecordAndItsDescendantsAfterConfirming) {
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
    std::vector<std::string> questions;
    SetMessageBoxHook([&](const String& Text, const String&, UINT) {
      questions.push_back(StringToUtf8(Text));
      return answer;
    });
    Key(VK_DOWN, 4);
    ASSERT_TRUE(box->DroppedDown());
    Key(VK_UP);  // Child -> Root
    ASSERT_EQ(StringToUtf8(box->Popup()->Selected()->Text()), "Root");
    Key(VK_DELETE);
    EXPECT_EQ(questions, std::vector<std::string>{"Do you want to delete the item \"Root\""});
    if (answer == IDCANCEL) {
      EXPECT_EQ(Rows(), "1:0:Root 2:1:Child 3:0:Other 4:2:Grandchild");
    } else {
      EXPECT_EQ(Rows(), "3:0:Other");
      EXPECT_EQ(Shape(box->Popup()), "Other");
    }
    Key(VK_ESCAPE);
    EXPECT_FALSE(box->DroppedDown());
  }
}

TEST_F(LookupEndingsTest, TheListDataFreedWhileTheListIsOpenEmptiesItAndEscKeepsTheField) {
  for (bool freeDataSet : {true, false}) {
    SCOPED_TRACE(freeDataSet ? "the list dataset freed" : "the list source freed");
    if (!list) {
      list = Query();
      list->Open();
      auto* listSource = new TDataSource(&owner);
      listSource->SetDataSet(list);
      box->SetListSource(listSource);
      Pump();
    }
    box->SetFocus();
    Pump();
    OpenAndMoveSelection();
    if (freeDataSet) {
      delete list;
    } else {
      delete box->ListSource();
    }
    list = nullptr;
    Pump();
    Key(VK_DOWN);
    Key(VK_ESCAPE);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(Terr(), 2);
    EXPECT_EQ(box->Popup()->Items()->Count(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    if (!freeDataSet) {
      EXPECT_EQ(box->ListSource(), nullptr);
    }
    box->Repaint();
    Key(VK_DOWN, 4);
    Key(VK_ESCAPE);
    EXPECT_EQ(Terr(), 2);
  }
}

TEST_F(LookupEndingsTest, TheTextStyleAndSeparatorSetOnAShownBoxShowTheNewPath) {
  other->SetFocus();  // the box's text unhighlighted
  Pump();
  // Ink of the text in the box: pixels of the font colour left of the button.
  auto ink = [&] {
    HDC dc = GetDC(box->Handle());
    int n = 0;
    for (int y = 0; y < box->ClientHeight(); ++y)
      for (int x = 0; x < box->ClientWidth() - box->ButtonWidth(); ++x)
        n += GetPixel(dc, x, y) == ColorToColorRef(box->Font()->Color());
    ReleaseDC(box->Handle(), dc);
    return n;
  };
  ASSERT_EQ(Text(), "Child");
  const int shortInk = ink();
  ASSERT_GT(shortInk, 0);
  box->SetTextStyle(tvtsFull);
  Pump();
  EXPECT_EQ(Text(), "Root.Child");
  EXPECT_GT(ink(), shortInk);
  box->SetDividedChar(u'/');
  Pump();
  EXPECT_EQ(Text(), "Root/Child");
  box->SetTextStyle(tvtsShort);
  Pump();
  EXPECT_EQ(Text(), "Child");
  EXPECT_EQ(ink(), shortInk);
  EXPECT_EQ(Terr(), 2);
}
