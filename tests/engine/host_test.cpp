// The host beneath the engine: it seeds the game's random numbers, hears every log line and is
// told of everything the game puts out for the player as it happens, in the player's language
// where it is words; a service on its way is waited for once.
#include "engine/Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// A host that writes down every call, one line each.
class Recorder : public headless::HeadlessHost {
 public:
  // Read each time entropy is asked for, so changing it between engines gives the next one a
  // different sequence.
  std::uint64_t seed = 7;
  std::vector<std::string> calls;
  // A size other than eight bytes fails the test, and the assertion returns at once, leaving the
  // caller's bytes unwritten.
  void entropy(void* bytes, std::size_t size) override {
    ASSERT_EQ(size, sizeof seed);
    std::memcpy(bytes, &seed, sizeof seed);
  }
  void log(const LogLine& line) override {
    calls.push_back(std::string("log ") + levelName(line.level) + " " + line.text);
  }
  void playSound(const PlayedSound& s) override { calls.push_back("sound " + s.clip); }
  void vibrate(int ms) override { calls.push_back("vibrate " + std::to_string(ms)); }
  void speak(const std::string& text) override { calls.push_back("speak " + text); }
  void offerFile(const OfferedFile& f) override { calls.push_back("offer " + f.name + " " + f.text); }
  void askForText() override { calls.push_back("ask"); }
  void shareLink(const std::string& fragment) override { calls.push_back("share " + fragment); }
  void wantWords(const std::string& code) override { calls.push_back("words " + code); }
};

// Eight draws from 0 to 999 make a fingerprint of the seed: two different seeds giving the same
// eight numbers by chance is next to impossible.
std::vector<int> draws(Engine& engine) {
  std::vector<int> out;
  for (int i = 0; i < 8; ++i) out.push_back(engine.randomRange(0, 1000));
  return out;
}

}  // namespace

TEST(HostTest, EachThingTheGamePutsOutReachesTheHostAsItHappensAndStaysInTheEnginesRecords) {
  Recorder host;
  Engine engine(host);
  // Drops whatever was logged before this point, so that the count of one line at the end is the
  // table's own error line.
  Log::clear();
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string told;
  };
  // Some rows call the engine directly and capture it by reference; the others go through static
  // functions that take no engine, and must still reach this engine's host.
  const std::vector<Case> cases = {
      {"a log line", [] { Log::error("the disk is full"); }, "log error the disk is full"},
      {"a sound", [&] { engine.recordSound("click", 0.5f); }, "sound click"},
      {"a vibration", [] { Haptics::vibrate(40); }, "vibrate 40"},
      {"a word for a screen reader", [] { Announce::say("Solved!"); }, "speak Solved!"},
      {"a file offered", [] { Share::offerFile("backup.txt", "text"); }, "offer backup.txt text"},
      {"a text asked for", [] { Share::askForText(); }, "ask"},
      {"a link to hand on", [] { Share::shareLink("p=1"); }, "share p=1"},
      {"the words of the phone's language", [&] { engine.setPhoneLanguage("de-DE"); }, "words de"},
  };
  for (const Case& c : cases) {
    // Clearing before each row makes the comparison with a one-element list strict: a second call
    // to the host, such as a stray log line, would fail that row.
    host.calls.clear();
    c.make();
    EXPECT_EQ(host.calls, std::vector<std::string>{c.told}) << c.what;
  }
  // Telling the host does not use the records up. Each kind was put out once above, hence the
  // single entries.
  EXPECT_EQ(engine.playedSounds().size(), 1u);
  EXPECT_EQ(engine.vibrations(), std::vector<int>{40});
  EXPECT_EQ(engine.takeAnnouncements(), std::vector<std::string>{"Solved!"});
  EXPECT_EQ(engine.offeredFiles().size(), 1u);
  EXPECT_EQ(engine.textsAskedFor(), 1);
  EXPECT_EQ(engine.sharedLinks(), std::vector<std::string>{"p=1"});
  EXPECT_EQ(Log::take().size(), 1u);
}

TEST(HostTest, WhatIsSaidReachesTheHostInThePlayersLanguage) {
  Recorder host;
  Engine engine(host);
  engine.setPhoneLanguage("de");
  ASSERT_TRUE(engine.setWords("de", "Solved! = Gelöst!\n"));
  // Setting the phone's language has already made the host be asked for words, as the last row of
  // the table above shows, so that call is dropped before the sentence is spoken.
  host.calls.clear();
  Announce::say("Solved!");
  EXPECT_EQ(host.calls, std::vector<std::string>{"speak Gelöst!"});
}

TEST(HostTest, TheHostsEntropySeedsTheGame) {
  Recorder host;
  Engine first(host);
  const std::vector<int> seven = draws(first);
  // The second engine is built while the first still lives and has already drawn, so equal numbers
  // also show that the two do not share one running sequence.
  Engine again(host);
  EXPECT_EQ(draws(again), seven) << "the same entropy, the same numbers";
  // Changed before the third engine exists, so that engine can read nothing but 8.
  host.seed = 8;
  Engine other(host);
  EXPECT_NE(draws(other), seven);
}

TEST(HostTest, AServiceOnItsWayIsWaitedForOnceAndALaterWaitReplacesAnEarlierOne) {
  headless::HeadlessHost host;
  Engine engine(host);
  std::vector<std::string> heard;
  engine.awaitService("hints", [&](bool available) { heard.push_back(available ? "first yes" : "first no"); });
  // Same name as the wait before it, so it takes that one's place: neither "first yes" nor "first
  // no" may turn up in the list.
  engine.awaitService("hints", [&](bool available) { heard.push_back(available ? "hints yes" : "hints no"); });
  engine.awaitService("other", [&](bool available) { heard.push_back(available ? "other yes" : "other no"); });
  engine.serviceArrived("unknown", true);
  EXPECT_TRUE(heard.empty()) << "a service nobody waits for";
  // An arrival can also bring bad news: the waiter is called with false, and that uses the wait up
  // just as true would.
  engine.serviceArrived("hints", false);
  EXPECT_EQ(heard, std::vector<std::string>{"hints no"});
  // The wait for "hints" is over, so this second arrival changes nothing, while the one for
  // "other" still stands.
  engine.serviceArrived("hints", true);
  EXPECT_EQ(heard, std::vector<std::string>{"hints no"}) << "told once";
  engine.serviceArrived("other", true);
  EXPECT_EQ(heard, (std::vector<std::string>{"hints no", "other yes"}));
  std::vector<std::uint8_t> reply;
  EXPECT_EQ(host.request("hints", nullptr, 0, reply), Reply::Unavailable) << "a host without services";
}
