// Ways of ending the BLOB memo pop-up by keys, and whether each stores the typed text.

#include <string>

#include "dx/editors/dxBlobEdit.h"
#include "dxEditorsTestSupport.h"

namespace {

// A host that counts the editor's requests to move to a neighbouring column.
class TColumnHost : public TTestContainer {
 public:
  using TTestContainer::TTestContainer;
  int ForwardMoves = 0, BackwardMoves = 0;
  // Only counts the request and moves nothing, so the editor stays where it is and can still be
  // examined afterwards.
  void MoveFocusedColumn(bool Backward) override { ++(Backward ? BackwardMoves : ForwardMoves); }
};

struct TEndingCase {
  const char* Name;
  bool AlwaysSaveText;
  UINT Vk;
  bool Stored;
};

}  // namespace

class DxBlobPopupEndingTest : public DxEditorsTest {
 protected:
  // Every call makes a new host and editor and points host_ and blob_ at them, so the move
  // counters start from zero and the value from "old". The pop-up is already open on return.
  TdxInplaceBlobEdit* OpenMemo(bool AlwaysSave, bool WantReturns, bool WantTabs = true) {
    host_ = MakeHostOf<TColumnHost>();
    blob_ = new TdxInplaceBlobEdit(host_);
    blob_->SetBlobKind(bekMemo);
    blob_->AlwaysSaveText = AlwaysSave;
    blob_->MemoWantReturns = WantReturns;
    blob_->MemoWantTabs = WantTabs;
    blob_->SetParent(host_);
    blob_->SetEditValue(Variant(String(u"old")));
    blob_->ShowAt(RECT{10, 10, 160, 30});
    blob_->SetFocus();
    Pump();
    Key(VK_DOWN, 4);  // Alt+Down
    EXPECT_TRUE(PopupOpen());
    return blob_;
  }
  bool PopupOpen() { return blob_->Popup() && blob_->Popup()->HandleAllocated() && IsWindowVisible(blob_->Popup()->Handle()); }
  // A null value reads as "null", which keeps it apart from an empty text.
  std::string Stored() { return VarIsNull(blob_->BlobValue()) ? "null" : StringToUtf8(VarToStr(blob_->BlobValue())); }

  TColumnHost* host_ = nullptr;
  TdxInplaceBlobEdit* blob_ = nullptr;
};

// Alt+Up and Alt+Down hide the pop-up as losing the focus does: the text is kept only when always
// saving.
TEST_F(DxBlobPopupEndingTest, AltArrowsStoreTheTextOnlyWhenAlwaysSaving) {
  const TEndingCase cases[] = {
      {"Alt+Up, always saving", true, VK_UP, true},
      {"Alt+Up, not always saving", false, VK_UP, false},
      {"Alt+Down, always saving", true, VK_DOWN, true},
      {"Alt+Down, not always saving", false, VK_DOWN, false},
  };
  for (const TEndingCase& c : cases) {
    SCOPED_TRACE(c.Name);
    OpenMemo(c.AlwaysSaveText, true);
    Key(VK_END, 2);
    Type("X");
    // Alt is held (4), as it was for the opening in OpenMemo, so the Alt+Down cases close the
    // pop-up with the same key that opened it.
    Key(c.Vk, 4);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Stored(), c.Stored ? "oldX" : "old");
    EXPECT_EQ(blob_->GetModified(), c.Stored);
  }
}

TEST_F(DxBlobPopupEndingTest, TabWithoutWantTabsStoresAndMovesTheHostOneColumn) {
  for (bool shift : {false, true}) {
    SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
    OpenMemo(true, true, false);
    // There is no Ctrl+End before this, so the letter goes in at the start of the memo, where the
    // caret stands on opening: "T" before "old" gives "Told".
    Type("T");
    Key(VK_TAB, shift ? 1 : 0);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Stored(), "Told");
    EXPECT_EQ(host_->ForwardMoves, shift ? 0 : 1);
    EXPECT_EQ(host_->BackwardMoves, shift ? 1 : 0);
  }
  OpenMemo(true, true, true);
  Key(VK_TAB);
  EXPECT_TRUE(PopupOpen()) << "with want-tabs the Tab is text";
  // The expected text is a tab character followed by "old". The Tab went into the memo at the
  // caret, so the host, new since the loop, must have seen no move.
  EXPECT_EQ(StringToUtf8(blob_->Popup()->EditText()), "\told");
  EXPECT_EQ(host_->ForwardMoves, 0);
}
