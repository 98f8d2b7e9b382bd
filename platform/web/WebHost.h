// The web game's host: the page beneath the game. Files are the page's store
// (BrowserFileStore.h), the log goes to its console, and what the game puts out for the player
// (sounds, vibrations, what is said, offered, asked for or shared, the words wanted) waits here
// until the bridge's next answer carries it to the page (WebBridge.cpp). The services asked by
// name are the hint module's, which the page fetches when they are first wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Host.h"
#include "engine/Storage.h"

namespace web {

class WebHost final : public engine::Host {
 public:
  WebHost();

  engine::FileStore& files() override { return *files_; }
  void entropy(void* bytes, std::size_t size) override;
  void log(const engine::LogLine& line) override;
  void playSound(const engine::PlayedSound& sound) override { sounds.push_back(sound.clip); }
  void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
  void speak(const std::string& text) override { said.push_back(text); }
  void offerFile(const engine::OfferedFile& file) override { offers.push_back(file); }
  void askForText() override { askText = true; }
  void shareLink(const std::string& fragment) override { shares.push_back(fragment); }
  void wantWords(const std::string& code) override { words = code; }
  engine::Reply request(std::string_view service, const std::uint8_t* data, std::size_t size,
                        std::vector<std::uint8_t>& reply) override;

  // The page's seed for the game's random numbers, 0 for the device's entropy.
  double seed = 0;
  // Log lines of the plain level go to the console too when on; errors always do.
  bool verbose = false;
  // Waiting for the next answer, which takes them.
  std::vector<std::string> sounds;
  std::vector<int> vibrations;
  std::vector<std::string> said;
  std::vector<engine::OfferedFile> offers;
  bool askText = false;
  std::optional<std::string> words;  // the language whose words the game wants ("" English), until told
  std::vector<std::string> shares;

 private:
  std::shared_ptr<engine::FileStore> files_;
};

}  // namespace web
