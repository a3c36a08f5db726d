#pragma once
// The resolved look and layout of one UI element. Style sheets and inline styles write into it through
// declarations, parsed once when a sheet loads; the tree resolves it again only after something changed.
// Lengths are panel units (the 360 x 640 reference panel), angles degrees, colours linear RGBA.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw.h"

namespace ps {

struct Length {
  enum class Unit { Auto, Px, Percent };
  float value = 0;  // panel units, or percent (0..100) of the parent's matching size
  Unit unit = Unit::Px;

  static Length Auto() { return {0, Unit::Auto}; }
  static Length Px(float v) { return {v, Unit::Px}; }
  static Length Percent(float v) { return {v, Unit::Percent}; }
  bool isAuto() const { return unit == Unit::Auto; }
  // The length in panel units against a base size; auto gives the fallback.
  float Resolve(float base, float fallback = 0) const {
    if (unit == Unit::Auto) return fallback;
    return unit == Unit::Percent ? base * value / 100.0f : value;
  }
  bool operator==(const Length&) const = default;
};

// Four sides, in the order left, top, right, bottom.
template <class T>
struct Sides {
  T left{}, top{}, right{}, bottom{};
  void SetAll(T v) { left = top = right = bottom = v; }
};

enum class Display { Flex, None };
enum class Position { Relative, Absolute };
enum class FlexDirection { Column, ColumnReverse, Row, RowReverse };
enum class FlexWrap { NoWrap, Wrap };
enum class Justify { FlexStart, Center, FlexEnd, SpaceBetween, SpaceAround, SpaceEvenly };
enum class Align { Auto, FlexStart, Center, FlexEnd, Stretch, SpaceBetween, SpaceAround };
enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class WhiteSpace { Normal, NoWrap };

struct BoxShadow {
  Vec2 offset{0};  // panel units, +y downwards
  float blur = 0;  // panel units, >= 0
  Color color{0, 0, 0, 0};
};

struct Style {
  // Layout.
  Display display = Display::Flex;
  Position position = Position::Relative;
  Length left = Length::Auto(), top = Length::Auto(), right = Length::Auto(), bottom = Length::Auto();
  Length width = Length::Auto(), height = Length::Auto();
  Length minWidth = Length::Auto(), minHeight = Length::Auto();
  Length maxWidth = Length::Auto(), maxHeight = Length::Auto();
  Sides<Length> margin, padding;
  Sides<float> border;  // panel units, >= 0
  FlexDirection flexDirection = FlexDirection::Column;
  FlexWrap flexWrap = FlexWrap::NoWrap;
  float flexGrow = 0;    // >= 0
  float flexShrink = 1;  // >= 0
  Length flexBasis = Length::Auto();
  Justify justifyContent = Justify::FlexStart;
  Align alignItems = Align::Stretch;
  Align alignSelf = Align::Auto;
  Align alignContent = Align::FlexStart;
  bool overflowHidden = false;

  // Look.
  bool visible = true;
  float opacity = 1;  // 0..1, multiplies down the tree
  Color backgroundColor{0, 0, 0, 0};
  std::string backgroundImage;  // texture name; empty for none
  Texture backgroundTexture;    // set from code (an icon rendered from a model); wins over the name
  Color backgroundTint{1, 1, 1, 1};
  Color borderColor{0, 0, 0, 0};
  Vec4 borderRadius{0};  // panel units: top-left, top-right, bottom-right, bottom-left
  BoxShadow boxShadow;

  // Transform about the element's centre; it moves the drawing and picking, never the layout.
  Length translateX = Length::Px(0), translateY = Length::Px(0);  // % of the element's own size
  float rotate = 0;                                               // degrees about z, clockwise on screen
  Vec2 scale{1, 1};

  // Text; these inherit down the tree.
  Color color{1, 1, 1, 1};
  float fontSize = 16;  // panel units, the em height
  bool fontBold = false;
  std::string fontFamily;  // empty: the game's text font; "icons" for the icon font
  float outlineWidth = 0;  // panel units
  Color outlineColor{0, 0, 0, 1};
  TextAlign textAlign = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  WhiteSpace whiteSpace = WhiteSpace::Normal;
  bool textEllipsis = false;  // text-overflow: a line too long for its box ends in "…" (does not inherit)

  // Copies the inherited (text) properties from a parent's resolved style.
  void InheritFrom(const Style& parent);
  // Whether the two give their children the same inherited properties.
  bool InheritsLike(const Style& other) const;
};

// One parsed property: a setter applied in cascade order.
struct StyleDeclaration {
  std::string property;
  std::function<void(Style&)> apply;
  // The values a typed setter applied, so that setting the same again changes nothing; unset for the rest.
  std::optional<std::array<float, 4>> values;
};

// Parses "name: value" into a declaration; nullopt with a reason when the property or value is unknown.
std::optional<StyleDeclaration> ParseDeclaration(std::string_view property, std::string_view value, std::string* error);
// Parses a list of declarations separated by ';' (an inline style); bad ones are reported and skipped.
std::vector<StyleDeclaration> ParseInlineStyle(std::string_view text, std::vector<std::string>* errors);

// Value parsers shared with attribute readers.
std::optional<Color> ParseColor(std::string_view text);
std::optional<Length> ParseLength(std::string_view text);
std::optional<float> ParseNumber(std::string_view text);

}  // namespace ps
