// The look-and-feel scroll bar where its features meet: a held page area repeating until the thumb
// reaches the pointer, a position change on a disabled bar, a thumb dragged that fills its track, and
// a bar read from a form file with its values in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cx/foundation/cxScrollBar.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"

namespace cx_scroll_bar_pages_and_stored_test {

class ScrollBarPagesAndStored : public CxControlsTest {
 protected:
  TcxScrollBar* MakeBar(TForm* AForm, TScrollBarKind AKind = sbHorizontal) {
    auto* bar = new TcxScrollBar(AForm);
    bar->SetParent(AForm);
    bar->SetKind(AKind);
    if (AKind == sbHorizontal)
      bar->SetBounds(10, 10, 216, 16);
    else
      bar->SetBounds(10, 10, 16, 216);
    return bar;
  }
};

// The page-down area ends where the thumb begins: once the thumb covers the held pointer, the
// pointer is over the thumb and the repeat stops there, whatever time goes by.
TEST_F(ScrollBarPagesAndStored, AHeldPageAreaRepeatsUntilTheThumbReachesThePointer) {
  TForm* form = MakeForm();
  TcxScrollBar* bar = MakeBar(form);
  form->Show();
  Pump();
  bar->SetScrollInfo(0, 99, 0, 10);  // thumb 18 long over a free track of 166 for 90 positions
  bar->SetLargeChange(10);
  std::vector<TScrollCode> codes;
  bar->OnScroll = [&](TObject*, TScrollCode Code, int&) { codes.push_back(Code); };
  const int pointer = 120;
  Down(bar, pointer, 8);
  Advance(3000);
  const RECT thumb = bar->ThumbRect();
  EXPECT_LE(thumb.left, pointer) << "the thumb came up to the pointer";
  EXPECT_GT(thumb.right, pointer - 1) << "and went no further than covering it";
  const int reached = bar->Position();
  EXPECT_GT(reached, 0);
  EXPECT_LT(reached, 90) << "the repeat did not run to the end of the range";
  Advance(1000);
  EXPECT_EQ(bar->Position(), reached);
  Up(bar, pointer, 8);
  EXPECT_EQ(bar->Position(), reached);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes.back(), scEndScroll);
  for (size_t i = 0; i + 1 < codes.size(); ++i) EXPECT_EQ(codes[i], scPageDown) << i;
}

TEST_F(ScrollBarPagesAndStored, APositionChangeEnablesADisabledBarTheSamePositionDoesNot) {
  TForm* form = MakeForm();
  TcxScrollBar* bar = MakeBar(form);
  form->Show();
  Pump();
  bar->SetScrollInfo(0, 99, 20, 10);
  bar->SetEnabled(false);
  bar->SetPosition(20);
  EXPECT_FALSE(bar->Enabled());
  EXPECT_EQ(bar->GetPartState(sbpLineUp), cxbsDisabled);
  bar->SetPosition(30);
  EXPECT_TRUE(bar->Enabled());
  EXPECT_EQ(bar->GetPartState(sbpLineUp), cxbsNormal);
  const RECT thumb = bar->ThumbRect();
  EXPECT_FALSE(IsRectEmpty(&thumb)) << "the enabled bar shows its thumb again";
}

// A bar whose thumb fills its whole track (the track just the minimum thumb long, or the system's
// thumb size without a page): dragging it moves nothing, so the position stays where it was.
TEST_F(ScrollBarPagesAndStored, DraggingAThumbThatFillsItsTrackKeepsThePosition) {
  for (int page : {10, 0}) {
    SCOPED_TRACE(page);
    TForm* form = MakeForm();
    auto* bar = new TcxScrollBar(form);
    bar->SetParent(form);
    const int arrows = 2 * GetSystemMetrics(SM_CXHSCROLL);
    const int track = page ? bar->MinThumbSize() : GetSystemMetrics(SM_CXHTHUMB);
    bar->SetBounds(10, 10, arrows + track, 16);
    form->Show();
    Pump();
    bar->SetScrollInfo(0, 100, 50, page);
    const RECT thumb = bar->ThumbRect();
    ASSERT_EQ(thumb.right - thumb.left, track) << "the thumb fills the track";
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    const int x = (thumb.left + thumb.right) / 2;
    Down(bar, x, 8);
    MoveTo(bar, x + 3, 8);
    EXPECT_EQ(bar->Position(), 50);
    MoveTo(bar, x - 3, 8);
    EXPECT_EQ(bar->Position(), 50);
    Up(bar, x - 3, 8);
    EXPECT_EQ(bar->Position(), 50);
    EXPECT_EQ(changes, 0);
  }
}

// The widest range a bar can hold: steps past either end stay at the end, and the dragged thumb
// stands for positions across the whole range.
TEST_F(ScrollBarPagesAndStored, TheWidestRangeStepsAndDragsWithoutLeavingIt) {
  constexpr int kLowest = -2147483647 - 1, kHighest = 2147483647;
  TForm* form = MakeForm();
  TcxScrollBar* bar = MakeBar(form);
  form->Show();
  Pump();
  bar->SetSmallChange(32767);
  bar->SetLargeChange(32767);
  for (int page : {0, 1000}) {
    SCOPED_TRACE(page);
    bar->SetScrollInfo(kLowest, kHighest, kLowest, page);
    Click(bar, 5, 8);  // the first arrow
    EXPECT_EQ(bar->Position(), kLowest);
    bar->SetPosition(kHighest);
    Click(bar, 210, 8);  // the second arrow
    EXPECT_EQ(bar->Position(), kHighest);
    Click(bar, 20, 8);  // the page-up area
    EXPECT_EQ(bar->Position(), kHighest - 32767);
    bar->SetPosition(kLowest);
    const RECT thumb = bar->ThumbRect();
    const int x = (thumb.left + thumb.right) / 2;
    Down(bar, x, 8);
    MoveTo(bar, x + (200 - thumb.right), 8);  // to the second arrow
    EXPECT_GT(bar->Position(), kHighest / 2) << "near the top end";
    Up(bar, x + (200 - thumb.right), 8);
    EXPECT_GT(bar->Position(), kHighest / 2);
  }
}

// A vertical bar with every value set, written and read back with its values reversed (the kind
// after its size, the position before its range): the same values, layout and pixels.
TEST_F(ScrollBarPagesAndStored, AVerticalBarReadBackInAnyOrderKeepsItsValuesAndLayout) {
  TForm* form = MakeForm();
  TcxScrollBar* bar = MakeBar(form, sbVertical);
  bar->SetName(u"Bar");
  bar->SetScrollInfo(10, 500, 400, 50);
  bar->SetSmallChange(7);
  bar->SetLargeChange(40);
  bar->LookAndFeel()->SetKind(lfUltraFlat);
  form->Show();
  Pump();
  const String written = FormText(bar);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    String text = written;
    if (reversed) {
      // Reverse the run of values right under the object line.
      std::vector<String> lines;
      for (size_t start = 0; start < text.size();) {
        size_t end = text.find(u'\n', start);
        if (end == String::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
      }
      size_t first = 1, last = first;
      while (last < lines.size() && lines[last].starts_with(u"  ") && !lines[last].starts_with(u"   "))
        ++last;
      std::reverse(lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(last));
      text.clear();
      for (const String& l : lines) text += l + u"\n";
      ASSERT_NE(text, written);
    }
    TForm* other = MakeForm(100, 420);
    auto read = std::make_unique<TcxScrollBar>(nullptr);
    read->SetParent(other);
    ReadFormText(text, read.get());
    other->Show();
    Pump();
    EXPECT_EQ(read->Kind(), sbVertical);
    EXPECT_EQ(read->Width(), 16);
    EXPECT_EQ(read->Height(), 216);
    EXPECT_EQ(read->Min(), 10);
    EXPECT_EQ(read->Max(), 500);
    EXPECT_EQ(read->Position(), 400);
    EXPECT_EQ(read->PageSize(), 50);
    EXPECT_EQ(read->SmallChange(), 7);
    EXPECT_EQ(read->LargeChange(), 40);
    const RECT thumb = read->ThumbRect(), thumbWritten = bar->ThumbRect();
    EXPECT_TRUE(EqualRect(&thumb, &thumbWritten)) << thumb << " against " << thumbWritten;
    EXPECT_EQ(ScreenPixels(read.get(), {0, 0, 16, 216}), ScreenPixels(bar, {0, 0, 16, 216}));
  }
}

}  // namespace cx_scroll_bar_pages_and_stored_test
