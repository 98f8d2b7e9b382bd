/*
 * Refreshes the panel's time from the clock on every enable.
 */
#include "screens/GameOverMenu.h"

#include "screens/ClockText.h"

void GameOverMenu::onEnable() { copyClockText(textClock); }
