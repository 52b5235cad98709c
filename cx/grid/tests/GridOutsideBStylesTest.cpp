// Styles, slots and style sheets as their users see them: which slot changes are reported and in
// what order, how an event's style, the slot, the sheet chain and the owner's defaults merge, and
// what freeing a style or a sheet leaves behind.
#include "cx/grid/cxStyles.h"
#include "cx/grid/tests/cxGridTestUtil.h"

namespace {

// Records every reported slot change and fills defaults from fixed values.
class TOutsideBStyles : public TcxStyles {
 public:
  explicit TOutsideBStyles(TPersistent* AOwner) : TcxStyles(AOwner) { defaultFont.SetName(u"Default"); }
  // The base fills in first, then only values still open are set: a colour other than clDefault, a
  // font already chosen or a text colour already given passes through. A slot that sets just
  // clMaroon text thus ends with clSilver, defaultFont and clMaroon.
  void GetDefaultViewParams(int AIndex, void* AData, TcxStyleParams& AParams) override {
    TcxStyles::GetDefaultViewParams(AIndex, AData, AParams);
    ++defaultCalls;
    if (AParams.Color == clDefault) AParams.Color = clSilver;
    if (!AParams.Font) AParams.Font = &defaultFont;
    if (AParams.TextColor == clDefault) AParams.TextColor = clNavy;
  }
  std::vector<int> changes;
  int defaultCalls = 0;
  TFont defaultFont;

 protected:
  // Keeps the indexes in the order they arrive, duplicates included, so a test can check order and
  // count together. Tests clear the list before each step they measure.
  void DoChanged(int AIndex) override { changes.push_back(AIndex); }
};

// Members are destroyed in reverse order: styles_ goes first, while the styles it listens to still
// exist, then owner_ frees the repository with its styles and sheets. The raw pointers handed out
// own nothing, though a test may delete a style or sheet early.
class GridOutsideBStyles : public ::testing::Test {
 protected:
  TcxStyle* NewStyle() { return static_cast<TcxStyle*>(repository_->CreateStyle(TcxStyle::StaticClass())); }
  TcxCustomStyleSheet* NewSheet() { return repository_->CreateStyleSheet(TcxCustomStyleSheet::StaticClass()); }

  std::unique_ptr<TComponent> owner_ = std::make_unique<TComponent>(nullptr);
  TcxStyleRepository* repository_ = new TcxStyleRepository(owner_.get());
  // No owner is passed because the fixture holds this object by value; an owner would delete it a
  // second time.
  TOutsideBStyles styles_{nullptr};
};

TEST_F(GridOutsideBStyles, SlotChangesAreReportedOnceEachInSlotOrder) {
  TcxStyle* style = NewStyle();
  styles_.SetStyle(3, nullptr);
  EXPECT_TRUE(styles_.changes.empty()) << "nil into an empty slot";
  styles_.SetStyle(6, style);
  // Setting the same style again reports nothing, which is why 6 stands only once below.
  styles_.SetStyle(6, style);
  styles_.SetStyle(1, style);
  styles_.SetStyle(3, style);
  EXPECT_EQ(styles_.changes, (std::vector<int>{6, 1, 3}));

  styles_.changes.clear();
  // One change of the shared style reaches all three slots, reported in ascending order and not in
  // the order they were set (6, 1, 3).
  style->SetColor(clRed);
  EXPECT_EQ(styles_.changes, (std::vector<int>{1, 3, 6}));
  styles_.changes.clear();
  style->SetColor(clRed);
  EXPECT_TRUE(styles_.changes.empty()) << "an equal colour is no change";

  styles_.changes.clear();
  styles_.SetStyle(3, nullptr);
  EXPECT_EQ(styles_.changes, (std::vector<int>{3}));
  EXPECT_EQ(styles_.GetStyle(3), nullptr);

  styles_.changes.clear();
  // Freeing the style empties its remaining slots and reports each once. Slot 3 was cleared above,
  // so it is absent; 6 comes before 1 here, unlike the ascending order after a colour change.
  delete style;
  EXPECT_EQ(styles_.changes, (std::vector<int>{6, 1}));
  EXPECT_EQ(styles_.EntryCount(), 0);
  EXPECT_EQ(repository_->Count(), 0);
}

TEST_F(GridOutsideBStyles, EachValueMergesFromEventSlotThenDefaults) {
  TcxStyle* slot = NewStyle();
  slot->SetTextColor(clMaroon);
  styles_.SetStyle(2, slot);
  TcxStyleParams params;
  styles_.GetViewParams(2, nullptr, nullptr, params);
  EXPECT_EQ(params.Color, clSilver);
  EXPECT_EQ(params.Font, &styles_.defaultFont);
  EXPECT_EQ(params.TextColor, clMaroon);

  TcxStyle* event = NewStyle();
  // Changing the style's own font is enough to mark svFont as assigned; no separate call is
  // needed.
  event->Font()->SetName(u"EventFont");
  event->SetColor(clYellow);
  // Emptied so that nothing left by the previous call can pass for a result of this one.
  params = {};
  styles_.GetViewParams(2, nullptr, event, params);
  EXPECT_EQ(params.Color, clYellow);
  EXPECT_EQ(params.Font, event->Font());
  EXPECT_EQ(params.TextColor, clMaroon) << "the event's style does not set the text colour";
  EXPECT_TRUE(event->AssignedValues().Contains(TcxStyleValue::svFont));

  // Every value decided: the defaults are not asked.
  slot->SetColor(clGreen);
  // With the text colour from the start of the test, the slot now sets all three values, so
  // nothing is left to ask the defaults for.
  slot->Font()->SetName(u"SlotFont");
  styles_.defaultCalls = 0;
  params = {};
  styles_.GetViewParams(2, nullptr, nullptr, params);
  EXPECT_EQ(styles_.defaultCalls, 0);
  EXPECT_EQ(params.Color, clGreen);
  EXPECT_EQ(params.Font, slot->Font());

  // clDefault drops the value: the defaults give it again.
  slot->SetColor(clDefault);
  EXPECT_FALSE(slot->AssignedValues().Contains(TcxStyleValue::svColor));
  params = {};
  styles_.GetViewParams(2, nullptr, nullptr, params);
  EXPECT_EQ(params.Color, clSilver);
  EXPECT_EQ(params.TextColor, clMaroon);
}

TEST_F(GridOutsideBStyles, AssignCopiesExactlyAssignedValuesAndRestoreDefaultsClears) {
  TcxStyle* source = NewStyle();
  source->SetTextColor(clBlue);
  source->Font()->SetName(u"Copied");
  TcxStyle* target = NewStyle();
  // The source has no colour, so this red must be gone after Assign: the set of assigned values is
  // replaced, not merged.
  target->SetColor(clRed);
  styles_.SetStyle(0, target);
  styles_.changes.clear();
  target->Assign(source);
  EXPECT_EQ(target->AssignedValues(), source->AssignedValues());
  EXPECT_FALSE(target->AssignedValues().Contains(TcxStyleValue::svColor));
  EXPECT_EQ(target->TextColor(), clBlue);
  EXPECT_EQ(target->Font()->Name(), u"Copied");
  EXPECT_FALSE(styles_.changes.empty());

  styles_.changes.clear();
  target->RestoreDefaults();
  EXPECT_TRUE(target->AssignedValues().Empty());
  EXPECT_EQ(target->TextColor(), clDefault);
  EXPECT_EQ(target->Font()->Name(), u"Copied") << "the font keeps its values, unassigned";
  EXPECT_EQ(styles_.changes, (std::vector<int>{0}));
}

TEST_F(GridOutsideBStyles, SheetFallbackReportsChainIndexesAndRefusesCycles) {
  TcxCustomStyleSheet* a = NewSheet();
  TcxCustomStyleSheet* b = NewSheet();
  TcxStyle* s1 = NewStyle();
  TcxStyle* s2 = NewStyle();
  a->Styles()->SetStyle(4, s1);
  b->Styles()->SetStyle(2, s2);
  // Slot 4 is filled in both sheets to show precedence: a's s1 hides b's s2, while slot 2, empty
  // in a, falls through to b.
  b->Styles()->SetStyle(4, s2);
  a->Styles()->SetStyleSheet(b);
  EXPECT_EQ(a->Styles()->StyleSheet(), b);
  EXPECT_EQ(a->Styles()->GetStyle(2), s2) << "through the sheet's own sheet";
  EXPECT_EQ(a->Styles()->GetStyle(4), s1) << "its own slot first";

  // The refusal is silent and leaves the previous setting: b keeps no sheet, and a below keeps b.
  b->Styles()->SetStyleSheet(a);
  EXPECT_EQ(b->Styles()->StyleSheet(), nullptr) << "a cycle is refused";
  a->Styles()->SetStyleSheet(a);
  EXPECT_EQ(a->Styles()->StyleSheet(), b) << "its own sheet is refused";

  // Only a styles object of exactly the sheet's styles class may use it, not a descendant.
  TOutsideBStyles user(nullptr);
  user.SetStyleSheet(a);
  EXPECT_EQ(user.StyleSheet(), nullptr);

  delete b;
  EXPECT_EQ(a->Styles()->StyleSheet(), nullptr) << "a freed sheet detaches its users";
  EXPECT_EQ(a->Styles()->GetStyle(2), nullptr);
  EXPECT_EQ(a->Styles()->GetStyle(4), s1);
}

TEST_F(GridOutsideBStyles, SheetCaptionStoredOnlyWhenItDiffersFromTheName) {
  TcxCustomStyleSheet* sheet = NewSheet();
  sheet->SetName(u"GreySheet");
  EXPECT_EQ(sheet->Caption(), u"GreySheet");
  sheet->SetCaption(u"Grey and blue");
  EXPECT_TRUE(sheet->IsCaptionStored());
  // The comparison with the name ignores case, so this counts as no caption of its own: Caption
  // gives the name's spelling and follows the next rename.
  sheet->SetCaption(u"GREYSHEET");
  EXPECT_FALSE(sheet->IsCaptionStored());
  EXPECT_EQ(sheet->Caption(), u"GreySheet");
  sheet->SetName(u"Other");
  EXPECT_EQ(sheet->Caption(), u"Other");
}

TEST_F(GridOutsideBStyles, ControlFontChangeReachesOnlyDefaultFontSlotsAskedFor) {
  TcxStyle* withFont = NewStyle();
  withFont->Font()->SetName(u"Own");
  TcxStyle* colourOnly = NewStyle();
  colourOnly->SetColor(clRed);
  styles_.SetStyle(1, withFont);
  styles_.SetStyle(2, colourOnly);
  TcxStyleParams params;
  // Asking for slots 0 to 3 sets the highest index to 3, which bounds what FontChanged reports.
  // Slots 0 and 3 have no style and 2 has only a colour, so these three use defaultFont.
  for (int i : {0, 1, 2, 3}) styles_.GetViewParams(i, nullptr, nullptr, params);
  EXPECT_EQ(styles_.MaxDefaultViewParamsIndex(), 3);
  styles_.changes.clear();
  styles_.FontChanged(nullptr, &styles_.defaultFont);
  EXPECT_EQ(styles_.changes, (std::vector<int>{0, 2, 3})) << "slot 1 has a font of its own; none above 3";
  styles_.changes.clear();
  TFont other;
  styles_.FontChanged(nullptr, &other);
  EXPECT_TRUE(styles_.changes.empty()) << "not the font the defaults use";
}

TEST_F(GridOutsideBStyles, RepositoryFreedBeforeAndAfterItsUsers) {
  // On the heap so that it can go before the style it shares with styles_, while styles_ outlives
  // the repository.
  auto* holder = new TOutsideBStyles(nullptr);
  TcxStyle* style = NewStyle();
  TcxCustomStyleSheet* sheet = NewSheet();
  sheet->Styles()->SetStyle(0, style);
  holder->SetStyle(5, style);
  styles_.SetStyle(5, style);
  delete holder;  // a user freed first leaves the style's listeners
  styles_.changes.clear();
  style->SetColor(clRed);
  EXPECT_EQ(styles_.changes, (std::vector<int>{5}));
  styles_.changes.clear();
  // After this, repository_, style and sheet dangle and must not be used; owner_ is null, so the
  // fixture's teardown frees nothing twice.
  owner_.reset();  // the repository goes with its styles and sheets
  EXPECT_EQ(styles_.changes, (std::vector<int>{5}));
  EXPECT_EQ(styles_.GetStyle(5), nullptr);
}

}  // namespace
