/*
 * Copies the clock's text when asked.
 */
#include "screens/PauseMenu.h"

#include "screens/ClockText.h"

void PauseMenu::DisplayTime() { copyClockText(textClock); }
