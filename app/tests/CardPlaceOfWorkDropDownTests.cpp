// The person card's place-of-work drop-down shows its rows on the screen the first time it opens in
// a card, by the keyboard as by the mouse: its first paint widens the tree (the full names are
// longer than the box) and shows a scroll bar, which must not leave the list blank.
#include <functional>
#include <utility>
#include <vector>

#include "app/TrenvikForm.h"
#include "app/tests/AppTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/testing/IdleStep.h"

namespace {

class CardPlaceOfWorkDropDownTest : public AppTest {
 protected:
  // For each whole row of the open drop-down: whether it shows text.
  static std::vector<bool> RowsShowingText(TdxDBLookupTreeView* Box) {
    HWND list = Box->Popup()->Handle();
    return ClientBandsShowingDark(list, static_cast<int>(SendMessage(list, TVM_GETITEMHEIGHT, 0, 0)));
  }
};

TEST_F(CardPlaceOfWorkDropDownTest, TheFirstOpeningInANewCardShowsTheRowsByKeyAndByMouse) {
  StartShowingList(10);
  const std::vector<std::pair<const char*, std::function<void(TdxDBLookupTreeView*)>>> openings = {
      {"Alt+Down",
       [](TdxDBLookupTreeView* box) {
         box->SetFocus();
         RunUntilIdle();
         SimulateKeyPress(VK_DOWN, 4);  // Alt
       }},
      {"a click on the button",
       [this](TdxDBLookupTreeView* box) { ClickAt(box, box->ClientWidth() - 5, box->ClientHeight() / 2); }},
  };
  for (const auto& [how, open] : openings) {
    SCOPED_TRACE(how);
    bool dropped = false;
    std::vector<bool> rows;
    WhenModal<TTrenvikForm>([&](TTrenvikForm* card) {
      RunUntilIdle();
      TdxDBLookupTreeView* box = card->dxDBLookupTreeView1;
      open(box);
      RunUntilIdle();
      dropped = box->DroppedDown();
      if (dropped) rows = RowsShowingText(box);
      SimulateKeyPress(VK_ESCAPE);
      RunUntilIdle();
      card->Close();
    });
    MainForm->AViewEdu->Execute();
    RunUntilIdle();
    ASSERT_TRUE(dropped);
    EXPECT_GE(rows.size(), 3u);
    EXPECT_EQ(rows, std::vector<bool>(rows.size(), true));
  }
}

}  // namespace
