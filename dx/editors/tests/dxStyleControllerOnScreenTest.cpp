// A style controller linked to, changed under and freed from a shown stand-alone editor, as the
// screen shows it; and the link and assigned values kept through a form file.
#include <algorithm>
#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxEditStyles.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/testing/FormText.h"

namespace dxstyle_screen {

// How many pixels of the editor's window, as the screen shows it, have the colour.
int CountOnScreen(TWinControl* C, COLORREF Colour) {
  Application->ProcessMessages();
  RECT r;
  GetWindowRect(C->Handle(), &r);
  auto pixels = ReadScreenPixels(r);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), Colour));
}

}  // namespace dxstyle_screen

using namespace dxstyle_screen;

class DxStyleControllerOnScreenTest : public DxEditorsTest {
 protected:
  TdxCheckEdit* MakeShownCheck(TForm* Form) {
    auto* check = new TdxCheckEdit(Form);
    check->SetName(u"Check1");
    check->SetParent(Form);
    check->SetBounds(20, 20, 120, 24);
    Form->Show();
    Pump();
    return check;
  }
};

TEST_F(DxStyleControllerOnScreenTest, ControllerLinkedChangedAndFreedAfterShowRepaintsTheBorder) {
  TForm* form = MakeForm();
  TdxCheckEdit* check = MakeShownCheck(form);
  ASSERT_EQ(CountOnScreen(check, RGB(255, 0, 0)), 0);
  // A single frame one pixel inside the window (the border rectangle lies within the 2-pixel margin;
  // the height is the check box's own).
  const auto framePixels = [check] { return 2 * (check->Width() - 2 + check->Height() - 2) - 4; };

  auto own = std::make_unique<TdxEditStyleController>(nullptr);
  own->SetBorderStyle(xbsSingle);
  own->SetBorderColor(clRed);
  check->SetStyleController(own.get());
  EXPECT_EQ(CountOnScreen(check, RGB(255, 0, 0)), framePixels());

  own->SetBorderColor(clLime);
  EXPECT_EQ(CountOnScreen(check, RGB(255, 0, 0)), 0);
  EXPECT_EQ(CountOnScreen(check, RGB(0, 255, 0)), framePixels());

  // Its own value wins over the controller's, on the screen too.
  check->Style()->SetBorderColor(clBlue);
  EXPECT_EQ(CountOnScreen(check, RGB(0, 0, 255)), framePixels());
  check->Style()->RestoreDefaults();
  EXPECT_EQ(CountOnScreen(check, RGB(0, 255, 0)), framePixels());

  // The controller gone, the check editors' default (no border) shows again.
  own.reset();
  EXPECT_EQ(check->StyleController(), nullptr);
  EXPECT_EQ(CountOnScreen(check, RGB(0, 255, 0)), 0);
}

TEST_F(DxStyleControllerOnScreenTest, LinkAndAssignedValuesComeBackFromAFormFile) {
  // The editor is written before the controller it names, so reading resolves a forward reference.
  TForm* form = MakeForm();
  TdxCheckEdit* check = MakeShownCheck(form);
  auto* own = new TdxEditStyleController(form);
  own->SetName(u"Styles1");
  own->SetBorderStyle(xbsSingle);
  own->SetBorderColor(clRed);
  own->SetEdges(TdxEditEdges{edgLeft, edgBottom});
  check->SetStyleController(own);
  check->Style()->SetHotTrack(true);
  check->Style()->SetButtonStyle(btsDefault);  // equal to nothing it would get, still assigned

  const String text = FormText(form);
  auto read = ReadNewFromFormText<TForm>(text);
  auto* readCheck = static_cast<TdxCheckEdit*>(read->FindComponent(u"Check1"));
  auto* readOwn = static_cast<TdxEditStyleController*>(read->FindComponent(u"Styles1"));
  ASSERT_NE(readCheck, nullptr);
  ASSERT_NE(readOwn, nullptr);
  EXPECT_EQ(readCheck->StyleController(), readOwn);
  EXPECT_TRUE(readOwn->HasLink(readCheck));
  EXPECT_EQ(readOwn->BorderStyle(), xbsSingle);
  EXPECT_EQ(readOwn->BorderColor(), clRed);
  EXPECT_EQ(readOwn->Edges(), (TdxEditEdges{edgLeft, edgBottom}));
  EXPECT_EQ(readCheck->Style()->AssignedValues(), (TdxEditStyleValues{svHotTrack, svButtonStyle}));
  EXPECT_EQ(readCheck->Style()->BorderStyle(), xbsSingle);
  EXPECT_EQ(readCheck->Style()->ButtonStyle(), btsDefault);
  // What was read writes the same text again.
  EXPECT_EQ(FormText(read.get()), text);

  // The read controller still tells its editor.
  int told = 0;
  readOwn->OnStyleChanged = [&](TObject*, TObject* Link) { told += Link == readCheck; };
  readOwn->SetShadow(true);
  EXPECT_EQ(told, 1);
}
