// The custom filter dialog and the filter builder over a DB table view on SQLite, driven by
// simulated input while they run modally: operators chosen, values typed, OK and Cancel, the
// builder's Apply, Save As and Open of ".flt" files, and where it reopens.
#include "cx/grid/cxFilterControlDialog.h"
#include "cx/grid/cxFilterDialog.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridFilterPopup.h"
#include "cx/grid/cxGridTableIndicatorViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridFilterDialogsTestUtil.h"
#include "platform/classes/FormResources.h"
#include "platform/display/Display.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/display/testing/DesktopPixels.h"
#include "platform/display/testing/VirtualDesktop.h"
#include "platform/rtl/FileUtils.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"

// Drives both dialogs through simulated input and checks the rows, criteria and errors they leave.
// A test hands ScriptModalLoop steps with start times, then opens a dialog; the steps run inside
// its modal loop, and input queued by one step is taken by that loop before a later step looks at
// the result. Steps pass the dialog pointer and their findings on through locals of the test,
// which are checked after EndScript. Exceptions reaching Application are collected in errors_, so
// a refused value can be checked like any other outcome.
class CxFilterDialogsTest : public CxGridFilterDialogsTest {
 protected:
  void SetUp() override {
    CxGridFilterDialogsTest::SetUp();
    Application->OnException = [this](TObject*, Exception& E) { errors_.push_back(StringToUtf8(E.Message())); };
  }
  void TearDown() override {
    // The handler captures this fixture, so it is taken off before the base tears the grid down
    // and the fixture is destroyed.
    Application->OnException = nullptr;
    CxGridFilterDialogsTest::TearDown();
  }

  template <class T>
  static T* Active() {
    return dynamic_cast<T*>(Screen->ActiveForm());
  }
  // Queued: the modal loop running when it is read takes it.
  static void QueueClick(TControl* c) { SimulateClick(TSimButton::Left, At(c, c->Width() / 2, c->Height() / 2)); }
  // Fixes face and height so that a window's text does not depend on the default font when its
  // picture is checked. A negative height means the character height, without the internal
  // leading.
  static void FixedFont(TControl* c) {
    c->Font()->SetName(kFixedTestFontName);
    c->Font()->SetHeight(-11);
  }
  // Something other than the form's face colour is drawn in R (client coordinates of c).
  static bool HasInk(TControl* c, const RECT& R) {
    // clBtnFace is a system colour index, so it is resolved to RGB before being compared with
    // screen pixels.
    const TColor face = static_cast<TColor>(ColorToRGB(clBtnFace));
    // The right and bottom edges are excluded, and the scan stops at the first differing pixel. An
    // empty rectangle has no ink.
    for (int y = R.top; y < R.bottom; ++y)
      for (int x = R.left; x < R.right; ++x)
        if (ScreenPixel(c, x, y) != face) return true;
    return false;
  }
  // The result is in the parent's client coordinates, so it suits HasInk(dialog, ...) only for
  // controls placed directly on the dialog.
  static RECT BoundsOf(TControl* c) { return RECT{c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()}; }
  static std::string Text(TcxCustomEdit* AEdit) { return StringToUtf8(dynamic_cast<TcxCustomTextEdit*>(AEdit)->Text()); }
  TcxDataFilterCriteria* Filter() { return view_->DataController()->Filter(); }
  // The pixels the X server shows for a window are the framework's own.
  static int DesktopPixelsDiffering(void* AWindow, HWND AHandle) {
    // The desktop can show a frame some time after it is drawn; an image read too early would
    // differ from the framework's pixels.
    LetDesktopSettle();
    const auto shot = ReadDesktopImage(AWindow);
    // A missing image gives -1, not 0, so that a failed capture cannot pass for a perfect match.
    if (!shot) return -1;
    RECT wr;
    GetWindowRect(AHandle, &wr);
    return CountPixelsDifferingFromScreen(*shot, wr);
  }
  // As the user gets there: the column's filter drop-down, "(Custom...)".
  void RunCustomDialog(const char16_t* AFieldName) {
    // The pop-up is a local, yet outlives the dialog, because ApplyChoice runs the dialog's modal
    // loop before it returns. FillValues has to come first, since IndexOf looks for the entry
    // among the pop-up's texts.
    TcxGridFilterPopup popup(view_);
    popup.SetFilterButton(Column(AFieldName), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
    popup.FillValues();
    popup.ApplyChoice(popup.Texts()->IndexOf(u"(Custom...)"));
  }

  std::vector<std::string> errors_;
};

TEST_F(CxFilterDialogsTest, ATextColumnProposesLikeWithTheWildcardHintsAndATypedPatternFilters) {
  TcxFilterDialog* dialog = nullptr;
  ScriptModalLoop({{20,
                    [&] {
                      dialog = Active<TcxFilterDialog>();
                      ASSERT_NE(dialog, nullptr);
                      FixedFont(dialog);
                      EXPECT_EQ(dialog->Caption(), u"Custom Filter");
                      EXPECT_EQ(dialog->lblTitle->Caption(), u"Show rows where:");
                      EXPECT_EQ(dialog->lblColumnCaption->Caption(), u"Surname ");
                      EXPECT_EQ(dialog->lblSingle->Caption(), u"Use _ to represent any single character");
                      EXPECT_EQ(dialog->lblSeries->Caption(), u"Use % to represent any series of characters");
                      EXPECT_EQ(dialog->btnOK->Caption(), u"Ok");
                      EXPECT_EQ(dialog->rbAnd->Caption(), u"AND");
                      EXPECT_EQ(dialog->cbOperator1->Text(), u"like");
                      EXPECT_EQ(dialog->cbOperator2->ItemIndex(), 0) << "the empty item";
                      EXPECT_EQ(dialog->cbOperator2->Text(), u"");
                      EXPECT_TRUE(dialog->rbAnd->Checked());
                      EXPECT_TRUE(dialog->lblSingle->Visible());
                      dialog->ValueEdit1()->SetFocus();
                      SimulateText(u"O%");
                    }},
                   {200,
                    [&] {
                      EXPECT_TRUE(KeepCheckedWindow(dialog->Handle(), "like"));
                      EXPECT_TRUE(HasInk(dialog, BoundsOf(dialog->lblSingle))) << "the wildcard hints are shown";
                      EXPECT_TRUE(HasInk(dialog, BoundsOf(dialog->lblTitle)));
                      QueueClick(dialog->btnOK);
                    }}});
  RunCustomDialog(u"SURNAME");
  EndScript();
  ASSERT_NE(dialog, nullptr);
  // The pattern O% matches surnames starting with O, which leaves Orlova alone.
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{"Orlova"});
  TcxFilterCriteriaItem* like = Column(u"SURNAME")->DataBinding()->FilterCriteriaItem();
  ASSERT_NE(like, nullptr);
  EXPECT_EQ(like->OperatorKind(), foLike);
  EXPECT_EQ(VarToStr(like->Value()), u"O%");
  EXPECT_EQ(Filter()->Root()->Count(), 1);
  EXPECT_TRUE(errors_.empty());
}

// The dialog runs a modal loop; the view freed inside it (with its columns and criteria) closes
// the dialog unapplied, and neither the keys typed after it nor the drop-down that opened it read
// what went.
TEST_F(CxFilterDialogsTest, AViewFreedWhileItsCustomDialogIsUpClosesTheDialog) {
  TcxFilterDialog* dialog = nullptr;
  bool leftUp = false;
  ScriptModalLoop({{20,
                    [&] {
                      dialog = Active<TcxFilterDialog>();
                      ASSERT_NE(dialog, nullptr);
                      // The focus is put on an operator box first, so the keys sent after the
                      // view's deletion are aimed at a control whose dialog worked on that view.
                      dialog->cbOperator1->SetFocus();
                      delete view_;
                      view_ = nullptr;
                      SimulateKeyPress(VK_DOWN);
                      SimulateText(u"A");
                    }},
                   // Reached only while the dialog's loop still runs.
                   {100, [&] {
                      leftUp = Active<TcxFilterDialog>() != nullptr;
                      if (leftUp) SimulateKeyPress(VK_ESCAPE);
                    }}});
  // The view's own drop-down, which goes with the view.
  TcxGridFilterPopup* popup = view_->Controller()->FilterPopup();
  popup->SetFilterButton(Column(u"SURNAME"), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
  popup->FillValues();
  // ApplyChoice is still running when the view, and this pop-up with it, is deleted inside the
  // dialog's loop. The index is worked out before the call begins, and popup must not be used
  // after it.
  popup->ApplyChoice(popup->Texts()->IndexOf(u"(Custom...)"));
  EndScript();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(leftUp);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(CxFilterDialogsTest, AnOrPairIsShownAndChoosingIsBlankWritesAnEqualToNullCondition) {
  TcxGridDBColumn* city = Column(u"CITY");
  // Both conditions sit in one OR group under the root, the shape the dialog reads back into its
  // two rows with rbOr checked.
  TcxFilterCriteriaItemList* pair = Filter()->Root()->AddItemList(fgkOr);
  Filter()->AddItem(pair, city, foEqual, Variant(String(u"Oslo")), u"Oslo");
  Filter()->AddItem(pair, city, foEqual, Variant(String(u"Tver")), u"Tver");
  Filter()->SetActive(true);
  ASSERT_EQ(RowTexts(u"SURNAME").size(), 4u);
  TcxFilterDialog* dialog = nullptr;
  ScriptModalLoop({{20,
                    [&] {
                      dialog = Active<TcxFilterDialog>();
                      ASSERT_NE(dialog, nullptr);
                      FixedFont(dialog);
                      EXPECT_EQ(dialog->cbOperator1->Text(), u"equals");
                      EXPECT_EQ(Text(dialog->ValueEdit1()), "Oslo");
                      EXPECT_TRUE(dialog->rbOr->Checked());
                      EXPECT_EQ(dialog->cbOperator2->Text(), u"equals");
                      EXPECT_EQ(Text(dialog->ValueEdit2()), "Tver");
                      EXPECT_FALSE(dialog->lblSingle->Visible()) << "no like, no wildcard hints";
                      // "is blank" picked by its first letters; the second row back to its empty item.
                      dialog->cbOperator1->SetFocus();
                      SimulateText(u"is b");
                    }},
                   {150,
                    [&] {
                      EXPECT_EQ(dialog->cbOperator1->Text(), u"is blank");
                      dialog->cbOperator2->SetFocus();
                      // Home selects index 0, the empty item, which takes the second condition
                      // away. With one row left there is nothing to join, so the OR group must be
                      // gone once the filter is written.
                      SimulateKeyPress(VK_HOME);
                    }},
                   {250,
                    [&] {
                      EXPECT_EQ(dialog->cbOperator2->ItemIndex(), 0);
                      EXPECT_TRUE(KeepCheckedWindow(dialog->Handle(), "pair"));
                      EXPECT_FALSE(HasInk(dialog, BoundsOf(dialog->lblSingle))) << "no like, no wildcard hints";
                      SimulateKeyPress(VK_RETURN);
                    }}});
  RunCustomDialog(u"CITY");
  EndScript();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(Filter()->Root()->Count(), 1) << "the pair became one condition";
  // The cast also confirms that a condition, not a group of one, hangs on the root. The dialog's
  // "is blank" is stored as foEqual with a Null value and the display text "blank", not as an
  // operator kind of its own.
  auto* blank = dynamic_cast<TcxFilterCriteriaItem*>(Filter()->Root()->Items(0));
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->ItemLink(), city);
  EXPECT_EQ(blank->OperatorKind(), foEqual);
  EXPECT_TRUE(VarIsNull(blank->Value()));
  EXPECT_EQ(blank->DisplayValue(), u"blank");
  EXPECT_EQ(Filter()->Root()->BoolOperatorKind(), fgkAnd);
  EXPECT_TRUE(RowTexts(u"SURNAME").empty()) << "everyone has a city";
}

TEST_F(CxFilterDialogsTest, AWordInANumberColumnIsRefusedAndTheDialogStaysOpenUntilCancelled) {
  // Number characters that make no number, and letters, which the column's cells refuse as typed.
  for (const char16_t* typed : {u"1-", u"abc"}) {
    SCOPED_TRACE(StringToUtf8(typed));
    // Both texts are tried on one fixture, so errors of the first are dropped before the second.
    errors_.clear();
    TcxFilterDialog* dialog = nullptr;
    bool openAfterOk = false;
    String textAtOk;
    ScriptModalLoop({{20,
                      [&] {
                        dialog = Active<TcxFilterDialog>();
                        ASSERT_NE(dialog, nullptr);
                        // The column's text editor offers like (which takes any text); equals checks.
                        dialog->cbOperator1->SetFocus();
                        SimulateKeyPress(VK_HOME);
                      }},
                     {100,
                      [&] {
                        EXPECT_EQ(dialog->cbOperator1->Text(), u"equals");
                        EXPECT_FALSE(dialog->lblSingle->Visible()) << "no like, no hints";
                        dialog->ValueEdit1()->SetFocus();
                        SimulateText(typed);
                        // The click is queued behind the typed characters, so OK finds the whole
                        // text in the editor. The refusal must leave the dialog up, which the step
                        // at 300 records before Esc closes it.
                        QueueClick(dialog->btnOK);
                      }},
                     {300,
                      [&] {
                        openAfterOk = dialog->Visible();
                        textAtOk = dynamic_cast<TcxCustomTextEdit*>(dialog->ValueEdit1())->Text();
                        SimulateKeyPress(VK_ESCAPE);
                      }}});
    RunCustomDialog(u"ID");
    EndScript();
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(textAtOk, typed);
    // Exactly one entry is expected: a second message for the same OK, or one raised by the Esc
    // that follows, would fail here.
    EXPECT_EQ(errors_, std::vector<std::string>{"Invalid value"});
    EXPECT_TRUE(Filter()->IsEmpty()) << "cancelled: nothing written";
  }
}

TEST_F(CxFilterDialogsTest, ThePopupsCustomEntryOpensTheCustomDialogAndActivatesTheFilterEvenWhenCancelled) {
  TcxGridFilterPopup popup(view_);
  popup.SetFilterButton(Column(u"CITY"), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
  popup.FillValues();
  bool shown = false;
  ScriptModalLoop({{20, [&] {
                      shown = Active<TcxFilterDialog>() != nullptr;
                      SimulateKeyPress(VK_ESCAPE);
                    }}});
  popup.ApplyChoice(popup.Texts()->IndexOf(u"(Custom...)"));
  EndScript();
  EXPECT_TRUE(shown);
  // Choosing the entry turns the filter on whatever the dialog answers, so Active is true while
  // the criteria stay empty.
  EXPECT_TRUE(Filter()->Active());
  EXPECT_TRUE(Filter()->IsEmpty());
}

TEST_F(CxFilterDialogsTest, TheBuilderAddsAConditionByKeysSavesItClearsItOpensItAndApplies) {
  // The filter starts empty; fvAlways keeps the filter row up all the same, so its customize
  // button can be clicked. The Pump below lets the view lay itself out before the button's bounds
  // are read.
  view_->Filtering()->SetVisible(fvAlways);
  int shows = 0;
  view_->OnFilterControlDialogShow = [&](TObject*) { ++shows; };
  Pump();
  auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
  const RECT customize = viewInfo->FilterViewInfo()->ButtonsViewInfo()->Items(2)->Bounds;
  const String file = folder_.File("untitled.flt");
  TfmFilterControlDialog* dialog = nullptr;
  std::vector<std::string> appliedRows;
  bool openAfterApply = false;
  // The click reaches the button a few looks at the queue after the script starts.
  ScriptModalLoop({{100,
                    [&] {
                      dialog = Active<TfmFilterControlDialog>();
                      ASSERT_NE(dialog, nullptr);
                      EXPECT_EQ(dialog->Caption(), u"Filter builder - [untitled.flt]");
                      EXPECT_EQ(dialog->btSave->Caption(), u"&Save As...");
                      EXPECT_EQ(dialog->btOpen->Caption(), u"&Open...");
                      EXPECT_EQ(dialog->btApply->Caption(), u"&Apply");
                      EXPECT_EQ(dialog->OpenDialog->Title(), u"Open an existing filter");
                      EXPECT_EQ(dialog->SaveDialog->Filter(), u"Filters (*.flt)|*.flt");
                      FixedFont(dialog->FilterControl);
                      // Both file dialogs start in the test's own folder, so the proposed name
                      // untitled.flt leads to the path held in file.
                      dialog->SaveDialog->SetInitialDir(folder_.Path());
                      dialog->OpenDialog->SetInitialDir(folder_.Path());
                      // A condition on the first column (ID equals), its value typed.
                      for (UINT key : {VK_INSERT, VK_RIGHT, VK_RIGHT}) SimulateKeyPress(key);
                      SimulateText(u"2");
                      SimulateKeyPress(VK_RETURN);
                    }},
                   {300,
                    [&] {
                      // A failed assertion in the first step leaves only that step, and the later
                      // ones still run; this guard, repeated in each of them, keeps them off a
                      // null dialog.
                      if (!dialog) return;
                      // The root group is a row too, so one condition makes two rows: 1 + 1 = 2.
                      EXPECT_EQ(dialog->FilterControl->RowCount(), 2);
                      EXPECT_TRUE(KeepCheckedWindow(dialog->Handle(), "builder"));
                      EXPECT_TRUE(HasInk(dialog, BoundsOf(dialog->FilterControl)));
                      // The click opens the save dialog in a nested modal loop, and the Return
                      // queued behind it is read there and accepts the proposed name.
                      QueueClick(dialog->btSave);
                      SimulateKeyPress(VK_RETURN);  // the save dialog's proposed name
                    }},
                   {500,
                    [&] {
                      if (!dialog) return;
                      EXPECT_TRUE(FileExists(file));
                      EXPECT_EQ(dialog->Caption(), u"Filter builder - [" + file + u"]");
                      dialog->FilterControl->SetFocus();
                      // Two presses empty the builder down to the root row, so the count of 2
                      // after opening the file can come from the file alone.
                      SimulateKeyPress(VK_DELETE, 2);
                    }},
                   {600,
                    [&] {
                      if (!dialog) return;
                      EXPECT_EQ(dialog->FilterControl->RowCount(), 1);
                      QueueClick(dialog->btOpen);
                      // The name is typed without its extension, so the open dialog has to find
                      // untitled.flt from "untitled".
                      SimulateText(u"untitled");
                      SimulateKeyPress(VK_RETURN);
                    }},
                   {900,
                    [&] {
                      if (!dialog) return;
                      EXPECT_EQ(dialog->FilterControl->RowCount(), 2) << "opened again";
                      QueueClick(dialog->btApply);
                    }},
                   {1000,
                    [&] {
                      if (!dialog) return;
                      // Rows are read while the builder is still open, so they show what Apply did
                      // before OK could apply the same criteria again.
                      appliedRows = RowTexts(u"SURNAME");
                      openAfterApply = dialog->Visible();
                      // Moved before OK, because the place at closing is the one the second
                      // opening is compared with.
                      dialog->SetBounds(40, 30, 600, 400);
                      QueueClick(dialog->btOk);
                    }}});
  Click(view_->Site(), customize.left + 4, customize.top + 4);
  EndScript();
  ASSERT_NE(dialog, nullptr) << customize.left << "," << customize.top << "," << customize.right << "," << customize.bottom << " errors " << errors_.size() << (errors_.empty() ? "" : errors_[0]);
  EXPECT_EQ(appliedRows, std::vector<std::string>{"Belov"});
  EXPECT_TRUE(openAfterApply) << "Apply keeps the builder open";
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{"Belov"});
  EXPECT_TRUE(Filter()->Active());
  // Counted before the builder is opened a second time below, so one opening means one call of the
  // show handler.
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(errors_.empty()) << errors_.front();

  // It reopens where it was closed; Esc closes it and applies nothing.
  RECT reopened{};
  ScriptModalLoop({{20, [&] {
                      TfmFilterControlDialog* again = Active<TfmFilterControlDialog>();
                      ASSERT_NE(again, nullptr);
                      // The right and bottom members hold width and height here, not edges: after
                      // SetBounds(40, 30, 600, 400) they must read 600 and 400, not 640 and 430.
                      reopened = RECT{again->Left(), again->Top(), again->Width(), again->Height()};
                      again->FilterControl->SetFocus();
                      // The builder is emptied and then left with Esc. The view must still show
                      // Belov alone, so edits in the control may not reach the view's filter
                      // before Apply or OK.
                      SimulateKeyPress(VK_DELETE, 2);
                      SimulateKeyPress(VK_ESCAPE);
                    }}});
  view_->Filtering()->RunFilterDialog(nullptr);
  EndScript();
  EXPECT_EQ(reopened.left, 40);
  EXPECT_EQ(reopened.top, 30);
  EXPECT_EQ(reopened.right, 600);
  EXPECT_EQ(reopened.bottom, 400);
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{"Belov"}) << "cancelled";
}

TEST_F(CxFilterDialogsTest, TheBuildersOkWithARowWithoutAColumnShowsWhyAndAppliesNothing) {
  bool openAfterOk = false;
  ScriptModalLoop({{20,
                    [&] {
                      auto* dialog = Active<TfmFilterControlDialog>();
                      ASSERT_NE(dialog, nullptr);
                      dialog->FilterControl->AddCondition(nullptr);
                      // Row 0 is the root group, so the new condition is row 1; item -1 leaves it
                      // without a column, the state that OK has to refuse.
                      dynamic_cast<TcxConditionViewInfo*>(dialog->FilterControl->Rows(1))->SetItem(-1);
                      QueueClick(dialog->btOk);
                    }},
                   {200, [&] {
                      openAfterOk = Active<TfmFilterControlDialog>() != nullptr;
                      SimulateKeyPress(VK_ESCAPE);
                    }}});
  view_->Filtering()->RunFilterDialog(nullptr);
  EndScript();
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(errors_, std::vector<std::string>{"A filter condition has no column or no operator"});
  EXPECT_TRUE(Filter()->IsEmpty());
  EXPECT_FALSE(Filter()->Active()) << "the apply handler did not run";
}

TEST_F(CxFilterDialogsTest, OnTheDesktopThePopupsCustomEntryAndTheCustomizeButtonOpenTheDialogs) {
  // Outside the virtual desktop the body only hands over: it skips when xvfb-run is not installed,
  // and otherwise calls RunTestOnVirtualDesktop and returns. The display is started and the pixels
  // are compared only where OnVirtualDesktop is true.
  if (!OnVirtualDesktop()) {
    if (!VirtualDesktopInstalled()) GTEST_SKIP() << "xvfb-run is not installed";
    RunTestOnVirtualDesktop();
    return;
  }
  SetScreenSize(1024, 768);
  ASSERT_TRUE(StartDisplay(TDisplayKind::Sdl)) << LastDisplayError();
  void* window = DisplaySdlWindow();
  ASSERT_NE(window, nullptr);
  view_->Filtering()->SetVisible(fvAlways);
  Pump();
  TcxGridFilterPopup popup(view_);
  popup.ListBox()->Font()->SetName(kFixedTestFontName);
  // These start at -1 so that a step that never ran cannot pass: 0 is the only accepted result,
  // and a failed capture gives -1 as well.
  int popupDiffering = -1, customDiffering = -1, builderDiffering = -1;
  ScriptModalLoop({{50,
                    [&] {
                      popupDiffering = DesktopPixelsDiffering(window, popup.Handle());
                      const RECT custom = popup.ListBox()->ItemRect(popup.Texts()->IndexOf(u"(Custom...)"));
                      SimulateMouseMove(At(popup.ListBox(), custom.left + 4, custom.top + 4));
                      SimulateClick(TSimButton::Left, At(popup.ListBox(), custom.left + 4, custom.top + 4));
                    }},
                   {200,
                    [&] {
                      auto* dialog = Active<TcxFilterDialog>();
                      ASSERT_NE(dialog, nullptr);
                      customDiffering = DesktopPixelsDiffering(window, dialog->Handle());
                      dialog->ValueEdit1()->SetFocus();
                      SimulateText(u"T%");
                      // Return stands for OK. T% on CITY keeps the cities starting with T, which
                      // leaves Belov's row.
                      SimulateKeyPress(VK_RETURN);
                    }}});
  for (int i = 0; i < 20; ++i) SimulateMouseMove(At(form_, 300 + i, 250));
  popup.Popup(Column(u"CITY"), RECT{80, 0, 96, 18}, RECT{0, 0, 100, 18});
  EndScript();
  EXPECT_EQ(RowTexts(u"SURNAME"), std::vector<std::string>{"Belov"});

  auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
  const RECT customize = viewInfo->FilterViewInfo()->ButtonsViewInfo()->Items(2)->Bounds;
  ScriptModalLoop({{100, [&] {
                      auto* builder = Active<TfmFilterControlDialog>();
                      ASSERT_NE(builder, nullptr);
                      // The builder opens on the criteria the custom dialog has just written: the
                      // root row plus the like condition on CITY make two rows.
                      EXPECT_EQ(builder->FilterControl->RowCount(), 2) << "the city condition";
                      builderDiffering = DesktopPixelsDiffering(window, builder->Handle());
                      SimulateKeyPress(VK_ESCAPE);
                    }}});
  Click(view_->Site(), customize.left + 4, customize.top + 4);
  EndScript();
  EXPECT_EQ(popupDiffering, 0) << "the pop-up's pixels on the desktop";
  EXPECT_EQ(customDiffering, 0) << "the custom dialog's pixels on the desktop";
  EXPECT_EQ(builderDiffering, 0) << "the builder's pixels on the desktop";
  EXPECT_TRUE(errors_.empty());
  StopDisplay();
}
