// An image combo column's settings given while a cell's editor is open: the open editor stays open
// and focused and moves its image as the closed cells do, to the right side or, without
// descriptions, to the middle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxSolidImages.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace cx_image_combo_box_open_in_cell_settings_test {

constexpr TColor kOsloRed = static_cast<TColor>(0x0000E0);

class CxImageComboBoxOpenInCellSettingsTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    images_ = SolidImages({kOsloRed, static_cast<TColor>(0x00C000), static_cast<TColor>(0xE00000)}, 10);
    ShowPlainRows(40, 80, 140, 280, 200);
    Column(u"CITY")->SetPropertiesClass(TcxImageComboBoxProperties::StaticClass());
    Combo()->SetImages(images_.get());
    Combo()->Items()->Add(u"Osl", Variant(String(u"Oslo")), 0);
    Combo()->Items()->Add(u"Tve", Variant(String(u"Tver")), 1);
    Combo()->Items()->Add(u"Oms", Variant(String(u"Omsk")), 2);
    Pump();
  }
  TcxCustomImageComboBoxProperties* Combo() {
    return static_cast<TcxCustomImageComboBoxProperties*>(Column(u"CITY")->Properties());
  }
  RECT CityCell(int ARow) {
    auto* layout = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    auto* row = static_cast<TcxGridDataRowViewInfo*>(layout->RowsViewInfo()->Items(ARow));
    return row->Cells(Column(u"CITY")->VisibleIndex())->Bounds;
  }
  // The horizontal middle of the red image within the cell, in cell coordinates; -1 when none shows.
  int ImageMiddle(const RECT& ACell) {
    const std::vector<TColor> pixels = ScreenPixels(view_->Site(), ACell);
    const int w = ACell.right - ACell.left;
    int left = w, right = -1;
    for (size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != ColorToRGB(kOsloRed)) continue;
      left = std::min(left, static_cast<int>(i % w));
      right = std::max(right, static_cast<int>(i % w));
    }
    return right < 0 ? -1 : (left + right) / 2;
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  std::unique_ptr<TCustomImageList> images_;
};

TEST_F(CxImageComboBoxOpenInCellSettingsTest, TheOpenEditorMovesItsImageAsTheClosedCellDoes) {
  struct Setting {
    const char* name;
    std::function<void(TcxCustomImageComboBoxProperties*)> set;
    int lowest, highest;  // where the image's middle may be, as a share of the cell's width in %
  };
  const std::vector<Setting> settings = {
      {"left, as given", [](TcxCustomImageComboBoxProperties*) {}, 0, 20},
      {"ImageAlign right", [](TcxCustomImageComboBoxProperties* p) { p->SetImageAlign(iaRight); }, 65, 100},
      {"no descriptions", [](TcxCustomImageComboBoxProperties* p) { p->SetShowDescriptions(false); }, 35, 65},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    Combo()->SetImageAlign(iaLeft);
    Combo()->SetShowDescriptions(true);
    FocusCell(0, u"CITY");
    const RECT cell = CityCell(0);
    const int width = cell.right - cell.left;
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    s.set(Combo());
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_TRUE(Editing()->Edit()->Focused()) << "the open editor keeps the focus";
    const int open = ImageMiddle(cell);
    EXPECT_GE(open * 100, s.lowest * width) << "open editor, image middle at " << open;
    EXPECT_LE(open * 100, s.highest * width) << "open editor, image middle at " << open;
    Key(VK_ESCAPE);
    ASSERT_FALSE(Editing()->IsEditing());
    // The closed cell has no drop-down button beside the image.
    const int closed = ImageMiddle(cell);
    EXPECT_GE(closed * 100, s.lowest * width) << "closed cell, image middle at " << closed;
    EXPECT_LE(closed * 100, s.highest * width) << "closed cell, image middle at " << closed;
  }
}

}  // namespace cx_image_combo_box_open_in_cell_settings_test
