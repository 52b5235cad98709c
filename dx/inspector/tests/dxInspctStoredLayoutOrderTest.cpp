// A stored layout read into an inspector whose own state differs from the stored one: values that
// bound each other, categories and heights that exist on one side only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dx/inspector/dxInspctControl.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/classes/IniFiles.h"

namespace {

class TLayoutOrderControl : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

class StoredLayoutOrderTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    char pattern[] = "/tmp/dxinsplayoutXXXXXX";
    dir_ = ::mkdtemp(pattern);
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 760, 320);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
  }
  void TearDown() override {
    InspectorTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // A shown control at (X, 10) with text rows of the given names, top level, in that order.
  TLayoutOrderControl* Control(int X, std::initializer_list<const char*> names) {
    auto* c = new TLayoutOrderControl(form_);
    c->SetParent(form_);
    c->SetBounds(X, 10, 340, 250);
    for (const char* name : names)
      c->AddRowOfClass(TdxInspectorTextRow::StaticClass())->SetName(Utf8ToString(name));
    form_->Show();
    Pump();
    return c;
  }
  static TdxInspectorRow* Row(TLayoutOrderControl* c, const char* name) {
    return c->FindRowByName(Utf8ToString(name));
  }
  static std::string Shape(TdxInspectorNode* n) {
    std::string s = StringToUtf8(TCustomdxInspectorControl::RowOf(n)->Name());
    if (n->HasChildren()) {
      s += "(";
      for (int i = 0; i < n->Count(); ++i) s += (i ? " " : "") + Shape(n->Items(i));
      s += ")";
    }
    return s;
  }
  static std::string Shape(TLayoutOrderControl* c) {
    std::string s;
    for (int i = 0; i < c->Count(); ++i) s += (i ? " " : "") + Shape(c->Items(i));
    return s;
  }
  String IniName() const { return Utf8ToString(dir_ + "/layout.ini"); }

  std::string dir_;
};

TEST_F(StoredLayoutOrderTest, BandWidthIsReadBeforeTheDividerItBounds) {
  // In bands mode the divider is bounded by the band width: a wide stored band must arrive before
  // the divider that only fits in it, or the divider is clamped to the narrow band.
  const WORD bands = kDefaultInspectorOptions | (1 << inoAutoBandCount);
  auto* saved = Control(10, {"A", "B"});
  saved->SetOptionFlags(bands);
  saved->SetBandWidth(300);
  saved->SetDividerPos(250);
  ASSERT_EQ(saved->DividerPos(), 250);
  {
    TMemIniFile ini(IniName());
    saved->SaveToRegIni(&ini, u"Card\\");
    ini.UpdateFile();
  }

  auto* loaded = Control(380, {"A", "B"});
  loaded->SetOptionFlags(bands);
  ASSERT_EQ(loaded->BandWidth(), 200);
  TMemIniFile ini(IniName());
  loaded->LoadFromRegIni(&ini, u"\\Card");
  EXPECT_EQ(loaded->BandWidth(), 300);
  EXPECT_EQ(loaded->DividerPos(), 250);
}

TEST_F(StoredLayoutOrderTest, CategoriesRowHeightsAndVisibilityComeBackFromAnIniFile) {
  auto* saved = Control(10, {"A", "B", "Cat"});
  Row(saved, "Cat")->SetIsCategory(true);
  Row(saved, "Cat")->SetCaption(u"Общие");
  Row(saved, "A")->SetRowHeight(40);
  Row(saved, "B")->SetVisible(false);
  {
    TMemIniFile ini(IniName());
    saved->SaveToRegIni(&ini, u"Card");
    ini.UpdateFile();
  }

  // The reading side has a category of its own that the layout does not know, and lacks "Cat".
  auto* loaded = Control(380, {"A", "B", "Old"});
  Row(loaded, "Old")->SetIsCategory(true);
  Row(loaded, "B")->SetRowHeight(35);
  TMemIniFile ini(IniName());
  loaded->LoadFromRegIni(&ini, u"Card");

  EXPECT_EQ(Row(loaded, "Old"), nullptr);
  TdxInspectorRow* cat = Row(loaded, "Cat");
  ASSERT_NE(cat, nullptr);
  EXPECT_TRUE(cat->IsCategory());
  // Made hidden, then shown by its stored visibility; an INI file keeps no row tree, so it comes last.
  EXPECT_TRUE(cat->Visible());
  EXPECT_EQ(StringToUtf8(cat->Caption()), "Общие");
  EXPECT_EQ(Row(loaded, "A")->RowHeight(), 40);
  // "B" had no height of its own when saved (-1): its assigned height is given up.
  EXPECT_EQ(Row(loaded, "B")->RowHeight(), loaded->RowHeight());
  EXPECT_FALSE(Row(loaded, "B")->Visible());
  EXPECT_EQ(Row(loaded, "B")->Node(), nullptr);
  EXPECT_EQ(Shape(loaded), "A Cat");
}

}  // namespace
