// A drop-down list of a lookup combo box or an image combo box shown on screen, a row under the
// mouse highlighted, then left without choosing: a click elsewhere on the form, Esc, or a switch to
// another program. The list closes, and the value and text stay what they were.
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "platform/forms/Colors.h"

namespace cx_drop_down_list_left_without_choosing_test {

enum class LeftBy { ClickElsewhere, Escape, ApplicationDeactivated };

struct LeavingCase {
  const char* name;
  LeftBy how;
};

const LeavingCase kLeavingCases[] = {{"ClickElsewhere", LeftBy::ClickElsewhere},
                                     {"Escape", LeftBy::Escape},
                                     {"ApplicationDeactivated", LeftBy::ApplicationDeactivated}};

std::string LeavingName(const ::testing::TestParamInfo<LeavingCase>& info) { return info.param.name; }

class CxDropDownLeftTest : public CxLookupComboOnFormTest, public ::testing::WithParamInterface<LeavingCase> {
 protected:
  // Hovers a row of the shown list (twice: the list ignores the first move after it opened) and
  // checks that the screen shows it highlighted at ABlank, a point of the row without text.
  void HoverRow(POINT ARowPoint, POINT ABlank) {
    SimulateMouseMove({ARowPoint.x, ARowPoint.y + 1});
    Pump();
    SimulateMouseMove(ARowPoint);
    Pump();
    HDC dc = GetDC(nullptr);
    const COLORREF shown = GetPixel(dc, ABlank.x, ABlank.y);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(ColorToColorRef(clHighlight), shown) << "the hovered row is drawn highlighted";
  }

  void Leave(LeftBy AHow) {
    switch (AHow) {
      case LeftBy::ClickElsewhere:
        Click(form, 300, 200);
        break;
      case LeftBy::Escape:
        Key(VK_ESCAPE);
        break;
      case LeftBy::ApplicationDeactivated:
        SetApplicationActive(false);
        Pump();
        SetApplicationActive(true);
        Pump();
        break;
    }
  }
};

// The popup drawn with ink: not one flat colour.
bool PopupShowsSomething(TWinControl* AList) {
  RECT r;
  GetClientRect(AList->Handle(), &r);
  const POINT origin = AList->ClientToScreen(POINT{0, 0});
  OffsetRect(&r, origin.x, origin.y);
  const std::vector<COLORREF> pixels = ReadScreenPixels(r);
  return !pixels.empty() && std::any_of(pixels.begin(), pixels.end(), [&](COLORREF c) { return c != pixels[0]; });
}

TEST_P(CxDropDownLeftTest, LookupComboKeepsItsValue) {
  MakeList({u"Alpha", u"Beta", u"Gamma"});
  ShowCombo();
  combo->SetEditValue(1);
  Pump();
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(PopupShowsSomething(combo->Properties()->Grid()));
  const POINT row = ListRowPoint(2);
  HoverRow(row, {row.x - 15, row.y});

  Leave(GetParam().how);

  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(Variant(1), combo->EditValue());
  EXPECT_EQ(u"Alpha", combo->Text());
}

TEST_P(CxDropDownLeftTest, ImageComboKeepsItsValue) {
  form = MakeForm();
  auto* images = PlacedEdit<TcxImageComboBox>(form);
  TcxImageComboBoxItems* items = images->Properties()->Items();
  items->Add(u"Alpha", 10, -1);
  items->Add(u"Beta", 20, -1);
  items->Add(u"Gamma", 30, -1);
  images->SetEditValue(10);
  ShowFocused(form, images);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(images->DroppedDown());
  TcxComboBoxListBox* listBox = images->ComboListBox();
  ASSERT_NE(nullptr, listBox);
  EXPECT_TRUE(PopupShowsSomething(listBox));
  const RECT row = listBox->ItemRect(2);
  const int middle = (row.top + row.bottom) / 2;
  HoverRow(listBox->ClientToScreen(POINT{row.left + 40, middle}), listBox->ClientToScreen(POINT{row.right - 3, middle}));

  Leave(GetParam().how);

  EXPECT_FALSE(images->DroppedDown());
  EXPECT_EQ(Variant(10), images->EditValue());
  EXPECT_EQ(u"Alpha", images->Text());
}

INSTANTIATE_TEST_SUITE_P(Gestures, CxDropDownLeftTest, ::testing::ValuesIn(kLeavingCases), LeavingName);

}  // namespace cx_drop_down_list_left_without_choosing_test
