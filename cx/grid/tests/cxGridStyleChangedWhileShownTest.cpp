// A style put into a slot of a shown view, or changed while a slot holds it, paints the view (and the
// open in-place editor) exactly as when it was there before the form was shown.
#include <functional>
#include <string>

#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridStyledTableTestUtil.h"

namespace {

struct ShownStyleCase {
  const char* Name;
  int Slot;  // a slot of the view's styles
  std::function<void(TcxStyle*)> Apply;
};

const ShownStyleCase kShownStyleCases[] = {
    {"content colour", vsContent, [](TcxStyle* s) { s->SetColor(clYellow); }},
    {"content text colour", vsContent, [](TcxStyle* s) { s->SetTextColor(clRed); }},
    {"content font", vsContent,
     [](TcxStyle* s) {
       s->Font()->SetSize(16);
       s->Font()->SetStyle(TFontStyles{fsBold});
     }},
    {"background colour", vsBackground, [](TcxStyle* s) { s->SetColor(clAqua); }},
};

enum class StyleApplied { BeforeShow, PutAfterShow, ChangedAfterShow };

class CxGridStyleChangedWhileShownTest : public CxGridStyledTableTest {
 protected:
  // The view's pixels with the case's style applied at AWhen; the grid holds the focus, as a user's does.
  std::vector<TColor> ViewPixels(const ShownStyleCase& c, StyleApplied AWhen) {
    StyledTable t = MakeTable();
    TcxStyle* style = t.NewStyle(u"Style1");
    if (AWhen == StyleApplied::BeforeShow) {
      c.Apply(style);
      t.View->Styles()->SetStyle(c.Slot, style);
    }
    Show(t);
    t.View->Site()->SetFocus();
    Pump();
    if (AWhen == StyleApplied::PutAfterShow) {
      c.Apply(style);
      t.View->Styles()->SetStyle(c.Slot, style);
    } else if (AWhen == StyleApplied::ChangedAfterShow) {
      t.View->Styles()->SetStyle(c.Slot, style);
      Pump();
      c.Apply(style);
    }
    Pump();
    std::vector<TColor> pixels = SitePixels(t.View);
    Forget(t.Form);
    delete t.Form;
    Pump();
    return pixels;
  }

  // The open editor's pixels with the content colour set before Show, or while it is open.
  std::vector<TColor> EditorPixels(bool AWhileOpen) {
    StyledTable t = MakeTable();
    TcxStyle* style = t.NewStyle(u"Style1");
    t.View->Styles()->SetContent(style);
    if (!AWhileOpen) style->SetColor(clYellow);
    Show(t);
    FocusCell(t, 1, 1);
    Key(VK_RETURN);
    TcxGridEditingController* editing = t.View->Controller()->EditingController();
    EXPECT_TRUE(editing->IsEditing());
    if (!editing->IsEditing()) return {};
    if (AWhileOpen) {
      style->SetColor(clYellow);
      Pump();
    }
    EXPECT_EQ(t.Columns[1], t.View->Controller()->FocusedItem());
    std::vector<TColor> pixels = ControlPixels(editing->Edit());
    Key(VK_ESCAPE);
    Forget(t.Form);
    delete t.Form;
    Pump();
    return pixels;
  }
};

TEST_F(CxGridStyleChangedWhileShownTest, StylePutOrChangedAfterShowPaintsAsBeforeShow) {
  for (const ShownStyleCase& c : kShownStyleCases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TColor> before = ViewPixels(c, StyleApplied::BeforeShow);
    const std::vector<TColor> plain = ViewPixels(ShownStyleCase{c.Name, c.Slot, [](TcxStyle*) {}}, StyleApplied::BeforeShow);
    ASSERT_NE(plain, before) << "the style draws nothing, the case shows no fault";
    EXPECT_EQ(before, ViewPixels(c, StyleApplied::PutAfterShow));
    EXPECT_EQ(before, ViewPixels(c, StyleApplied::ChangedAfterShow));
  }
}

TEST_F(CxGridStyleChangedWhileShownTest, ContentColourChangedWhileEditingRepaintsTheEditor) {
  const std::vector<TColor> before = EditorPixels(false);
  ASSERT_FALSE(before.empty());
  EXPECT_GT(CountOf(before, clYellow), 0) << "the editor takes the cell's content colour";
  EXPECT_EQ(before, EditorPixels(true));
}

}  // namespace
