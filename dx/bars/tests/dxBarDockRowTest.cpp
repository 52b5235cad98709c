#include <ostream>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

// Where a bar sits along its row, and whether it hides links behind its mark.
struct TPlace {
  int left, width;
  bool hidden;
  bool operator==(const TPlace&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const TPlace& P) {
  return Out << P.left << "+" << P.width << (P.hidden ? " hiding links" : "");
}

class DxBarDockRowTest : public DxBarUiTest {
 protected:
  TdxBar* MakeDockedBar(const String& Caption, int Left, std::initializer_list<const char16_t*> Captions) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(dsTop);
    bar->SetDockedLeft(Left);
    for (const char16_t* caption : Captions) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
};

// Two bars in a row as the form narrows. First: 109 long (two 44-pixel buttons, the 10-pixel grip
// frame, the 11-pixel mark), at least 65; Second, wanted at 200: 153 long, at least 57. With room the
// far edge pushes Second towards First; without, the bars shrink from the right, Second first, and
// no bar starts before the minimum lengths of those before it, even past the row's end.
TEST_F(DxBarDockRowTest, AShortRowShrinksItsBarsFromTheRight) {
  TdxBar* first = MakeDockedBar(u"First", 0, {u"Open", u"Save"});
  TdxBar* second = MakeDockedBar(u"Second", 200, {u"Cut", u"Copy", u"Paste"});
  struct TCase {
    int rowLength;
    TPlace first, second;
  };
  const TCase cases[] = {
      {480, {0, 109, false}, {200, 153, false}},  // where it was put
      {300, {0, 109, false}, {147, 153, false}},  // pushed back by the far edge
      {250, {0, 109, false}, {109, 141, true}},   // Second shrinks, right after First
      {200, {0, 109, false}, {109, 91, true}},
      {150, {0, 93, true}, {93, 57, true}},       // Second at its least: First shrinks
      {100, {0, 65, true}, {65, 57, true}},       // both at their least, Second past the end
      {480, {0, 109, false}, {200, 153, false}},  // the row remembers where Second was put
  };
  auto placeOf = [](TdxBar* Bar) {
    TdxBarControl* c = Bar->Control();
    return TPlace{c->Left(), c->Width(), c->HasHiddenLinks()};
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.rowLength);
    form->SetClientWidth(c.rowLength);
    Pump();
    EXPECT_EQ(manager->Bars()->DockControls(dsTop)->RowCount(), 1);
    EXPECT_EQ(placeOf(first), c.first);
    EXPECT_EQ(placeOf(second), c.second);
    if (c.rowLength == 150) KeepCheckedScreen("both shrunk");
  }
}

}  // namespace
