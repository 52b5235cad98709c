// The BLOB cell editor driven through the screen: the memo pop-up typed into under a host that
// refuses changes, resized by its grip, and the cell's icon redrawn when its value or look changes
// on the shown editor.
#include "dx/editors/tests/dxBlobEditTestSupport.h"
#include "dx/editors/tests/dxBlobPopupGestures.h"

namespace blob_popup_screen {

class DxBlobPopupOnScreenTest : public DxBlobEditTest {
 protected:
  TdxInplaceBlobEdit* ShowBlob(const char* Value, TdxBlobEditKind Kind = bekMemo,
                               TdxBlobPaintStyle Look = bpsIcon) {
    return ShowOnNewHost<TdxInplaceBlobEdit>([&](TdxInplaceBlobEdit* e) {
      e->SetBlobKind(Kind);
      e->SetBlobPaintStyle(Look);
      e->SetEditValue(Variant(Utf8ToString(Value)));
      e->SetTextInternal(Utf8ToString(Value));
      e->OnChange = [this](TObject*) { ++changes_; };
    });
  }
  static bool PopupShown(TdxInplaceBlobEdit* Edit) {
    return Edit->Popup() && Edit->Popup()->HandleAllocated() && IsWindowVisible(Edit->Popup()->Handle());
  }
  static std::string ValueOf(TdxInplaceBlobEdit* Edit) { return StringToUtf8(VarToStr(Edit->BlobValue())); }
  int changes_ = 0;
};

// A host that refuses changes still gets OK and Cancel, but OK stores nothing and fires nothing.
TEST_F(DxBlobPopupOnScreenTest, RefusingHostKeepsTheValueThroughOk) {
  TdxInplaceBlobEdit* edit = ShowBlob("note");
  shownHost_->AllowModify = false;
  Key(VK_F4);
  ASSERT_TRUE(PopupShown(edit));
  EXPECT_EQ(edit->Popup()->Buttons(), (std::vector<int>{dxBlobButtonOK, dxBlobButtonCancel}));
  Key(VK_END, 2);
  Type("+");
  ClickButton(edit->Popup(), dxBlobButtonOK);
  EXPECT_FALSE(PopupShown(edit));
  EXPECT_EQ(ValueOf(edit), "note");
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(changes_, 0);
}

// A pop-up resized by its grip and then cancelled keeps its new size in the editor, reported to
// the host; the next showing opens at that size.
TEST_F(DxBlobPopupOnScreenTest, ResizedPopupKeepsItsSizeWhenCancelled) {
  TdxInplaceBlobEdit* edit = MakeEditor();
  TCustomdxBlobPopup* popup = Open(edit);
  ASSERT_EQ(popup->GripCorner(), 3);
  RECT w{};
  GetWindowRect(popup->Handle(), &w);
  clock_->Advance(1000);
  QueueBlobPopupGripDrag(popup, 30, 20);
  Pump();
  RECT resized{};
  GetWindowRect(popup->Handle(), &resized);
  ASSERT_EQ(resized.right - resized.left, w.right - w.left + 30);
  ClickButton(popup, dxBlobButtonCancel);
  EXPECT_FALSE(PopupShown(edit));
  EXPECT_EQ(edit->PopupWidth, resized.right - resized.left);
  EXPECT_EQ(edit->PopupHeight, resized.bottom - resized.top);
  EXPECT_EQ(sizesSaved_, 1);
  Key(VK_F4);
  ASSERT_TRUE(PopupShown(edit));
  RECT again{};
  GetWindowRect(popup->Handle(), &again);
  EXPECT_EQ(again.right - again.left, resized.right - resized.left);
  EXPECT_EQ(again.bottom - again.top, resized.bottom - resized.top);
}

// The icon follows the value and the look set on the shown editor: what it shows then is what an
// editor set up that way from the start shows.
TEST_F(DxBlobPopupOnScreenTest, ValueAndLookSetAfterShowRedrawTheCell) {
  struct TCase {
    const char* name;
    std::function<void(TdxInplaceBlobEdit*)> change;
    const char* value;
    TdxBlobEditKind kind;
    TdxBlobPaintStyle look;
  } const cases[] = {
      {"filled", [](TdxInplaceBlobEdit* e) { e->SetEditValue(Variant(String(u"note"))); }, "note", bekMemo, bpsIcon},
      {"emptied", [](TdxInplaceBlobEdit* e) { e->SetEditValue(Variant()); }, "", bekMemo, bpsIcon},
      {"picture kind", [](TdxInplaceBlobEdit* e) { e->SetBlobKind(bekPict); }, "", bekPict, bpsIcon},
      {"text look", [](TdxInplaceBlobEdit* e) { e->SetBlobPaintStyle(bpsText); }, "", bekMemo, bpsText},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool startsFilled = std::string(c.name) == "emptied";
    TdxInplaceBlobEdit* expected = ShowBlob(c.value, c.kind, c.look);
    const std::vector<COLORREF> want = ClientPixels(expected);
    FreeForm(GetParentForm(expected));
    TdxInplaceBlobEdit* edit = ShowBlob(startsFilled ? "note" : "", bekMemo, bpsIcon);
    const std::vector<COLORREF> before = ClientPixels(edit);
    c.change(edit);
    EXPECT_NE(ClientPixels(edit), before);
    EXPECT_EQ(ClientPixels(edit), want);
    FreeForm(GetParentForm(edit));
  }
}

}  // namespace blob_popup_screen
