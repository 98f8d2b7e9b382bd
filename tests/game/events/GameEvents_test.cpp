/*
 * Checks the event bus from the outside: objects subscribe handlers, events are raised, and the
 * exact sequence of lines the handlers wrote to a log is compared with the expected one. Order
 * matters as much as content, because one log is shared by several subscribers, so it shows who
 * was called, with what, and how nested raises interleave. The events are static and outlive each
 * test, so the fixture empties them before and after every test, and loops over table cases empty
 * them again for each row. Handlers are bound anew at each use, so unsubscribing relies on two
 * separately bound handlers comparing equal.
 */
#include "game/events/GameEvents.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/events/BusProbe.h"

namespace {

using Log = std::vector<std::string>;

// A subscriber in the game's own style: its handlers are private and it binds
// them itself. It writes what it hears into a shared log under its name.
class Probe {
 public:
  // Keeps only a pointer to the log, so the log must outlive the probe.
  Probe(std::string name, Log& log) : name_(std::move(name)), log_(&log) {}

  // Binding has to happen inside the class because onSetNumber is private. Each call makes a new
  // handler, yet one made later can still unsubscribe one made earlier, since they compare by
  // object and operation.
  GameEvents::UpdateSquareNumber numberHandler() {
    return GameEvents::UpdateSquareNumber::bind<&Probe::onSetNumber>(this);
  }
  // A second operation of the same object, with the same signature.
  GameEvents::UpdateSquareNumber otherHandler() { return GameEvents::UpdateSquareNumber::bind<&Probe::onOther>(this); }
  GameEvents::IsNumberFinished questionHandler() {
    return GameEvents::IsNumberFinished::bind<&Probe::onIsNumberFinished>(this);
  }
  GameEvents::CheckAutoCorrect checkHandler() {
    return GameEvents::CheckAutoCorrect::bind<&Probe::onCheckAutoCorrect>(this);
  }

  // The public fields are read when a handler runs, not when it is bound, so a test can change
  // them between raises without subscribing again.
  bool answer = false;
  std::vector<int> hits;
  bool fail = false;                // throw from onSetNumber
  // Skipped when empty. It receives the raised number, and may itself raise events or change
  // subscriptions.
  std::function<void(int)> during;  // extra work inside onSetNumber

 private:
  // The line is logged before anything else happens, so a throwing handler still leaves its trace,
  // and events raised by `during` appear after this handler's own line.
  void onSetNumber(int number) {
    log_->push_back(name_ + std::to_string(number));
    if (fail) throw std::runtime_error(name_ + " failed");
    if (during) during(number);
  }
  // The apostrophe tells the two operations of one probe apart: number 1 gives "A'1" here and "A1"
  // from onSetNumber.
  void onOther(int number) { log_->push_back(name_ + "'" + std::to_string(number)); }
  bool onIsNumberFinished(int number) {
    log_->push_back(name_ + "?" + std::to_string(number));
    return answer;
  }
  std::vector<int> onCheckAutoCorrect(int square_index, int note) {
    log_->push_back(name_ + "?" + std::to_string(square_index) + "," + std::to_string(note));
    return hits;
  }

  std::string name_;
  Log* log_;
};

// Clearing in TearDown matters as well as in SetUp: the probes are members of the fixture and die
// with it, while the static events would go on holding handlers that point at them.
class GameEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { bus_probe::clearAll(); }
  void TearDown() override { bus_probe::clearAll(); }

  // Declared before the probes, so it is built before them and destroyed after them.
  Log log;
  Probe a{"A", log}, b{"B", log}, c{"C", log};
};

TEST_F(GameEventsTest, NobodySubscribedGivesTheDefaults) {
  // With no handler to ask, the answer is false for every number, including 0 and 10 just outside
  // the digits 1-9.
  for (int number = 0; number <= 10; ++number) EXPECT_FALSE(GameEvents::IsNumberFinishedMethod(number));

  std::vector<int> first = GameEvents::OnCheckAutoCorrectMethod(0, 5);
  EXPECT_TRUE(first.empty());
  first.push_back(7);  // the caller owns its answer; the next one is fresh
  EXPECT_TRUE(GameEvents::OnCheckAutoCorrectMethod(0, 5).empty());

  // Announcements with nobody listening are not errors.
  EXPECT_NO_THROW({
    GameEvents::UpdateSquareNumberMethod(5);
    GameEvents::OnSquareSelectedMethod(3);
    GameEvents::OnRemoveUsedNoteMethod(3, 5);
    GameEvents::OnCheckChunkMatchMethod(3);
    GameEvents::OnWrongNumberMethod();
    GameEvents::OnGameOverMethod();
    GameEvents::OnClearNumberMethod();
    GameEvents::OnNotesActiveMethod(true);
    GameEvents::OnContinueAfterGameOverMethod();
    GameEvents::OnBoardCompletedMethod();
  });

  // A list emptied by unsubscribing answers like one never used.
  a.answer = true;
  GameEvents::OnIsNumberFinished.subscribe(a.questionHandler());
  EXPECT_TRUE(GameEvents::IsNumberFinishedMethod(1));
  // `answer` stays true from here on, so the false below can only be the default and not a handler
  // left in the list.
  GameEvents::OnIsNumberFinished.unsubscribe(a.questionHandler());
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnIsNumberFinished), 0u);
  EXPECT_FALSE(GameEvents::IsNumberFinishedMethod(1));
}

// Records every event under its own name, so a raise operation wired to the
// wrong list shows up as the wrong line.
struct Recorder {
  // Some handlers take the same parameters, so the text of the line, not the signature, tells
  // which event was heard.
  Log log;
  void updateSquareNumber(int number) { log.push_back("UpdateSquareNumber " + std::to_string(number)); }
  // Returns true because the answer with nobody subscribed is false; a raise that missed this
  // handler would be noticed.
  bool isNumberFinished(int number) {
    log.push_back("IsNumberFinished " + std::to_string(number));
    return true;
  }
  void squareSelected(int square_index) { log.push_back("SquareSelected " + std::to_string(square_index)); }
  // Hands its arguments back in order, so swapped arguments would show in the answer as well as in
  // the log.
  std::vector<int> checkAutoCorrect(int square_index, int note) {
    log.push_back("CheckAutoCorrect " + std::to_string(square_index) + " " + std::to_string(note));
    return {square_index, note};
  }
  void removeUsedNote(int square_index, int note) {
    log.push_back("RemoveUsedNote " + std::to_string(square_index) + " " + std::to_string(note));
  }
  void checkChunkMatch(int square_index) { log.push_back("CheckChunkMatch " + std::to_string(square_index)); }
  void wrongNumber() { log.push_back("WrongNumber"); }
  void gameOver() { log.push_back("GameOver"); }
  void clearNumber() { log.push_back("ClearNumber"); }
  void notesActive(bool active) { log.push_back(std::string("NotesActive ") + (active ? "on" : "off")); }
  void continueAfterGameOver() { log.push_back("ContinueAfterGameOver"); }
  void boardCompleted() { log.push_back("BoardCompleted"); }
};

TEST_F(GameEventsTest, EachRaiseReachesItsOwnEventWithItsArguments) {
  // The handlers point at this local, which is gone when the test body ends; TearDown then drops
  // them before another raise.
  Recorder r;
  using E = GameEvents;
  E::OnUpdateSquareNumber.subscribe(E::UpdateSquareNumber::bind<&Recorder::updateSquareNumber>(&r));
  E::OnIsNumberFinished.subscribe(E::IsNumberFinished::bind<&Recorder::isNumberFinished>(&r));
  E::OnSquareSelected.subscribe(E::SquareSelected::bind<&Recorder::squareSelected>(&r));
  E::OnCheckAutoCorrect.subscribe(E::CheckAutoCorrect::bind<&Recorder::checkAutoCorrect>(&r));
  E::OnRemoveUsedNote.subscribe(E::RemoveUsedNote::bind<&Recorder::removeUsedNote>(&r));
  E::OnCheckChunkMatch.subscribe(E::CheckChunkMatch::bind<&Recorder::checkChunkMatch>(&r));
  E::OnWrongNumber.subscribe(E::WrongNumber::bind<&Recorder::wrongNumber>(&r));
  E::OnGameOver.subscribe(E::GameOver::bind<&Recorder::gameOver>(&r));
  E::OnClearNumber.subscribe(E::ClearNumber::bind<&Recorder::clearNumber>(&r));
  E::OnNotesActive.subscribe(E::NotesActive::bind<&Recorder::notesActive>(&r));
  E::OnContinueAfterGameOver.subscribe(E::ContinueAfterGameOver::bind<&Recorder::continueAfterGameOver>(&r));
  E::OnBoardCompleted.subscribe(E::BoardCompleted::bind<&Recorder::boardCompleted>(&r));

  E::UpdateSquareNumberMethod(5);
  EXPECT_TRUE(E::IsNumberFinishedMethod(6));
  E::OnSquareSelectedMethod(17);
  EXPECT_EQ(E::OnCheckAutoCorrectMethod(40, 3), (std::vector<int>{40, 3}));
  E::OnRemoveUsedNoteMethod(41, 4);
  E::OnCheckChunkMatchMethod(80);
  E::OnWrongNumberMethod();
  E::OnGameOverMethod();
  E::OnClearNumberMethod();
  // Raised with both values, so a flag that was ignored or fixed on the way would give two equal
  // lines.
  E::OnNotesActiveMethod(true);
  E::OnNotesActiveMethod(false);
  E::OnContinueAfterGameOverMethod();
  E::OnBoardCompletedMethod();

  EXPECT_EQ(r.log, (Log{"UpdateSquareNumber 5", "IsNumberFinished 6", "SquareSelected 17", "CheckAutoCorrect 40 3",
                        "RemoveUsedNote 41 4", "CheckChunkMatch 80", "WrongNumber", "GameOver", "ClearNumber",
                        "NotesActive on", "NotesActive off", "ContinueAfterGameOver", "BoardCompleted"}));
}

// The bound object comes first and the event's argument second; the argument is ignored and only
// the call is counted.
void countCall(int* calls, int) { ++*calls; }
// This and the next function are only bound and compared, never called.
void noteNumber(int) {}
void otherNumber(int) {}

TEST_F(GameEventsTest, HandlersAreEqualByObjectAndOperation) {
  using H = GameEvents::UpdateSquareNumber;
  // Both hold 0, so handlers bound to them can differ only by address, not by the value pointed
  // at.
  int x = 0, y = 0;
  struct Case {
    const char* what;
    H left, right;
    bool equal;
  } cases[] = {
      {"the same object and operation, bound anew", a.numberHandler(), a.numberHandler(), true},
      {"another operation of the same object", a.numberHandler(), a.otherHandler(), false},
      {"the same operation of another object", a.numberHandler(), b.numberHandler(), false},
      {"a free function, bound anew", H::bind<&noteNumber>(), H::bind<&noteNumber>(), true},
      {"two free functions", H::bind<&noteNumber>(), H::bind<&otherNumber>(), false},
      {"a function with its object, bound anew", H::bind<&countCall>(&x), H::bind<&countCall>(&x), true},
      {"a function with two objects", H::bind<&countCall>(&x), H::bind<&countCall>(&y), false},
  };
  for (const Case& k : cases) EXPECT_EQ(k.left == k.right, k.equal) << k.what;

  // A bound function with an object is called with it.
  H::bind<&countCall> (&x)(9);
  // Exactly one call: comparing handlers above did not run any of them.
  EXPECT_EQ(x, 1);
}

TEST_F(GameEventsTest, UnsubscribeRemovesTheLastEqualHandler) {
  // Upper case: a probe's onSetNumber; lower case: the same probe's other
  // operation. Every handler is bound anew where it is used.
  auto handler = [&](char k) {
    // Any letter other than A or B, in either case, stands for probe c.
    Probe& p = (k == 'A' || k == 'a') ? a : (k == 'B' || k == 'b') ? b : c;
    return std::isupper(static_cast<unsigned char>(k)) ? p.numberHandler() : p.otherHandler();
  };
  // Each letter is one call, made from left to right. "ABA" less "A" must leave A, B, which gives
  // A1, B1; removing the first match instead would give B1, A1. In "AA" less "AAA" the third
  // removal finds nothing and changes nothing.
  struct Case {
    std::string subscribed, unsubscribed;
    Log calls;
  } cases[] = {
      {"", "A", {}},
      {"A", "B", {"A1"}},
      {"A", "a", {"A1"}},
      {"A", "A", {}},
      {"AA", "A", {"A1"}},
      {"AA", "AAA", {}},
      {"ABA", "A", {"A1", "B1"}},
      {"ABC", "B", {"A1", "C1"}},
      {"ABAB", "BA", {"A1", "B1"}},
      {"AaB", "A", {"A'1", "B1"}},
      {"AaA", "a", {"A1", "A1"}},
  };
  for (const Case& k : cases) {
    // SetUp runs once per test, not per row, so handlers left by the previous row must be dropped
    // here.
    bus_probe::clearAll();
    log.clear();
    for (char h : k.subscribed) GameEvents::OnUpdateSquareNumber.subscribe(handler(h));
    for (char h : k.unsubscribed) GameEvents::OnUpdateSquareNumber.unsubscribe(handler(h));
    GameEvents::UpdateSquareNumberMethod(1);
    EXPECT_EQ(log, k.calls) << k.subscribed << " less " << k.unsubscribed;
    // The size is checked apart from the calls, so the list must hold exactly as many handlers as
    // were heard.
    EXPECT_EQ(bus_probe::subscribers(GameEvents::OnUpdateSquareNumber), k.calls.size())
        << k.subscribed << " less " << k.unsubscribed;
  }
}

// A raise walks the list as it stood when the raise began, whatever its handlers subscribe or
// unsubscribe meanwhile.
TEST_F(GameEventsTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  // A, on hearing, unsubscribes B and itself and subscribes C.
  a.during = [&](int) {
    GameEvents::OnUpdateSquareNumber.unsubscribe(b.numberHandler());
    GameEvents::OnUpdateSquareNumber.unsubscribe(a.numberHandler());
    GameEvents::OnUpdateSquareNumber.subscribe(c.numberHandler());
  };
  GameEvents::OnUpdateSquareNumber.subscribe(a.numberHandler());
  GameEvents::OnUpdateSquareNumber.subscribe(b.numberHandler());

  GameEvents::UpdateSquareNumberMethod(1);
  GameEvents::UpdateSquareNumberMethod(2);
  // In raise 1, B is still called although A has just removed it, and C is not called yet. Raise 2
  // sees the changed list, which holds C alone.
  EXPECT_EQ(log, (Log{"A1", "B1", "C2"}));
}

// Every handler is asked, but only the last answer counts. The row true, false gives false, which
// rules out "any of them", and false, true gives true, which rules out "all of them".
TEST_F(GameEventsTest, AQuestionAnswersWithTheLastHandler) {
  struct Case {
    bool first, second, answer;
  } cases[] = {{true, false, false}, {false, true, true}, {true, true, true}, {false, false, false}};
  for (const Case& k : cases) {
    bus_probe::clearAll();
    log.clear();
    a.answer = k.first;
    b.answer = k.second;
    GameEvents::OnIsNumberFinished.subscribe(a.questionHandler());
    GameEvents::OnIsNumberFinished.subscribe(b.questionHandler());
    EXPECT_EQ(GameEvents::IsNumberFinishedMethod(4), k.answer) << k.first << " then " << k.second;
    EXPECT_EQ(log, (Log{"A?4", "B?4"}));  // both are asked
  }

  a.hits = {3, 4};
  // An empty answer from the last handler still replaces the earlier {3, 4}; answers are neither
  // merged nor skipped for being empty.
  b.hits = {};
  GameEvents::OnCheckAutoCorrect.subscribe(a.checkHandler());
  GameEvents::OnCheckAutoCorrect.subscribe(b.checkHandler());
  EXPECT_TRUE(GameEvents::OnCheckAutoCorrectMethod(10, 6).empty());
  // With B gone, A is the last handler and its answer comes through.
  GameEvents::OnCheckAutoCorrect.unsubscribe(b.checkHandler());
  EXPECT_EQ(GameEvents::OnCheckAutoCorrectMethod(10, 6), (std::vector<int>{3, 4}));
}

TEST_F(GameEventsTest, AFailingHandlerStopsThatRaiseAndReachesTheRaiser) {
  b.fail = true;
  for (Probe* p : {&a, &b, &c}) GameEvents::OnUpdateSquareNumber.subscribe(p->numberHandler());

  // The exception passes through the raise to its caller, so whoever raises an event must expect
  // its handlers' failures.
  EXPECT_THROW(GameEvents::UpdateSquareNumberMethod(1), std::runtime_error);
  EXPECT_EQ(log, (Log{"A1", "B1"}));  // C is not called

  b.fail = false;  // the list is untouched: all three hear the next raise
  GameEvents::UpdateSquareNumberMethod(2);
  // The log was not cleared in between, so the first two lines are still those of the failed
  // raise.
  EXPECT_EQ(log, (Log{"A1", "B1", "A2", "B2", "C2"}));

  // A question's failure reaches the asker the same way.
  struct Refuser {
    bool onIsNumberFinished(int) { throw std::logic_error("no answer"); }
  } refuser;
  GameEvents::OnIsNumberFinished.subscribe(GameEvents::IsNumberFinished::bind<&Refuser::onIsNumberFinished>(&refuser));
  EXPECT_THROW(GameEvents::IsNumberFinishedMethod(1), std::logic_error);
}

TEST_F(GameEventsTest, NestedRaisesAreDeliveredBeforeTheHandlerGoesOn) {
  // The shape of one entry: the selected cell hears the number and raises
  // RemoveUsedNote and CheckChunkMatch; the board, on CheckChunkMatch, raises
  // BoardCompleted and records the number as finished.
  struct Board {
    Log* log;
    bool finished = false;
    void onRemoveUsedNote(int square_index, int note) {
      log->push_back("remove " + std::to_string(note) + " around " + std::to_string(square_index));
    }
    void onCheckChunkMatch(int square_index) {
      log->push_back("chunk " + std::to_string(square_index));
      GameEvents::OnBoardCompletedMethod();
      // Set only after the nested BoardCompleted raise has returned, so a handler of that event
      // asking IsNumberFinished would still get false.
      finished = true;
    }
    bool onIsNumberFinished(int) { return finished; }
    void onBoardCompleted() { log->push_back("completed"); }
  } board{&log};
  GameEvents::OnRemoveUsedNote.subscribe(GameEvents::RemoveUsedNote::bind<&Board::onRemoveUsedNote>(&board));
  GameEvents::OnCheckChunkMatch.subscribe(GameEvents::CheckChunkMatch::bind<&Board::onCheckChunkMatch>(&board));
  GameEvents::OnIsNumberFinished.subscribe(GameEvents::IsNumberFinished::bind<&Board::onIsNumberFinished>(&board));
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&Board::onBoardCompleted>(&board));

  // Both raises run inside A's handler, so B, next in the outer list, waits until they and
  // whatever they raise in turn are done.
  a.during = [](int number) {
    GameEvents::OnRemoveUsedNoteMethod(12, number);
    GameEvents::OnCheckChunkMatchMethod(12);
  };
  GameEvents::OnUpdateSquareNumber.subscribe(a.numberHandler());
  GameEvents::OnUpdateSquareNumber.subscribe(b.numberHandler());

  GameEvents::UpdateSquareNumberMethod(5);
  // No waiting or frame step is needed: `finished` was set before the outer raise returned.
  EXPECT_TRUE(GameEvents::IsNumberFinishedMethod(5));  // the entry is on the board already
  EXPECT_EQ(log, (Log{"A5", "remove 5 around 12", "chunk 12", "completed", "B5"}));
}

TEST_F(GameEventsTest, ARaiseMayReenterItsOwnEvent) {
  a.during = [](int number) {
    // The number falls by one at each level and the guard stops at 1; without it the recursion
    // would not end.
    if (number > 1) GameEvents::UpdateSquareNumberMethod(number - 1);
  };
  GameEvents::OnUpdateSquareNumber.subscribe(a.numberHandler());
  GameEvents::OnUpdateSquareNumber.subscribe(b.numberHandler());

  GameEvents::UpdateSquareNumberMethod(3);
  // Each raise keeps its own place in the list. Raise 3 calls A, which starts raise 2, whose A
  // starts raise 1; that one finishes with B1, and then the outer raises go on to B2 and B3.
  EXPECT_EQ(log, (Log{"A3", "A2", "A1", "B1", "B2", "B3"}));
}

}  // namespace
