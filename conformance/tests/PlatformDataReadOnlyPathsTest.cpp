// The platform's data-aware controls that edit, over the one-record dataset: the grid's in-place
// editor made read-only by the grid, its column, the field or the dataset, before the editor opens
// or while it is open, and the navigator over a read-only dataset: no path a user takes changes a
// field or the records. (The lookup list box edits no field: its choice only moves its list.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conformance/tests/ReadOnlyData.h"
#include "conformance/tests/ReadOnlyPaths.h"
#include "platform/data/DataSource.h"
#include "platform/dbctrls/DBCtrls.h"
#include "platform/dbctrls/DBGrids.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/native/NativeCommon.h"
#include "platform/rtl/Clock.h"
#include "platform/win/Input.h"

namespace {

// What makes the grid's cell read-only.
enum TGridReadOnlySource { grsGrid, grsColumn, grsField, grsDataSet, grsSourceCount };
constexpr const char* kGridReadOnlySourceNames[] = {"the grid read-only", "the column read-only",
                                                    "the field read-only", "the dataset read-only"};
// The fields a grid's cell edits as text, one of each kind.
constexpr const char16_t* kGridEditedFields[] = {u"TEXT", u"DAY", u"AMOUNT", u"FLAG"};

class PlatformDataReadOnlyPathsTest : public ReadOnlyDataOnFormTest {
 protected:
  void SetUp() override {
    ReadOnlyDataOnFormTest::SetUp();
    // A question before a record is deleted is answered Cancel.
    SetMessageBoxHook([](const String&, const String&, UINT) { return IDCANCEL; });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    ReadOnlyDataOnFormTest::TearDown();
  }

  // A grid over the dataset, shown and focused on the field's cell.
  void MakeGrid(const String& AField) {
    MakeData();
    field_ = data_->FieldByName(AField);
    grid_ = new TDBGrid(form_.get());
    grid_->SetParent(form_.get());
    grid_->SetBounds(10, 10, 420, 260);
    grid_->SetDataSource(source_);
    form_->Show();
    Pump();
    grid_->SetFocus();
    grid_->SetSelectedField(field_);
    Pump();
  }

  void SetGridReadOnly(TGridReadOnlySource ASource) {
    switch (ASource) {
      case grsGrid: grid_->SetReadOnly(true); break;
      case grsColumn: grid_->ColumnAt(grid_->Col())->SetReadOnly(true); break;
      case grsField: field_->SetReadOnly(true); break;
      case grsDataSet: data_->SetReadOnly(true); break;
      default: break;
    }
    Pump();
  }

  TInplaceEdit* OpenEditor() {
    return grid_->EditorMode() && grid_->InplaceEditor() && grid_->InplaceEditor()->Visible() ? grid_->InplaceEditor()
                                                                                              : nullptr;
  }

  void CheckGridPath(const char* APath, const TUserPath& ATake) {
    SCOPED_TRACE(APath);
    if (!OpenEditor()) {
      grid_->SetEditorMode(true);
      Pump();
    }
    const std::string changed = checker_.Take(data_, field_, [this]() -> std::optional<String> {
      if (TInplaceEdit* editor = OpenEditor()) return editor->Text();
      return std::nullopt;
    }, ATake);
    EXPECT_TRUE(changed.empty()) << changed;
  }

  void TakeEveryGridPath() {
    const std::vector<TNamedUserPath> commands = {
        {"CutToClipboard", [this] { if (TInplaceEdit* edit = OpenEditor()) edit->CutToClipboard(); }},
        {"PasteFromClipboard", [this] { if (TInplaceEdit* edit = OpenEditor()) edit->PasteFromClipboard(); }},
        {"Undo", [this] { if (TInplaceEdit* edit = OpenEditor()) edit->Undo(); }},
        {"ClearSelection", [this] { if (TInplaceEdit* edit = OpenEditor()) edit->ClearSelection(); }},
        {"F2, typing, Enter", [] { PressInTurn({{VK_F2, 0}}); SimulateText(u"9"); PressInTurn({{VK_RETURN, 0}}); }},
        {"Esc, typing on the cell", [] { PressInTurn({{VK_ESCAPE, 0}}); SimulateText(u"9"); }},
        {"Insert", [] { SimulateKeyPress(VK_INSERT); }},
        {"Enter", [] { SimulateKeyPress(VK_RETURN); }}};
    TakeValueChangingPaths(
        [this]() -> TControl* {
          if (TInplaceEdit* editor = OpenEditor()) return editor;
          return grid_;
        },
        [] { return static_cast<TWinControl*>(nullptr); }, commands,
        [this](const char* APath, const TUserPath& ATake) { CheckGridPath(APath, ATake); });
  }

  TDBGrid* grid_ = nullptr;
  TFieldPathChecker checker_;
};

TEST_F(PlatformDataReadOnlyPathsTest, NoUserPathChangesAFieldTheGridShowsReadOnly) {
  int cases = 0;
  for (const char16_t* fieldName : kGridEditedFields)
    for (int source = 0; source < grsSourceCount; ++source)
      for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(StringToUtf8(fieldName) + ", " + kGridReadOnlySourceNames[source] +
                     (whileOpen ? " while the editor is open" : " before the editor opens"));
        MakeGrid(fieldName);
        if (!whileOpen) SetGridReadOnly(static_cast<TGridReadOnlySource>(source));
        grid_->SetEditorMode(true);
        Pump();
        if (whileOpen) {
          ASSERT_NE(OpenEditor(), nullptr) << "the editor opens on a writable cell";
          SetGridReadOnly(static_cast<TGridReadOnlySource>(source));
        }
        EXPECT_TRUE(PutPathsClipboard(form_->Handle(), u"678"));
        TakeEveryGridPath();
        ++cases;
      }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", 1);
  RecordProperty("cases", cases);
  RecordProperty("paths", checker_.Paths());
}

// A value the program sets in the field while the grid's editor is open is what the editor shows
// and what the field keeps when the editor closes with Enter.
TEST_F(PlatformDataReadOnlyPathsTest, AValueSetInCodeWhileTheGridsEditorIsOpenIsTheOneStored) {
  for (const char16_t* fieldName : kGridEditedFields) {
    SCOPED_TRACE(StringToUtf8(fieldName));
    MakeGrid(fieldName);
    grid_->SetEditorMode(true);
    Pump();
    ASSERT_NE(OpenEditor(), nullptr);
    const Variant second = SecondValueOf(field_);
    data_->Edit();
    field_->SetValue(second);
    Pump();
    EXPECT_EQ(StringToUtf8(OpenEditor()->Text()), StringToUtf8(field_->Text())) << "the open editor shows it";
    SimulateKeyPress(VK_RETURN);
    Pump();
    if (data_->State() == dsEdit) data_->Post();
    EXPECT_TRUE(field_->Value() == second) << "the field keeps the value set in code";
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The navigator over a read-only dataset: a click on each of its buttons, and the command each
// button carries out called as the click calls it, leaves the records and the values as they were.
TEST_F(PlatformDataReadOnlyPathsTest, TheNavigatorChangesNoRecordOfAReadOnlyDataSet) {
  int paths = 0;
  for (const bool beforeShow : {true, false}) {
    SCOPED_TRACE(beforeShow ? "read-only before shown" : "read-only after shown");
    MakeData();
    field_ = data_->FieldByName(u"TEXT");
    auto* navigator = new TDBNavigator(form_.get());
    navigator->SetParent(form_.get());
    navigator->SetBounds(10, 10, 400, 30);
    navigator->SetConfirmDelete(false);
    navigator->SetDataSource(source_);
    if (beforeShow) data_->SetReadOnly(true);
    form_->Show();
    Pump();
    if (!beforeShow) data_->SetReadOnly(true);
    for (int button = nbFirst; button <= nbRefresh; ++button) {
      const auto which = static_cast<TNavigateBtn>(button);
      SCOPED_TRACE(button);
      const std::vector<TNamedUserPath> clicks = {
          {"a click on the button", [&] {
             TSpeedButton* face = navigator->Buttons(which);
             ClickAsAUser(face, face->Width() / 2, face->Height() / 2);
           }},
          {"BtnClick", [&] {
             try {
               navigator->BtnClick(which);
             } catch (const Exception&) {
               // refused by the dataset, as the method called on a read-only dataset may be
             }
           }}};
      for (const auto& [name, take] : clicks) {
        SCOPED_TRACE(name);
        const std::string changed = checker_.Take(data_, field_, [] { return std::nullopt; }, take);
        EXPECT_TRUE(changed.empty()) << changed;
        EXPECT_EQ(data_->State(), dsBrowse) << "the dataset is not put into editing";
        ++paths;
      }
    }
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  RecordProperty("classes", 1);
  RecordProperty("paths", paths);
}

}  // namespace
