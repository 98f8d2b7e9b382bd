// The game's hint finder and puzzle logic as the web game has them: asked of the host by name, in
// plain bytes. The host here answers as the page does, from the same technique and logic code
// that the native game links.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help/HintBytes.h"
#include "help/PlayHelp.h"
#include "help/PuzzleLogic.h"
#include "help/StepFinder.h"
#include "scenes/SceneFixture.h"
#include "techniques/StepBytes.h"

namespace {

using engine::Reply;

// The game's hooks on the host for one test; the linked ones again after it.
struct OnTheHost {
  const help::StepFinder finder = help::stepFinder();
  const help::PuzzleLogic* logic = help::puzzleLogic();
  OnTheHost() {
    help::setStepFinder(&help::hostStepFinder);
    help::setPuzzleLogic(&help::hostPuzzleLogic());
  }
  ~OnTheHost() {
    help::setStepFinder(finder);
    help::setPuzzleLogic(logic);
  }
};

class HostServices : public SceneFixture {
 protected:
  HostServices() : SceneFixture(5) {}
  void SetUp() override {
    SceneFixture::SetUp();
    host.onRequest = [this](std::string_view service, const std::uint8_t* data, std::size_t size,
                            std::vector<std::uint8_t>& reply) {
      asked.push_back({std::string(service), std::vector<std::uint8_t>(data, data + size)});
      if (answer == Reply::Replied) reply = replyWith(asked.back().bytes);
      return answer;
    };
  }

  struct Asked {
    std::string service;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Asked> asked;
  Reply answer = Reply::Pending;
  std::vector<std::uint8_t> (*replyWith)(const std::vector<std::uint8_t>&) =
      [](const std::vector<std::uint8_t>& board) {
        return sudoku::techniques::answerBoard(board.data(), board.size());
      };
  OnTheHost hooks;
};

// The first line of the hint the linked finder gives for a board's message.
std::string linkedHint(const std::vector<std::uint8_t>& board) {
  std::optional<sudoku::techniques::Step> step;
  std::string text;
  EXPECT_TRUE(help::stepFromBytes(sudoku::techniques::answerBoard(board.data(), board.size()), step, text));
  return text.substr(0, text.find('\n'));
}

}  // namespace

TEST_F(HostServices, AHintAsksTheHostAndFollowsByItselfWhenTheHostSaysItsFinderArrived) {
  startGame("Easy");
  tap("Hint");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].service, "hints");
  EXPECT_EQ(asked[0].bytes.size(), sudoku::techniques::kBoardBytes);
  EXPECT_EQ(text("HintText"), "Looking for a hint…");

  engine.serviceArrived("puzzle-check", true);
  EXPECT_EQ(text("HintText"), "Looking for a hint…") << "another service's arrival is not the finder's";
  answer = Reply::Replied;
  engine.serviceArrived("hints", true);
  ASSERT_EQ(asked.size(), 2u) << "the hint asked again";
  EXPECT_EQ(asked[1].bytes, asked[0].bytes) << "for the board the player asked on";
  ASSERT_TRUE(PlayHelp::instance->shownStep().has_value());
  EXPECT_EQ(text("HintText"), linkedHint(asked[0].bytes));
}

TEST_F(HostServices, AFinderThatCannotBeHadOrRepliesNonsenseGivesNoHint) {
  const std::string unavailable = "Hints are not available right now. Tap Hint to try again.";
  startGame("Easy");
  tap("Hint");
  engine.serviceArrived("hints", false);
  EXPECT_EQ(text("HintText"), unavailable) << "on its way, then not to be had";
  answer = Reply::Unavailable;
  tap("Hint");
  EXPECT_EQ(text("HintText"), unavailable);
  answer = Reply::Replied;
  replyWith = [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{1, 2, 3}; };
  engine::Log::clear();
  tap("Hint");
  EXPECT_EQ(text("HintText"), unavailable);
  EXPECT_FALSE(PlayHelp::instance->shownStep().has_value());
}

// The puzzle logic's bytes each way: what it asks for, and what it makes of each reply.
TEST_F(HostServices, ThePuzzleLogicAsksTheHostInBytesAndReadsOnlyWholeReplies) {
  const help::PuzzleLogic& logic = help::hostPuzzleLogic();
  std::vector<std::uint8_t> made;
  for (int i = 0; i < 162; ++i) made.push_back(static_cast<std::uint8_t>(i % 10));
  answer = Reply::Replied;

  // A fresh puzzle: the level's index in, 81 givens and 81 digits out.
  replyWith = [](const std::vector<std::uint8_t>&) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 162; ++i) out.push_back(static_cast<std::uint8_t>(i % 10));
    return out;
  };
  help::MadeGame game;
  EXPECT_EQ(logic.fresh("Hard", 0, game), help::LogicAnswer::Replied);
  EXPECT_EQ(asked.back().service, "fresh-puzzle");
  EXPECT_EQ(asked.back().bytes, std::vector<std::uint8_t>{2});
  EXPECT_EQ(game.level, "Hard");
  EXPECT_EQ(game.givens, std::vector<int>(made.begin(), made.begin() + 81));
  EXPECT_EQ(game.solution, std::vector<int>(made.begin() + 81, made.end()));
  asked.clear();
  EXPECT_EQ(logic.fresh("Impossible", 0, game), help::LogicAnswer::Unavailable);
  EXPECT_TRUE(asked.empty()) << "a level the table does not have is not asked for";

  // The day's puzzle: the year's two bytes, month and day in; the level's index first out.
  replyWith = [](const std::vector<std::uint8_t>&) {
    std::vector<std::uint8_t> out{1};
    for (int i = 0; i < 162; ++i) out.push_back(static_cast<std::uint8_t>(i % 10));
    return out;
  };
  EXPECT_EQ(logic.daily("2027-01-02", game), help::LogicAnswer::Replied);
  EXPECT_EQ(asked.back().service, "daily-puzzle");
  EXPECT_EQ(asked.back().bytes, (std::vector<std::uint8_t>{2027 >> 8, 2027 & 0xff, 1, 2}));
  EXPECT_EQ(game.level, "Medium");
  EXPECT_EQ(logic.daily("2027-13-40", game), help::LogicAnswer::Unavailable);

  // A check: 81 givens in; solutions, level, clashes and the solution out.
  replyWith = [](const std::vector<std::uint8_t>&) {
    std::vector<std::uint8_t> out{1, 0, 2, 4, 9};
    for (int i = 0; i < 81; ++i) out.push_back(static_cast<std::uint8_t>(i % 9 + 1));
    return out;
  };
  std::vector<int> givens(81, 0);
  givens[3] = 12;  // out of range: sent as empty
  givens[4] = 7;
  help::PuzzleVerdict verdict;
  EXPECT_EQ(logic.check(givens, verdict), help::LogicAnswer::Replied);
  EXPECT_EQ(asked.back().service, "puzzle-check");
  ASSERT_EQ(asked.back().bytes.size(), 81u);
  EXPECT_EQ(asked.back().bytes[3], 0);
  EXPECT_EQ(asked.back().bytes[4], 7);
  EXPECT_EQ(verdict.solutions, 1);
  EXPECT_EQ(verdict.level, "Easy");
  EXPECT_EQ(verdict.clashes, (std::vector<int>{4, 9}));
  EXPECT_EQ(verdict.solution.size(), 81u);

  // Replies cut short, and no reply at all.
  replyWith = [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>(40, 1); };
  EXPECT_EQ(logic.fresh("Easy", 0, game), help::LogicAnswer::Unavailable);
  EXPECT_EQ(logic.daily("2027-01-02", game), help::LogicAnswer::Unavailable);
  EXPECT_EQ(logic.check(givens, verdict), help::LogicAnswer::Unavailable);
  replyWith = [](const std::vector<std::uint8_t>&) { return std::vector<std::uint8_t>{}; };
  EXPECT_EQ(logic.fresh("Easy", 0, game), help::LogicAnswer::Unavailable);
  for (const Reply reply : {Reply::Pending, Reply::Unavailable}) {
    answer = reply;
    const help::LogicAnswer expected =
        reply == Reply::Pending ? help::LogicAnswer::Pending : help::LogicAnswer::Unavailable;
    EXPECT_EQ(logic.fresh("Easy", 0, game), expected);
    EXPECT_EQ(logic.daily("2027-01-02", game), expected);
    EXPECT_EQ(logic.check(givens, verdict), expected);
  }
}
