// What the tree list module makes at start-up (cursors, streamable column classes) and two of its
// drawing routines: an inverted frame and the focus mark.
#include <algorithm>
#include <string>
#include <vector>

#include "dx/treelist/dxTLRoutines.h"
#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/classes/ClassRegistry.h"

namespace dxtl_startup_frames {

// A white off-screen picture to draw a routine into, read back as text: '#' black, '.' white,
// 'o' anything else.
class Picture {
 public:
  Picture(int W, int H) : w_(W) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bmp_ = CreateCompatibleBitmap(screen, W, H);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bmp_);
    PatBlt(dc_, 0, 0, W, H, WHITENESS);
  }
  ~Picture() {
    SelectObject(dc_, old_);
    DeleteObject(bmp_);
    DeleteDC(dc_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  HDC DC() const { return dc_; }
  std::string Row(int Y) const {
    std::string s;
    for (int x = 0; x < w_; ++x) {
      COLORREF c = GetPixel(dc_, x, Y);
      s += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : 'o';
    }
    return s;
  }

 private:
  int w_;
  HDC dc_;
  HBITMAP bmp_;
  HGDIOBJ old_;
};

}  // namespace dxtl_startup_frames

using namespace dxtl_startup_frames;

class DxTLStartUpResourcesAndFramesTest : public DxTreeListTest {};

TEST_F(DxTLStartUpResourcesAndFramesTest, CursorsAreInTheScreensTable) {
  const int indexes[] = {-1124, -1131, -1132, -1133, -1134, -1135, -1136, -1137, -1138, -1139};
  std::vector<HCURSOR> seen;
  for (int i : indexes) {
    SCOPED_TRACE(i);
    HCURSOR c = Screen->Cursors(i);
    EXPECT_NE(c, nullptr);
    EXPECT_NE(c, Screen->Cursors(crDefault));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "each cursor is its own";
    seen.push_back(c);
  }
}

TEST_F(DxTLStartUpResourcesAndFramesTest, ColumnClassesCanBeNamedByForms) {
  EXPECT_EQ(GetClass(u"TdxTreeListColumn"), TdxTreeListColumn::StaticClass());
  EXPECT_NE(GetClass(u"TdxTreeListMaskColumn"), nullptr);
}

TEST_F(DxTLStartUpResourcesAndFramesTest, InvertFrameTouchesOnlyTheBorder) {
  Picture p(8, 5);
  InvertFrame(p.DC(), RECT{1, 1, 7, 5});
  EXPECT_EQ(p.Row(0), "........");
  EXPECT_EQ(p.Row(1), ".######.");
  EXPECT_EQ(p.Row(2), ".#....#.");
  EXPECT_EQ(p.Row(3), ".#....#.");
  EXPECT_EQ(p.Row(4), ".######.");
  // Inverted twice, nothing is left.
  InvertFrame(p.DC(), RECT{1, 1, 7, 5});
  for (int y = 0; y < 5; ++y) EXPECT_EQ(p.Row(y), "........") << y;
}

// A dotted rectangle of black and white, whatever colours the DC had; the DC's colours come back.
TEST_F(DxTLStartUpResourcesAndFramesTest, FocusMarkIsBlackAndWhiteAndRestoresTheColours) {
  Picture p(10, 6);
  SetTextColor(p.DC(), RGB(255, 0, 0));
  SetBkColor(p.DC(), RGB(0, 0, 255));
  DrawFocusMark(p.DC(), RECT{0, 0, 10, 6});
  EXPECT_EQ(GetTextColor(p.DC()), RGB(255, 0, 0));
  EXPECT_EQ(GetBkColor(p.DC()), RGB(0, 0, 255));
  const std::string top = p.Row(0);
  EXPECT_EQ(top.find('o'), std::string::npos) << top;
  EXPECT_NE(top.find('#'), std::string::npos) << top;
  EXPECT_NE(top.find('.'), std::string::npos) << top;
  EXPECT_EQ(p.Row(3).substr(1, 8), "........");
}
