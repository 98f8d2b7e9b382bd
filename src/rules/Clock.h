// Clock: the play time of the game scene, shown on the label of its own object as HH:MM:SS.
//
// It runs while the game is neither paused (the settings' pause flag) nor won. Game over sets the
// pause flag, so the clock waits until a control clears it; a completed board stops it for good.
// A continued game starts from the time in the saved-game file, and the saved-game writer takes
// the time back from here (getCurrentTime). The result panels copy the label's text. A clock the
// player hides leaves its label blank and counts the time just the same.
//
// A later clock replaces the earlier one: the newest is always `instance`.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class Clock : public engine::Component {
 public:
  // `delta_time` of the clock in `instance`, in the float text the saved-game file stores.
  static std::string getCurrentTime();
  // `delta_time` in whole milliseconds, halves to even (a 32-bit value, widened).
  int64_t getCurrentTimeInMS() const;
  // The clock's own label; the panels copy its current text.
  engine::Ref<engine::Text> getCurrentTimeText() const;
  // The time the panels show: the label's text, or with the clock hidden (its label blank) the
  // time counted.
  std::string timeShown() const;

  // Seconds of play as the clock shows them: rounded to whole milliseconds, then hours (whole
  // days dropped), minutes and seconds, two digits each, joined by ":". The continue control
  // of the main menu shows the saved time through this too, so both always agree.
  static std::string timeText(float seconds);

  void onGameOver();
  void onContinueAfterGameOver();

  int hour_ = 0;
  int minute_ = 0;
  int seconds_ = 0;
  engine::Ref<engine::Text> textClock;
  static engine::Ref<Clock> instance;
  float delta_time = 0;
  bool stop_colock_ = false;
  bool shown_ = true;  // the player may hide the clock (PlayerSettings); it counts all the same

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;
  // The label changes once a second: a front end that sleeps between frames wakes the clock at
  // the next shown second, and not at all while it is paused or stopped.
  double secondsToNextUpdate() const override;
  void onDisable() override;

 private:
  void onBoardCompleted();
  static std::string LeadingZero(int n);
};
