// Host: every service of the platform beneath the game, behind one interface. Each front end
// implements it once (the runner's in platform/headless, the page's in platform/web, a test's in
// tests/) and hands it to the engine it makes:
//
//   headless::HeadlessHost host;
//   engine::Engine engine(host);
//
// The engine asks the host; the host never calls the game. What a front end tells the engine in
// turn (frames, taps, keys, its viewport with setViewport, the phone's language and look, a text
// the player gave) are the Engine's own calls, and what it draws it reads from the view
// (View.h). The engine also keeps a record of what it put out (played sounds, vibrations, ...),
// which tests and the runner read; the host is told of each as it happens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileStore;
struct LogLine;

struct PlayedSound {
  std::string clip;
  float volume;
  double time;
};

// A file the game offers the player to keep (a download, a share sheet), and the same text to copy.
struct OfferedFile {
  std::string name;
  std::string text;
};

// How a named request went.
enum class Reply : std::uint8_t {
  Replied,      // the reply is filled in
  Pending,      // the service is on its way: the front end calls Engine::serviceArrived once it is there
  Unavailable,  // the platform has no such service, or it could not be had
};

class Host {
 public:
  virtual ~Host() = default;

  // Where the game keeps its files between runs (Storage.h).
  virtual FileStore& files() = 0;
  // Fills `bytes` with the device's entropy (at most 256 of them): the seed of the game's random
  // numbers, asked once as the engine starts. (Bytes rather than a 64-bit answer, which the web
  // build could not hand through a virtual call without a helper of the page's.)
  virtual void entropy(void* bytes, std::size_t size) = 0;
  // Each line of the log as it is written (Log.h keeps the lines as well).
  virtual void log(const LogLine&) {}

  // What the game puts out for the player, each as it happens. A platform that cannot do one
  // leaves it.
  virtual void playSound(const PlayedSound&) {}
  virtual void vibrate(int /*milliseconds*/) {}
  // Said to a player who does not see the screen, once what is being said now is over; in the
  // player's language.
  virtual void speak(const std::string& /*text*/) {}
  virtual void offerFile(const OfferedFile&) {}
  // The game asks the player for a text (a file to pick or a text to paste): answered, if ever,
  // with Engine::receiveText.
  virtual void askForText() {}
  // A link for the player to hand on: the part of the game's address after "#".
  virtual void shareLink(const std::string& /*fragment*/) {}
  // The table of words of this language is wanted (Words.h), "" when English is back: answered
  // with Engine::setWords.
  virtual void wantWords(const std::string& /*code*/) {}

  // A service of the platform's own, asked by name with plain bytes and answered in bytes (the
  // web game's hint module, which the page fetches when it is first wanted). The engine knows no
  // service by name: the game's code that asks says what the bytes mean.
  virtual Reply request(std::string_view /*service*/, const std::uint8_t* /*data*/, std::size_t /*size*/,
                        std::vector<std::uint8_t>& /*reply*/) {
    return Reply::Unavailable;
  }
};

}  // namespace engine
