#pragma once
// Element types by name, so that templates can declare them. The engine registers its own types; the game
// registers its custom ones (a progress bar, an advert button) before it loads the templates that use them.
// A custom type reads its own attributes by overriding UiElement::ReadAttributes.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_element.h"

namespace ps {

class UiFactory {
 public:
  using Create = std::function<std::unique_ptr<UiElement>()>;

  // Registers (or replaces) a type; the elements it makes answer typeName with the name.
  static void Register(std::string typeName, Create create);
  template <class T>
  static void Register(std::string typeName) {
    Register(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  // A new element of the type, or nullptr when no type has that name.
  static std::unique_ptr<UiElement> Make(std::string_view typeName);
  static bool Has(std::string_view typeName);
};

}  // namespace ps
