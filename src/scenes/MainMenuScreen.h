// "MainMenu": the title, the four level controls, the continue control and the how-to panel.
#pragma once

namespace scenes {
void buildMainMenu();
}
