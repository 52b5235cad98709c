// A hyperlink column's open editor opened by Enter or by a click: the text being edited is drawn in
// the link colour, and a link colour given while the editor is open repaints it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace cx_hyper_link_open_in_cell_colour_test {

// Colours no other part of the grid uses.
constexpr TColor kGreenLink = static_cast<TColor>(0x00A000);
constexpr TColor kOrangeLink = static_cast<TColor>(0x0080FF);

// Counts exact-colour pixels inside a SURNAME cell's rectangle, whether the editor or the closed
// cell is drawn there, so the same check serves both states.
class CxHyperLinkEditOpenInCellColourTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 120, 80, 260, 200);
    // Must come before the first call of Link(), which casts the column's properties to the
    // hyperlink class unchecked.
    Column(u"SURNAME")->SetPropertiesClassName(u"TcxHyperLinkEditProperties");
    Link()->OnStartClick = [](TObject*) {};
    Pump();
  }
  TcxCustomHyperLinkEditProperties* Link() {
    return static_cast<TcxCustomHyperLinkEditProperties*>(Column(u"SURNAME")->Properties());
  }
  // Bounds of the SURNAME cell in the site's coordinates. The column is found by its visible
  // index, so its place among the columns doesn't matter; ARow must be a data row, as the cast is
  // unchecked.
  RECT SurnameCell(int ARow) {
    auto* layout = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    auto* row = static_cast<TcxGridDataRowViewInfo*>(layout->RowsViewInfo()->Items(ARow));
    return row->Cells(Column(u"SURNAME")->VisibleIndex())->Bounds;
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  // Only exact matches count, so blended pixels at the edges of letters are left out. That is why
  // the tests ask for more than 10 pixels and not for a fixed number.
  int PixelsOf(TColor AColor, const RECT& AArea) {
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), AArea);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToRGB(AColor)));
  }
};

struct OpenWay {
  const char* name;
  std::function<void(CxHyperLinkEditOpenInCellColourTest*, const RECT&)> open;
};

TEST_F(CxHyperLinkEditOpenInCellColourTest, TheOpenEditorDrawsItsTextInTheLinkColourAndFollowsAChange) {
  const std::vector<OpenWay> ways = {
      {"Enter, caret to the end", [](auto*, const RECT&) {
         // Enter opens the editor; End then leaves no text selected, since a selection would be
         // drawn in its own colours and hide the link colour.
         Key(VK_RETURN);
         Key(VK_END);
       }},
  };
  for (const OpenWay& way : ways) {
    SCOPED_TRACE(way.name);
    // Set on each pass, because a pass ends with the orange colour in place.
    Link()->SetLinkColor(kGreenLink);
    FocusCell(1, u"SURNAME");
    // Taken before the editor opens and used for all the counts below, open or closed.
    const RECT cell = SurnameCell(1);
    way.open(this, cell);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_GT(PixelsOf(kGreenLink, cell), 10) << "the text being edited is drawn as the link";

    Link()->SetLinkColor(kOrangeLink);
    Pump();
    // Checked again after the change: had the editor closed, the cell beneath would draw orange
    // too and the next count would pass for the wrong reason.
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_GT(PixelsOf(kOrangeLink, cell), 10) << "the open editor takes the new link colour";
    // Zero green pixels shows that the whole text was repainted, not just a part of it.
    EXPECT_EQ(PixelsOf(kGreenLink, cell), 0) << "nothing of the old link colour is left";

    SimulateKeyPress(VK_ESCAPE);
    Pump();
    ASSERT_FALSE(Editing()->IsEditing());
    EXPECT_GT(PixelsOf(kOrangeLink, cell), 10) << "the closed cell draws the link in the new colour";
  }
}

TEST_F(CxHyperLinkEditOpenInCellColourTest, ACellOpenedByAClickDrawsTheLinkColour) {
  Link()->SetLinkColor(kGreenLink);
  // Puts the focus in another row and column, so that the first click on row 2 only moves the
  // focus.
  FocusCell(0, u"ID");
  const RECT cell = SurnameCell(2);
  // One click focuses the cell, the next opens its editor (no double click: a second apart).
  Click(view_->Site(), cell.left + 90, (cell.top + cell.bottom) / 2);
  Click(view_->Site(), cell.left + 90, (cell.top + cell.bottom) / 2);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_GT(PixelsOf(kGreenLink, cell), 10);
  Link()->SetLinkColor(kOrangeLink);
  Pump();
  EXPECT_GT(PixelsOf(kOrangeLink, cell), 10);
}

}  // namespace cx_hyper_link_open_in_cell_colour_test
