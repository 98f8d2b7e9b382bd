#include "WebBridge.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "WebHost.h"
#include "engine/Engine.h"
#include "engine/View.h"
#include "scenes/GameScenes.h"
#include "scenes/access/KeyShortcuts.h"

namespace {

struct Bridge {
  web::WebHost host;
  std::unique_ptr<engine::Engine> engine;
  a11y::KeyShortcuts keys;
  bool quitSent = false;
  std::string scene;
  std::vector<unsigned> kept;
  unsigned selected = 0;
  engine::Vec2 screen{};
  engine::Vec2 viewport{};  // as the page last reported it
  // Kept here rather than in a local so that the pointer answer() returns outlives the call; the
  // next answer() overwrites it.
  std::string answer;
};

Bridge& bridge() {
  static Bridge b;
  return b;
}

// The answer to every call, one JSON text valid until the next call:
//
//   {"changes":[...],      what changed in the scene tree since the last answer (engine/View.h)
//    "sounds":["click"],   one-shot sounds played since, in order (left out when none)
//    "announce":["..."],   what to tell a screen reader since, in order (left out when none)
//    "vibrate":[ms],       vibrations asked for since, each its length in milliseconds
//    "offer":{"name":..,"text":..}  a file the game offers the player to keep (and to copy)
//    "words":"de",         the game wants the words of this language (words/de.txt), for web_words;
//                          "" when it is back to English
//    "askText":true,       the game asks the player for a text: a file to pick or a text to paste
//    "share":"p=...",      a link to hand on: the part of the game's address after "#"
//    "quit":true,          the game quit (the back key on the first scene)
//    "scene":"...",        the scene now running, when it changed, with
//    "needs":["hints"],    what that scene needs of the page (engine/Engine.h, registerScene)
//    "kept":[ids],         the roots that outlive scene loads (drawn above the scene), when changed
//    "selected":id,        the selected cell's object id (0 for none), when changed
//    "screen":[w,h]}       the screen's size in screen units, when it changed (a viewport report)
const char* answer() {
  Bridge& b = bridge();
  engine::Engine& e = *b.engine;
  web::WebHost& h = b.host;
  std::string& out = b.answer;
  out = "{\"changes\":";
  out += engine::takeChangesJson(e);
  if (!h.sounds.empty()) {
    out += ",\"sounds\":[";
    for (size_t i = 0; i < h.sounds.size(); ++i) {
      if (i > 0) out += ',';
      out += engine::jsonString(h.sounds[i]);
    }
    out += ']';
    h.sounds.clear();
  }
  if (!h.said.empty()) {
    out += ",\"announce\":[";
    for (size_t i = 0; i < h.said.size(); ++i) {
      if (i > 0) out += ',';
      out += engine::jsonString(h.said[i]);
    }
    out += ']';
    h.said.clear();
  }
  if (!h.vibrations.empty()) {
    out += ",\"vibrate\":[";
    for (size_t i = 0; i < h.vibrations.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(h.vibrations[i]);
    }
    out += ']';
    h.vibrations.clear();
  }
  if (!h.offers.empty()) {
    // One file an answer: the last one offered, should there be more (a second tap on Backup).
    const engine::OfferedFile& f = h.offers.back();
    out += ",\"offer\":{\"name\":" + engine::jsonString(f.name) + ",\"text\":" + engine::jsonString(f.text) + "}";
    h.offers.clear();
  }
  if (h.words) {
    out += ",\"words\":" + engine::jsonString(*h.words);
    h.words.reset();
  }
  if (h.askText) {
    out += ",\"askText\":true";
    h.askText = false;
  }
  if (!h.shares.empty()) {
    // The last link shared, should a tap have shared twice.
    out += ",\"share\":" + engine::jsonString(h.shares.back());
    h.shares.clear();
  }
  if (e.hasQuit() && !b.quitSent) {
    out += ",\"quit\":true";
    b.quitSent = true;
  }
  if (e.activeSceneName() != b.scene) {
    b.scene = e.activeSceneName();
    out += ",\"scene\":";
    out += engine::jsonString(b.scene);
    out += ",\"needs\":[";
    const std::vector<std::string>& needs = e.sceneNeeds(b.scene);
    for (size_t i = 0; i < needs.size(); ++i) out += (i ? "," : "") + engine::jsonString(needs[i]);
    out += "]";
  }
  std::vector<unsigned> kept;
  for (const auto& root : e.keptRoots()) kept.push_back(root->id());
  if (kept != b.kept) {
    b.kept = kept;
    out += ",\"kept\":[";
    for (size_t i = 0; i < kept.size(); ++i) {
      if (i > 0) out += ',';
      out += std::to_string(kept[i]);
    }
    out += ']';
  }
  unsigned selected = b.keys.selectedId(e);
  if (selected != b.selected) {
    b.selected = selected;
    out += ",\"selected\":";
    out += std::to_string(selected);
  }
  if (engine::Vec2 screen = e.screenSize(); !(screen == b.screen)) {
    b.screen = screen;
    out += ",\"screen\":[" + std::to_string(static_cast<long>(screen.x + 0.5f)) + "," +
           std::to_string(static_cast<long>(screen.y + 0.5f)) + "]";
  }
  out += '}';
  return out.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* web_start(const char* dataPath, double seed) {
  Bridge& b = bridge();
  b.host.seed = seed;
  b.engine = std::make_unique<engine::Engine>(b.host);
  engine::Engine& e = *b.engine;
  e.setPersistentDataPath(dataPath);
  registerGameScenes(e);
  e.loadScene(e.firstScene());
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_frame(float dt) {
  Bridge& b = bridge();
  b.engine->runFrame(dt);
  // Loses nothing for the page: the listener has already copied the clip names into Bridge, where
  // answer() finds them.
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_viewport(float width, float height) {
  Bridge& b = bridge();
  b.engine->setViewport(width, height);
  b.viewport = {width, height};
  return answer();
}

EMSCRIPTEN_KEEPALIVE double web_next_frame() {
  const double next = bridge().engine->secondsToNextFrame();
  return next == engine::kNever ? -1 : next;
}

EMSCRIPTEN_KEEPALIVE const char* web_tap(float x, float y) {
  Bridge& b = bridge();
  b.keys.noteTap(b.engine->tapAt(x, y));
  b.engine->clearPlayedSounds();
  return answer();
}

// Builds no answer, so whatever is waiting stays for the next call that does.
EMSCRIPTEN_KEEPALIVE uint32_t web_hit(float x, float y) {
  const engine::Object* hit = bridge().engine->hitTest(x, y);
  return hit ? hit->id() : 0;
}

// An id that finds no object taps nothing, yet the call still answers with what is pending.
EMSCRIPTEN_KEEPALIVE const char* web_tap_object(uint32_t id) {
  Bridge& b = bridge();
  if (const engine::Object* target = b.engine->findById(id)) {
    b.keys.noteTap(a11y::tapCentre(*b.engine, *target));
  }
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_key(const char* key) {
  Bridge& b = bridge();
  std::string_view name(key);
  if (name == "Escape") return web_back();
  // Asked before press(), so an unused key leaves the game, the queues and the previous answer
  // text untouched.
  if (b.keys.targetFor(name, *b.engine) == nullptr) return nullptr;
  b.keys.press(name, *b.engine);
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_back() {
  // The game reads the back key during a frame: run one at once so that it answers now.
  Bridge& b = bridge();
  // The key must be pressed before the frame that reads it; that frame lasts 0 seconds, so it adds
  // no play time.
  b.engine->pressKey(engine::Key::Escape);
  b.engine->runFrame(0);
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_paused(int paused) {
  Bridge& b = bridge();
  b.engine->applicationPaused(paused != 0);
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_text(const char* text) {
  Bridge& b = bridge();
  b.engine->receiveText(text);
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_phone_language(const char* code) {
  Bridge& b = bridge();
  b.engine->setPhoneLanguage(code);
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_words(const char* code, const char* table) {
  Bridge& b = bridge();
  b.engine->setWords(code, table);
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_phone_look(int light) {
  Bridge& b = bridge();
  b.engine->setPhoneLook(light != 0);
  return answer();
}

EMSCRIPTEN_KEEPALIVE const char* web_hints_ready(int available) {
  Bridge& b = bridge();
  b.engine->serviceArrived("hints", available != 0);
  b.engine->clearPlayedSounds();
  return answer();
}

EMSCRIPTEN_KEEPALIVE void web_set_verbose(int on) { bridge().host.verbose = on != 0; }

// The page reads it in idle moments, to have the code that writes a screen ready before a tap
// needs it.
EMSCRIPTEN_KEEPALIVE const char* web_scene_state() {
  static std::string state;
  state = engine::sceneStateJson(*bridge().engine);
  return state.c_str();
}

// The screen a player most often opens next (buildScreenAhead) built and written in an engine of
// its own, asleep and gone again before this returns: the game's engine, its scene and the files
// are not touched. The page has it in idle moments on the first screen, so that the tap that
// opens that screen finds the code that builds and writes it compiled.
EMSCRIPTEN_KEEPALIVE const char* web_screen_ahead() {
  Bridge& b = bridge();
  engine::Engine scratch(b.host);
  scratch.setScreenDesigns(b.engine->screenDesigns());
  if (b.viewport.x > 0) scratch.setViewport(b.viewport.x, b.viewport.y);
  scratch.buildAsleep(buildScreenAhead);
  // In the answer's own buffer, which a new screen's answer needs as large: no text of that size
  // is kept beside it.
  b.answer = engine::sceneStateJson(scratch);
  return b.answer.c_str();
}

// The phone's calendar date ("YYYY-MM-DD"), told at start and whenever the page comes back: the
// daily puzzle is the day's.
EMSCRIPTEN_KEEPALIVE void web_today(const char* date) { fixGameDate(date); }

// A puzzle opened from the page's address ("#p=" and the 81 characters), told before the start:
// the main menu opens it.
EMSCRIPTEN_KEEPALIVE void web_open_link(const char* text) { openPuzzleLink(text); }
}
