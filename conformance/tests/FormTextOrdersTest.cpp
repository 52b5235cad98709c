#include <gtest/gtest.h>

#include "conformance/tests/FormTextOrders.h"

// A value that runs over several lines (a list's strings, a collection's items) moves as one with
// its property line; the components under the component stay after its properties.
TEST(FormTextOrders, LongValuesMoveWholeAndComponentsStayLast) {
  const std::string text =
      "object Box1: TBox\n"
      "  Items.Strings = (\n"
      "    'a'\n"
      "    'b')\n"
      "  ItemIndex = 1\n"
      "  Columns = <\n"
      "    item\n"
      "      Width = 4\n"
      "    end>\n"
      "  object Inner: TInner\n"
      "    Tag = 2\n"
      "  end\n"
      "end\n";
  const TFormTextProperties split = SplitFormText(text);
  ASSERT_EQ(split.Properties.size(), 3u);
  EXPECT_EQ(split.Name(0), "Items.Strings");
  EXPECT_TRUE(split.Long(0));
  EXPECT_FALSE(split.Long(1));
  EXPECT_EQ(JoinFormText(split, {0, 1, 2}), text);
  EXPECT_EQ(JoinFormText(split, ReversedFormText(split).Order),
            "object Box1: TBox\n"
            "  Columns = <\n"
            "    item\n"
            "      Width = 4\n"
            "    end>\n"
            "  ItemIndex = 1\n"
            "  Items.Strings = (\n"
            "    'a'\n"
            "    'b')\n"
            "  object Inner: TInner\n"
            "    Tag = 2\n"
            "  end\n"
            "end\n");
  std::vector<std::string> moved;
  for (const TFormTextOrder& order : EachMovedLast(split, false)) moved.push_back(order.Name);
  EXPECT_EQ(moved, std::vector<std::string>{"Items.Strings moved last"});
  EXPECT_EQ(EachMovedLast(split, true).size(), 2u);
}
