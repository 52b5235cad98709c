// Incremental search typed into a grid that does not hold every record (dataset-window mode): the
// dataset is walked to the record whose text starts with what was typed (an emoji and more text, a
// letter and a combining mark typed after it, a letter in another case by the locale's rules), and
// Ctrl+Enter and Shift+Enter go round the dataset to the next match either way.
#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/Input.h"

namespace typed_search_graphemes {

class TypedSearchGraphemesTest : public DbGridTest {
 protected:
  void SetUp() override { savedSettings_ = FormatSettings(); }
  void TearDown() override {
    ResetInputState();
    DbGridTest::TearDown();
    SetFormatSettings(savedSettings_);
  }
  void NewSearchGrid() {
    OpenDatabase(R"(
CREATE TABLE NAMES (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
INSERT INTO NAMES VALUES (1, 'eagle'), (2, '😀 smile'), (3, '😀 grin'), (4, char(101, 769) || 'clair'), (5, 'Zed'),
  (6, 'Ёлка');
)");
    names_ = Query("SELECT * FROM NAMES ORDER BY ID");
    names_->Open();
    grid_ = NewBoundGrid(names_, {u"NAME"}, [](TdxDBGrid* g) {
      g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSearch} -
                            TdxDBGridOptionsBehavior{edgoImmediateEditor});
    });
    ASSERT_TRUE(grid_->IsDataSetWindowMode());
    grid_->SetFocus();
    Pump();
  }
  int CurrentId() { return names_->FieldByName(u"ID")->AsInteger(); }
  std::string Searched() { return StringToUtf8(grid_->SearchText()); }

  TFormatSettings savedSettings_;
  TADOQuery* names_ = nullptr;
  TdxDBGrid* grid_ = nullptr;
};

TEST_F(TypedSearchGraphemesTest, TypedTextFindsTheRecordThatStartsWithIt) {
  struct Case {
    const char* locale;
    const char* typed;
    int id;
  };
  // "é" typed as "e" and a combining acute accent, as a dead key gives it.
  for (const Case& c : {Case{"en-US", "😀 g", 3}, Case{"en-US", "\x65\xCC\x81", 4}, Case{"en-US", "z", 5},
                        Case{"ru-RU", "ёл", 6}}) {
    SCOPED_TRACE(c.typed);
    if (!names_) NewSearchGrid();
    SetLocale(c.locale);
    names_->First();
    Pump();
    SimulateText(Utf8ToString(c.typed));
    Pump();
    EXPECT_EQ(CurrentId(), c.id);
    EXPECT_EQ(Searched(), c.typed);
    SimulateKeyPress(VK_ESCAPE);
    Pump();
  }
}

TEST_F(TypedSearchGraphemesTest, CtrlEnterAndShiftEnterGoRoundTheDataSetToTheNextMatch) {
  NewSearchGrid();
  SimulateText(u"😀");
  Pump();
  ASSERT_EQ(CurrentId(), 2);
  SimulateKeyPress(VK_RETURN, 2);
  Pump();
  EXPECT_EQ(CurrentId(), 3);
  // Past the last record the walk starts again at the first.
  SimulateKeyPress(VK_RETURN, 2);
  Pump();
  EXPECT_EQ(CurrentId(), 2);
  // Backward from the second record: the first does not match, then the walk goes round from the last.
  SimulateKeyPress(VK_RETURN, 1);
  Pump();
  EXPECT_EQ(CurrentId(), 3);
  EXPECT_EQ(Searched(), "😀");
}

// A partially loaded grid: the match lies beyond the records loaded, which are loaded around it.
TEST_F(TypedSearchGraphemesTest, AMatchBeyondThePartlyLoadedRecordsIsLoadedAndFocused) {
  OpenDatabase(R"(
CREATE TABLE NAMES (ID INTEGER PRIMARY KEY, NAME NVARCHAR(20));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
INSERT INTO NAMES SELECT i, 'name ' || i FROM n;
UPDATE NAMES SET NAME = '😀 far' WHERE ID = 350;
)");
  names_ = Query("SELECT * FROM NAMES ORDER BY ID");
  names_->Open();
  grid_ = NewBoundGrid(names_, {u"NAME"}, [](TdxDBGrid* g) {
    g->SetKeyField(u"ID");
    g->SetOptionsDB(g->OptionsDB() + TdxDBGridOptionsDB{edgoPartialLoad});
    g->SetOptionsBehavior(g->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoAutoSearch} -
                          TdxDBGridOptionsBehavior{edgoImmediateEditor});
  });
  ASSERT_TRUE(grid_->IsPartialLoadMode());
  grid_->SetFocus();
  Pump();
  ASSERT_FALSE(grid_->EofLoaded());
  SimulateText(u"😀");
  Pump();
  EXPECT_EQ(CurrentId(), 350);
  EXPECT_EQ(FocusedNodeKey(grid_), 350);
  EXPECT_EQ(Searched(), "😀");
}

}  // namespace typed_search_graphemes
