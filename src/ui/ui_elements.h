#pragma once
// Registers the game's own element types with the UI factory, so that templates can declare them. Call once
// before loading a template that uses them (registering again replaces the same types).
namespace ps {

void RegisterGameUiElements();

}  // namespace ps
