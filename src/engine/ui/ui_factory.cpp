/*
 * Keeps one table from type name to creating function, which Make consults to build elements and
 * Register extends or overwrites.
 */
#include "engine/ui/ui_factory.h"

#include <map>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"

namespace ps {
namespace {

// Built on first use, so a registration during static initialization already finds the engine's
// types. The transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, UiFactory::Create, std::less<>>& Registry() {
  static std::map<std::string, UiFactory::Create, std::less<>> registry = {
      {"VisualElement", [] { return std::make_unique<VisualElement>(); }},
      {"Label", [] { return std::make_unique<Label>(); }},
      {"Button", [] { return std::make_unique<Button>(); }},
      {"Image", [] { return std::make_unique<Image>(); }},
      {"ScrollView", [] { return std::make_unique<ScrollView>(); }},
  };
  return registry;
}

}  // namespace

void UiFactory::Register(std::string typeName, Create create) { Registry()[std::move(typeName)] = std::move(create); }

std::unique_ptr<UiElement> UiFactory::Make(std::string_view typeName) {
  auto it = Registry().find(typeName);
  if (it == Registry().end()) return nullptr;
  auto element = it->second();
  // Set after construction, so the registered name replaces the one the type's constructor gave.
  if (element) element->SetTypeName(std::string(typeName));
  return element;
}

bool UiFactory::Has(std::string_view typeName) { return Registry().contains(typeName); }

}  // namespace ps
