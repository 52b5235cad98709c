// Keys a user presses in the filter control's value editor, through the message queue: which close
// it keeping the typed value, which discard it, where the focus goes next, and the wildcard
// characters only a "like" condition takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxFilterControl.h"
#include "cx/grid/cxFilterControlRows.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

class CxFilterControlValueKeysTest : public CxGridDBTableViewTest {
 protected:
  // A filter control linked to the people's view, whose filter has the conditions AKinds on
  // SURNAME, each with the value AValue.
  void ShowControl(std::vector<TcxFilterOperatorKind> AKinds, const char* AValue = "K") {
    Column(u"NOSUCH")->SetVisible(false);
    ShowLaidOut(360, 240);
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    for (TcxFilterOperatorKind kind : AKinds)
      filter->AddItem(filter->Root(), Column(u"SURNAME"), kind, Variant(Utf8ToString(AValue)), Utf8ToString(AValue));
    control_ = new TcxFilterControl(form_);
    control_->SetParent(form_);
    control_->SetBounds(0, 0, 380, 260);
    control_->Font()->SetName(kFixedTestFontName);
    control_->SetLinkComponent(view_);
    grid_->SetVisible(false);
    Pump();
    control_->SetFocus();
    Pump();
    ASSERT_EQ(control_->RowCount(), 1 + static_cast<int>(AKinds.size()));
  }
  TcxConditionViewInfo* Condition(int ARow) { return static_cast<TcxConditionViewInfo*>(control_->Rows(ARow)); }
  std::string ValueText(int ARow) { return StringToUtf8(Condition(ARow)->Values().at(0).ValueText); }
  // Opens the value editor of ARow's first value with Enter, as a user does.
  void OpenValue(int ARow) {
    control_->SetFocusedPart(control_->Rows(ARow), fhtValue, 0);
    Key(VK_RETURN);
    ASSERT_TRUE(control_->ValueEditor()) << "Enter on a value opens its editor";
  }
  std::string EditorText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(control_->ValueEditor());
    return edit ? StringToUtf8(edit->Text()) : "<closed>";
  }
  static void TypeText(const char16_t* AText) {
    SimulateText(AText);
    Pump();
  }
  int FocusedRowIndex() {
    for (int i = 0; i < control_->RowCount(); ++i)
      if (control_->Rows(i) == control_->FocusedRow()) return i;
    return -1;
  }

  TcxFilterControl* control_ = nullptr;
};

TEST_F(CxFilterControlValueKeysTest, KeysInTheValueEditorKeepOrDropTheTypedValueAndMoveOn) {
  struct Case {
    const char* what;
    WORD key;
    UINT modifiers;
    std::string kept;        // the first row's value afterwards
    int rows;                // rows afterwards, the root included
    int focusedRow;          // -1: not checked
    TcxFilterControlHitTest focusedPart;
  };
  for (const Case& c : {Case{"Enter", VK_RETURN, 0, "KZ", 3, 1, fhtValue},
                        Case{"Esc", VK_ESCAPE, 0, "K", 3, 1, fhtValue},
                        Case{"Down", VK_DOWN, 0, "KZ", 3, 2, fhtItem},
                        Case{"Ctrl+Insert", VK_INSERT, 2, "KZ", 4, 3, fhtItem}}) {
    SCOPED_TRACE(c.what);
    ShowControl({foEqual, foEqual});
    OpenValue(1);
    Key(VK_END);
    TypeText(u"Z");
    EXPECT_EQ(EditorText(), "KZ");
    Key(c.key, c.modifiers);
    EXPECT_FALSE(control_->ValueEditor()) << "the editor closed";
    EXPECT_TRUE(control_->Focused()) << "the control has the focus back";
    EXPECT_EQ(ValueText(1), c.kept);
    EXPECT_EQ(control_->RowCount(), c.rows);
    EXPECT_EQ(FocusedRowIndex(), c.focusedRow);
    EXPECT_EQ(control_->FocusedPart(), c.focusedPart);
    delete control_;
    control_ = nullptr;
    view_->DataController()->Filter()->Clear();
  }
}

// The wildcards are taken out of a value only when its editor opens on a condition that is no
// "like": what is typed afterwards stays as typed.
TEST_F(CxFilterControlValueKeysTest, OnlyALikeConditionKeepsTheWildcardsOfItsValue) {
  struct Case {
    TcxFilterOperatorKind kind;
    std::string opened;
  };
  for (const Case& c : {Case{foLike, "K%_"}, Case{foNotLike, "K%_"}, Case{foEqual, "K"}, Case{foGreater, "K"}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ShowControl({c.kind}, "K%_");
    OpenValue(1);
    EXPECT_EQ(EditorText(), c.opened);
    Key(VK_END);
    TypeText(u"x%");
    Key(VK_RETURN);
    // Outside like the wildcard typed is refused as the opened text lost it.
    const bool like = c.kind == foLike || c.kind == foNotLike;
    EXPECT_EQ(ValueText(1), c.opened + (like ? "x%" : "x"));
    delete control_;
    control_ = nullptr;
    view_->DataController()->Filter()->Clear();
  }
}
