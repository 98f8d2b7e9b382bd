/*
 * Draws each toggle from the stored settings; flip changes one, then redraws them all.
 */
#include "screens/SettingsPanel.h"

#include "screens/AudioManager.h"

void SettingsPanel::onEnable() { refresh(); }

void SettingsPanel::refresh() {
  for (const Toggle& t : toggles) {
    const bool on = PlayerSettings::isOn(t.choice);
    if (engine::Text* label = t.state.get()) label->setText(on ? "On" : "Off");
    // Label and button are optional, each skipped when unset.
    if (engine::Button* button = t.button.get()) {
      engine::ColorBlock colors = button->colors();
      const engine::Color fill = on ? onColor : offColor;
      colors.normalColor = fill;
      colors.highlightedColor = fill;
      colors.selectedColor = fill;
      // Pressed is the same fill at 80 percent brightness, with alpha unchanged.
      colors.pressedColor = {fill.r * 0.8f, fill.g * 0.8f, fill.b * 0.8f, fill.a};
      button->setColors(colors);
    }
  }
}

void SettingsPanel::flip(PlayerSettings::Choice choice) {
  // Without a PlayerSettings instance nothing changes, yet the redraw and click still follow.
  if (PlayerSettings::Instance) PlayerSettings::Instance->set(choice, !PlayerSettings::isOn(choice));
  refresh();
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}
