// Columns read from a form file whatever the order of their values: a band index next to the bands,
// a sort next to the visibility, a header row next to the header rows. The read list shows what the
// written one showed.
#include <algorithm>
#include <sstream>

#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/classes/testing/FormText.h"

namespace {

// Rewrites every column object of a form text with its own (one-line) values in another order.
String ReorderColumnValues(const String& Text, const std::function<void(std::vector<std::string>&)>& Reorder) {
  std::istringstream in(StringToUtf8(Text));
  std::string out, line;
  std::vector<std::string> values;
  bool inColumn = false;
  auto flush = [&] {
    Reorder(values);
    for (const std::string& v : values) out += v + "\n";
    values.clear();
  };
  while (std::getline(in, line)) {
    const std::string trimmed = line.substr(line.find_first_not_of(' '));
    if (inColumn && (trimmed.starts_with("object ") || trimmed == "end")) {
      flush();
      inColumn = false;
    }
    if (inColumn && line.find(" = ") != std::string::npos && line.back() != '(' && line.back() != '<') {
      values.push_back(line);
      continue;
    }
    out += line + "\n";
    if (trimmed.starts_with("object ") && trimmed.find(": TdxTreeListColumn") != std::string::npos) inColumn = true;
  }
  return Utf8ToString(out);
}

struct ValueOrder {
  const char* name;
  std::function<void(std::vector<std::string>&)> reorder;
};

const ValueOrder kValueOrders[] = {
    {"AsWritten", [](std::vector<std::string>&) {}},
    {"Reversed", [](std::vector<std::string>& v) { std::reverse(v.begin(), v.end()); }},
    {"BandAndRowFirst",
     [](std::vector<std::string>& v) {
       std::stable_partition(v.begin(), v.end(), [](const std::string& s) {
         return s.find("BandIndex") != std::string::npos || s.find("RowIndex") != std::string::npos;
       });
     }},
    {"SortedBeforeVisible",
     [](std::vector<std::string>& v) {
       std::stable_partition(v.begin(), v.end(), [](const std::string& s) { return s.find("Sorted") != std::string::npos; });
     }},
    {"VisibleAndWidthLast",
     [](std::vector<std::string>& v) {
       std::stable_partition(v.begin(), v.end(), [](const std::string& s) {
         return s.find("Visible") == std::string::npos && s.find("Width") == std::string::npos;
       });
     }},
};

class TreeListColumnsReadInAnyOrder : public TreeListOnScreen, public ::testing::WithParamInterface<ValueOrder> {
 protected:
  // Three bands shown, two header rows; columns spread over them, one hidden and sorted, one in the
  // last band's second row, one narrower.
  void MakeBandedList() {
    MakeList(5, 0, 70,  // nodes are not kept in forms
             [](TOnScreenTreeList* tl) {
      tl->SetShowBands(true);
      tl->Bands()->Add()->SetCaption(u"Second");
      tl->Bands()->Add()->SetCaption(u"Third");
      tl->Bands()->Items(0)->SetCaption(u"First");
      tl->SetHeaderPanelRowCount(2);
      const int bands[] = {0, 2, 1, 2, 0};
      for (int c = 0; c < 5; ++c) {
        TdxTreeListColumn* column = tl->GetColumn(c);
        column->SetCaption(Utf8ToString("Head" + std::to_string(c)));
        column->SetBandIndex(bands[c]);
      }
      tl->GetColumn(3)->SetRowIndex(1);
      tl->GetColumn(2)->SetWidth(40);
      tl->GetColumn(2)->SetSorted(csDown);
      tl->GetColumn(4)->SetSorted(csUp);
      tl->GetColumn(4)->SetVisible(false);
    });
  }
  struct ColumnState {
    int band, row, col, width;
    bool visible;
    TdxTreeListColumnSort sorted;
    bool operator==(const ColumnState&) const = default;
  };
  std::vector<ColumnState> States() {
    std::vector<ColumnState> states;
    for (int c = 0; c < list_->GetColumnCount(); ++c) {
      TdxTreeListColumn* col = list_->GetColumn(c);
      states.push_back({col->BandIndex(), col->RowIndex(), col->ColIndex(), col->Width(), col->Visible(), col->Sorted()});
    }
    return states;
  }
};

TEST_P(TreeListColumnsReadInAnyOrder, ReadListShowsWhatTheWrittenOneShowed) {
  MakeBandedList();
  const std::vector<COLORREF> written = ClientPixels();
  const std::vector<ColumnState> states = States();
  const String asWritten = FormText(Form());
  const String text = ReorderColumnValues(asWritten, GetParam().reorder);
  if (std::string(GetParam().name) != "AsWritten") {
    ASSERT_NE(asWritten, text);
  }
  FreeForm();
  ReadShown(text);
  ASSERT_EQ(5, list_->GetColumnCount());
  EXPECT_TRUE(states == States()) << StringToUtf8(text);
  EXPECT_TRUE(written == ClientPixels()) << StringToUtf8(text);
}

INSTANTIATE_TEST_SUITE_P(, TreeListColumnsReadInAnyOrder, ::testing::ValuesIn(kValueOrders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
