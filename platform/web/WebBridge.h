// The whole boundary between the game (C++, WebAssembly) and the page (app.js).
//
// The page calls these plain C functions and nothing else. C++ calls into the page only for the
// few services of the game's host (WebHost.h), listed in imports.lib.js: the saved files
// (BrowserFileStore.cpp), the console, and the hint module's step finder, puzzle maker, solver
// and grader. Every call answers with one JSON text (valid until the next call) that carries
// everything the page has to act on, its fields described where the answer is built (answer() in
// WebBridge.cpp).
#pragma once

#include <cstdint>

extern "C" {

// Makes the engine, registers the game's scenes, sets the data directory (its files live in the
// page's store, page/storage.js, which is in place before) and loads the scene the game starts
// with.
const char* web_start(const char* dataPath, double seed);
// Runs one frame of dt seconds.
const char* web_frame(float dt);
// Seconds until the game next needs a frame: 0 for the next animation frame (something moves or
// is due), more for a wake-up (the clock's next second, a timed routine), -1 for never (nothing
// moves until input). The page asks after every call and sleeps until then.
double web_next_frame();
// The page's viewport (its safe area, in CSS pixels): the scene takes the layout of that shape
// and the answer carries the screen's new size in units. Until it is called the screen is the
// reference one (1080 x 1920).
const char* web_viewport(float width, float height);
// A tap at a point in screen units (origin bottom-left, y up).
const char* web_tap(float x, float y);
// The id of the object a tap at this point would land on (0 for none), delivering nothing.
uint32_t web_hit(float x, float y);
// A tap at the centre of an object, as when a screen reader activates it.
const char* web_tap_object(uint32_t id);
// A key by its KeyboardEvent.key ("5", "Delete", "n", "ArrowUp", "Escape"). Answers the changes,
// or null when the key is not one the game uses (the page then lets the browser have it).
const char* web_key(const char* key);
// The device back key (Escape, the browser history's back).
const char* web_back();
// The page was hidden or frozen (1) or shown again (0).
const char* web_paused(int paused);
// The text the player gave when the game asked for one (a file picked, a text pasted).
const char* web_text(const char* text);
// The phone's language (navigator.language), at the start and at each change.
const char* web_phone_language(const char* code);
// The table of words of a language the game asked for ("words"), as the file holds it.
const char* web_words(const char* code, const char* table);
// The phone's own look (prefers-color-scheme) is light (1) or dark (0), at the start and at each
// change: a game screen whose board look follows the phone follows it.
const char* web_phone_look(int light);
// The hint finder's module has arrived (1) or could not be had (0): a hint asked for while it was
// on its way is shown now, or the hint text says it is unavailable.
const char* web_hints_ready(int available);
// Log lines of the plain level go to the console too when on; errors always do.
void web_set_verbose(int on);
// The phone's calendar date, "YYYY-MM-DD", at the start and whenever the page is shown again.
void web_today(const char* date);
// The puzzle of the page's address ("#p=" and its 81 characters), told before web_start: the
// main menu opens it.
void web_open_link(const char* text);
// The whole scene's state as change entries (engine/View.h, sceneStateJson), a JSON array valid
// until the next call of this; it changes nothing that the other calls answer.
const char* web_scene_state();
// The screen a player most often opens next, built in an engine of its own that brings nothing to
// life, written as change entries like web_scene_state's, valid until the next call into the
// game; nothing the other calls answer changes.
const char* web_screen_ahead();
}
