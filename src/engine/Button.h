// Button: a control that runs its bound actions, in order, when tapped or submitted.
#pragma once

#include <functional>
#include <vector>

#include "engine/Callback.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  using Action = Callback<void()>;
  // Binds one more action; the scene data wires controls to the game's operations this way.
  // Bind before the scene runs: an action must not bind further actions to its own button.
  void onClick(Action action) { actions_.push_back(std::move(action)); }
  size_t actionCount() const { return actions_.size(); }

  void onPointerClick() override { press(); }
  void onSubmit() override { press(); }

 private:
  void press();
  std::vector<Action> actions_;
};

}  // namespace engine
