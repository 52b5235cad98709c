// Middle-button panning cut short from outside its loop: the form hidden, another window taking the
// mouse, or the tree list freed with its form while the loop runs. Panning ends, the mouse is free
// and the anchor window is gone.
#include <functional>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/win/Backend.h"
#include "platform/win/Input.h"

namespace {

// Points the program's resources at the source tree for the length of a test and takes the message
// hook away again afterwards.
class DxTLPanningCutShortTest : public DxTreeListTest {
 public:
  void SetUp() override {
    DxTreeListTest::SetUp();
    const std::string data = TRENVIK_TEST_DATA_DIR;
    // Cuts the data path at its last "/dx/treelist/": "/src/dx/treelist/x" gives "/src/resources".
    SetResourceFolder(Utf8ToString(data.substr(0, data.rfind("/dx/treelist/")) + "/resources"));
  }
  void TearDown() override {
    // The hook refers to local variables of the test body, so it must not be called once that has
    // returned.
    SetMessagePumpHook(nullptr);
    SetResourceFolder(String());
    DxTreeListTest::TearDown();
  }
};

}  // namespace

TEST_F(DxTLPanningCutShortTest, PanningEndsWhenItsFormGoesOrTheMouseIsTaken) {
  const struct {
    const char* name;
    bool freesTheList;
    std::function<void(TTestTreeList*, DxTLPanningCutShortTest*)> cut;
  } cases[] = {
      {"form hidden", false, [](TTestTreeList* tl, DxTLPanningCutShortTest*) { GetParentForm(tl)->Hide(); }},
      {"mouse taken", false,
       [](TTestTreeList* tl, DxTLPanningCutShortTest*) {
         TCustomForm* form = GetParentForm(tl);
         SetCapture(form->Handle());
       }},
      {"list freed with its form", true,
       [](TTestTreeList* tl, DxTLPanningCutShortTest* test) {
         TCustomForm* form = GetParentForm(tl);
         // The form leaves the fixture's list before it is deleted, so no dangling pointer stays
         // there.
         std::erase(test->forms_, form);
         delete form;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* tl = MakeTreeList(300, 200);
    tl->SetScrollBars(ssBoth);
    tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetWidth(900);
    for (int i = 0; i < 100; ++i) AddText(tl, nullptr, std::to_string(i).c_str());
    Pump();
    const POINT anchor = ToScreen(tl, 150, 100);
    // Kept as a value, since the list may no longer exist when the capture is checked.
    const HWND list = tl->Handle();
    HWND anchorWindow = nullptr;
    int looks = 0;
    bool cutDone = false, inHook = false;
    SetMessagePumpHook([&] {
      // Acts once, on the third look, and ignores calls made while it is already running.
      if (inHook || cutDone || ++looks < 3) return;
      inHook = true;
      anchorWindow = tl->PanAnchorWindow();
      SimulateMouseMove(POINT{anchor.x, anchor.y + 60});
      clock_->Advance(20);
      // Set before the cut, which may delete the list; later looks then return without touching
      // it.
      cutDone = true;
      c.cut(tl, this);
      inHook = false;
    });
    SimulateMouseMove(anchor);
    SimulateMouseDown(TSimButton::Middle, anchor);
    Pump();
    for (int i = 0; i < 5; ++i) {
      clock_->Advance(20);
      Pump();
    }
    SetMessagePumpHook(nullptr);
    EXPECT_TRUE(cutDone);
    EXPECT_NE(anchorWindow, nullptr);
    EXPECT_FALSE(IsWindow(anchorWindow)) << "the anchor window is gone";
    EXPECT_NE(GetCapture(), list) << "the mouse is free of the list";
    // In the "mouse taken" case the form still holds the capture, which would disturb the next
    // case.
    ReleaseCapture();
    // After the freeing case the pointer is dangling and must not be used.
    if (!c.freesTheList) {
      EXPECT_FALSE(tl->IsPanning());
      EXPECT_EQ(tl->PanningCursor(), crDefault);
    }
    SimulateMouseUp(TSimButton::Middle, POINT{anchor.x, anchor.y + 60});
    Pump();
  }
}
