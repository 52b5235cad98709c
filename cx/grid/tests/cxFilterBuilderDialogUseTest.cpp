// The filter builder dialog whose view goes while it is up: OK and Esc still close it safely.
#include "cx/grid/cxFilterControlDialog.h"
#include "cx/grid/cxGridTableView.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/rtl/FileUtils.h"

namespace {

class CxFilterBuilderDialogUseTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    SetResourceDirectory(IncludeTrailingPathDelimiter(ResourceDirectory()) + u"forms");
    keptBounds_ = cxFilterBuilderBounds();
    cxFilterBuilderBounds() = TcxFilterBuilderBounds{};
    TcxDataFilterCriteria* filter = view_->DataController()->Filter();
    filter->AddItem(filter->Root(), Column(u"CITY"), foEqual, Variant(String(u"Oslo")), u"Oslo");
    filter->SetActive(true);
    ShowLaidOut(300, 200);
  }
  void TearDown() override {
    cxFilterBuilderBounds() = keptBounds_;
    SetResourceDirectory(String());
    CxGridDBTableViewTest::TearDown();
  }
  static TfmFilterControlDialog* Builder() { return dynamic_cast<TfmFilterControlDialog*>(Screen->ActiveForm()); }
  static void ClickOn(TControl* AControl) {
    SimulateClick(TSimButton::Left, At(AControl, AControl->Width() / 2, AControl->Height() / 2));
  }
  bool Run(std::vector<std::pair<int, std::function<void()>>> AActions) {
    ScriptModalLoop(std::move(AActions));
    const bool result = ShowFilterBuilderDialog(view_, nullptr, clDefault, nullptr, [this](TObject*) { ++applies_; });
    EndScript();
    Pump();
    return result;
  }
  // The grid and the view go while the dialog is up; then the user closes it by AClose (given where
  // the OK button was). True when that closed it: the script's later steps run only while the
  // dialog's loop still looks at its queue.
  bool FreeTheViewWhileTheDialogIsUp(std::function<void(TfmFilterControlDialog*, POINT)> AClose) {
    POINT okButton{};
    bool stillUp = false;
    Run({{20, [&] { okButton = At(Builder()->btOk, 5, 5); }},
         {30,
          [&] {
            delete grid_;
            grid_ = nullptr;
            delete view_;
            view_ = nullptr;
          }},
         {50, [&] { AClose(Builder(), okButton); }},
         {70, [&] { stillUp = Builder() != nullptr; }},
         // Should the user's close leave it up, Cancel ends the loop.
         {80, [] { if (TfmFilterControlDialog* up = Builder()) up->SetModalResult(mrCancel); }}});
    return !stillUp;
  }

  TcxFilterBuilderBounds keptBounds_;
  int applies_ = 0;
};

TEST_F(CxFilterBuilderDialogUseTest, OkClosesItSafelyAfterTheViewWentWhileItWasUp) {
  EXPECT_TRUE(FreeTheViewWhileTheDialogIsUp(
      [](TfmFilterControlDialog*, POINT AOk) { SimulateClick(TSimButton::Left, AOk); }));
}

TEST_F(CxFilterBuilderDialogUseTest, EscClosesItSafelyAfterTheViewWentWhileItWasUp) {
  EXPECT_TRUE(FreeTheViewWhileTheDialogIsUp([](TfmFilterControlDialog*, POINT) { SimulateKeyPress(VK_ESCAPE); }));
}

}  // namespace
