// Styles held in several slots: what a change, a freed style, a freed repository and a freed sheet
// tell the slots that hold them, and how a style's own values come and go.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cx/grid/cxStyles.h"
#include "platform/classes/Published.h"

namespace {

// Records the slot numbers it is told changed; its defaults are fixed colours and no font.
class TStyleLifetimeStyles : public TcxStyles {
  TRENVIK_CLASS(TStyleLifetimeStyles, TcxStyles);

 public:
  using TcxStyles::TcxStyles;
  std::vector<int> changes;
  // The inherited defaults are taken first and only the two colours replaced, so the font stays as
  // the base class gives it; the merge test relies on that being null.
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override {
    TcxStyles::GetDefaultViewParams(AIndex, AData, AParams);
    AParams.Color = clYellow;
    AParams.TextColor = clNavy;
  }

 protected:
  // Records the slot and does nothing else, so the order in the vector is the order of the
  // notifications.
  void DoChanged(int AIndex) override { changes.push_back(AIndex); }
};

class TStyleLifetimeSheet : public TcxCustomStyleSheet {
  TRENVIK_CLASS(TStyleLifetimeSheet, TcxCustomStyleSheet);

 public:
  using TcxCustomStyleSheet::TcxCustomStyleSheet;
  // Makes the sheet's own slots of the same class as the styles objects that use the sheet.
  TClass GetStylesClass() const override { return TStyleLifetimeStyles::StaticClass(); }
};

TRENVIK_IMPLEMENT_CLASS(TStyleLifetimeStyles)
TRENVIK_IMPLEMENT_CLASS(TStyleLifetimeSheet)

class CxStyleLifetimeTest : public ::testing::Test {
 protected:
  // Has no owner, so this pointer alone decides when the repository and the styles in it are
  // freed; a test may reset it early.
  std::unique_ptr<TcxStyleRepository> repository_ = std::make_unique<TcxStyleRepository>(nullptr);
  TcxStyle* NewStyle() { return static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass())); }
};

}  // namespace

TEST_F(CxStyleLifetimeTest, AChangeOrAFreedStyleReachesEverySlotHoldingItInOrder) {
  TStyleLifetimeStyles styles(nullptr);
  TcxStyle* shared = NewStyle();
  TcxStyle* other = NewStyle();
  // Filled as 6, 1, 3, so the ascending order expected below can't come from the order of
  // insertion.
  styles.SetStyle(6, shared);
  styles.SetStyle(1, shared);
  styles.SetStyle(3, shared);
  styles.SetStyle(2, other);
  styles.changes.clear();

  shared->SetColor(clRed);
  EXPECT_EQ(styles.changes, (std::vector<int>{1, 3, 6})) << "one change per slot, ascending";

  styles.changes.clear();
  // Emptying slot 3 records the leading 3. Deleting the style then empties the two slots still
  // holding it, 6 before 1, which gives {3, 6, 1}.
  styles.SetStyle(3, nullptr);
  delete shared;
  EXPECT_EQ(styles.changes, (std::vector<int>{3, 6, 1}))
      << "the freed style's slots go from the highest down";
  EXPECT_EQ(styles.GetStyle(1), nullptr);
  EXPECT_EQ(styles.GetStyle(6), nullptr);
  EXPECT_EQ(styles.GetStyle(2), other);
  EXPECT_EQ(styles.EntryCount(), 1);

  // The repository frees its styles; the slot holding one is emptied first, and nothing else is told.
  styles.changes.clear();
  // Frees the style behind the pointer other as well, so from here on only the changes and the
  // entry count are looked at.
  repository_.reset();
  EXPECT_EQ(styles.changes, (std::vector<int>{2}));
  EXPECT_EQ(styles.EntryCount(), 0);
}

TEST_F(CxStyleLifetimeTest, AStylesOwnValuesComeAndGoAndTheMergeFallsBackOnTheDefaults) {
  TStyleLifetimeStyles styles(nullptr);
  TcxStyle* style = NewStyle();
  styles.SetStyle(1, style);
  style->SetColor(clRed);
  style->SetTextColor(clGreen);
  // No separate call marks the font as assigned: the style notices the change to its own font
  // object.
  style->Font()->SetHeight(-20);
  EXPECT_TRUE(style->AssignedValues().Contains(TcxStyleValue::svColor));
  EXPECT_TRUE(style->AssignedValues().Contains(TcxStyleValue::svFont))
      << "changing the font itself assigns it";

  TcxStyleParams params;
  styles.GetViewParams(1, nullptr, nullptr, params);
  EXPECT_EQ(params.Color, clRed);
  EXPECT_EQ(params.TextColor, clGreen);
  // The merge hands out the style's own font object, not a copy, so the result is valid only as
  // long as the style.
  EXPECT_EQ(params.Font, style->Font());

  // clDefault isn't kept as a colour; it takes svColor out of the assigned set, while the text
  // colour stays.
  style->SetColor(clDefault);
  EXPECT_FALSE(style->AssignedValues().Contains(TcxStyleValue::svColor));
  styles.GetViewParams(1, nullptr, nullptr, params);
  EXPECT_EQ(params.Color, clYellow) << "an unassigned colour comes from the defaults";
  EXPECT_EQ(params.TextColor, clGreen);

  // Only the text colour set: colour and font from the defaults.
  styles.changes.clear();
  // Text colour and font are both still assigned here, yet the slot is told once, not once per
  // value.
  style->RestoreDefaults();
  EXPECT_EQ(styles.changes, (std::vector<int>{1}));
  EXPECT_TRUE(style->AssignedValues().Empty());
  EXPECT_EQ(style->Font()->Height(), -20) << "the font keeps its values, unassigned";
  style->SetTextColor(clMaroon);
  styles.GetViewParams(1, nullptr, nullptr, params);
  EXPECT_EQ(params.Color, clYellow);
  // The font still has its height of -20, but svFont is no longer assigned, so the merge passes it
  // over and gives the default, null.
  EXPECT_EQ(params.Font, nullptr);
  EXPECT_EQ(params.TextColor, clMaroon);
}

TEST_F(CxStyleLifetimeTest, AFreedSheetLeavesItsUsersWithTheirOwnSlotsOnly) {
  auto* sheet =
      static_cast<TStyleLifetimeSheet*>(repository_->CreateStyleSheet(TStyleLifetimeSheet::StaticClass()));
  TcxStyle* sheetStyle = NewStyle();
  TcxStyle* ownStyle = NewStyle();
  sheet->Styles()->SetStyle(4, sheetStyle);
  sheet->Styles()->SetStyle(1, sheetStyle);
  TStyleLifetimeStyles first(nullptr), second(nullptr);
  // The first user has its own style in slot 1, which the sheet fills too; the second has no slots
  // of its own and sees the sheet's in both 1 and 4.
  first.SetStyle(1, ownStyle);
  first.SetStyleSheet(sheet);
  second.SetStyleSheet(sheet);
  EXPECT_EQ(sheet->UserCount(), 2);
  EXPECT_EQ(first.GetStyle(1), ownStyle) << "an own slot wins over the sheet";
  EXPECT_EQ(first.GetStyle(4), sheetStyle);

  first.changes.clear();
  second.changes.clear();
  sheetStyle->SetColor(clRed);
  EXPECT_EQ(second.changes, (std::vector<int>{1, 4})) << "a change of the sheet's style reaches its users";

  first.changes.clear();
  second.changes.clear();
  // Both users drop their pointer to the sheet. Slot 4 of the first becomes empty, while its slot
  // 1 never depended on the sheet. The second is told of 1 and 4, the slots it loses.
  delete sheet;
  EXPECT_EQ(first.StyleSheet(), nullptr);
  EXPECT_EQ(second.StyleSheet(), nullptr);
  EXPECT_EQ(first.GetStyle(4), nullptr);
  EXPECT_EQ(first.GetStyle(1), ownStyle);
  EXPECT_EQ(second.changes, (std::vector<int>{1, 4}));
  EXPECT_EQ(repository_->StyleSheetCount(), 0) << "the freed sheet left its repository";
}

TEST_F(CxStyleLifetimeTest, AStylesParentMustBeARepository) {
  TcxStyleRepository other(nullptr);
  TcxStyle* style = NewStyle();
  EXPECT_EQ(repository_->Count(), 1);
  // A move, not a copy: the style leaves the first repository as it enters the other, so the
  // counts go from 1 and 0 to 0 and 1.
  style->SetParentComponent(&other);
  EXPECT_EQ(style->StyleRepository(), &other);
  EXPECT_EQ(repository_->Count(), 0);
  EXPECT_EQ(other.Count(), 1);

  TComponent notARepository(nullptr);
  // The parent is checked before anything changes, so after the throw the style is still in the
  // repository it had.
  EXPECT_THROW(style->SetParentComponent(&notARepository), EInvalidCast);
  EXPECT_EQ(style->StyleRepository(), &other);
  // Deleting by hand is allowed: the style takes itself out of the repository, which then won't
  // free it a second time.
  delete style;
  EXPECT_EQ(other.Count(), 0) << "a freed style leaves its repository";
}
