// The rows of a workbook on their way into the user's staging rows (BUFFER), a batch at a time:
// the batch's dates are read by the database in a few statements (each text once per read), and
// its rows go in by the connection's bulk path, the server storing them while the next batch is
// read from the workbook. A row the table refuses is found by storing the batch's rows one by one,
// and left out alone with its reason.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

// The ten cells A to J of one sheet row, trimmed.
using TSheetRow = std::array<String, 10>;

class TStagingBatch {
 public:
  static constexpr size_t kRows = 500;

  // The rows are staged for the login UserName, from the institution CollageName.
  TStagingBatch(const String& UserName, const String& CollageName);
  // Adds the cells of the sheet's row Row, to be staged as the read's Number-th row.
  void Add(const TSheetRow& Cells, int Row, int Number);
  bool Full() const { return rows_.size() >= kRows; }
  // The answer to the rows sent still awaited is taken (the read given up: the caller's
  // transaction takes them back).
  ~TStagingBatch();
  TStagingBatch(const TStagingBatch&) = delete;
  TStagingBatch& operator=(const TStagingBatch&) = delete;
  // Sends the rows added since the last call, inside the caller's transaction. A statement run on
  // the connection before TakeAnswer takes their answer first (and raises a refusal: TakeAnswer
  // then finds the transaction failed and stores the rows one by one).
  void Send();
  // Waits for the rows sent to be stored; each row left out adds its reason to LeftOut, in the
  // rows' order. The number of rows sent, stored or left out.
  size_t TakeAnswer(std::vector<String>& LeftOut);

 private:
  struct TRow {
    TSheetRow Cells;
    int Row = 0;
    int Number = 0;
  };
  // A row sent, with its values, or why it cannot be staged; kept until the answer is taken.
  struct TSentRow {
    TRow Row;
    std::vector<Variant> Values;
    String Refused;
  };
  // Asks the database for the dates of the batch's texts it has not read yet.
  void ReadDates();
  // Runs a statement of the dates of the texts Asked from First on, with its parameters: its rows a
  // text's number counted from First, whether it is a date and its value.
  void AnswerDates(const String& Sql, const std::vector<String>& Asked, size_t First,
                   const std::vector<std::pair<String, Variant>>& Params);
  // The row's values in the order of the staged columns, or why it cannot be staged.
  String RowValues(const TRow& Row, std::vector<Variant>& Values) const;
  // Stores rows' values; a failure takes none of them (a savepoint of the caller's transaction).
  static void Store(const std::vector<Variant>& Values);
  // After the rows sent together were refused: each is stored alone, to leave out only the one
  // refused, with its reason.
  void StoreOneByOne();

  String userName_, collageName_;
  std::vector<TRow> rows_;
  std::vector<TSentRow> sent_;
  bool answerAwaited_ = false;
  // A date text as the database read it: nullopt when it is no date.
  std::map<String, std::optional<Variant>> dates_;
};
