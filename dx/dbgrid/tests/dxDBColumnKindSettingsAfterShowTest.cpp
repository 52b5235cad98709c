// A column kind's drawing setting changed while its grid is on screen: the grid shows the picture
// it shows when the setting was given before the first paint, and the picture differs from the
// one without the setting.
#include <functional>
#include <string>
#include <vector>

#include "DbColumnKindsTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

// Compares pictures of separately built grids. Each picture comes from a new form that is deleted
// afterwards, so no state carries over from one picture to the next.
class DxDBColumnKindSettingsAfterShowTest : public DxDBColumnKindsTest {
 protected:
  // The grid's client pixels with Base given first, and Change given before the first paint
  // (Before) or to the painted grid; the grid is freed afterwards.
  template <class Kind>
  std::vector<COLORREF> Picture(const char16_t* Field, const std::function<void(Kind*)>& Base,
                                const std::function<void(Kind*)>& Change, bool Before) {
    Kind* column = MakeGrid<Kind>(Field, [&](Kind* c) {
      // Buttons are shown in every row, so a setting that affects just the button is visible
      // without focusing the cell.
      grid->SetOptionsView(grid->OptionsView() + TdxDBGridOptionsView{edgoShowButtonAlways});
      c->SetWidth(150);
      if (Base) Base(c);
      // Change comes after Base, in the same order as on the painted grid, so both ways end with
      // the same settings. An empty Change is skipped, which gives the plain picture.
      if (Before && Change) Change(c);
    });
    if (!Before && Change) {
      Change(column);
      // Lets the grid handle the repaint the change asked for. No repaint is forced here, so a
      // setter that forgets to invalidate leaves the old pixels and fails the comparison.
      Pump();
    }
    auto pixels = ReadClientPixels(grid->Handle());
    TCustomForm* form = forms_.back();
    // The form is taken off the fixture's list before it is deleted, or the list would keep a
    // pointer to a freed form. The grid goes with its form, so the pixels are read first.
    forms_.pop_back();
    delete form;
    Pump();
    return pixels;
  }
  // As Picture, with the editor open on the focused record's cell of the kind; Change is given
  // to the open editor's column when not Before, and the editor is open again afterwards.
  template <class Kind>
  std::vector<COLORREF> EditorPicture(const char16_t* Field, const std::function<void(Kind*)>& Base,
                                      const std::function<void(Kind*)>& Change, bool Before) {
    Kind* column = MakeGrid<Kind>(Field, [&](Kind* c) {
      c->SetWidth(150);
      if (Base) Base(c);
      if (Before && Change) Change(c);
    });
    // Selects the first record and column 1, the kind's own column, and gives the grid the focus
    // so that ShowEditor opens on that cell.
    grid->SetFocusedNode(grid->GetAbsoluteNode(0), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    grid->ShowEditor();
    Pump();
    // Without this check, an editor that failed to open would give equal pictures of the bare
    // grid, and the comparison would prove nothing.
    EXPECT_TRUE(grid->InplaceEditor() && IsWindowVisible(grid->InplaceEditor()->Handle()));
    if (!Before && Change) {
      Change(column);
      Pump();
      // A change of the column closes its editor (the engine's rule); the user opens it again.
      if (grid->State() != tsEditing) {
        SimulateKeyPress(VK_F2);
        Pump();
      }
      // Both pictures must be taken while editing, or they would differ for a reason other than
      // the setting.
      EXPECT_EQ(grid->State(), tsEditing);
    }
    auto pixels = ReadClientPixels(grid->Handle());
    TCustomForm* form = forms_.back();
    forms_.pop_back();
    delete form;
    Pump();
    return pixels;
  }
  template <class Kind>
  void CheckEditor(const char16_t* Field, const std::function<void(Kind*)>& Base,
                   const std::function<void(Kind*)>& Change) {
    // The three pictures are without the change, with it from the start, and with it made under
    // the open editor. The first must differ from the second, and the second must equal the third.
    const auto plain = EditorPicture<Kind>(Field, Base, {}, true);
    const auto before = EditorPicture<Kind>(Field, Base, Change, true);
    const auto after = EditorPicture<Kind>(Field, Base, Change, false);
    EXPECT_FALSE(before == plain) << "the setting draws nothing on the open editor";
    // Stops here when the sizes differ, since the loop below indexes both pictures with one
    // counter.
    ASSERT_EQ(before.size(), after.size());
    // Counting the differing pixels gives a failure message that tells a small slip from a wholly
    // different picture.
    int differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0) << "the editor draws otherwise than one opened with the setting";
  }
  // Each named check in turn, its name traced.
  static void RunCases(std::initializer_list<std::pair<const char*, std::function<void()>>> Cases) {
    for (const auto& [name, check] : Cases) {
      // The trace lasts for one pass of the loop, so a failure names its own case. A failed ASSERT
      // leaves just that check, and the remaining cases still run.
      SCOPED_TRACE(name);
      check();
    }
  }
  template <class Kind>
  void Check(const char16_t* Field, const std::function<void(Kind*)>& Base, const std::function<void(Kind*)>& Change) {
    // As in CheckEditor, but on the grid without an editor. The plain picture guards the test
    // itself: a setting with no visible effect would make the other two equal for nothing.
    const auto plain = Picture<Kind>(Field, Base, {}, true);
    const auto before = Picture<Kind>(Field, Base, Change, true);
    const auto after = Picture<Kind>(Field, Base, Change, false);
    EXPECT_FALSE(before == plain) << "the setting draws nothing";
    EXPECT_TRUE(before == after) << "the shown grid draws otherwise than one given the setting first";
  }
};

TEST_F(DxDBColumnKindSettingsAfterShowTest, EachKindsDrawingSettingRepaintsTheShownGrid) {
  using CheckColumnSetting = std::function<void(TdxDBGridCheckColumn*)>;
  RunCases({
      {"check border", [&] {
         // The checked and unchecked values belong to Base, so the border is the one thing that
         // differs between the pictures.
         Check<TdxDBGridCheckColumn>(u"FLAG", CheckColumnSetting([](auto* c) {
                                       c->SetValueChecked(u"Y");
                                       c->SetValueUnchecked(u"N");
                                     }),
                                     CheckColumnSetting([](auto* c) { c->SetBorder3D(true); }));
       }},
      {"check values", [&] {
         Check<TdxDBGridCheckColumn>(u"FLAG", {}, CheckColumnSetting([](auto* c) { c->SetValueChecked(u"Y"); }));
       }},
      {"image descriptions", [&] {
         using F = std::function<void(TdxDBGridImageColumn*)>;
         // Values and descriptions pair up by line: 'a' with the first description and 'zz' with
         // the second. They are in place first, so turning descriptions on has texts to draw.
         Check<TdxDBGridImageColumn>(u"CODE", F([](auto* c) {
                                       c->Values()->SetText(u"a\nzz");
                                       c->Descriptions()->SetText(u"Альфа\nЗета");
                                     }),
                                     F([](auto* c) { c->SetShowDescription(true); }));
       }},
      {"image values", [&] {
         using F = std::function<void(TdxDBGridImageColumn*)>;
         // The reverse of the case before: descriptions are already on, and filling the two lists
         // afterwards must repaint. This covers changes made to the string lists themselves, not
         // through a setter of the column.
         Check<TdxDBGridImageColumn>(u"CODE", F([](auto* c) { c->SetShowDescription(true); }), F([](auto* c) {
                                       c->Values()->SetText(u"a\nzz");
                                       c->Descriptions()->SetText(u"Альфа\nЗета");
                                     }));
       }},
      {"currency format", [&] {
         using F = std::function<void(TdxDBGridCurrencyColumn*)>;
         Check<TdxDBGridCurrencyColumn>(u"AMOUNT", {}, F([](auto* c) { c->SetDisplayFormat(u"0.000"); }));
       }},
      {"currency null text", [&] {
         using F = std::function<void(TdxDBGridCurrencyColumn*)>;
         // The null text is set in Base and only Nullable changes, so the case shows that allowing
         // nulls brings the text into view.
         Check<TdxDBGridCurrencyColumn>(u"AMOUNT", F([](auto* c) { c->SetNullString(u"нет"); }),
                                        F([](auto* c) { c->SetNullable(true); }));
       }},
      {"memo length", [&] {
         using F = std::function<void(TdxDBGridMemoColumn*)>;
         Check<TdxDBGridMemoColumn>(u"NOTE", {}, F([](auto* c) { c->SetMaxDisplayLength(3); }));
       }},
      {"blob as text", [&] {
         using F = std::function<void(TdxDBGridBlobColumn*)>;
         Check<TdxDBGridBlobColumn>(u"NOTE", {}, F([](auto* c) { c->SetBlobPaintStyle(bpsText); }));
       }},
      {"blob text length", [&] {
         using F = std::function<void(TdxDBGridBlobColumn*)>;
         // Text painting is switched on in Base, since a limit on the text length has nothing to
         // cut while the cell shows no text.
         Check<TdxDBGridBlobColumn>(u"NOTE", F([](auto* c) { c->SetBlobPaintStyle(bpsText); }),
                                    F([](auto* c) { c->SetMaxDisplayLength(3); }));
       }},
      {"link colour", [&] {
         using F = std::function<void(TdxDBGridHyperLinkColumn*)>;
         // The colour is given first and SingleClick is the change, so the picture has to differ
         // through SingleClick alone.
         Check<TdxDBGridHyperLinkColumn>(u"CODE", F([](auto* c) { c->SetEditFontColor(clRed); }),
                                         F([](auto* c) { c->SetSingleClick(true); }));
       }},
      {"spin buttons", [&] {
         using F = std::function<void(TdxDBGridSpinColumn*)>;
         Check<TdxDBGridSpinColumn>(u"QTY", {}, F([](auto* c) { c->SetShowButtonStyle(sbAlways); }));
       }},
      {"button only", [&] {
         using F = std::function<void(TdxDBGridButtonColumn*)>;
         Check<TdxDBGridButtonColumn>(u"CODE", {}, F([](auto* c) { c->SetButtonOnly(true); }));
       }},
      {"date buttons hidden", [&] {
         using F = std::function<void(TdxDBGridDateColumn*)>;
         // Picture turns button display on for the whole grid, so hiding this column's button is a
         // visible change.
         Check<TdxDBGridDateColumn>(u"BORN", {}, F([](auto* c) { c->SetShowButtonStyle(sbNone); }));
       }},
  });
}

TEST_F(DxDBColumnKindSettingsAfterShowTest, ASettingChangedUnderTheOpenEditorShowsWhenItIsOpenAgain) {
  RunCases({
      {"check border", [&] {
         using F = std::function<void(TdxDBGridCheckColumn*)>;
         // Uses the OK field, whose values the check column knows without being told, so Base can
         // stay empty.
         CheckEditor<TdxDBGridCheckColumn>(u"OK", {}, F([](auto* c) { c->SetBorder3D(true); }));
       }},
      {"image descriptions", [&] {
         using F = std::function<void(TdxDBGridImageColumn*)>;
         // The same pair of lists as in the grid test, but here the open editor has to draw the
         // description after it is opened again.
         CheckEditor<TdxDBGridImageColumn>(u"CODE", F([](auto* c) {
                                             c->Values()->SetText(u"a\nzz");
                                             c->Descriptions()->SetText(u"Альфа\nЗета");
                                           }),
                                           F([](auto* c) { c->SetShowDescription(true); }));
       }},
      {"date alignment", [&] {
         using F = std::function<void(TdxDBGridDateColumn*)>;
         // Alignment must reach the editor's own text. The editor covers the cell, so a change
         // applied to the cell alone would leave this picture as it was.
         CheckEditor<TdxDBGridDateColumn>(u"BORN", {}, F([](auto* c) { c->SetAlignment(taRightJustify); }));
       }},
      {"memo alignment", [&] {
         using F = std::function<void(TdxDBGridMemoColumn*)>;
         CheckEditor<TdxDBGridMemoColumn>(u"NOTE", {}, F([](auto* c) { c->SetAlignment(taCenter); }));
       }},
  });
}

}  // namespace
