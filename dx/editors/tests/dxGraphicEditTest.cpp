/*
 * Checks the picture cell editor from the arithmetic of its picture rectangle up to its menu and
 * tool window on screen. Apart from the rectangle test and the stand-alone editor, the tests take
 * a shown, focused editor from MakeEditor, work it through setters, simulated keys and clicks, and
 * read back the picture, the Modified flag or the pixels. The clipboard is shared between tests,
 * so those that use it clear or fill it first. Key and Click pump the queue themselves, but a
 * setter needs a Pump before its drawing can be counted. The base fixture frees the forms with the
 * editors on them.
 */
#include "dx/editors/dxGraphicEdit.h"

#include "platform/forms/PictureValues.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"
#include "platform/forms/Menus.h"

namespace {

class DxGraphicEditTest : public DxEditorsTest {
 protected:
  // The person card's photograph cell, 100 x 80.
  TdxInplaceGraphicEdit* MakeEditor(const Variant& Value, bool ToolWindow = false) {
    host_ = MakeHost();
    auto* edit = new TdxInplaceGraphicEdit(host_);
    edit->SetParent(host_);
    // The mode is chosen before ShowAt and SetFocus, since the tool window appears with the
    // focused editor. With ToolWindow true both settings are false, and the window comes without a
    // double click.
    edit->PopupToolBar()->SetIsPopupMenu(!ToolWindow);
    edit->DblClickActivate = !ToolWindow;
    edit->SetEditValue(Value);
    edit->ShowAt(RECT{10, 10, 110, 90});
    edit->SetFocus();
    Pump();
    return edit;
  }
  // Kept so that a test can move the focus from the editor to its host; the form owns it.
  TTestContainer* host_ = nullptr;
};

}  // namespace

TEST(GraphicPictureRect, FitsCentresOrKeepsTheSize) {
  // The content does not start at 0, so a result that left out its origin would not match.
  const RECT content{10, 20, 110, 70};  // 100 x 50
  // Centring halves the spare room and drops the fraction: for 21 x 11, (100 - 21) / 2 gives 39
  // and (50 - 11) / 2 gives 19, so the corner is at 49, 39. A picture wider than the content gets
  // a negative offset: (100 - 200) / 2 = -50 puts the left edge at -40.
  struct Case {
    int width, height;
    bool stretch, center;
    RECT expected;
  } cases[] = {
      {20, 10, false, false, {10, 20, 30, 30}},    // own size at the top-left
      {20, 10, false, true, {50, 40, 70, 50}},     // centred
      {21, 11, false, true, {49, 39, 70, 50}},     // odd halves truncated
      {200, 20, false, true, {-40, 35, 160, 55}},  // larger than the cell: centred, cut by the clip
      {20, 20, true, true, {10, 20, 60, 70}},      // taller by ratio: full height, no centring
      {40, 10, true, false, {10, 20, 110, 45}},    // wider by ratio: full width
      {400, 100, true, false, {10, 20, 110, 45}},  // reduced as well as enlarged
  };
  for (const Case& c : cases) {
    // Stretching keeps the ratio and fills the side that runs out first. 20 x 20 takes the height
    // of 50 and so a width of 50, from 10 to 60; 40 x 10 takes the width of 100 and so a height of
    // 25, from 20 to 45.
    const RECT r = GraphicPictureRect(content, c.width, c.height, c.stretch, c.center);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << c.width << "x" << c.height << " stretch " << c.stretch << " -> "
                                           << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST_F(DxGraphicEditTest, CellDrawsThePictureCentredOrFitted) {
  auto* edit = MakeEditor(BitmapValue(20, 10, clRed));
  EXPECT_FALSE(edit->GetModified());
  const RECT client = edit->ClientRect();
  const int w = client.right, h = client.bottom;
  const RECT centre{(w - 20) / 2, (h - 10) / 2, (w - 20) / 2 + 20, (h - 10) / 2 + 10};
  // The two counts together fix the place: 200 red pixels inside the expected rectangle, and no
  // more than 200 in the whole client area.
  EXPECT_EQ(CountClientPixels(edit->Handle(), centre, clRed), 200);
  EXPECT_EQ(CountClientPixels(edit->Handle(), client, clRed), 200) << "nothing else is red";
  KeepCheckedWindow(edit->Handle(), "centred");

  edit->SetStretch(true);
  Pump();
  // The picture is 2:1 and the cell narrower than that, so the width is the limit: the picture is
  // w wide and w / 2 high, and starts at the top because a stretched picture is not centred.
  EXPECT_EQ(CountClientPixels(edit->Handle(), RECT{0, 0, w, w / 2}, clRed), w * (w / 2));
  KeepCheckedWindow(edit->Handle(), "stretched");
}

TEST_F(DxGraphicEditTest, ValuesThatHoldNoPictureEmptyIt) {
  auto* edit = MakeEditor(BitmapValue(4, 4, clRed));
  const char header[8] = {1, 0, 0, 1, 0, 0, 0, 0};
  const Variant empties[] = {Null(), Variant(String()), Variant(12), VarFromAnsiString(AnsiString(header, 8)),
                             VarFromAnsiString("BM")};
  for (const Variant& v : empties) {
    // A picture is loaded again before each value; without it the editor would already be empty
    // from the case before, and the later cases would prove nothing.
    edit->SetEditValue(BitmapValue(4, 4, clRed));
    ASSERT_FALSE(PictureIsEmpty(edit->Picture()));
    edit->SetEditValue(v);
    EXPECT_TRUE(PictureIsEmpty(edit->Picture())) << StringToUtf8(VarToStr(v));
  }
  // Nothing in the loop resets Modified, so this one check covers all the loads above.
  EXPECT_FALSE(edit->GetModified()) << "loading a value is not an edit";
}

TEST_F(DxGraphicEditTest, CentreAndStretchMarkModifiedButTransparencyDoesNot) {
  auto* edit = MakeEditor(BitmapValue(8, 8, clRed));
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  edit->SetGraphicTransparency(gtTransparent);
  // The setting reaches the graphic itself, yet it counts as a matter of display and not as an
  // edit of the value.
  EXPECT_TRUE(edit->Picture()->Graphic()->Transparent());
  EXPECT_FALSE(edit->GetModified());
  EXPECT_EQ(changes, 0);
  // The editor starts out centred, so this is a real change of the setting.
  edit->SetCenter(false);
  EXPECT_TRUE(edit->GetModified());
  EXPECT_EQ(changes, 1);
}

TEST_F(DxGraphicEditTest, ClipboardKeysAndReadOnly) {
  Clipboard()->Clear();
  auto* edit = MakeEditor(BitmapValue(12, 6, clBlue));
  Variant editing;
  edit->GetEditingValue(editing);
  // The value refers to the editor's own graphic and is no copy, so it has to be read again once
  // the picture changes, as is done after the cut.
  EXPECT_EQ(editing.AsObject(), edit->Picture()->Graphic());

  Key('X', 2);  // Ctrl+X cuts
  EXPECT_TRUE(PictureIsEmpty(edit->Picture()));
  EXPECT_TRUE(edit->GetModified());
  EXPECT_TRUE(ClipboardHasPicture(CF_PICTURE));
  edit->GetEditingValue(editing);
  EXPECT_EQ(editing.Type(), varInteger);

  // Brings back the picture that Ctrl+X put on the clipboard, hence the width of 12.
  Key(VK_INSERT, 1);  // Shift+Insert pastes
  ASSERT_FALSE(PictureIsEmpty(edit->Picture()));
  EXPECT_EQ(edit->Picture()->Width(), 12);

  edit->SetReadOnly(true);
  // The Cut command is disabled in a read-only editor, while the cut keys still work as a copy;
  // the two do not follow the same rule.
  EXPECT_FALSE(edit->CommandEnabled(ptbCut));
  EXPECT_FALSE(edit->CommandEnabled(ptbPaste));
  EXPECT_TRUE(edit->CommandEnabled(ptbCopy));
  Key(VK_DELETE, 1);  // Shift+Delete cuts: copies only
  EXPECT_FALSE(PictureIsEmpty(edit->Picture()));
}

// A read-only editor copies on every cut and copy key and keeps its picture.
TEST_F(DxGraphicEditTest, AReadOnlyEditorCopiesOnEveryCutKey) {
  auto* edit = MakeEditor(BitmapValue(12, 6, clBlue));
  edit->SetReadOnly(true);
  const struct {
    const char* name;
    WORD key;
    UINT modifiers;
  } keys[] = {{"Shift+Delete", VK_DELETE, 1}, {"Ctrl+X", 'X', 2}, {"Ctrl+Insert", VK_INSERT, 2}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.name);
    // Emptied for each key, so that no key passes on the picture copied by the one before.
    Clipboard()->Clear();
    Key(k.key, k.modifiers);
    EXPECT_TRUE(ClipboardHasPicture(CF_PICTURE));
    EXPECT_FALSE(PictureIsEmpty(edit->Picture()));
    EXPECT_FALSE(edit->GetModified());
  }
}

// A stand-alone auto-sized editor takes the size of each new picture it is given, pasted or cleared.
TEST_F(DxGraphicEditTest, AnAutoSizedEditorFollowsEachNewPicture) {
  // Answering false to IsInplace makes the editor stand-alone, and Create hands the same meta
  // class on, so that editors made through it are stand-alone too.
  class TStandAloneMeta : public TdxGraphicEditMetaClass {
   public:
    bool IsInplace() const override { return false; }
    TdxInplaceEdit* Create(TComponent* AOwner) const override {
      return new TdxInplaceGraphicEdit(AOwner, this);
    }
    const char* Name() const override { return "TStandAloneGraphicEdit"; }
  };
  // Static because the editor is freed in TearDown, after the test body has ended and its local
  // objects are gone.
  static const TStandAloneMeta standAlone;
  host_ = MakeHost();
  auto* edit = new TdxInplaceGraphicEdit(host_, &standAlone);
  edit->SetParent(host_);
  edit->SetBounds(10, 10, 100, 80);
  edit->SetAutoSize(true);
  Pump();
  // The height without a picture is taken after auto-sizing and is what the editor must return to
  // at the end.
  const int emptyHeight = edit->Height();
  EXPECT_EQ(edit->Width(), 100) << "no picture: the width stays";
  TBitmap picture;
  picture.SetSize(40, 30);
  Clipboard()->Assign(&picture);
  edit->SetFocus();
  Key(VK_INSERT, 1);
  ASSERT_EQ(edit->Picture()->Width(), 40);
  // The editor is 4 pixels larger than the picture in each direction, so 40 x 30 turns the 100 x
  // 80 editor into 44 x 34.
  EXPECT_EQ(edit->Width(), 40 + 4);
  EXPECT_EQ(edit->Height(), 30 + 4);
  Key(VK_DELETE, 1);
  ASSERT_TRUE(PictureIsEmpty(edit->Picture()));
  EXPECT_EQ(edit->Height(), emptyHeight);
}

TEST_F(DxGraphicEditTest, ContextMenuRunsTheCommands) {
  Clipboard()->Clear();
  auto* edit = MakeEditor(BitmapValue(12, 6, clBlue));
  TPopupMenu* menu = edit->PrepareCommandMenu();
  TMenuItem* items = menu->Items();
  // Commands that are not offered are hidden and not removed, so the count and the indexes stay
  // the same whatever the buttons are.
  ASSERT_EQ(items->Count(), 9);
  EXPECT_EQ(StringToUtf8(items->Items(0)->Caption()), "Cu&t");
  EXPECT_FALSE(items->Items(2)->Enabled()) << "nothing to paste";
  EXPECT_FALSE(items->Items(8)->Visible()) << "no custom command by default";
  edit->PopupToolBar()->Buttons = TdxPopupToolBarButtons{ptbCopy};
  // The items take over a changed button set when the menu is prepared again; the same item
  // objects are updated, so the pointer in items stays good.
  edit->PrepareCommandMenu();
  EXPECT_FALSE(items->Items(0)->Visible());
  EXPECT_FALSE(items->Items(4)->Visible()) << "no load or save: no line";
  // A new tool bar window supplies the default set. Cut has to be visible again, or two Downs
  // would not end on Copy.
  edit->PopupToolBar()->Buttons = TdxPopupToolBarWindow().Buttons;

  // A right click opens the menu; Down twice reaches Copy.
  SimulateClick(TSimButton::Right, At(edit, 20, 20));
  // The keys are queued behind the click and pumped together, because the open menu reads them in
  // its own loop. The first Down selects Cut, the second Copy.
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_DOWN);
  SimulateKeyPress(VK_RETURN);
  Pump();
  EXPECT_TRUE(ClipboardHasPicture(CF_PICTURE));
  EXPECT_FALSE(PictureIsEmpty(edit->Picture()));
  // Paste was disabled while the clipboard was empty; the copy just made enables it.
  EXPECT_TRUE(edit->CommandEnabled(ptbPaste));
}

TEST_F(DxGraphicEditTest, ToolWindowBesideTheEditorFollowsTheClipboardAndTheFocus) {
  Clipboard()->Clear();
  auto* edit = MakeEditor(BitmapValue(12, 6, clBlue), true);
  TdxPopupToolBar* bar = edit->ToolBar();
  ASSERT_TRUE(bar->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));
  // Being in the clipboard viewer chain is how the window learns that the clipboard changed, which
  // the Paste button below depends on.
  EXPECT_TRUE(bar->InViewerChain());
  EXPECT_EQ(GetFocus(), edit->Handle()) << "shown without taking the focus";
  RECT editor{}, window{};
  GetWindowRect(edit->Handle(), &editor);
  GetWindowRect(bar->Handle(), &window);
  EXPECT_EQ(window.top, editor.bottom) << "below the editor by default";
  EXPECT_FALSE(bar->Button(ptbPaste)->Enabled());
  EXPECT_FALSE(bar->Button(ptbCustom)->Visible());
  KeepCheckedScreen("tool window");

  // The clipboard is filled directly and not by an editor command, so the button can only follow
  // through the chain's notification, which Pump delivers.
  Clipboard()->Assign(edit->Picture());
  Pump();
  EXPECT_TRUE(bar->Button(ptbPaste)->Enabled()) << "the viewer chain told it";

  TSpeedButton* remove = bar->Button(ptbDelete);
  Click(remove, remove->Width() / 2, remove->Height() / 2);
  EXPECT_TRUE(PictureIsEmpty(edit->Picture()));
  EXPECT_TRUE(edit->GetModified());
  // With the picture gone there is nothing to copy. The click left the focus in the editor, so the
  // window stays up.
  EXPECT_FALSE(bar->Button(ptbCopy)->Enabled());
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));

  // Focus moves to the host on the same form, which is enough to hide the window; the form need
  // not lose activation.
  host_->SetFocus();
  Pump();
  EXPECT_FALSE(IsWindowVisible(bar->Handle())) << "hidden when the focus leaves the editor";
}
