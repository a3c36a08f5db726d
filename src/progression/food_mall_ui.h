#pragma once
// The food street's back button: it returns to the restaurant the game opens, without changing which one
// that is.
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class Button;
class FeedbackPlayer;

class FoodMallUI : public Component {
 public:
  static constexpr const char* kBackName = "BackButton";

  // Scene data.
  Ref<FeedbackPlayer> loadingSceneFeedback;  // its first scene load is the way back
  // Where the way back goes when the stored restaurant is not a scene of the game: the loading scene, which
  // opens the first restaurant as at a start.
  std::string fallbackScene;

  // Run time.
  Ref<Button> backButton;

  void Start() override;

  void GoToPreviousRestaurant();
};

}  // namespace ps
