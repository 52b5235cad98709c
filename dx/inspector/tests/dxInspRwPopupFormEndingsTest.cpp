// A popup row's pop-up form, opened with F4 from the row's open editor, ended while it runs its own
// message loop: by the lent control cancelling it, by the inspector hidden, by a button on the lent
// control freeing the inspector, by a click on the host form. None of them changes the row (whose
// close-up handler would give another text), and the lent panel goes back to its place each time.
#include <functional>
#include <string>

#include "InspectorTestSupport.h"
#include "dx/inspector/dxInspRwPopup.h"
#include "dx/inspector/dxInspctControl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/ScopeExit.h"
#include "platform/win/Backend.h"

namespace {

class TPopupRowInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

struct TPopupEnding {
  const char* Name;
  // Run once while the pop-up form is shown.
  std::function<void(class PopupFormEndings&)> End;
  bool FreesInspector = false;
};

class PopupFormEndings : public InspectorTest, public ::testing::WithParamInterface<TPopupEnding> {
 public:
  void SetUp() override {
    InspectorTest::SetUp();
    inspector_ = PlaceOnForm<TPopupRowInspector>(300, 120);
    form_->SetBounds(100, 100, 500, 300);
    panel_ = new TPanel(form_);
    panel_->SetParent(form_);
    panel_->SetBounds(330, 150, 120, 80);
    row_ = static_cast<TdxInspectorTextPopupRow*>(inspector_->AddRowOfClass(TdxInspectorTextPopupRow::StaticClass()));
    row_->SetText(u"kept");
    row_->SetPopupControl(panel_);
    row_->OnCloseUp = [](TObject*, String& Text, bool&) { Text = u"chosen"; };
    form_->Show();
    Pump();
    inspector_->SetFocus();
    row_->Node()->SetFocused(true);
    inspector_->ShowEditor();
    Pump();
  }
  void TearDown() override {
    SetMessagePumpHook(nullptr);
    for (TdxPopupEditForm* f : OpenPopupEditForms()) f->ClosePopup(false);
    InspectorTest::TearDown();
  }

  // Presses F4 in the open editor; Ending runs once the pop-up form is shown, inside its loop.
  void OpenAndEnd(const std::function<void()>& Ending) {
    bool inHook = false, ended = false;
    int looks = 0;
    SetMessagePumpHook([&] {
      if (inHook) return;
      TValueScope<bool> guard(inHook, true);
      const auto& open = OpenPopupEditForms();
      if (++looks > 500) {  // never shown, or never ended: the test fails instead of hanging
        if (looks == 501) ADD_FAILURE() << (ended ? "the pop-up form stayed open" : "the pop-up form never showed");
        for (TdxPopupEditForm* f : open) f->ClosePopup(false);
        return;
      }
      if (ended || open.empty() || !open.back()->Visible()) return;
      shownParent_ = panel_->Parent();
      ended = true;
      Ending();
    });
    Key(VK_F4);
    SetMessagePumpHook(nullptr);
    Pump();
    EXPECT_TRUE(ended);
  }

  TForm* Form() const { return form_; }

  TPopupRowInspector* inspector_ = nullptr;
  TPanel* panel_ = nullptr;
  TdxInspectorTextPopupRow* row_ = nullptr;
  TWinControl* shownParent_ = nullptr;
};

TEST_P(PopupFormEndings, EndedWithoutChoosingTheRowKeepsItsTextAndThePanelGoesBack) {
  ASSERT_NE(inspector_->InplaceEditor(), nullptr);
  OpenAndEnd([this] { GetParam().End(*this); });
  EXPECT_NE(shownParent_, form_) << "the panel was never lent to the pop-up form";
  EXPECT_TRUE(OpenPopupEditForms().empty());
  EXPECT_EQ(panel_->Parent(), form_);
  const RECT bounds = panel_->BoundsRect();
  EXPECT_EQ(bounds.left, 330);
  EXPECT_EQ(bounds.top, 150);
  EXPECT_EQ(bounds.right - bounds.left, 120);
  EXPECT_EQ(bounds.bottom - bounds.top, 80);
  EXPECT_TRUE(panel_->Visible());
  EXPECT_EQ(inspector_ == nullptr, GetParam().FreesInspector);
  if (!inspector_) return;  // freed with its rows
  inspector_->HideEditor();
  Pump();
  EXPECT_EQ(row_->Text(), u"kept");
}

const TPopupEnding kEndings[] = {
    {"CancelledByTheLentControl",  // as a Cancel button on the panel would
     [](PopupFormEndings&) {
       TdxPopupEditForm* f = OpenPopupEditForms().back();
       f->SetModalResult(mrCancel);
       PostMessage(f->Handle(), WM_NULL, 0, 0);
     }},
    {"InspectorHidden", [](PopupFormEndings& T) { T.inspector_->Hide(); }},
    {"FormClickedOutside",
     [](PopupFormEndings& T) { SimulateClick(TSimButton::Left, T.Form()->ClientToScreen(POINT{470, 20})); }},
    {"InspectorFreedByAButtonOnTheLentPanel",
     [](PopupFormEndings& T) {
       auto* button = new TButton(T.Form());
       button->SetParent(T.panel_);
       button->SetBounds(10, 10, 60, 24);
       button->OnClick = [&T](TObject*) {
         delete T.inspector_;
         T.inspector_ = nullptr;
         T.row_ = nullptr;
       };
       button->Update();
       SimulateClick(TSimButton::Left, button->ClientToScreen(POINT{30, 12}));
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Endings, PopupFormEndings, ::testing::ValuesIn(kEndings),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
