#include "cx/editors/cxPopupEdit.h"

#include <memory>
#include <string>
#include <vector>

#include "cx/editors/tests/cxEditTestUtil.h"
#include "cx/editors/tests/cxPopupEditFixture.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"

namespace {

// A repository item with the popup edit's properties.
class TPopupEditTestRepositoryItem : public TcxEditRepositoryItem {
  TRENVIK_CLASS(TPopupEditTestRepositoryItem, TcxEditRepositoryItem);

 public:
  explicit TPopupEditTestRepositoryItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxPopupEditProperties::StaticClass(); }
};

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TPopupEditTestRepositoryItem)

namespace {

TEST_F(CxPopupEditTest, ThePanelMovesIntoThePopupAndBackAsItWasOnAClickElsewhere) {
  bool shown = false;
  TWinControl* parentInPopup = nullptr;
  TColor frame = clNone, inPanel = clNone;
  OpenAndRun({
      {20,
       [&] {
         shown = edit->DroppedDown();
         parentInPopup = panel->Parent();
       }},
      {60,
       [&] {
         // The single frame of the popup around the panel, and the panel's inner edit drawn in it.
         frame = ScreenPixel(Popup(), 0, Popup()->Height() / 2);
         const POINT insideEdit = inside->ClientToScreen({5, 5});
         inPanel = ScreenPixel(form, insideEdit.x - form->ClientToScreen({0, 0}).x,
                               insideEdit.y - form->ClientToScreen({0, 0}).y);
         KeepCheckedScreen("panel in the popup");
       }},
      {80, [&] { ClickAt(At(other, 5, 5)); }},
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(parentInPopup, Popup());
  EXPECT_EQ(frame, ColorToRGB(clBtnText));
  EXPECT_EQ(inPanel, ColorToRGB(clWindow));
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_EQ(panel->Align(), alNone);
  EXPECT_FALSE(panel->Visible());
  const RECT bounds = panel->BoundsRect();
  EXPECT_EQ(bounds.left, 250);
  EXPECT_EQ(bounds.top, 60);
  EXPECT_EQ(bounds.right, 430);
  EXPECT_EQ(bounds.bottom, 180);
  EXPECT_EQ(log, (std::vector<std::string>{"init", "popup", "closeup"}));
}

TEST_F(CxPopupEditTest, WithoutAPopupControlItOnlyAsksAndItRefusesToShowItsOwnParent) {
  Props()->SetPopupControl(nullptr);
  Key(VK_F4);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(log, (std::vector<std::string>{"init"}));
  auto* box = Add<TPanel>(form, 10, 100, 220, 60);
  auto* nested = Add<TcxPopupEdit>(box, 5, 5, 200, 21);
  nested->ActiveProperties()->SetPopupControl(box);
  try {
    nested->DropDown();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"Circular referencing is not allowed");
  }
  EXPECT_FALSE(nested->DroppedDown());
  EXPECT_EQ(box->Parent(), form);
}

// The pop-up runs a loop of its own. The edit's parent freed from inside it takes the pop-up's
// window down before the edit, and the edit then frees the pop-up at once: its loop, further down
// the stack, ends without reading the freed window.
TEST_F(CxPopupEditTest, AnEditFreedWithItsParentWhileItsPopupIsOpen) {
  auto* box = Add<TPanel>(form, 10, 200, 220, 40);
  edit->SetParent(box);
  edit->SetFocus();
  Pump();
  bool shown = false;
  OpenAndRun({{20, [&] { shown = edit->DroppedDown(); }},
              {40, [&] { delete box; }},
              {80, [&] { ClickAt(At(other, 5, 5)); }}});
  EXPECT_TRUE(shown);
  EXPECT_EQ(panel->Parent(), form) << "the pop-up's control is given back as the edit goes";
  EXPECT_FALSE(panel->Visible());
}

TEST_F(CxPopupEditTest, AFreedPopupControlIsForgotten) {
  delete panel;
  EXPECT_EQ(Props()->PopupControl(), nullptr);
  Key(VK_F4);
  EXPECT_FALSE(edit->DroppedDown());
}

// The edit's own properties and a repository item's each name a popup control: each control freed
// is forgotten by the properties that named it, the inactive ones included.
TEST_F(CxPopupEditTest, FreedPopupControlsAreForgottenByTheEditsOwnAndItsItemsProperties) {
  auto* item = new TPopupEditTestRepositoryItem(form);
  auto* itemPanel = Add<TPanel>(form, 250, 200, 100, 80);
  auto* itemProps = static_cast<TcxCustomPopupEditProperties*>(item->Properties());
  itemProps->SetPopupControl(itemPanel);
  TcxCustomPopupEditProperties* own = Props();
  edit->SetRepositoryItem(item);
  ASSERT_EQ(edit->ActiveProperties(), itemProps);
  delete panel;
  EXPECT_EQ(own->PopupControl(), nullptr);
  delete itemPanel;
  EXPECT_EQ(itemProps->PopupControl(), nullptr);
  Key(VK_F4);
  EXPECT_FALSE(edit->DroppedDown());

  // An item that no edit uses, owned by nobody, hears of its control itself.
  auto unused = std::make_unique<TPopupEditTestRepositoryItem>(nullptr);
  auto* unusedProps = static_cast<TcxCustomPopupEditProperties*>(unused->Properties());
  auto* unusedPanel = Add<TPanel>(form, 250, 300, 100, 80);
  unusedProps->SetPopupControl(unusedPanel);
  delete unusedPanel;
  EXPECT_EQ(unusedProps->PopupControl(), nullptr);
}

TEST_F(CxPopupEditTest, AFormUsedAsPopupControlGetsItsBorderAndPlaceBack) {
  auto* tool = MakeForm(600, 100, 200, 150);
  ASSERT_EQ(tool->BorderStyle(), bsSizeable);
  Props()->SetPopupControl(tool);
  TFormBorderStyle inPopup = bsSizeable;
  OpenAndRun({
      {20, [&] { inPopup = tool->BorderStyle(); }},
      {40, [&] { ClickAt(At(other, 5, 5)); }},
  });
  EXPECT_EQ(inPopup, bsNone);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(tool->BorderStyle(), bsSizeable);
  EXPECT_EQ(tool->Parent(), nullptr);
  EXPECT_EQ(tool->Left(), 600);
  EXPECT_EQ(tool->Width(), 200);
  EXPECT_FALSE(tool->Visible());
}

TEST_F(CxPopupEditTest, TheCloseButtonAsksOnCloseQueryAndStaysHotWhenRefused) {
  Props()->SetPopupSysPanelStyle(true);
  int asked = 0;
  Props()->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++asked > 1; };
  bool openAfterRefusal = false;
  int crossInk = 0;
  int stateAfterRefusal = 0;
  auto pressClose = [&] {
    const RECT r = Popup()->EditViewInfo()->CloseButtonRect;
    const POINT p = At(Popup(), (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ClickAt(p);
  };
  OpenAndRun({
      {60,
       [&] {
         // The panel's close button is drawn: its cross in the button text colour.
         int cross = 0;
         const RECT r = Popup()->EditViewInfo()->CloseButtonRect;
         for (int y = r.top; y < r.bottom; ++y)
           for (int x = r.left; x < r.right; ++x) cross += ScreenPixel(Popup(), x, y) == ColorToRGB(clBtnText);
         crossInk = cross;
         KeepCheckedScreen("popup with its system panel");
       }},
      {80, pressClose},
      {200,
       [&] {
         openAfterRefusal = edit->DroppedDown();
         stateAfterRefusal = Popup()->EditViewInfo()->CloseButtonState;
       }},
      {250, pressClose},
  });
  EXPECT_GT(crossInk, 8);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(stateAfterRefusal, cxPopupCloseButtonHot);
  EXPECT_FALSE(edit->DroppedDown());
}

// The close button turns hot under the mouse and normal again once the mouse has left the pop-up's
// window (not just the button), through the application's idle step.
TEST_F(CxPopupEditTest, TheCloseButtonTurnsNormalWhenTheMouseLeavesThePopup) {
  Props()->SetPopupSysPanelStyle(true);
  int overButton = 0, afterLeaving = 0;
  RECT button{};
  // No input after the move away, so that the loop goes idle.
  ScriptModalLoop({
      {60,
       [&] {
         button = Popup()->EditViewInfo()->CloseButtonRect;
         MoveMouse(At(Popup(), (button.left + button.right) / 2, (button.top + button.bottom) / 2));
       }},
      {100, [&] { overButton = Popup()->EditViewInfo()->CloseButtonState; }},
      {120, [&] { MoveMouse(At(other, 5, 5)); }},
      {300, [&] { afterLeaving = Popup()->EditViewInfo()->CloseButtonState; }},
      {320, [&] { ClickAt(At(other, 5, 5)); }},
  });
  Key(VK_F4);
  EndScript();
  EXPECT_EQ(overButton, cxPopupCloseButtonHot);
  EXPECT_EQ(afterLeaving, cxPopupCloseButtonNormal);
  EXPECT_FALSE(edit->DroppedDown());
}

TEST_F(CxPopupEditTest, APanelWhoseParentIsFreedWhileItIsInThePopupIsLeftWithoutOne) {
  auto* home = Add<TPanel>(form, 250, 200, 200, 150);
  panel->SetParent(home);
  OpenAndRun({{20, [&] { delete home; }}, {40, [&] { ClickAt(At(other, 5, 5)); }}});
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(panel->Parent(), nullptr);
  EXPECT_FALSE(panel->Visible());
}

TEST_F(CxPopupEditTest, AnEditFreedWhileItsPopupIsOpenPutsThePanelBack) {
  OpenAndRun({{20, [&] {
                 delete edit;
                 edit = nullptr;
               }}});
  EXPECT_TRUE(cxShownPopups().empty());
  EXPECT_EQ(panel->Parent(), form);
  EXPECT_FALSE(panel->Visible());
  EXPECT_EQ(panel->Left(), 250);
}

}  // namespace
