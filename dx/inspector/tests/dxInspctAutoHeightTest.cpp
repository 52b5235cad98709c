// Rows that grow with their text: a memo value's lines up to the line limit, every line without one.
#include <gtest/gtest.h>

#include "dx/inspector/dxInspRw.h"
#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"

namespace {

// Measures a one-line text row and a ten-line memo row with automatic row height on, first under a
// limit of three lines and then with the limit set to 0. The one-line row is the yardstick for
// both, and Pump() runs between each change and the measurement that depends on it.
class TAutoHeightControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class InspctAutoHeightTest : public InspectorTest {
 protected:
  TAutoHeightControl* MakeAutoHeight() {
    auto* c = PlaceOnForm<TAutoHeightControl>(300, 400);
    c->SetDividerPos(100);
    c->SetOptionFlags(c->OptionFlags() | (1 << inoRowAutoHeight));
    form_->Show();
    Pump();
    return c;
  }
};

}  // namespace

TEST_F(InspctAutoHeightTest, AMemoRowGrowsToItsLinesUpToTheLineLimit) {
  auto* c = MakeAutoHeight();
  auto* oneLine = static_cast<TdxInspectorTextRow*>(c->AddRow(TdxInspectorTextRow::StaticClass()));
  oneLine->SetText(u"single");
  auto* memo = static_cast<TdxInspectorTextMemoRow*>(c->AddRow(TdxInspectorTextMemoRow::StaticClass()));
  String ten;
  for (int i = 0; i < 10; ++i) ten += (i ? u"\r\n" : u"") + String(u"line ") + String(1, char16_t(u'0' + i));
  memo->SetText(ten);
  Pump();
  auto height = [&](TdxInspectorRow* Row) {
    RECT r = c->GetNodeRect(Row->Node());
    return int(r.bottom - r.top);
  };
  const int single = height(oneLine);

  c->SetMaxRowTextLineCount(3);
  Pump();
  const int three = height(memo);
  // Three lines are two line heights taller than one: rows of 20 and 52 pixels would give (52 -
  // 20) / 2 = 16.
  const int line = (three - single) / 2;
  EXPECT_GE(line, 16);  // the fixed font's glyphs are 16 high
  // The division drops a remainder, so an uneven growth fails here: 33 extra pixels give 16, and 2
  // * 16 is only 32.
  EXPECT_EQ(three, single + 2 * line);

  // Zero lifts the limit, so all ten lines count: the first is in the single height and nine more
  // are added.
  c->SetMaxRowTextLineCount(0);
  Pump();
  EXPECT_EQ(height(memo), single + 9 * line);
  EXPECT_EQ(height(oneLine), single);
}
