/*
 * Runs a pattern as a nondeterministic automaton over typed characters. The parse tree owns the
 * states. BuildLinks wires them with raw pointers and MarkFinal flags where a text may end, both
 * before the automaton is constructed. The current set holds the states that took the last
 * character; each step offers the next character to their links, and those that accept form the
 * new set. Old sets go onto a history stack, so stepping back is a swap. Completion looks at the
 * followers of the set and advances while they all stand for one fixed character.
 */
#include "cx/editors/cxRegExprAutomat.h"

#include <unordered_set>

#include "cx/editors/cxRegExpr.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TextChars.h"

namespace {

const String kLineBreak = u"\r\n";

// Numbers start at 1 because a fresh state carries stamp 0, so a new state never looks already
// visited. Taking a new number per walk makes clearing marks on the states unnecessary.
std::uint64_t NewWalkStamp() {
  static std::uint64_t stamp = 0;
  return ++stamp;
}

// The fixed character a state stands for, when it stands for one.
bool StateChar(const TcxRegExprState* state, Char& c) {
  auto* simple = dynamic_cast<const TcxRegExprSimpleState*>(state);
  // The start state has no item and so stands for no character.
  if (!simple || !simple->Value) return false;
  const TcxRegExprItem* item = simple->Value.get();
  if (auto* symbol = dynamic_cast<const TcxRegExprSymbol*>(item)) {
    c = symbol->Value;
    return true;
  }
  if (dynamic_cast<const TcxRegExprTimeSeparator*>(item)) {
    c = FormatSettings().TimeSeparator;
    return true;
  }
  if (dynamic_cast<const TcxRegExprDateSeparator*>(item)) {
    c = FormatSettings().DateSeparator;
    return true;
  }
  return false;
}

}  // namespace

// ---- Character classes ----

bool TcxRegExprSymbol::Check(Char& c, bool caseInsensitive) const {
  // The character is passed by reference through the whole step, so a rewrite here is seen by the
  // links tried later and by the caller.
  if (!caseInsensitive) return c == Value;
  if (AnsiUpperChar(c) != AnsiUpperChar(Value)) return false;
  c = Value;  // typed text takes the letter case written in the pattern
  return true;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprSymbol::Clone() const {
  return std::make_unique<TcxRegExprSymbol>(Value);
}

bool TcxRegExprTimeSeparator::Check(Char& c, bool) const { return c == FormatSettings().TimeSeparator; }
std::unique_ptr<TcxRegExprItem> TcxRegExprTimeSeparator::Clone() const {
  return std::make_unique<TcxRegExprTimeSeparator>();
}

bool TcxRegExprDateSeparator::Check(Char& c, bool) const { return c == FormatSettings().DateSeparator; }
std::unique_ptr<TcxRegExprItem> TcxRegExprDateSeparator::Clone() const {
  return std::make_unique<TcxRegExprDateSeparator>();
}

// Both ends are included; a range whose start lies above its finish accepts nothing.
bool TcxRegExprSubrange::Check(Char& c, bool) const { return c >= StartValue && c <= FinishValue; }
std::unique_ptr<TcxRegExprItem> TcxRegExprSubrange::Clone() const {
  return std::make_unique<TcxRegExprSubrange>(StartValue, FinishValue);
}

// Member order matters when case is ignored: for [aA] and a typed 'A', the member 'a' accepts
// first and turns the character into 'a'. An empty set accepts nothing, or everything when Inverse
// is set.
bool TcxRegExprUserEnumeration::Test(Char& c, bool caseInsensitive) const {
  for (const auto& item : Items)
    if (item->Check(c, caseInsensitive)) return true;
  return false;
}

std::unique_ptr<TcxRegExprItem> TcxRegExprUserEnumeration::Clone() const {
  auto result = std::make_unique<TcxRegExprUserEnumeration>(Inverse);
  for (const auto& item : Items) result->Add(item->Clone());
  return result;
}

bool TcxRegExprDigit::Test(Char& c, bool) const { return c >= u'0' && c <= u'9'; }
std::unique_ptr<TcxRegExprItem> TcxRegExprDigit::Clone() const {
  return std::make_unique<TcxRegExprDigit>(Inverse);
}

bool TcxRegExprIdLetter::Test(Char& c, bool) const {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}
std::unique_ptr<TcxRegExprItem> TcxRegExprIdLetter::Clone() const {
  return std::make_unique<TcxRegExprIdLetter>(Inverse);
}

bool TcxRegExprSpace::Test(Char& c, bool) const {
  return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32;
}
std::unique_ptr<TcxRegExprItem> TcxRegExprSpace::Clone() const {
  return std::make_unique<TcxRegExprSpace>(Inverse);
}

std::unique_ptr<TcxRegExprItem> TcxRegExprAll::Clone() const { return std::make_unique<TcxRegExprAll>(); }

// ---- States ----

TcxRegExprWalk::TcxRegExprWalk(TcxRegExprStates& result) : Result(result), Stamp(NewWalkStamp()) {}

// The stamp replaces a search of the result: a state reached by several paths in one walk is added
// on the first and skipped on the rest.
void TcxRegExprWalk::AddOnce(TcxRegExprState* state) {
  if (state->addedStamp_ == Stamp) return;
  state->addedStamp_ = Stamp;
  Result.Add(state);
}

void TcxRegExprState::Check(Char&, bool, TcxRegExprWalk&) {}
// A clone carries no links. They would point into the original tree, so the copy gets its own when
// it is wired.
std::unique_ptr<TcxRegExprState> TcxRegExprState::Clone() const {
  return std::make_unique<TcxRegExprState>();
}
void TcxRegExprState::Expand(TcxRegExprWalk& walk) { walk.AddOnce(this); }

// Starts from the links, not from the state itself, so a state is its own follower only when a
// repeat leads back to it.
void TcxRegExprState::GetFollowers(TcxRegExprWalk& walk) {
  for (TcxRegExprState* link : Links) link->Expand(walk);
}

void TcxRegExprState::Advance(Char& c, bool caseInsensitive, TcxRegExprWalk& walk) {
  for (TcxRegExprState* link : Links) link->Check(c, caseInsensitive, walk);
}

// Being in a set means having just consumed a character, so the state adds itself and not its
// links.
void TcxRegExprSimpleState::Check(Char& c, bool caseInsensitive, TcxRegExprWalk& walk) {
  if (Value && Value->Check(c, caseInsensitive)) walk.AddOnce(this);
}

// Copies only the item: IsFinal and the links start afresh, so cloning belongs before MarkFinal
// and BuildLinks.
std::unique_ptr<TcxRegExprState> TcxRegExprSimpleState::Clone() const {
  return std::make_unique<TcxRegExprSimpleState>(Value ? Value->Clone() : nullptr);
}

// Passes the character straight on to its links, as a block boundary consumes nothing. The stamp
// also ends recursion: in (a?)* the entry links to the exit because the content is optional, and
// the exit links back to the entry because the block repeats, a cycle without any consuming state.
void TcxRegExprBlockState::Check(Char& c, bool caseInsensitive, TcxRegExprWalk& walk) {
  if (enteredStamp_ == walk.Stamp) return;
  enteredStamp_ = walk.Stamp;
  Advance(c, caseInsensitive, walk);
}

std::unique_ptr<TcxRegExprState> TcxRegExprBlockState::Clone() const {
  return std::make_unique<TcxRegExprBlockState>();
}

// Same guard as in Check, against the same empty cycles; each walk has its own stamp, so the two
// uses do not disturb one another.
void TcxRegExprBlockState::Expand(TcxRegExprWalk& walk) {
  if (enteredStamp_ == walk.Stamp) return;
  enteredStamp_ = walk.Stamp;
  GetFollowers(walk);
}

bool TcxRegExprStates::HasFinal() const {
  for (const TcxRegExprState* state : items_) {
    auto* simple = dynamic_cast<const TcxRegExprSimpleState*>(state);
    if (simple && simple->IsFinal) return true;
  }
  return false;
}

TcxRegExprStates TcxRegExprStates::GetFollowers() const {
  TcxRegExprStates result;
  // One walk serves the whole set, so a follower shared by two states still appears once.
  TcxRegExprWalk walk(result);
  for (TcxRegExprState* state : items_) state->GetFollowers(walk);
  return result;
}

TcxRegExprStates TcxRegExprStates::Advance(Char& c, bool caseInsensitive) const {
  TcxRegExprStates result;
  AdvanceInto(c, caseInsensitive, result);
  return result;
}

// Appends to the result without clearing it, and the result must be a different set, since this
// one is being iterated while states are added.
void TcxRegExprStates::AdvanceInto(Char& c, bool caseInsensitive, TcxRegExprStates& result) const {
  TcxRegExprWalk walk(result);
  for (TcxRegExprState* state : items_) state->Advance(c, caseInsensitive, walk);
}

// An empty set gives false, and the caller's character is written only on success.
bool TcxRegExprStates::GetSingleChar(Char& c) const {
  if (items_.empty()) return false;
  Char first = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    Char ch;
    if (!StateChar(items_[i], ch)) return false;
    if (i == 0)
      first = ch;
    else if (ch != first)
      return false;
  }
  c = first;
  return true;
}

// ---- Quantifiers ----

std::unique_ptr<TcxRegExprQuantifier> TcxRegExprSimpleQuantifier::Clone() const {
  return std::make_unique<TcxRegExprSimpleQuantifier>();
}
std::unique_ptr<TcxRegExprQuantifier> TcxRegExprQuestionQuantifier::Clone() const {
  return std::make_unique<TcxRegExprQuestionQuantifier>();
}
std::unique_ptr<TcxRegExprQuantifier> TcxRegExprStarQuantifier::Clone() const {
  return std::make_unique<TcxRegExprStarQuantifier>();
}
std::unique_ptr<TcxRegExprQuantifier> TcxRegExprPlusQuantifier::Clone() const {
  return std::make_unique<TcxRegExprPlusQuantifier>();
}

// ---- Parser items ----

TcxRegExprParserItem::TcxRegExprParserItem(std::unique_ptr<TcxRegExprQuantifier> quantifier)
    : Quantifier(quantifier ? std::move(quantifier) : std::make_unique<TcxRegExprSimpleQuantifier>()) {}

bool TcxRegExprParserItem::HasNoQuantifier() const {
  return dynamic_cast<const TcxRegExprSimpleQuantifier*>(Quantifier.get()) != nullptr;
}

// A null argument keeps the present quantifier, so the pointer stays usable by IsOptional and
// IsRepeatable.
void TcxRegExprParserItem::ReplaceQuantifier(std::unique_ptr<TcxRegExprQuantifier> quantifier) {
  if (quantifier) Quantifier = std::move(quantifier);
}

TcxRegExprParserSimpleItem::TcxRegExprParserSimpleItem(std::unique_ptr<TcxRegExprSimpleState> state,
                                                       std::unique_ptr<TcxRegExprQuantifier> quantifier)
    : TcxRegExprParserItem(std::move(quantifier)), State(std::move(state)) {}

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParserSimpleItem::Clone() const {
  // The downcast holds because a simple state's Clone creates a simple state; release and rewrap
  // are needed as unique_ptr has no implicit downcast.
  std::unique_ptr<TcxRegExprSimpleState> state(static_cast<TcxRegExprSimpleState*>(State->Clone().release()));
  return std::make_unique<TcxRegExprParserSimpleItem>(std::move(state), Quantifier->Clone());
}

String TcxRegExprParserSimpleItem::GetText() const {
  return u"item --> " + Quantifier->GetText() + kLineBreak;
}

TcxRegExprParserBlockItem::TcxRegExprParserBlockItem(std::unique_ptr<TcxRegExprQuantifier> quantifier)
    : TcxRegExprParserItem(std::move(quantifier)), Alts(std::make_unique<TcxRegExprParserAlts>()) {
  EntryState = std::make_unique<TcxRegExprBlockState>();
  ExitState = std::make_unique<TcxRegExprBlockState>();
}

TcxRegExprParserBlockItem::~TcxRegExprParserBlockItem() = default;

// Wider than IsOptional, which looks at the quantifier alone: (a?) has none, yet its content can
// match the empty text.
bool TcxRegExprParserBlockItem::MatchesEmpty() const { return IsOptional() || Alts->MatchesEmpty(); }

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParserBlockItem::Clone() const {
  // The constructor makes a new entry and exit pair, so the copy shares no state with the
  // original.
  auto result = std::make_unique<TcxRegExprParserBlockItem>(Quantifier->Clone());
  result->Alts = Alts->Clone();
  return result;
}

// The block counts as one item besides its content. For (ab), a limit of 5 gives 1 + 2 = 3, while
// a limit of 1 stops after 'a' and gives 2, just enough to show the limit is passed.
size_t TcxRegExprParserBlockItem::CountItems(size_t ALimit) const {
  return ALimit == 0 ? 1 : 1 + Alts->CountItems(ALimit - 1);
}

String TcxRegExprParserBlockItem::GetText() const {
  return u"<Start_Block>" + kLineBreak + Alts->GetText() + u"<Finish_Block> --> " + Quantifier->GetText() +
         kLineBreak;
}

void TcxRegExprParserBlockItem::MarkFinal() { Alts->MarkFinal(); }

// ---- Alternatives ----

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParserAlt::ReleaseLast() {
  if (items_.empty()) return nullptr;
  auto last = std::move(items_.back());
  items_.pop_back();
  return last;
}

std::unique_ptr<TcxRegExprParserItem> TcxRegExprParserAlt::ReplaceLast(
    std::unique_ptr<TcxRegExprParserItem> item) {
  auto last = ReleaseLast();
  Add(std::move(item));
  return last;
}

// Links each item to the next ones, up to and including the first that is not optional: in ab?c,
// 'a' links to 'b' and 'c', and 'b' links to 'c'. Links are appended, so a second call would
// double them.
void TcxRegExprParserAlt::BuildLinks() {
  for (size_t i = 0; i < items_.size(); ++i) {
    TcxRegExprParserItem* item = items_[i].get();
    TcxRegExprState* out = item->OutState();
    for (size_t j = i + 1; j < items_.size(); ++j) {
      out->AddLink(items_[j]->FirstState());
      if (!items_[j]->IsOptional()) break;
    }
    auto* block = dynamic_cast<TcxRegExprParserBlockItem*>(item);
    // A repeated simple item links to itself; a repeated block goes from its exit back to its
    // entry, so any alternative can be chosen anew on each round.
    if (item->IsRepeatable()) {
      if (block)
        block->ExitState->AddLink(block->EntryState.get());
      else
        out->AddLink(out);
    }
    // The loop above has already linked the block's exit to what follows; here the inside is wired
    // between entry and exit.
    if (block) {
      block->EntryState->AddLinks(block->Alts->GetFirstStates());
      // Lets a path cross the block without consuming anything, as for (a?|b) when neither letter
      // is typed.
      if (block->Alts->HasAllOptional()) block->EntryState->AddLink(block->ExitState.get());
      block->Alts->BuildLinks();
      block->Alts->LinkLastStates(block->ExitState.get());
    }
  }
}

// Walks from the end while items may be left out: in ab?c* all three are marked, since the text
// may stop after any of them.
void TcxRegExprParserAlt::MarkFinal() {
  for (size_t i = items_.size(); i-- > 0;) {
    items_[i]->MarkFinal();
    if (!items_[i]->IsOptional()) break;
  }
}

bool TcxRegExprParserAlt::AllOptional() const {
  for (const auto& item : items_)
    if (!item->IsOptional()) return false;
  return true;
}

bool TcxRegExprParserAlt::MatchesEmpty() const {
  for (const auto& item : items_)
    if (!item->MatchesEmpty()) return false;
  return true;
}

// Collects what can begin the alternative: for a?bc these are 'a' and 'b', because 'b' must be
// passed to get further.
void TcxRegExprParserAlt::GetFirstStates(TcxRegExprStates& states) const {
  for (const auto& item : items_) {
    states.Add(item->FirstState());
    if (!item->IsOptional()) break;
  }
}

// The mirror of GetFirstStates: the items that can end the alternative get a link from their out
// state to the target.
void TcxRegExprParserAlt::LinkLastStates(TcxRegExprState* target) {
  for (size_t i = items_.size(); i-- > 0;) {
    items_[i]->OutState()->AddLink(target);
    if (!items_[i]->IsOptional()) break;
  }
}

std::unique_ptr<TcxRegExprParserAlt> TcxRegExprParserAlt::Clone() const {
  auto result = std::make_unique<TcxRegExprParserAlt>();
  for (const auto& item : items_) result->Add(item->Clone());
  return result;
}

size_t TcxRegExprParserAlt::CountItems(size_t ALimit) const {
  size_t count = 0;
  for (const auto& item : items_) {
    // Stopping once the limit is passed also keeps the unsigned subtraction below from wrapping
    // round.
    if (count > ALimit) break;
    count += item->CountItems(ALimit - count);
  }
  return count;
}

String TcxRegExprParserAlt::GetText() const {
  String text = u"<Start_Alt>" + kLineBreak;
  for (const auto& item : items_) text += item->GetText();
  return text + u"<Finish_Alt>" + kLineBreak;
}

TcxRegExprParserAlt* TcxRegExprParserAlts::AddAlt() {
  alts_.push_back(std::make_unique<TcxRegExprParserAlt>());
  return alts_.back().get();
}

void TcxRegExprParserAlts::BuildLinks() {
  for (auto& alt : alts_) alt->BuildLinks();
}

void TcxRegExprParserAlts::MarkFinal() {
  for (auto& alt : alts_) alt->MarkFinal();
}

// An alternative without items counts too, as AllOptional is true for an empty list.
bool TcxRegExprParserAlts::HasAllOptional() const {
  for (const auto& alt : alts_)
    if (alt->AllOptional()) return true;
  return false;
}

bool TcxRegExprParserAlts::MatchesEmpty() const {
  for (const auto& alt : alts_)
    if (alt->MatchesEmpty()) return true;
  return false;
}

TcxRegExprStates TcxRegExprParserAlts::GetFirstStates() const {
  TcxRegExprStates states;
  for (const auto& alt : alts_) alt->GetFirstStates(states);
  return states;
}

void TcxRegExprParserAlts::LinkLastStates(TcxRegExprState* target) {
  for (auto& alt : alts_) alt->LinkLastStates(target);
}

std::unique_ptr<TcxRegExprParserAlts> TcxRegExprParserAlts::Clone() const {
  auto result = std::make_unique<TcxRegExprParserAlts>();
  for (const auto& alt : alts_) result->alts_.push_back(alt->Clone());
  return result;
}

size_t TcxRegExprParserAlts::CountItems(size_t ALimit) const {
  size_t count = 0;
  for (const auto& alt : alts_) {
    if (count > ALimit) break;
    count += alt->CountItems(ALimit - count);
  }
  return count;
}

String TcxRegExprParserAlts::GetText() const {
  String text;
  for (const auto& alt : alts_) text += alt->GetText();
  return text;
}

// ---- Automaton ----

TcxRegExprAutomat::TcxRegExprAutomat(std::unique_ptr<TcxRegExprParserAlts> parseTree, TcxRegExpr* owner)
    : parseTree_(std::move(parseTree)),
      owner_(owner),
      startState_(std::make_unique<TcxRegExprSimpleState>()) {
  // The start state stands before the first character. It is final when some alternative can be
  // skipped entirely by its quantifiers, which makes the empty text complete.
  startState_->AddLinks(parseTree_->GetFirstStates());
  startState_->IsFinal = parseTree_->HasAllOptional();
  current_.Add(startState_.get());
  Survey();
}

// A graph search from the start state. GetFollowers passes through block states, so only consuming
// states and the start are counted: the pattern ab gives 3.
void TcxRegExprAutomat::Survey() {
  std::unordered_set<const TcxRegExprState*> seen{startState_.get()};
  std::vector<TcxRegExprState*> pending{startState_.get()};
  finalReachable_ = startState_->IsFinal;
  while (!pending.empty()) {
    TcxRegExprStates from;
    from.Add(pending.back());
    pending.pop_back();
    for (TcxRegExprState* next : from.GetFollowers()) {
      // Already visited states are skipped, which ends the search on patterns with loops.
      if (!seen.insert(next).second) continue;
      pending.push_back(next);
      auto* simple = dynamic_cast<const TcxRegExprSimpleState*>(next);
      if (simple && simple->IsFinal) finalReachable_ = true;
    }
  }
  reachableStates_ = seen.size();
}

// Swaps instead of copying, so buffers are reused. Afterwards the argument holds the stale content
// of a spare slot and must be cleared before its next use.
void TcxRegExprAutomat::Push(TcxRegExprStates& next, bool firstHalf) {
  if (historyCount_ == history_.size()) {
    history_.emplace_back();
    firstHalves_.push_back(false);
  }
  firstHalves_[historyCount_] = firstHalf;
  history_[historyCount_++].Swap(current_);
  current_.Swap(next);
}

bool TcxRegExprAutomat::Next(Char& c, bool caseInsensitive) {
  // The last Push left an old set in this buffer.
  scratch_.Clear();
  current_.AdvanceInto(c, caseInsensitive, scratch_);
  if (scratch_.Empty()) {
    // A class took the first half of a pair and nothing after it takes the second: the pair is
    // one character of that class rather than half of one before a literal.
    Char literal = 0;
    // The current states took the first half. If they all stand for one fixed character, a literal
    // took it and the second half must match the pattern itself, so it is refused. Otherwise the
    // class keeps it: in .a, the units D83D DE00 both stay on the dot and 'a' is still expected.
    if (!IsPairSecondHalf(c) || !AfterFirstHalf() || current_.GetSingleChar(literal)) return false;
    // The set stays the same but is pushed as a step of its own, so history keeps one entry per
    // accepted unit and Prev takes back just the second half.
    scratch_.AddSet(current_);
  }
  Push(scratch_, IsPairFirstHalf(c));
  return true;
}

bool TcxRegExprAutomat::Prev() {
  if (historyCount_ == 0) return false;
  // The abandoned set moves into the freed slot, where a later Push picks it up as a spare buffer.
  current_.Swap(history_[--historyCount_]);
  return true;
}

void TcxRegExprAutomat::Reset() {
  // Only the count drops to zero; the slots stay allocated for reuse.
  historyCount_ = 0;
  current_.Clear();
  current_.Add(startState_.get());
}

// Looking at the first state is enough: the wiring leads no link to the start state, so it does
// not turn up in a set reached by typing.
bool TcxRegExprAutomat::IsStart() const {
  return !current_.Empty() && current_.Items(0) == startState_.get();
}

void TcxRegExprAutomat::AutoComplete() {
  // Nothing is forced between the two halves of a pair.
  if (AfterFirstHalf()) return;
  // Each forced step takes every state of the set one step further along all its paths, so a state
  // that can reach a final one does so within as many steps as there are states: a longer chain is
  // a loop, and none of it is inserted.
  String forced;
  // For \d-\d after '5', the only follower is '-', which is forced; then \d offers a choice and
  // the run ends. With ab?c, 'a' is forced, but 'b' or 'c' is a choice.
  while (!IsFinal()) {
    TcxRegExprStates followers = GetFollowers();
    Char c;
    if (!followers.GetSingleChar(c)) break;
    if (forced.size() > reachableStates_) {
      // One Prev for each character collected brings back the exact position before the call; the
      // owner has been told nothing yet.
      for (size_t i = 0; i < forced.size(); ++i) Prev();
      return;
    }
    forced += c;
    // The step is recorded as no first half, so a literal pair is completed in one run.
    Push(followers);
  }
  // The owner hears of the insertions only after the run has ended, when the automaton already
  // stands at its last position; without an owner the position still advances.
  if (owner_)
    for (Char c : forced) owner_->DoAutoInsert(c);
}

// For \d-\d after '5' and a forced '-', the '-' is taken back and the walk stops at the digit,
// which is no fixed character.
void TcxRegExprAutomat::AutoCompleteBack() {
  Char c;
  while (current_.GetSingleChar(c) && historyCount_ > 0) {
    TcxRegExprStates& previous = history_[historyCount_ - 1];
    // Repeats the conditions of AutoComplete seen from the previous position: completion does not
    // leave a final position or pass a choice, so a character accepted there was not forced.
    if (previous.HasFinal() || !previous.GetFollowers().GetSingleChar(c)) break;
    // The owner is told before the position moves, the reverse of the order in AutoComplete.
    if (owner_) owner_->DoAutoDelete();
    current_.Swap(previous);
    --historyCount_;
  }
}
