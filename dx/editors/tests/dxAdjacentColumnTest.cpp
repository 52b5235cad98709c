// Editors without a caret hand Left and Right to their host as a move to the previous or next
// column; editors with a caret keep them for the caret.
#include <functional>

#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

class TAdjacentColumnHost : public TTestContainer {
 public:
  explicit TAdjacentColumnHost(TComponent* AOwner) : TTestContainer(AOwner) {}
  std::vector<bool> Moves;  // true: backward
  void MoveFocusedColumn(bool Backward) override { Moves.push_back(Backward); }
};

class DxAdjacentColumnTest : public DxEditorsTest {};

TEST_F(DxAdjacentColumnTest, LeftAndRightMoveBetweenColumnsOnlyWithoutACaret) {
  struct Case {
    const char* name;
    std::function<TdxInplaceEdit*(TComponent*)> make;
    bool moves;
  } cases[] = {
      {"check", [](TComponent* o) -> TdxInplaceEdit* { return new TdxInplaceCheckEdit(o); }, true},
      {"image", [](TComponent* o) -> TdxInplaceEdit* { return new TdxInplaceImageEdit(o); }, true},
      {"graphic", [](TComponent* o) -> TdxInplaceEdit* { return new TdxInplaceGraphicEdit(o); }, true},
      {"buttons only",
       [](TComponent* o) -> TdxInplaceEdit* {
         auto* e = new TdxInplaceButtonEdit(o);
         e->SetTextMode(2);
         return e;
       },
       true},
      {"text not editable",
       [](TComponent* o) -> TdxInplaceEdit* {
         auto* e = new TdxInplaceButtonEdit(o);
         e->SetTextMode(1);
         return e;
       },
       true},
      {"editable button text", [](TComponent* o) -> TdxInplaceEdit* { return new TdxInplaceButtonEdit(o); }, false},
      {"text", [](TComponent* o) -> TdxInplaceEdit* { return new TdxInplaceTextEdit(o); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* host = MakeHostOf<TAdjacentColumnHost>();
    TdxInplaceEdit* edit = c.make(host);
    edit->SetParent(host);
    if (!c.moves) edit->SetEditValue(Variant(Utf8ToString("ab")));
    edit->ShowAt(RECT{10, 10, 150, 30});
    Pump();
    ASSERT_EQ(GetFocus(), edit->Handle());
    Key(VK_LEFT);
    Key(VK_RIGHT);
    if (c.moves) {
      EXPECT_EQ(host->Moves, (std::vector<bool>{true, false}));
    } else {
      EXPECT_TRUE(host->Moves.empty());
    }
  }
}

// Tab in an open memo pop-up of a cell that does not take tabs closes it, keeping the text, and
// moves to the next column, or with Shift to the previous one.
TEST_F(DxAdjacentColumnTest, TabInAMemoPopUpKeepsTheTextAndMovesToTheNextColumn) {
  for (const bool backward : {false, true}) {
    SCOPED_TRACE(backward);
    auto* host = MakeHostOf<TAdjacentColumnHost>();
    auto* edit = new TdxInplaceBlobEdit(host);
    edit->SetParent(host);
    edit->MemoWantTabs = false;
    edit->SetEditValue(Variant(String(u"note")));
    edit->ShowAt(RECT{10, 10, 160, 30});
    Pump();
    Key(VK_F4);
    TCustomdxBlobPopup* popup = edit->Popup();
    ASSERT_TRUE(popup && IsWindowVisible(popup->Handle()));
    Key(VK_END, 2);
    Type("!");
    Key(VK_TAB, backward ? 1 : 0);
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(host->Moves, std::vector<bool>{backward});
    Variant value;
    edit->GetEditingValue(value);
    EXPECT_EQ(StringToUtf8(VarToStr(value)), "note!");
  }
}

}  // namespace
