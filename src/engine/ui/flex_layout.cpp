/*
 * Sizes and places the boxes of a UI tree in two kinds of work: measuring finds the border-box
 * size an element wants, and arranging gives it a rect and then descends into its children.
 * LayoutTree enters Arrange, which sets the element's rect, runs its in-flow children through flex
 * lines and then places the absolute ones, each of which goes through Arrange in turn. Flex code
 * asks MeasureElement for sizes; its answers and the last arranged boxes are kept in the element's
 * LayoutMemo, so repeated questions cost little. Within a line, main sizes are settled before
 * cross sizes, since the height of wrapped text depends on its final width.
 */
#include "engine/ui/flex_layout.h"

#include <algorithm>
#include <cmath>

namespace ps {
namespace {

bool IsRow(FlexDirection d) { return d == FlexDirection::Row || d == FlexDirection::RowReverse; }
bool IsReverse(FlexDirection d) { return d == FlexDirection::RowReverse || d == FlexDirection::ColumnReverse; }
// The flex code thinks in main and cross axes. MainOf and CrossOf take a vector apart for a row
// (main is x) or a column (main is y), and FromAxes puts it back together.
float MainOf(Vec2 v, bool row) { return row ? v.x : v.y; }
float CrossOf(Vec2 v, bool row) { return row ? v.y : v.x; }
Vec2 FromAxes(float main, float cross, bool row) { return row ? Vec2(main, cross) : Vec2(cross, main); }

struct Edges {
  float left = 0, top = 0, right = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

// Percent margins and paddings refer to the parent's content width, as in CSS; auto counts as zero.
Edges ResolveEdges(const Sides<Length>& s, float base) {
  return {s.left.Resolve(base), s.top.Resolve(base), s.right.Resolve(base), s.bottom.Resolve(base)};
}

// Padding and border together: the difference between the border box and the content box. Sizes in
// this code are border-box sizes, so this is subtracted before content is measured and added back
// afterwards.
Edges FrameOf(const Style& s, float base) {
  Edges e = ResolveEdges(s.padding, base);
  e.left += s.border.left;
  e.top += s.border.top;
  e.right += s.border.right;
  e.bottom += s.border.bottom;
  return e;
}

// Max first, then min: a min larger than the max wins, as in CSS.
float ClampSize(float v, const Length& min, const Length& max, float base) {
  if (!max.isAuto()) v = std::min(v, max.Resolve(base));
  if (!min.isAuto()) v = std::max(v, min.Resolve(base));
  // Subtracted margins and offsets can push a size below zero; a box stops at zero instead.
  return std::max(v, 0.0f);
}

bool InFlow(const UiElement& e) {
  const Style& s = e.resolvedStyle();
  return s.display != Display::None && s.position == Position::Relative;
}

// The size of an element's content: its own (text, image) or its in-flow children's, laid in lines.
Vec2 ContentSize(const UiElement& e, float innerWidth) {
  Vec2 own;
  // An element that measures itself ends here, so its children add nothing to its size.
  if (e.MeasureContent(innerWidth, own)) return own;
  const Style& s = e.resolvedStyle();
  const bool row = IsRow(s.flexDirection);
  // Lines can break only in a row of known width. A negative innerWidth means unbounded, and then
  // everything stays on one line.
  const bool wrap = row && s.flexWrap == FlexWrap::Wrap && innerWidth >= 0;
  // The height is not known while measuring, so percent heights of the children resolve against 0.
  const Vec2 base(std::max(innerWidth, 0.0f), 0);
  float main = 0, cross = 0, lineMain = 0, lineCross = 0;
  for (const auto& child : e.children()) {
    if (!InFlow(*child)) continue;
    const Edges m = ResolveEdges(child->resolvedStyle().margin, base.x);
    // A column child may use the column's width less its own margins; a row child is asked for its
    // unbounded width.
    const float avail = row || innerWidth < 0 ? -1.0f : std::max(0.0f, innerWidth - m.horizontal());
    const Vec2 outer = MeasureElement(*child, base, avail) + Vec2(m.horizontal(), m.vertical());
    // Testing lineMain keeps an oversized first child from leaving an empty line before it. With
    // innerWidth 100 and three children of 40 by 10, the third would reach 120, so it opens a
    // second line and the content measures 80 by 20.
    if (wrap && lineMain > 0 && lineMain + outer.x > innerWidth) {
      main = std::max(main, lineMain);
      cross += lineCross;
      lineMain = lineCross = 0;
    }
    lineMain += MainOf(outer, row);
    lineCross = std::max(lineCross, CrossOf(outer, row));
  }
  // The last line is still open when the loop ends, so it is counted in here.
  return FromAxes(std::max(main, lineMain), cross + lineCross, row);
}

// The border-box height at a width that is already settled. A set height needs no look at the
// content; otherwise the content is measured inside the frame at that width.
float HeightForWidth(const UiElement& e, Vec2 parentContent, float width) {
  const Style& s = e.resolvedStyle();
  if (!s.height.isAuto())
    return ClampSize(s.height.Resolve(parentContent.y), s.minHeight, s.maxHeight, parentContent.y);
  const Edges f = FrameOf(s, parentContent.x);
  const float h = ContentSize(e, std::max(0.0f, width - f.horizontal())).y + f.vertical();
  return ClampSize(h, s.minHeight, s.maxHeight, parentContent.y);
}

// One in-flow child while its container is laid out. MakeItem fills the margin, autoMin and basis,
// ResolveFlexibleLengths the size, Justify mainPos and SizeCross the cross size, and each step
// relies on those before it.
struct FlexItem {
  UiElement* element = nullptr;
  Edges margin;
  float basis = 0;    // main size before flexing, clamped
  float autoMin = 0;  // the least main size when min-width or min-height is auto
  float size = 0;     // main size after flexing
  float cross = 0;
  float mainPos = 0, crossPos = 0;
  bool frozen = false;
  // The item takes its cross size from its line, which is known only after AlignLines.
  bool stretch = false;
  Align align = Align::FlexStart;
  float marginMain(bool row) const { return row ? margin.horizontal() : margin.vertical(); }
  float marginCross(bool row) const { return row ? margin.vertical() : margin.horizontal(); }
};

// A run of items from begin up to but not including end, as indices into the container's item
// vector.
struct FlexLine {
  size_t begin = 0, end = 0;
  float cross = 0;
  float crossPos = 0;
};

// Text and images do not shrink below their content on their own: a label keeps its longest word (all of it
// when it does not wrap), so that a squeezed row gives way elsewhere instead of clipping or overlapping text.
// A label that ends long lines in an ellipsis may shrink: it shortens its text to fit.
float AutoMinimum(const UiElement& child, bool row, float contentBasis, float parentWidth) {
  Vec2 minContent;
  if (child.resolvedStyle().textEllipsis || !child.MeasureContent(0, minContent)) return 0;  // it cuts itself
  // contentBasis is the measured height, or 0 when a height or flex-basis is set, so a column item
  // with a set size may shrink below its content.
  if (!row) return contentBasis;
  return minContent.x + FrameOf(child.resolvedStyle(), parentWidth).horizontal();
}

// autoMin counts only while the min is auto; a given min replaces it, even a smaller one. A max
// below autoMin still wins, because ClampSize runs last.
float ClampMain(const FlexItem& item, float v, bool row, float containerMain) {
  const Style& s = item.element->resolvedStyle();
  const Length& min = row ? s.minWidth : s.minHeight;
  if (min.isAuto()) v = std::max(v, item.autoMin);
  return row ? ClampSize(v, s.minWidth, s.maxWidth, containerMain)
             : ClampSize(v, s.minHeight, s.maxHeight, containerMain);
}

FlexItem MakeItem(UiElement& child, const Rect& content, bool row) {
  const Style& cs = child.resolvedStyle();
  FlexItem item;
  item.element = &child;
  item.margin = ResolveEdges(cs.margin, content.width);
  const float containerMain = MainOf(content.size(), row);
  const Length& mainLength = row ? cs.width : cs.height;
  float basis = 0;
  // The flex-basis comes first, then the width or height, then the measured size.
  if (!cs.flexBasis.isAuto()) {
    basis = cs.flexBasis.Resolve(containerMain);
  } else if (!mainLength.isAuto()) {
    basis = mainLength.Resolve(containerMain);
  } else {
    const float avail = row ? -1.0f : std::max(0.0f, content.width - item.marginCross(row));
    basis = MainOf(MeasureElement(child, content.size(), avail), row);
  }
  item.autoMin = AutoMinimum(child, row, mainLength.isAuto() && cs.flexBasis.isAuto() ? basis : 0, content.width);
  item.basis = ClampMain(item, basis, row, containerMain);
  item.size = item.basis;
  return item;
}

// Grows or shrinks the items of a line to fill the main size; items that hit a min or max are frozen there
// and the rest is shared again among the others.
void ResolveFlexibleLengths(std::vector<FlexItem>& items, const FlexLine& line, float containerMain, bool row) {
  float used = 0;
  for (size_t i = line.begin; i < line.end; ++i) used += items[i].basis + items[i].marginMain(row);
  // The direction is chosen once, from the unflexed sizes, and holds for all rounds. With exactly
  // no space left over, the shrinking branch runs and leaves the items at their basis.
  const bool growing = containerMain - used > 0;
  for (size_t i = line.begin; i < line.end; ++i) {
    const Style& s = items[i].element->resolvedStyle();
    // Items without a factor do not flex, and when shrinking an item with no basis has nothing to
    // give.
    items[i].frozen = growing ? s.flexGrow <= 0 : (s.flexShrink <= 0 || items[i].basis <= 0);
    items[i].size = items[i].basis;
  }
  // A round that leads to another has frozen at least one item, so one round more than there are
  // items is enough. Example: 300 wide, two items of basis 100 and grow 1, the second with a max
  // of 120. Both want 150, the second freezes at 120, and the next round gives the remaining 80 to
  // the first, which ends at 180.
  for (size_t round = 0; round <= line.end - line.begin; ++round) {
    float remaining = containerMain, weights = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const FlexItem& it = items[i];
      const Style& s = it.element->resolvedStyle();
      remaining -= (it.frozen ? it.size : it.basis) + it.marginMain(row);
      // Shrinking is weighted by basis as well: with equal factors and 30 too much, items of 200
      // and 100 lose 20 and 10.
      if (!it.frozen) weights += growing ? s.flexGrow : s.flexShrink * it.basis;
    }
    if (weights <= 0) return;
    // Grow factors that add up to less than one hand out only that share of the free space.
    if (growing && weights < 1) remaining *= weights;
    bool clamped = false;
    for (size_t i = line.begin; i < line.end; ++i) {
      FlexItem& it = items[i];
      if (it.frozen) continue;
      const Style& s = it.element->resolvedStyle();
      const float weight = growing ? s.flexGrow : s.flexShrink * it.basis;
      const float want = it.basis + remaining * weight / weights;
      it.size = ClampMain(it, want, row, containerMain);
      // A size other than the wanted one has hit a limit. Cutting want off at zero first keeps the
      // floor in ClampSize from counting as such a limit.
      if (it.size != std::max(want, 0.0f)) clamped = it.frozen = true;
    }
    if (!clamped) return;
  }
}

void Justify(std::vector<FlexItem>& items, const FlexLine& line, Justify justify, float containerMain, bool row,
             bool reverse) {
  float used = 0;
  for (size_t i = line.begin; i < line.end; ++i) used += items[i].size + items[i].marginMain(row);
  // This uses the flexed sizes, so ResolveFlexibleLengths must have run. When the items overflow,
  // free is negative: Center spills over both ends, FlexEnd over the start, and the spaced modes
  // pack from the start.
  const float free = containerMain - used;
  const auto n = static_cast<float>(line.end - line.begin);
  float start = 0, gap = 0;
  if (justify == Justify::Center) start = free * 0.5f;
  if (justify == Justify::FlexEnd) start = free;
  // With 60 free and three items, SpaceBetween leaves gaps of 30, SpaceAround gaps of 20 with 10
  // at the ends, and SpaceEvenly 15 everywhere. The test on n avoids a division by zero for a
  // single item.
  if (free > 0 && justify == Justify::SpaceBetween && n > 1) gap = free / (n - 1);
  if (free > 0 && justify == Justify::SpaceAround) start = (gap = free / n) * 0.5f;
  if (free > 0 && justify == Justify::SpaceEvenly) start = gap = free / (n + 1);
  float pos = start;
  for (size_t i = line.begin; i < line.end; ++i) {
    FlexItem& it = items[i];
    const float before =
        row ? (reverse ? it.margin.right : it.margin.left) : (reverse ? it.margin.bottom : it.margin.top);
    const float fromStart = pos + before;
    // A reversed line runs from the far edge: in a container of 200, a first item of 50 without
    // margins lands at 150.
    it.mainPos = reverse ? containerMain - fromStart - it.size : fromStart;
    pos += it.size + it.marginMain(row) + gap;
  }
}

// Finds the cross size before any stretching. A row item's height is taken at its flexed width, so
// item.size must be final by now.
void SizeCross(FlexItem& item, const Rect& content, Align alignItems, bool row) {
  const Style& cs = item.element->resolvedStyle();
  const float containerCross = CrossOf(content.size(), row);
  const Length& crossLength = row ? cs.height : cs.width;
  item.align = cs.alignSelf == Align::Auto ? alignItems : cs.alignSelf;
  // A set cross size rules out stretching.
  item.stretch = item.align == Align::Stretch && crossLength.isAuto();
  if (!crossLength.isAuto()) {
    item.cross = crossLength.Resolve(containerCross);
  } else if (row) {
    item.cross = HeightForWidth(*item.element, content.size(), item.size);
  } else {
    item.cross =
        MeasureElement(*item.element, content.size(), std::max(0.0f, containerCross - item.marginCross(row))).x;
  }
  item.cross = row ? ClampSize(item.cross, cs.minHeight, cs.maxHeight, containerCross)
                   : ClampSize(item.cross, cs.minWidth, cs.maxWidth, containerCross);
}

// Places lines across the container as align-content asks.
void AlignLines(std::vector<FlexLine>& lines, Align alignContent, float containerCross) {
  float used = 0;
  for (const FlexLine& l : lines) used += l.cross;
  const float free = containerCross - used;
  const auto n = static_cast<float>(lines.size());
  float start = 0, gap = 0;
  if (alignContent == Align::Center) start = free * 0.5f;
  if (alignContent == Align::FlexEnd) start = free;
  if (free > 0 && alignContent == Align::SpaceBetween && n > 1) gap = free / (n - 1);
  if (free > 0 && alignContent == Align::SpaceAround) start = (gap = free / n) * 0.5f;
  // Stretch enlarges the lines themselves, so the positions below and the items stretched later
  // use the larger sizes.
  if (free > 0 && alignContent == Align::Stretch)
    for (FlexLine& l : lines) l.cross += free / n;
  float pos = start;
  for (FlexLine& l : lines) {
    l.crossPos = pos;
    pos += l.cross + gap;
  }
}

Rect PlaceItem(const FlexItem& it, const FlexLine& line, const Rect& content, bool row) {
  const Style& cs = it.element->resolvedStyle();
  const float outer = it.cross + it.marginCross(row);
  float offset = 0;
  // FlexStart and Stretch keep an offset of 0. An item larger than its line gets a negative offset
  // and sticks out, evenly on both sides when centred.
  if (it.align == Align::Center) offset = (line.cross - outer) * 0.5f;
  if (it.align == Align::FlexEnd) offset = line.cross - outer;
  const float crossPos = line.crossPos + offset + (row ? it.margin.top : it.margin.left);
  Rect r;
  const Vec2 pos = Vec2(content.x, content.y) + FromAxes(it.mainPos, crossPos, row);
  const Vec2 size = FromAxes(it.size, it.cross, row);
  r = {pos.x, pos.y, size.x, size.y};
  // Relative offsets move the box after layout, leaving its siblings where they are.
  r.x += !cs.left.isAuto() ? cs.left.Resolve(content.width) : -cs.right.Resolve(content.width);
  // Left wins over right and top over bottom. With both auto, the offset is zero.
  r.y += !cs.top.isAuto() ? cs.top.Resolve(content.height) : -cs.bottom.Resolve(content.height);
  return r;
}

void Arrange(UiElement& e, const Rect& rect, std::vector<LayoutChange>* changes);
Vec2 MeasureAfresh(const UiElement& e, Vec2 parentContent, float availableWidth);

void LayoutFlexChildren(UiElement& e, const Rect& content, std::vector<LayoutChange>* changes) {
  const Style& s = e.resolvedStyle();
  const bool row = IsRow(s.flexDirection), reverse = IsReverse(s.flexDirection);
  const float containerMain = MainOf(content.size(), row), containerCross = CrossOf(content.size(), row);
  std::vector<FlexItem> items;
  for (const auto& child : e.children())
    if (InFlow(*child)) items.push_back(MakeItem(*child, content, row));
  if (items.empty()) return;

  std::vector<FlexLine> lines(1);
  float lineMain = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const float outer = items[i].basis + items[i].marginMain(row);
    // Breaking goes by basis and margins, before any shrinking. Comparing i with begin lets an
    // item wider than the container stay first in its line, so no line is empty.
    if (s.flexWrap == FlexWrap::Wrap && i > lines.back().begin && lineMain + outer > containerMain) {
      lines.back().end = i;
      lines.push_back({i, i, 0, 0});
      lineMain = 0;
    }
    lineMain += outer;
  }
  lines.back().end = items.size();

  for (FlexLine& line : lines) {
    ResolveFlexibleLengths(items, line, containerMain, row);
    Justify(items, line, s.justifyContent, containerMain, row, reverse);
    for (size_t i = line.begin; i < line.end; ++i) {
      SizeCross(items[i], content, s.alignItems, row);
      line.cross = std::max(line.cross, items[i].cross + items[i].marginCross(row));
    }
  }
  // A container that does not wrap has one line as large as itself, so items align against the
  // whole container and AlignLines finds no free space to hand out.
  if (s.flexWrap == FlexWrap::NoWrap) lines[0].cross = containerCross;
  AlignLines(lines, s.alignContent, containerCross);
  for (const FlexLine& line : lines) {
    for (size_t i = line.begin; i < line.end; ++i) {
      FlexItem& it = items[i];
      // Line sizes are final only now, after AlignLines. A min or max can still leave the item
      // smaller or larger than its line.
      if (it.stretch) {
        const Style& cs = it.element->resolvedStyle();
        const float want = line.cross - it.marginCross(row);
        it.cross = row ? ClampSize(want, cs.minHeight, cs.maxHeight, containerCross)
                       : ClampSize(want, cs.minWidth, cs.maxWidth, containerCross);
      }
      Arrange(*it.element, PlaceItem(it, line, content, row), changes);
    }
  }
}

// Places a child against the padding box, the area inside the parent's borders, to which its
// percentages refer. The width is settled first, because an automatic height is measured at that
// width.
void LayoutAbsoluteChild(UiElement& child, const Rect& padding, const Rect& content,
                         std::vector<LayoutChange>* changes) {
  const Style& cs = child.resolvedStyle();
  const Edges m = ResolveEdges(cs.margin, padding.width);
  // Two opposite offsets fix an automatic size: in a padding box 200 wide, left 10 and right 20
  // without margins give a width of 170.
  const bool spanX = !cs.left.isAuto() && !cs.right.isAuto(), spanY = !cs.top.isAuto() && !cs.bottom.isAuto();
  const float l = cs.left.Resolve(padding.width), r = cs.right.Resolve(padding.width);
  const float t = cs.top.Resolve(padding.height), b = cs.bottom.Resolve(padding.height);
  float w = 0;
  if (!cs.width.isAuto())
    w = cs.width.Resolve(padding.width);
  else if (spanX)
    w = padding.width - l - r - m.horizontal();
  else
    w = MeasureElement(child, padding.size(), std::max(0.0f, padding.width - m.horizontal())).x;
  w = ClampSize(w, cs.minWidth, cs.maxWidth, padding.width);
  float h = 0;
  if (!cs.height.isAuto())
    h = cs.height.Resolve(padding.height);
  else if (spanY)
    h = padding.height - t - b - m.vertical();
  else
    h = HeightForWidth(child, padding.size(), w);
  h = ClampSize(h, cs.minHeight, cs.maxHeight, padding.height);
  Rect rect{0, 0, w, h};
  // With both sides set, left decides the position; with neither, the child sits at the corner of
  // the content box.
  rect.x = !cs.left.isAuto()    ? padding.x + l + m.left
           : !cs.right.isAuto() ? padding.xMax() - r - w - m.right
                                : content.x + m.left;
  rect.y = !cs.top.isAuto()      ? padding.y + t + m.top
           : !cs.bottom.isAuto() ? padding.yMax() - b - h - m.bottom
                                 : content.y + m.top;
  Arrange(child, rect, changes);
}

void Arrange(UiElement& e, const Rect& rect, std::vector<LayoutChange>* changes) {
  // The old rect has to be recorded before SetLayout replaces it. A null list turns recording off.
  if (changes && !(e.layout() == rect)) changes->push_back({Ref<UiElement>(e), e.layout()});
  e.SetLayout(rect);
  const Style& s = e.resolvedStyle();
  const Rect content = e.contentRect();
  // Nothing below changed and the boxes are as before: the children stand where they were put (a floating
  // item that only moves keeps its inside).
  LayoutMemo& memo = e.layoutMemo();
  // The size is compared but not the position, so a box that only moved has its new rect by now
  // and returns without OnLayout being called.
  if (memo.arranged && memo.arrangedSize == rect.size() && memo.arrangedContent == content) return;
  memo.arranged = true;
  memo.arrangedSize = rect.size();
  memo.arrangedContent = content;
  LayoutFlexChildren(e, content, changes);
  // Child rects count from the element's own corner, so the padding box starts at the border
  // widths and not at rect.x.
  const Rect padding{s.border.left, s.border.top, std::max(0.0f, rect.width - s.border.left - s.border.right),
                     std::max(0.0f, rect.height - s.border.top - s.border.bottom)};
  for (const auto& child : e.children()) {
    const Style& cs = child->resolvedStyle();
    if (cs.display == Display::None) {
      // A hidden child collapses to an empty rect, reported like any other change. Its own
      // children are not visited.
      if (changes && !(child->layout() == Rect{})) changes->push_back({Ref<UiElement>(*child), child->layout()});
      child->SetLayout({});
    } else if (cs.position == Position::Absolute) {
      LayoutAbsoluteChild(*child, padding, content, changes);
    }
  }
  // Runs last, when the children have their rects.
  e.OnLayout();
}

}  // namespace

// One layout asks the same question several times, while measuring a parent and again while
// arranging it. An answer is reused only when both inputs match exactly.
Vec2 MeasureElement(const UiElement& e, Vec2 parentContent, float availableWidth) {
  LayoutMemo& memo = e.layoutMemo();
  for (int i = 0; i < memo.measureCount; ++i) {
    const LayoutMemo::Measure& m = memo.measures[i];
    if (m.parentContent == parentContent && m.availableWidth == availableWidth) return m.size;
  }
  const Vec2 size = MeasureAfresh(e, parentContent, availableWidth);
  // The slots are overwritten in turn, oldest first. measureCount stops at kMeasures, so the
  // search above reads only filled slots.
  memo.measures[memo.nextMeasure] = {parentContent, availableWidth, size};
  memo.nextMeasure = (memo.nextMeasure + 1) % LayoutMemo::kMeasures;
  memo.measureCount = std::min(memo.measureCount + 1, LayoutMemo::kMeasures);
  return size;
}

void LayoutTree(UiElement& root, const Rect& rect, std::vector<LayoutChange>* changes) { Arrange(root, rect, changes); }

namespace {

Vec2 MeasureAfresh(const UiElement& e, Vec2 parentContent, float availableWidth) {
  const Style& s = e.resolvedStyle();
  const Edges f = FrameOf(s, parentContent.x);
  // NaN marks a side that has to come from the content.
  float w = s.width.isAuto() ? NAN : s.width.Resolve(parentContent.x);
  float h = s.height.isAuto() ? NAN : s.height.Resolve(parentContent.y);
  if (std::isnan(w) || std::isnan(h)) {
    // A set width bounds the content even if the caller gave no bound. Otherwise availableWidth,
    // which covers the whole border box, loses the frame first; -1 remains for unbounded.
    float inner = -1;
    if (!std::isnan(w))
      inner = std::max(0.0f, w - f.horizontal());
    else if (availableWidth >= 0)
      inner = std::max(0.0f, availableWidth - f.horizontal());
    const Vec2 c = ContentSize(e, inner);
    if (std::isnan(w)) w = c.x + f.horizontal();
    if (std::isnan(h)) h = c.y + f.vertical();
  }
  return {ClampSize(w, s.minWidth, s.maxWidth, parentContent.x),
          ClampSize(h, s.minHeight, s.maxHeight, parentContent.y)};
}

}  // namespace

}  // namespace ps
