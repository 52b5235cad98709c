// The picture editor's custom command, from its tool window and from its command menu, and the
// events a host hears when it reads the picture to post it.
#include <string>
#include <vector>

#include "dx/editors/dxGraphicEdit.h"
#include "dx/editors/dxPopupToolBar.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "dx/editors/tests/dxPictureTestSupport.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"

namespace graphic_custom_command {

// Each test opens its own editor with Open, which picks the tool window or the menu as the way to
// the commands. The event handler set there counts into customClicks_.
class GraphicCustomCommand : public DxEditorsTest {
 protected:
  // A picture editor whose commands include the custom one, captioned "S&kan".
  TdxInplaceGraphicEdit* Open(bool ToolWindow) {
    // The set-up runs before the editor gets its parent and is shown, so the mode and the buttons
    // are settled by the time the tool window or the menu is first needed.
    return ShowOnNewHost<TdxInplaceGraphicEdit>(
        [&](TdxInplaceGraphicEdit* e) {
          e->PopupToolBar()->SetIsPopupMenu(!ToolWindow);
          e->DblClickActivate = !ToolWindow;
          // Adds to the default set instead of replacing it, so the standard commands stay beside
          // the custom one.
          e->PopupToolBar()->Buttons = e->PopupToolBar()->Buttons + TdxPopupToolBarButtons{ptbCustom};
          e->PopupToolBar()->CustomButtonCaption = u"S&kan";
          e->PopupToolBar()->Alignment = ptaRight;  // a vertical window: the buttons carry captions
          e->SetEditValue(BitmapValue(12, 6, clBlue));
          // The handler outlives this set-up call, so it takes e by value; a reference to the
          // parameter would dangle when the click arrives.
          e->OnCustomClick = [this, e](TObject* Sender) {
            EXPECT_EQ(Sender, e);
            ++customClicks_;
          };
        },
        RECT{10, 10, 110, 90});
  }
  int customClicks_ = 0;
};

TEST_F(GraphicCustomCommand, TheToolWindowsCustomButtonCarriesItsCaptionAndFiresTheEvent) {
  TdxInplaceGraphicEdit* e = Open(true);
  TdxPopupToolBar* bar = e->ToolBar();
  ASSERT_TRUE(bar->HandleAllocated() && IsWindowVisible(bar->Handle()));
  TSpeedButton* custom = bar->Button(ptbCustom);
  ASSERT_TRUE(custom->Visible());
  EXPECT_EQ(StringToUtf8(custom->Caption()), "S&kan");
  EXPECT_TRUE(custom->Enabled());
  Click(custom, custom->Width() / 2, custom->Height() / 2);
  EXPECT_EQ(customClicks_, 1);
  EXPECT_EQ(GetFocus(), e->Handle()) << "the tool window takes no focus";
  // The custom command only raises the event: the picture and Modified stay as they were.
  EXPECT_FALSE(PictureIsEmpty(e->Picture()));
  EXPECT_FALSE(e->GetModified());
}

TEST_F(GraphicCustomCommand, TheMenusCustomItemIsShownAndItsAcceleratorFiresTheEvent) {
  TdxInplaceGraphicEdit* e = Open(false);
  TPopupMenu* menu = e->PrepareCommandMenu();
  TMenuItem* items = menu->Items();
  ASSERT_EQ(items->Count(), 9);
  EXPECT_TRUE(items->Items(7)->Visible()) << "the line before the custom item";
  EXPECT_TRUE(items->Items(8)->Visible());
  EXPECT_EQ(StringToUtf8(items->Items(8)->Caption()), "S&kan");
  // The click and the key are both queued before the one Pump, because the open menu runs its own
  // loop and takes the K from the queue. Pumping after the click alone would leave the menu
  // waiting for input.
  SimulateClick(TSimButton::Right, At(e, 20, 20));
  SimulateKeyPress('K');
  Pump();
  EXPECT_EQ(customClicks_, 1);
  EXPECT_FALSE(PictureIsEmpty(e->Picture()));
}

TEST_F(GraphicCustomCommand, AHostReadingThePictureToPostItLetsTheAssignHandlerReplaceIt) {
  TdxInplaceGraphicEdit* e = Open(false);
  TPicture replacement;
  LoadPictureFromVariant(&replacement, nullptr, BitmapValue(30, 20, clRed));
  int assigned = 0;
  // The handler gets the picture pointer by reference, so pointing it elsewhere changes what is
  // posted and leaves the editor's own picture alone. The replacement has to live until the posted
  // value has been read.
  e->OnAssignPicture = [&](TObject* Sender, TPicture*& Picture) {
    EXPECT_EQ(Sender, e);
    EXPECT_EQ(Picture, e->Picture());
    ++assigned;
    Picture = &replacement;
  };
  Variant posted;
  e->GetEditingValue(posted);
  EXPECT_EQ(assigned, 1);
  ASSERT_EQ(posted.Type(), varObject);
  // The widths tell the two pictures apart: the editor holds one of 12, the handler supplies one
  // of 30.
  EXPECT_EQ(static_cast<TGraphic*>(posted.AsObject())->Width(), 30) << "the handler's picture is posted";
}

}  // namespace graphic_custom_command
