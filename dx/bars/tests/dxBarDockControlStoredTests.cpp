// A placed dock control read from its form file: its own colour and its own sunken border kept
// whatever order the file gives them in and whether the manager comes before or after it.
#include <gtest/gtest.h>

#include <memory>

#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarFormText.h"

namespace {

const char16_t* const kManager =
    u"  object Manager: TdxBarManager\n"
    u"    AutoDockColor = False\n"
    u"    DockColor = clLime\n"
    u"    SunkenBorder = True\n"
    u"  end\n";

// A form holding the manager and a dock whose properties are Props, the dock first when asked.
String FormWithDock(const String& Props, bool DockFirst) {
  const String dock = String(
                          u"  object Dock: TdxBarDockControl\n    Left = 0\n    Top = 0\n    Width = 300\n"
                          u"    Height = 0\n") +
                      Props + u"  end\n";
  return String(u"object DockForm: TForm\n  Left = 0\n  Top = 0\n  Width = 400\n  Height = 300\n") +
         (DockFirst ? dock + kManager : String(kManager) + dock) + u"end\n";
}

struct TDockReadCase {
  const char* name;
  const char16_t* props;
  TColor color;
  bool useOwnColor;
  bool sunken;
  bool useOwnSunken;
};

TEST(DockControlStoredTest, OwnColourAndBorderSurviveEveryOrder) {
  const TDockReadCase cases[] = {
      {"manager's colour and border", u"    BarManager = Manager\n", clLime, false, true, false},
      {"own colour after the manager",
       u"    BarManager = Manager\n    Color = clRed\n    UseOwnColor = True\n", clRed, true, true, false},
      {"own colour before the manager",
       u"    Color = clRed\n    UseOwnColor = True\n    BarManager = Manager\n", clRed, true, true, false},
      {"own flag before the colour", u"    UseOwnColor = True\n    Color = clRed\n    BarManager = Manager\n",
       clRed, true, true, false},
      {"own border off after the manager", u"    BarManager = Manager\n    UseOwnSunkenBorder = True\n",
       clLime, false, false, true},
      {"own border off before the manager", u"    UseOwnSunkenBorder = True\n    BarManager = Manager\n",
       clLime, false, false, true},
  };
  for (const TDockReadCase& c : cases) {
    for (bool dockFirst : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (dockFirst ? ", dock first" : ", manager first"));
      std::unique_ptr<TForm> form(ReadBarsForm(FormWithDock(c.props, dockFirst)));
      auto* dock = static_cast<TdxBarDockControl*>(form->FindComponent(u"Dock"));
      ASSERT_NE(dock, nullptr);
      EXPECT_EQ(dock->BarManager(), form->FindComponent(u"Manager"));
      EXPECT_EQ(dock->Color(), c.color);
      EXPECT_EQ(dock->UseOwnColor(), c.useOwnColor);
      EXPECT_EQ(dock->SunkenBorder(), c.sunken);
      EXPECT_EQ(dock->UseOwnSunkenBorder(), c.useOwnSunken);
    }
  }
}

// What a dock keeps of its own is written so that reading it gives the same dock.
TEST(DockControlStoredTest, OwnValuesRoundTripThroughTheFormText) {
  std::unique_ptr<TForm> form(ReadBarsForm(FormWithDock(u"    BarManager = Manager\n", false)));
  auto* dock = static_cast<TdxBarDockControl*>(form->FindComponent(u"Dock"));
  dock->SetColor(clRed);
  dock->SetSunkenBorder(false);  // against the manager's True
  std::unique_ptr<TForm> read(ReadBarsForm(FormText(form.get())));
  auto* readDock = static_cast<TdxBarDockControl*>(read->FindComponent(u"Dock"));
  ASSERT_NE(readDock, nullptr);
  EXPECT_EQ(readDock->Color(), clRed);
  EXPECT_TRUE(readDock->UseOwnColor());
  EXPECT_FALSE(readDock->SunkenBorder());
  EXPECT_TRUE(readDock->UseOwnSunkenBorder());
}

}  // namespace
