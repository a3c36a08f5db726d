/*
 * Turns a list of boxes, images and text into quads and draws them in list order, with one call
 * per run of quads that share a texture and a clip. Draw first gathers everything in memory:
 * StartRun opens or extends a run, then AddBox or AddText adds quads through AddQuad, which counts
 * them in the last run, so StartRun has to come first. The vertices are then uploaded together and
 * each run is drawn under its own scissor. Init must have succeeded before Draw.
 */
#include "host/gl/ui_renderer.h"

#include <cstddef>

#include "host/gl/gpu_cache.h"
#include "host/gl/quad_indices.h"
#include "host/gl/shader_sources.h"

namespace ps {

namespace {

// Sent with each vertex in `size.z`, so that boxes, text and images can share one program and one
// draw call.
constexpr float kKindBox = 0, kKindText = 1, kKindImage = 2;
// Room around a box for its anti-aliased edge, in pixels.
constexpr float kEdgeMargin = 1.5f;

Vec4 Linear(const Color& c) { return c.ToVec4(); }

Vec2 Apply(const glm::mat3& m, Vec2 p) { return Vec2(m * glm::vec3(p, 1)); }

// Rounds outwards to whole pixels and keeps within the viewport: x = 10.4 with width 20.2 gives 10
// to 31. The far edge is never less than the near one, so a clip off screen comes out with zero
// size and Draw skips it.
Vec4 ClipOf(const UiCommand& c, int width, int height) {
  const float x0 = std::clamp(std::floor(c.clip.x), 0.0f, static_cast<float>(width));
  const float y0 = std::clamp(std::floor(c.clip.y), 0.0f, static_cast<float>(height));
  const float x1 = std::clamp(std::ceil(c.clip.x + c.clip.z), x0, static_cast<float>(width));
  const float y1 = std::clamp(std::ceil(c.clip.y + c.clip.w), y0, static_cast<float>(height));
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

bool UiRenderer::Init(std::string* error) {
  if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, "", error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Listed by attribute slot: the first two are pairs, the rest four floats each. A new field
  // needs its offset here and a higher count in the loop.
  const size_t offsets[] = {offsetof(Vertex, screen),      offsetof(Vertex, local),       offsetof(Vertex, size),
                            offsetof(Vertex, radii),       offsetof(Vertex, border),      offsetof(Vertex, fill),
                            offsetof(Vertex, borderColor), offsetof(Vertex, shadowColor), offsetof(Vertex, shadow),
                            offsetof(Vertex, uv),          offsetof(Vertex, tint)};
  for (GLuint slot = 0; slot < 11; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, slot < 2 ? 2 : 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsets[slot]));
  }
  // The vertex array remembers this binding, so it has to be made while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  return true;
}

void UiRenderer::StartRun(GLuint texture, const Vec4& clip) {
  const size_t quad = vertices_.size() / 4;
  if (!runs_.empty()) {
    Run& last = runs_.back();
    // Texture 0 marks a plain box, which fits into any run of the same clip; the run takes on the
    // first real texture it meets. A plain box, an image with texture 7 and another plain box make
    // one run, and text with texture 9 starts the next. Only the last run is considered, which
    // keeps the painting order.
    const bool anyTexture = texture == 0 || last.texture == 0;
    if ((texture == last.texture || anyTexture) && clip == last.clip) {
      if (texture != 0) last.texture = texture;
      return;
    }
  }
  runs_.push_back({texture, clip, quad, 0});
}

// `local` runs across the quad beside the screen position: pixels from the box's corner for boxes,
// atlas coordinates for glyphs.
void UiRenderer::AddQuad(const UiCommand& c, Vec2 lo, Vec2 hi, Vec2 localLo, Vec2 localHi, const Vertex& style) {
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Vec2 locals[4] = {localLo, {localHi.x, localLo.y}, localHi, {localLo.x, localHi.y}};
  for (int i = 0; i < 4; ++i) {
    Vertex v = style;
    v.screen = Apply(c.transform, corners[i]);
    v.local = locals[i];
    vertices_.push_back(v);
  }
  ++runs_.back().quads;
}

void UiRenderer::AddBox(const UiCommand& c) {
  const UiBox& b = c.box;
  Vertex style{};
  const bool image = static_cast<bool>(b.image);
  style.size = {b.size, image ? kKindImage : kKindBox, c.opacity};
  style.radii = b.radii;
  style.border = b.border;
  style.fill = Linear(b.fill);
  style.borderColor = Linear(b.borderColor);
  style.shadowColor = Linear(b.shadowColor);
  style.shadow = {b.shadowOffset, b.shadowBlur, 0};
  style.uv = b.uv;
  style.tint = Linear(b.imageTint);
  // The quad covers the box, its shadow and the blur around the shadow.
  Vec2 lo{-kEdgeMargin}, hi = b.size + kEdgeMargin;
  if (b.shadowColor.a > 0) {
    // For a 100 by 40 box with shadow offset (0, 4) and blur 8, the reach is 9.5 and the quad runs
    // from (-9.5, -5.5) to (109.5, 53.5).
    const float reach = b.shadowBlur + kEdgeMargin;
    lo = glm::min(lo, b.shadowOffset - reach);
    hi = glm::max(hi, b.size + b.shadowOffset + reach);
  }
  AddQuad(c, lo, hi, lo, hi, style);
}

void UiRenderer::AddText(const UiCommand& c) {
  const UiText& t = c.text;
  Vertex style{};
  style.size = {0, 0, kKindText, c.opacity};
  style.fill = Linear(t.color);
  style.borderColor = Linear(t.outlineColor);
  // Turns the outline from pixels into distance field units: with range 4 at scale 2, an outline
  // of 2 pixels is 2 / 8 = 0.25, and one of 6 is held at 0.49. The lower limit avoids dividing by
  // zero.
  const float pixelsPerUnit = std::max(t.distanceRange * t.atlasScale, 1e-3f);
  style.border = {t.outlineColor.a > 0 ? std::min(t.outlineWidth / pixelsPerUnit, 0.49f) : 0.0f, 0, 0, 0};
  for (const UiGlyph& g : t.glyphs) AddQuad(c, g.min, g.max, g.uvMin, g.uvMax, style);
}

void UiRenderer::Draw(const UiDrawList& list, int width, int height, GpuCache& cache, RenderStats& stats) {
  vertices_.clear();
  runs_.clear();
  for (const UiCommand& c : list.commands) {
    if (c.opacity <= 0) continue;
    const Vec4 clip = ClipOf(c, width, height);
    if (clip.z <= 0 || clip.w <= 0) continue;
    if (c.kind == UiCommand::Kind::Text) {
      if (!c.text.atlas || c.text.glyphs.empty()) continue;
      StartRun(cache.GetTexture(c.text.atlas), clip);
      AddText(c);
    } else {
      StartRun(c.box.image ? cache.GetTexture(c.box.image) : 0, clip);
      AddBox(c);
    }
  }
  if (vertices_.empty()) return;

  const size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  EnsureQuadIndices(quads, indexQuads_);
  program_.Use();
  glUniform2f(program_.Uniform("u_viewport"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(program_.Uniform("u_texture"), 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Expects colours already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    if (r.quads == 0) continue;
    glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture : cache.whiteTexture());
    // The scissor counts from the bottom, clips from the top: in a height of 600, a clip at 50
    // that is 100 high starts at 450.
    glScissor(static_cast<GLint>(r.clip.x), static_cast<GLint>(static_cast<float>(height) - r.clip.y - r.clip.w),
              static_cast<GLsizei>(r.clip.z), static_cast<GLsizei>(r.clip.w));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(r.firstQuad * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    ++stats.uiDrawCalls;
    stats.triangles += static_cast<int>(r.quads * 2);
  }
  // Left on, the last clip would also crop whatever is drawn or cleared next.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace ps
