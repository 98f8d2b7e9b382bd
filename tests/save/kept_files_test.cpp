// The statistics and settings files: read as forgivingly as the saved game, a damaged one kept
// under a stamped name (the newest five), and one that cannot be read never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "save/KeptFile.h"
#include "save/PlayerSettings.h"
#include "save/SaveKit.h"
#include "save/Stats.h"

namespace {

// The same text as an editor or another system may have left it.
struct Variant {
  const char* what;
  std::function<std::string(const std::string&)> make;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, 1, to);
  return text;
}

const std::vector<Variant>& forgivingVariants() {
  static const std::vector<Variant> variants = {
      {"as written", [](const std::string& t) { return t; }},
      {"a byte order mark", [](const std::string& t) { return "\xEF\xBB\xBF" + t; }},
      {"CR LF line ends", [](const std::string& t) { return replaced(t, "\n", "\r\n"); }},
      {"CR line ends", [](const std::string& t) { return replaced(t, "\n", "\r"); }},
      {"no final line end", [](const std::string& t) { return t.substr(0, t.size() - 1); }},
      {"blank lines before, between and after",
       [](const std::string& t) { return "\n" + replaced(t, "\n", "\n\n") + "\n \n"; }},
      {"spaces and tabs at the line ends", [](const std::string& t) { return replaced(t, "\n", " \t \n"); }},
      {"all of them",
       [](const std::string& t) {
         const std::string crlf = replaced(replaced(t, "\n", "  \r\n\r\n"), "\r\n\r\n", "\r\n\t\r\n");
         return "\xEF\xBB\xBF\r\n" + crlf.substr(0, crlf.size() - 4);
       }},
  };
  return variants;
}

}  // namespace

TEST(KeptFileText, StatisticsAndSettingsReadAsForgivinglyAsTheSavedGame) {
  stats::Stats s;
  s.levels["Easy"] = {3, 2, 1, 183250, 402000};
  s.levels["Hard"] = {1, 0, 0, -1, 0};
  s.open = "Hard";
  PlayerSettings::Values v;
  v.sound = false;
  v.number_first = true;
  v.look = PlayerSettings::Look::LIGHT;
  const std::string stats_text = stats::toText(s), settings_text = PlayerSettings::toText(v);
  ASSERT_NE(v, PlayerSettings::Values{});
  for (const Variant& variant : forgivingVariants()) {
    SCOPED_TRACE(variant.what);
    std::string why;
    EXPECT_EQ(stats::parseText(variant.make(stats_text), why), s) << why;
    EXPECT_EQ(PlayerSettings::parseText(variant.make(settings_text), why), v) << why;
  }
  // Only the header, however it ends, is a file with nothing in it yet.
  std::string why;
  for (const char* header : {"sudoku-statistics 1", "sudoku-statistics 1\r", "sudoku-statistics 1 \n\n"}) {
    EXPECT_EQ(stats::parseText(header, why), stats::Stats{}) << header << ": " << why;
  }
  // Forgiving is not careless: what no line end or blank can explain is still refused.
  for (const char* bad :
       {"", "\n\r\n \n", "\xEF\xBB\xBF", "sudoku-statistics 1\nlevel Easy  played 1 won 0 streak 0 best - total 0\n",
        " sudoku-statistics 1\n"}) {
    EXPECT_FALSE(stats::parseText(bad, why)) << bad;
  }
  for (const char* bad : {"", "\r\n", "sudoku-settings 1\nsound  on\n", "\tsudoku-settings 1\n"}) {
    EXPECT_FALSE(PlayerSettings::parseText(bad, why)) << bad;
  }
}

class KeptFiles : public savekit::SaveWorld {};

TEST_F(KeptFiles, ADamagedFileIsKeptWithAStampAndTheNewestFiveStay) {
  const std::string path = kept_file::pathOf(stats::kFileName);
  std::vector<std::string> damaged;
  for (int i = 0; i < 7; ++i) {
    damaged.push_back("sudoku-statistics 1\nlevel Easy played " + std::to_string(i) + " won 9\n");
    put(path, damaged.back());
    engine::Log::clear();
    EXPECT_EQ(stats::load(), stats::Stats{});
    EXPECT_FALSE(exists(path));
    const std::filesystem::path newest = savekit::newestAside(dir_, stats::kFileName);
    EXPECT_EQ(slurp(newest.string()), damaged.back()) << i;
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_NE(engine::Log::lines()[0].text.find("moved aside to \"" + newest.string() + "\""), std::string::npos)
        << engine::Log::lines()[0].text;
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) kept.push_back(slurp(entry.path().string()));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, std::vector<std::string>(damaged.begin() + 2, damaged.end())) << "the newest five, each whole";
}

// A file that is there but cannot be read (the store refuses it: this works for a run as root
// too, who reads any file) is left as it is by every write until a read succeeds again.
TEST_F(KeptFiles, AFileThatCannotBeReadIsNeverWrittenOverUntilAReadSucceeds) {
  auto store = std::make_shared<savekit::WatchedStore>();
  host.setFileStore(store);
  const std::string path = kept_file::pathOf(stats::kFileName);
  const std::string five_games = "sudoku-statistics 1\nlevel Easy played 5 won 5 streak 5 best 10 total 50\n";
  put(path, five_games);
  store->unreadable.insert(stats::kFileName);
  engine::Log::clear();

  stats::Stats s = stats::load();
  EXPECT_EQ(s, stats::Stats{}) << "the defaults serve";
  stats::gameDrawn(s, "Easy");
  stats::save(s);
  stats::save(stats::load());
  EXPECT_EQ(slurp(path), five_games);
  EXPECT_EQ(store->writes[stats::kFileName], 0);
  EXPECT_TRUE(savekit::newestAside(dir_, stats::kFileName).empty()) << "nor moved aside";
  int unread = 0, refused = 0;
  for (const auto& line : engine::Log::lines()) {
    unread += line.text.find("cannot be read (Permission denied); using the defaults") != std::string::npos;
    refused += line.text.find("never written over") != std::string::npos;
  }
  EXPECT_EQ(unread, 1) << "said once while it stays unread";
  EXPECT_EQ(refused, 2) << "one line for each write refused";

  // Readable again: the next game counts on the figures the file holds.
  store->unreadable.clear();
  s = stats::load();
  stats::gameDrawn(s, "Easy");
  stats::save(s);
  EXPECT_EQ(stats::load().of("Easy").played, 6);
  host.setFileStore(nullptr);
}
