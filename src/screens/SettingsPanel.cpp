/*
 * Paints each setting's control from the choice PlayerSettings holds, and moves a setting on when
 * its control is tapped. The panel keeps no copy of the choices: enabling it and every flip both
 * end in a full repaint read back from the settings.
 */
#include "screens/SettingsPanel.h"

#include "screens/AudioManager.h"

void SettingsPanel::onEnable() { refresh(); }

void SettingsPanel::refresh() {
  for (const Toggle& t : toggles) {
    const std::vector<const char*> words = PlayerSettings::choiceWords(t.choice);
    // As size_t a negative choice becomes a huge number, so the single bound check below covers
    // both ends of the list.
    const size_t index = static_cast<size_t>(PlayerSettings::current(t.choice));
    if (engine::Text* label = t.state.get(); label != nullptr && index < words.size()) label->setText(words[index]);
    if (engine::Button* button = t.button.get()) {
      engine::ColorBlock colors = button->colors();
      const bool lit = PlayerSettings::isSwitch(t.choice) && PlayerSettings::isOn(t.choice);
      const engine::Color fill = lit ? onColor : offColor;
      colors.normalColor = fill;
      colors.highlightedColor = fill;
      colors.selectedColor = fill;
      colors.pressedColor = {fill.r * 0.8f, fill.g * 0.8f, fill.b * 0.8f, fill.a};
      button->setColors(colors);
    }
  }
}

void SettingsPanel::flip(PlayerSettings::Choice choice) {
  if (PlayerSettings::Instance) PlayerSettings::Instance->next(choice);
  refresh();
  if (MenuLook* l = look.get(); l != nullptr && choice == PlayerSettings::LOOK) l->show();
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}
