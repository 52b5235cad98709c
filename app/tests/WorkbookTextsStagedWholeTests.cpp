// A workbook's texts reach the staging rows whole: an emoji and a letter with a combining mark in
// the cells and in the institution's name, trimmed only of the blanks around them.
#include <gtest/gtest.h>

#include "app/tests/TransferTestSupport.h"

namespace {

class WorkbookTextsStagedWhole : public TransferTest {};

TEST_F(WorkbookTextsStagedWhole, EmojiAndCombiningMarksAreStagedAsWritten) {
  TransferBook book;
  book.Sheet("Лист1", true).Text(0, 5, "  Академия 😀 госслужбы \t");
  book.Row(4, {" Ёжиков😀 ", "Пе\u0308тр", "", "м", "", "инженер 👩\u200d💻", "", "Курсы"});
  Read(Save(book));
  EXPECT_EQ(Text(Window()->Label1->Caption()), "Академия 😀 госслужбы");
  EXPECT_EQ(Staged("FSTNAME, SECNAME, LASTNAME, DOLGNAME, COLLAGE_NAME"),
            (std::vector<std::string>{"Ёжиков😀|Пе\u0308тр|~|инженер 👩\u200d💻|Академия 😀 госслужбы"}));
  EXPECT_TRUE(boxes.empty()) << boxes.front().Text;
}

}  // namespace
