// Setting the focused place of a complex row from code: clamped to its places, repainted, and an open
// editor moved to the new place.
#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"

namespace {

// Sets the focused place of a complex row through SetFocusedComplexItem and checks the index kept,
// the area invalidated and the editor. The fixture builds one complex row whose two items show the
// text rows "first" and "second". The tests pass only a place index, so they depend on the complex
// row being the focused node, which SetUp asserts at its end.
class ComplexFocusedItemSetterTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    insp_ = PlaceOnForm<TCustomdxInspectorControl>(300, 200);
    form_->Show();
    Pump();
    complex_ = static_cast<TdxInspectorComplexRow*>(insp_->AddRow(TdxInspectorComplexRow::StaticClass()));
    for (const char16_t* text : {u"first", u"second"}) {
      auto* row = static_cast<TdxInspectorTextRow*>(insp_->AddRow(TdxInspectorTextRow::StaticClass()));
      row->SetText(text);
      complex_->Items()->Add()->SetRow(row);
    }
    Pump();
    ASSERT_EQ(complex_->Node(), insp_->FocusedNode());
  }
  TCustomdxInspectorControl* insp_ = nullptr;
  TdxInspectorComplexRow* complex_ = nullptr;
};

TEST_F(ComplexFocusedItemSetterTest, IndexIsClampedToThePlacesOfTheFocusedRow) {
  // Two places allow the indexes 0 and 1, so 99 is kept as 1 and -7 as 0.
  for (auto [given, kept] : {std::pair{99, 1}, {-7, 0}, {1, 1}, {0, 0}}) {
    insp_->SetFocusedComplexItem(given);
    EXPECT_EQ(kept, insp_->FocusedComplexItem()) << "given " << given;
  }
}

TEST_F(ComplexFocusedItemSetterTest, ChangingThePlaceInvalidatesTheRow) {
  // Painting everything first leaves no update region, so what is pending later comes from the
  // setter.
  insp_->Repaint();
  Pump();
  const RECT row = insp_->GetNodeRect(complex_->Node());
  // Only a real change repaints. From place 0, 1 is a change; 5 is clamped to 1, the current
  // place; 0 is a change again; -1 is clamped to 0 and changes nothing.
  for (auto [given, repaints] : {std::pair{1, true}, {5, false}, {0, true}, {-1, false}}) {
    insp_->SetFocusedComplexItem(given);
    RECT pending{};
    // FALSE leaves the background unerased, and the intersection ignores pending areas outside the
    // row. The pump at the end of the step paints what is pending, so the next step starts from
    // nothing.
    const bool dirty = GetUpdateRect(insp_->Handle(), &pending, FALSE) &&
                       IntersectRect(&pending, &pending, &row);
    EXPECT_EQ(repaints, dirty) << "given " << given;
    Pump();
  }
}

TEST_F(ComplexFocusedItemSetterTest, OpenEditorKeepsTheTypedTextAndMovesToTheNewPlace) {
  insp_->SetFocus();
  Key(VK_RETURN);
  ASSERT_TRUE(insp_->InplaceEditor() && insp_->InplaceEditor()->IsVisible());
  EXPECT_EQ(u"first", insp_->InplaceEditor()->Text());
  const RECT firstPlace = insp_->InplaceEditor()->BoundsRect();
  SimulateText(u"X");
  Pump();
  insp_->SetFocusedComplexItem(1);
  Pump();
  ASSERT_TRUE(insp_->InplaceEditor() && insp_->InplaceEditor()->IsVisible());
  EXPECT_EQ(u"second", insp_->InplaceEditor()->Text());
  // The new editor starts beyond the right edge of the old one, so the two places do not overlap.
  EXPECT_GT(insp_->InplaceEditor()->BoundsRect().left, firstPlace.right);
  // The typed "X" replaced the whole of "first" and was stored in that row when the focus left its
  // place.
  EXPECT_EQ(u"X", static_cast<TdxInspectorTextRow*>(complex_->Items()->Items(0)->Row())->Text())
      << "what was typed into the place left was lost";
}

}  // namespace
