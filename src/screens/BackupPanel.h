// BackupPanel: the settings panel's Backup and Restore (save/Backup.h).
//
// Backup offers the player one file holding all their progress, and the same as a text to copy;
// the panel's message says what it holds. Restore asks the player for a backup (a file or a
// pasted text); a damaged, foreign or newer one is refused with a message and nothing changes;
// a sound one is described (games played, the saved game's level and time) with the question
// whether to replace the progress on this phone. Replace writes its files and opens the main
// menu afresh on them; Keep leaves everything as it was.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "save/Backup.h"

class BackupPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Object> question;  // hidden until a sound backup has come in
  engine::Ref<engine::Text> questionText;

  // The name a backup file is offered under.
  static constexpr const char* kFileName = "sudoku-backup.txt";

  void Backup();
  void Restore();
  void confirmRestore();
  void cancelRestore();

 protected:
  void onEnable() override;
  void onTextReceived(const std::string& text) override;

 private:
  void say(const std::string& words);
  std::optional<backup::Backup> pending_;
  bool asked_ = false;  // a text is taken only when Restore asked for one
};
