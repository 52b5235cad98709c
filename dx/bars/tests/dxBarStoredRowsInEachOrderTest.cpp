// Docked bars read from a stored layout take the rows and places the file gives them, whatever
// the order of the bars in the file against the order of their rows and positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"
#include "platform/classes/IniFiles.h"

class DxBarStoredRowsInEachOrderTest : public DxBarUiTest {
 protected:
  void SetUp() override {
    DxBarUiTest::SetUp();
    form->SetName(u"RowsForm");
    manager->SetName(u"Bars");
    for (int i = 0; i < 3; ++i) {
      TdxBar* bar = manager->Bars()->Add();
      bar->SetCaption(u"Bar " + IntToStr(i));
      auto* button = AddButton(bar, u"Button " + IntToStr(i));
      button->SetName(u"Button" + IntToStr(i));
    }
  }
  // Bar N of the file docked at the top in Rows[N] at DockedLeft Lefts[N].
  void WriteLayout(const String& FileName, const std::array<int, 3>& Rows, const std::array<int, 3>& Lefts) {
    TMemIniFile ini(FileName);
    const String prefix = u"RowsForm.Bars.";
    ini.WriteInteger(prefix + u"Main", u"BarCount", 3);
    for (int n = 0; n < 3; ++n) {
      const String section = prefix + u"Bar" + IntToStr(n);
      ini.WriteString(section, u"Caption", u"Bar " + IntToStr(n));
      ini.WriteInteger(section, u"DockingStyle", int(dsTop));
      ini.WriteInteger(section, u"DockedDockingStyle", int(dsTop));
      ini.WriteInteger(section, u"Row", Rows[n]);
      ini.WriteInteger(section, u"DockedLeft", Lefts[n]);
      ini.WriteBool(section, u"Visible", true);
      ini.WriteInteger(section, u"ItemLinkCount", 1);
      ini.WriteString(section + u".ItemLink0", u"ItemName", u"Button" + IntToStr(n));
    }
    ini.UpdateFile();
  }
  TdxDockControl* TopDock() const { return manager->Bars()->DockControls(dsTop); }
};

TEST_F(DxBarStoredRowsInEachOrderTest, EachBarTakesItsStoredRow) {
  TTempFolder folder;
  std::array<int, 3> rows{0, 1, 2};
  do {
    SCOPED_TRACE(testing::Message() << "rows " << rows[0] << rows[1] << rows[2]);
    const String name = Utf8ToString(folder.Path() + "/rows" + std::to_string(rows[0] * 100 + rows[1] * 10 + rows[2]) + ".ini");
    WriteLayout(name, rows, {0, 0, 0});
    manager->LoadFromIniFile(name);
    Pump();
    ASSERT_EQ(TopDock()->RowCount(), 3);
    for (int n = 0; n < 3; ++n) {
      TdxBar* bar = manager->Bars()->Items(n);
      ASSERT_NE(bar->Control(), nullptr) << n;
      EXPECT_EQ(TopDock()->RowOf(bar->Control()), rows[n]) << "bar " << n;
    }
    // The rows lie one below the other in that order on the screen.
    for (int n = 0; n < 3; ++n)
      for (int m = 0; m < 3; ++m)
        if (rows[n] < rows[m]) {
          EXPECT_LT(manager->Bars()->Items(n)->Control()->Top(), manager->Bars()->Items(m)->Control()->Top());
        }
  } while (std::next_permutation(rows.begin(), rows.end()));
  EXPECT_TRUE(exceptions.empty());
}

TEST_F(DxBarStoredRowsInEachOrderTest, BarsOfOneRowTakeTheirStoredPlacesLeftToRight) {
  TTempFolder folder;
  std::array<int, 3> order{0, 1, 2};  // the rank of each bar from the left
  do {
    SCOPED_TRACE(testing::Message() << "ranks " << order[0] << order[1] << order[2]);
    const std::array<int, 3> lefts{order[0] * 150, order[1] * 150, order[2] * 150};
    const String name = Utf8ToString(folder.Path() + "/lefts" + std::to_string(order[0] * 100 + order[1] * 10 + order[2]) + ".ini");
    WriteLayout(name, {0, 0, 0}, lefts);
    manager->LoadFromIniFile(name);
    Pump();
    ASSERT_EQ(TopDock()->RowCount(), 1);
    for (int n = 0; n < 3; ++n) {
      TdxBar* bar = manager->Bars()->Items(n);
      ASSERT_NE(bar->Control(), nullptr);
      EXPECT_EQ(bar->Control()->Left(), lefts[n]) << "bar " << n;
    }
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_TRUE(exceptions.empty());
}

// A stored file is anyone's: a row number far past the bars there are keeps no room for rows that
// no bar can fill (two thousand million empty rows), and every bar still gets a row of its own.
TEST_F(DxBarStoredRowsInEachOrderTest, RowNumbersFarPastTheBarsGiveEachBarARow) {
  TTempFolder folder;
  const String name = Utf8ToString(folder.Path() + "/far.ini");
  WriteLayout(name, {2147483647, 7, 1000000}, {0, 0, 0});
  manager->LoadFromIniFile(name);
  Pump();
  ASSERT_EQ(TopDock()->RowCount(), 3);
  std::array<int, 3> rows{};
  for (int n = 0; n < 3; ++n) {
    TdxBar* bar = manager->Bars()->Items(n);
    ASSERT_NE(bar->Control(), nullptr) << n;
    rows[n] = TopDock()->RowOf(bar->Control());
  }
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::array<int, 3>{0, 1, 2}));
  EXPECT_TRUE(exceptions.empty());
}
