#pragma once
// Element types with a game-side life: an InitUiElement has a one-time start step run at the end of the
// scene's first frame; an UpdatedUiElement has a step that repeats at an interval. ElementManager runs both.
#include <string>

#include "engine/ui/ui_element.h"

namespace ps {

class InitUiElement : public UiElement {
 public:
  virtual void InitInGame() = 0;

 protected:
  explicit InitUiElement(std::string typeName) : UiElement(std::move(typeName)) {}
};

class UpdatedUiElement : public UiElement {
 public:
  virtual void Update() = 0;

 protected:
  explicit UpdatedUiElement(std::string typeName) : UiElement(std::move(typeName)) {}
};

}  // namespace ps
