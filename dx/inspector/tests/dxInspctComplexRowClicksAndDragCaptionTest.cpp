// Complex rows as the user meets them: clicking on their places and between them, and the caption a
// dragged complex row shows.
#include <string>
#include <vector>

#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

// Clicks on the places of a complex row and on the separator between them, and reads the caption
// the row gives when dragged. MakeInspector must run first in each test, since it fills the
// pointers the other helpers and the tests use. Click points come from the row's own layout:
// ValueCell gives the value part of the row, and Place splits that into places and separators.
class ComplexPlacesTest : public InspectorTest {
 protected:
  TdxInspectorTextRow* AddText(const char* Caption, const char* Text) {
    auto* row = static_cast<TdxInspectorTextRow*>(insp_->AddRow(TdxInspectorTextRow::StaticClass()));
    row->SetCaption(Utf8ToString(Caption));
    row->SetText(Utf8ToString(Text));
    return row;
  }
  // Rows: First, a complex row over three rows X, Y, Z, Last.
  void MakeInspector() {
    insp_ = PlaceOnForm<TCustomdxInspectorControl>(400, 200);
    insp_->SetName(u"Insp");
    insp_->SetOptionFlags(insp_->OptionFlags() | (1 << inoTabs));
    first_ = AddText("First", "f");
    complex_ = static_cast<TdxInspectorComplexRow*>(insp_->AddRow(TdxInspectorComplexRow::StaticClass()));
    for (const char* name : {"X", "Y", "Z"}) {
      TdxInspectorTextRow* row = AddText(name, (std::string(name) + "val").c_str());
      complex_->Items()->Add()->SetRow(row);
      items_.push_back(row);
    }
    last_ = AddText("Last", "l");
    form_->Show();
    Pump();
  }
  // Index counts separators too: with three items, 0, 2 and 4 are the places and 1 and 3 the
  // separators, so item i is at 2 * i. Separator has to be the width the control itself uses, or
  // the rectangles will not match what it hit-tests.
  static RECT Place(TdxInspectorComplexRow* Row, int Separator, const RECT& Cell, int Index) {
    TdxInspectorComplexRowViewInfo info(Row, Separator);
    info.Calculate(Cell);
    return info.Items(Index).Rect;
  }
  RECT ValueCell(TdxInspectorNode* Node) {
    return insp_->CalcRowLayout(Node, insp_->GetNodeRect(Node)).Value;
  }

  TCustomdxInspectorControl* insp_ = nullptr;
  TdxInspectorTextRow* first_ = nullptr;
  TdxInspectorComplexRow* complex_ = nullptr;
  std::vector<TdxInspectorTextRow*> items_;
  TdxInspectorTextRow* last_ = nullptr;
};

TEST_F(ComplexPlacesTest, ClickOnAPlaceFocusesItAndOnTheSeparatorChangesNothing) {
  MakeInspector();
  insp_->SetFocus();
  Pump();
  TdxInspectorNode* node = complex_->Node();
  const RECT cell = ValueCell(node);
  const int y = RowMiddleOf(insp_, node->AbsoluteIndex());
  const int sep = insp_->ValueSeparatorWidth();
  // Without a width there would be no separator to click on below.
  ASSERT_GT(sep, 0);

  // Index 4 is the third place, hence focused item 2 and the row Z.
  const RECT third = Place(complex_, sep, cell, 4);
  Click(insp_, (third.left + third.right) / 2, y);
  EXPECT_EQ(insp_->FocusedNode(), node);
  EXPECT_EQ(insp_->FocusedComplexItem(), 2);
  EXPECT_EQ(insp_->FocusedRow(), items_[2]);

  // This is the separator between X and Y while Z has the focus, so a click wrongly credited to
  // either neighbour would change the focused item and show up.
  const RECT gap = Place(complex_, sep, cell, 1);
  const POINT p{(gap.left + gap.right) / 2, y};
  EXPECT_EQ(insp_->HitTest(p).Kind, ihkComplexSeparator);
  Click(insp_, p.x, p.y);
  EXPECT_EQ(insp_->FocusedComplexItem(), 2);
  EXPECT_EQ(insp_->FocusedRow(), items_[2]);

  const RECT firstPlace = Place(complex_, sep, cell, 0);
  Click(insp_, (firstPlace.left + firstPlace.right) / 2, y);
  EXPECT_EQ(insp_->FocusedComplexItem(), 0);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  // The click on the first place also opened the editor, with the text of that item's row and not
  // of the complex row.
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Xval");
}

TEST_F(ComplexPlacesTest, DragCaptionJoinsItemCaptionsWhenTheRowHasNone) {
  MakeInspector();
  String text;
  insp_->GetDragCaption(complex_->Node(), text);
  EXPECT_EQ(text, u"X-Y-Z");
  // The separator text is used as it is, spaces included, in place of the default "-".
  insp_->SetComplexRowSeparator(u" / ");
  insp_->GetDragCaption(complex_->Node(), text);
  EXPECT_EQ(text, u"X / Y / Z");
  // A caption of its own takes precedence over the joined ones, even with a separator set.
  complex_->SetCaption(u"Own");
  insp_->GetDragCaption(complex_->Node(), text);
  EXPECT_EQ(text, u"Own");
}

}  // namespace
