/*
 * Draws a frame camera by camera: drawables are collected into a list, batched, uploaded as
 * instance rows and drawn as shadows, opaque meshes, outlines, transparent meshes and sprites.
 * Cameras with a texture go first, then the window's cameras, the HUD and the cameras above it.
 * The result is resolved, finished by a full-screen pass into a texture that can be read back, and
 * copied to the window. The list, the batches and the instance buffer are shared and overwritten
 * by each camera, so one must be finished before the next begins. Render draws nothing until Init
 * has set ready_.
 */
#include "host/gl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/guard.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "host/gl/frustum.h"
#include "host/gl/quad_indices.h"
#include "host/gl/shader_sources.h"

namespace ps {

namespace {

// The rows are uploaded as raw memory, so padding inside one would go to the GPU with it.
static_assert(sizeof(InstanceRow) == sizeof(Mat4) + sizeof(Vec4), "instance rows are packed");

// Texture units shared by the mesh shader.
constexpr GLint kUnitTexture = 0;
// DrawCamera binds the sun's map here once for all mesh batches, while UseMaterial binds its
// textures to the other unit.
constexpr GLint kUnitShadow = 1;
// How far the shadow lookup moves off the surface along its normal, in shadow texels; keeps flat floors
// free of acne without lifting the shadow off the caster.
constexpr float kNormalOffsetTexels = 1.5f;
// Slope-scaled depth bias of the shadow pass, in the units of glPolygonOffset.
constexpr float kShadowSlopeBias = 2.0f;
constexpr float kShadowConstantBias = 4.0f;
// Band of outline drawn around world text with an outline colour, in distance units below the glyph's edge.
constexpr float kSpriteOutlineWidth = 0.12f;

// Used when a scene has no lights of its own: a warm late-morning sun and a soft sky.
const Vec3 kDefaultSunTravel = glm::normalize(Vec3{-0.35f, -0.85f, -0.45f});
constexpr float kDefaultSunIntensity = 0.9f;
constexpr float kDefaultAmbientIntensity = 0.5f;

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The address of x serves for the whole vector because glm stores the components side by side.
// These helpers write to the program in use, so Use has to be called on p first.
void Uniform(ShaderProgram& p, const char* name, const Vec3& v) { glUniform3fv(p.Uniform(name), 1, &v.x); }
void Uniform(ShaderProgram& p, const char* name, const Vec2& v) { glUniform2fv(p.Uniform(name), 1, &v.x); }
void Uniform(ShaderProgram& p, const char* name, const Vec4& v) { glUniform4fv(p.Uniform(name), 1, &v.x); }
void Uniform(ShaderProgram& p, const char* name, float v) { glUniform1f(p.Uniform(name), v); }
void Uniform(ShaderProgram& p, const char* name, const Mat4& m) {
  glUniformMatrix4fv(p.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

// orthographicSize is half the height of the view: 5 at an aspect of 2 shows 20 by 10 units. The
// field of view is the vertical angle, in degrees.
Mat4 Projection(const Camera& camera, float aspect) {
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    return glm::ortho(-h * aspect, h * aspect, -h, h, camera.nearPlane, camera.farPlane);
  }
  return glm::perspective(camera.fieldOfView * kDegToRad, aspect, camera.nearPlane, camera.farPlane);
}

// The storage is immutable with a single level, so another size needs another texture. The new
// texture is left bound, which EnsureWorldTexture relies on to change its filters. The caller owns
// the name.
GLuint MakeTexture(GLenum format, int width, int height) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// Reads RGBA rows top first: `bottomUp` framebuffers (the screen's) are turned over, textures are not.
bool ReadFramebuffer(GLuint framebuffer, int width, int height, bool bottomUp, std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> raw(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  // The copies below expect rows without gaps; at an alignment of 8 an odd width would add four
  // bytes to each row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  if (!bottomUp) {
    rgba = std::move(raw);
    return glGetError() == GL_NO_ERROR;
  }
  rgba.resize(raw.size());
  // GL's first row is the bottom one: at a height of 3, output rows 0, 1 and 2 come from raw rows
  // 2, 1 and 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  return glGetError() == GL_NO_ERROR;
}

// Whether two sprite batches draw with the same texture, blending and uniforms.
bool SameSpriteState(const DrawList::SpriteBatch& a, const DrawList::SpriteBatch& b) {
  // The layer is not compared: the batches are already in drawing order when this is asked, so
  // merging neighbours across two layers changes nothing on screen.
  return a.texture == b.texture && a.blend == b.blend && a.distanceField == b.distanceField &&
         a.outlineColor == b.outlineColor;
}

}  // namespace

// The light a frame is drawn with. The fields start as the default sun and sky, and each half
// stays that way when the world has no enabled light of its kind, so an ambient light alone still
// gets the default sun.
struct Renderer::Lights {
  // Points from the scene towards the sun, against the direction its light travels; the shadow
  // code takes the opposite sign.
  Vec3 toSun = -kDefaultSunTravel;
  Vec3 sunColor = Rgb(Color::Hex(0xFFF1DC)) * kDefaultSunIntensity;
  Vec3 sky = Rgb(Color::Hex(0xBFD9F2)) * kDefaultAmbientIntensity;
  Vec3 ground = Rgb(Color::Hex(0xE8D6B8)) * kDefaultAmbientIntensity;
  bool shadows = true;
  float softness = 1;

  static Lights Gather(World& world) {
    Lights l;
    bool haveSun = false, haveAmbient = false;
    for (Light* light : world.FindObjectsOfType<Light>()) {
      if (!light->enabled()) continue;
      // The first enabled light of each kind wins, in the order the world returns them; later ones
      // are ignored.
      if (light->kind == Light::Kind::Directional && !haveSun) {
        haveSun = true;
        l.toSun = -glm::normalize(light->transform().forward());
        l.sunColor = Rgb(light->color) * light->intensity;
        l.shadows = light->shadows;
        l.softness = light->shadowSoftness;
      } else if (light->kind == Light::Kind::Ambient && !haveAmbient) {
        haveAmbient = true;
        l.sky = Rgb(light->skyColor) * light->intensity;
        l.ground = Rgb(light->groundColor) * light->intensity;
      }
    }
    return l;
  }
};

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // Init creates the buffers, arrays and framebuffers right before it sets ready_, with no return
  // in between, so a renderer that failed earlier has none of them. The textures are made when a
  // frame first needs them, hence their own checks.
  if (!ready_) return;
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &spriteBuffer_);
  glDeleteBuffers(1, &spriteIndices_);
  glDeleteVertexArrays(1, &spriteVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteFramebuffers(1, &finalFramebuffer_);
  glDeleteFramebuffers(1, &readFramebuffer_);
  if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
  if (finalTexture_) glDeleteTextures(1, &finalTexture_);
  if (worldTexture_) glDeleteTextures(1, &worldTexture_);
}

// Needs a current GL context. A step that fails returns at once with ready_ still false, so Render
// stays idle. A GL error found at the end also returns false, but ready_ is set by then, so the
// destructor frees what was created.
bool Renderer::Init(std::string* error) {
  const char* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // A null name must not reach string_view, which would read through it to find the length.
  quality_ = ResolveQuality(settings_.quality, driver ? driver : "");
  const bool light = quality_ == RenderQuality::Light;
  // The tap count goes in as the programs are built, so the tier cannot change for them afterwards
  // without building them again.
  if (!meshPrograms_.Build(light ? 4 : 8, kUnitTexture, kUnitShadow, error)) return false;
  if (!shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, "", error)) return false;
  if (!spriteProgram_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, "", error)) return false;
  if (!presentProgram_.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, "", error)) return false;
  // The same sources as the present program with COMPOSE defined; Present picks this one when the
  // world was drawn apart from the HUD.
  if (!composeProgram_.Build("present", shaders::kPresentVertex, shaders::kPresentFragment, "#define COMPOSE\n", error))
    return false;
  if (!ui_.Init(error)) return false;
  // A setting of 8192 becomes 4096, and then 512 on the light tier; 100 becomes 256 on either
  // tier.
  int mapSize = std::clamp(settings_.shadowMapSize, 256, 4096);
  if (light) mapSize = std::min(mapSize, kLightShadowMapSize);
  if (!shadow_.Init(mapSize)) {
    if (error) *error = "the shadow map's depth target is not supported";
    return false;
  }
  cache_.Init();
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteBuffer_);
  glGenBuffers(1, &spriteIndices_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  // Each pair is the component count and byte offset of one attribute slot: three floats of
  // position, two of uv and four of colour.
  const std::pair<GLint, size_t> layout[3] = {
      {3, offsetof(SpriteVertex, position)}, {2, offsetof(SpriteVertex, uv)}, {4, offsetof(SpriteVertex, color)}};
  for (GLuint slot = 0; slot < 3; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, layout[slot].first, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(layout[slot].second));
  }
  // The element binding belongs to the vertex array, so it has to be made before the array is
  // unbound; DrawSprites then reaches the index buffer by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIndices_);
  glBindVertexArray(0);
  glGenFramebuffers(1, &finalFramebuffer_);
  glGenFramebuffers(1, &readFramebuffer_);
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A setting of 8 with a driver limit of 4 gives 4. The inner max keeps the upper bound from
  // falling below the lower one, which std::clamp does not allow.
  samples_ = light ? 1 : std::clamp(settings_.samples, 1, std::max(1, static_cast<int>(maxSamples)));
  ready_ = true;
  const GLenum err = glGetError();
  if (err != GL_NO_ERROR && error) *error = "GL error " + std::to_string(err) + " while setting up the renderer";
  return err == GL_NO_ERROR;
}

// Fits what depends on the frame's size. main_ compares sizes itself, while the two textures are
// remade only when the frame's size changes. resolveTexture_ is sRGB like main_'s colour buffer;
// finalTexture_ is plain RGBA8, so the values Present writes are stored and read back without
// conversion.
bool Renderer::EnsureFrame(int width, int height) {
  if (!main_.Ensure(width, height, samples_)) return false;
  if (width == frameWidth_ && height == frameHeight_) return true;
  if (resolveTexture_) glDeleteTextures(1, &resolveTexture_);
  if (finalTexture_) glDeleteTextures(1, &finalTexture_);
  resolveTexture_ = MakeTexture(GL_SRGB8_ALPHA8, width, height);
  finalTexture_ = MakeTexture(GL_RGBA8, width, height);
  // The texture is a new object after a resize, so the framebuffer has to be pointed at it again.
  glBindFramebuffer(GL_FRAMEBUFFER, finalFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalTexture_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  frameWidth_ = width;
  frameHeight_ = height;
  return true;
}

// Draws one frame of the world at the window's size in pixels, with the HUD if ui is not null.
// When it returns early only the counters have been reset and nothing is presented.
void Renderer::Render(World& world, int pixelWidth, int pixelHeight, const UiDrawList* ui) {
  stats_ = {};
  if (!ready_ || pixelWidth <= 0 || pixelHeight <= 0) return;
  if (!EnsureFrame(pixelWidth, pixelHeight)) return;
  const Lights lights = Lights::Gather(world);
  std::vector<Drawable*> drawables;
  for (Drawable* d : world.FindObjectsOfType<Drawable>())
    if (d->enabled()) drawables.push_back(d);
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  // Lower depths draw first and later cameras cover them. The stable sort leaves cameras of equal
  // depth in the order the world gave them.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });

  // Texture cameras first, so that the view and the HUD can show this frame's pictures.
  for (Camera* c : cameras) {
    if (!c->target) continue;
    // Entries are keyed by the texture's id and outlive the frame, so the buffers are reused; the
    // loop at the end of Render removes those whose texture is gone.
    TextureTarget& t = textureTargets_[c->target->id];
    t.texture = c->target;
    if (!t.target) t.target = std::make_unique<RenderTarget>();
    const int w = std::max(1, c->target->width), h = std::max(1, c->target->height);
    if (!t.target->Ensure(w, h, samples_)) continue;
    t.target->Bind();
    // This counts as the first camera on its target each time, so of two cameras sharing a texture
    // the later one clears the earlier one's picture.
    DrawCamera(*c, drawables, lights, w, h, true, false);
    t.target->ResolveInto(cache_.GetRenderTarget(c->target));
  }
  // The light tier draws the world into a smaller target; the HUD is drawn over nothing into the frame, and the
  // two are put together as the frame is shown, the world filtered up. The HUD keeps every pixel, and no pass
  // of its own scales the world.
  const float scale = quality_ == RenderQuality::Light ? std::clamp(settings_.lightRenderScale, 0.5f, 1.0f) : 1.0f;
  // At a scale of 0.5 a window of 1281 by 720 pixels gets a world of 641 by 360, as 640.5 rounds
  // up.
  const int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelWidth) * scale)));
  const int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) * scale)));
  // Ensure is only reached when the sizes differ. If it fails, scaled is false and the world goes
  // straight into main_ at full size.
  const bool scaled =
      (worldWidth != pixelWidth || worldHeight != pixelHeight) && world_.Ensure(worldWidth, worldHeight, samples_);
  if (scaled)
    world_.Bind();
  else
    main_.Bind();
  // Makes the first camera clear the target. If it is still true after the loop, no camera has
  // drawn beneath the HUD.
  bool first = true;
  for (Camera* c : cameras) {
    if (c->target || c->drawOverUi) continue;
    DrawCamera(*c, drawables, lights, scaled ? worldWidth : pixelWidth, scaled ? worldHeight : pixelHeight, first,
               true);
    first = false;
  }
  const bool composed = scaled && !first;
  if (composed) world_.ResolveInto(EnsureWorldTexture(worldWidth, worldHeight));
  main_.Bind();
  if (composed) {
    // Starting from zero alpha, the frame's alpha records only what is drawn from here on, which
    // is what gets laid over the world.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (first) {
    // No camera has cleared main_ in this case, so without a fill the previous frame would show
    // behind the HUD.
    const Color sky = Color::Hex(0x9BD4E8);
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (ui) ui_.Draw(*ui, pixelWidth, pixelHeight, cache_, stats_);
  for (Camera* c : cameras) {
    if (c->target || !c->drawOverUi) continue;
    // Not first on the target, so a camera with clearDepthOnly keeps the HUD behind it; one
    // without it clears the colour as well.
    DrawCamera(*c, drawables, lights, pixelWidth, pixelHeight, false, false);
  }
  main_.ResolveInto(resolveTexture_);
  Present(pixelWidth, pixelHeight, composed);
  // One check a frame: cheap, and a fault shows in the log the frame it starts.
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) LogError("GL error 0x{:04X} while drawing", error);
  drawList_.Clear();
  cache_.Collect();
  shadowProxies_.Collect();
  // Gives up the buffers of textures that no longer exist. erase already returns the following
  // entry, so the iterator must not be advanced again in that case.
  for (auto it = textureTargets_.begin(); it != textureTargets_.end();)
    it = it->second.texture.expired() ? textureTargets_.erase(it) : std::next(it);
}

// Draws one camera into the framebuffer bound on entry, and has it bound again once the shadow
// pass is over. firstOnTarget forces a full clear, and withShadows allows the sun's map to be
// fitted and drawn. The size must be at least 1 by 1, as the aspect divides by the height.
void Renderer::DrawCamera(Camera& camera, const std::vector<Drawable*>& drawables, const Lights& lights, int width,
                          int height, bool firstOnTarget, bool withShadows) {
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Mat4 view = camera.ViewMatrix();
  // Textures keep their top row first, as images do, so a texture camera draws upside down into GL's
  // bottom-up rows; the UI and materials then show its picture the right way up.
  const bool rowsFromTop = static_cast<bool>(camera.target);
  const Mat4 flip = rowsFromTop ? glm::scale(Mat4{1}, Vec3{1, -1, 1}) : Mat4{1};
  const Mat4 viewProjection = flip * Projection(camera, aspect) * view;
  // A view that mirrors the world turns the meshes' counter-clockwise faces clockwise on screen.
  const bool mirrored = (glm::determinant(glm::mat3(view)) < 0) != rowsFromTop;
  // Turning the rows over reverses the winding too, so the two reversals cancel: a mirroring view
  // drawn into a texture is counter-clockwise again.
  glFrontFace(mirrored ? GL_CW : GL_CCW);
  // Right and up as they appear on screen, read from the view itself, so that camera-facing quads built
  // from them never show mirrored.
  const glm::mat3 axes = glm::transpose(glm::mat3(view));
  // The transpose of a rotation is its inverse, so these columns are the camera's axes in world
  // space. A view looks down its negative z, hence the sign on the third.
  const ViewInfo info{camera.transform().position(), axes[0], axes[1], -axes[2], camera.cullingMask};
  drawList_.Clear();
  for (Drawable* d : drawables) Guarded("collecting a drawable", [&] { d->Collect(drawList_, info); });

  // The chunks follow the first view's items alone: another camera's list would unsettle them every frame.
  const StaticChunks* chunks = nullptr;
  if (withShadows && firstOnTarget) {
    chunks_.Update(drawList_);
    chunks = &chunks_;
  }
  const bool fitShadows = withShadows && lights.shadows;
  if (fitShadows) {
    shadow_.Fit(glm::inverse(viewProjection), info.cameraPosition, -lights.toSun);
    // Built from the map's matrix, so Fit has to place the map first.
    const Frustum sunView(shadow_.viewProjection());
    const MeshBatches::Sun sun{&sunView, -lights.toSun};
    batches_.Build(drawList_, Frustum(viewProjection), info.cameraPosition, &sun, chunks, &shadowProxies_);
  } else {
    batches_.Build(drawList_, Frustum(viewProjection), info.cameraPosition, nullptr, chunks);
  }
  stats_.culled += batches_.culled;
  // Nothing to cast: the depth map is neither cleared nor sampled.
  const bool shadows = fitShadows && !batches_.casters.empty();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // One upload holds the rows of every batch, casters included, and each draw finds its own by
  // firstRow. Asking for new storage each time lets the driver keep the previous camera's rows
  // until the GPU is done with them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batches_.rows.size() * sizeof(InstanceRow)),
               batches_.rows.data(), GL_STREAM_DRAW);

  // The target may be main_, world_ or a texture camera's, so it is asked of GL and bound again
  // after the shadow pass.
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  if (shadows) {
    DrawShadows(batches_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  }
  glViewport(0, 0, width, height);
  // glClear obeys the depth mask and the scissor box, so both are reset before clearing; a
  // leftover of either would leave old contents in place.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  if (firstOnTarget || !camera.clearDepthOnly) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // The colours drawn so far stay, but their depths must go, or nearer things from earlier
    // cameras would hide this camera's meshes.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  // Turns a width in world units into a fraction of the map, which spans 2 * radius: 0.2 at a
  // softness of 1 and a radius of 20 gives 0.2 / 40 = 0.005, about 2.6 texels of a 512 map.
  const float penumbra = settings_.shadowPenumbra * std::max(lights.softness, 0.0f) / (2 * shadow_.radius());
  // The filter never gets narrower than one texel, even with a softness of 0.
  const float filter = std::max(penumbra, 1.0f / static_cast<float>(shadow_.size()));
  // The filter's taps reach across the receiver; lifting the lookup by that reach keeps sloped floors clean.
  const float filterReach = filter * 2 * shadow_.radius();
  // Every pass's program gets the view's values; a program ignores those it does not use.
  for (ShaderProgram& p : meshPrograms_.all()) {
    // A program keeps its uniforms until they are set again, so UseMaterial only has to add the
    // material's own values for each batch.
    p.Use();
    Uniform(p, "u_viewProjection", viewProjection);
    Uniform(p, "u_shadowMatrix", shadow_.textureMatrix());
    Uniform(p, "u_shadowFilter", Vec2{filter});
    Uniform(p, "u_shadowNormalOffset", shadow_.texelSize() * kNormalOffsetTexels + filterReach);
    Uniform(p, "u_sunDirection", lights.toSun);
    Uniform(p, "u_sunColor", lights.sunColor);
    Uniform(p, "u_skyColor", lights.sky);
    Uniform(p, "u_groundColor", lights.ground);
    Uniform(p, "u_cameraPosition", info.cameraPosition);
    Uniform(p, "u_wrap", settings_.wrap);
    Uniform(p, "u_rim", settings_.rim);
    Uniform(p, "u_specular", settings_.specular);
    // Fog takes the colour the camera clears to, so distant meshes fade into the background.
    Uniform(p, "u_fogColor", Rgb(camera.background));
    Uniform(p, "u_fogRange", Vec2{settings_.fogStart, settings_.fogEnd});
  }
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  glBindTexture(GL_TEXTURE_2D, shadow_.texture());
  DrawOpaque(shadows);
  DrawTransparent(shadows);
  DrawSprites(drawList_, viewProjection);
  glActiveTexture(GL_TEXTURE0 + kUnitShadow);
  // Unbound so that the next shadow pass does not draw into a texture that is still bound for
  // sampling.
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

// Fills the sun's depth map from the caster batches, whose rows DrawCamera has uploaded already.
// At most one batch, the one stillCaster points to, can be taken from the map's kept copy; the
// others are drawn each time.
void Renderer::DrawShadows(const MeshBatches& batches) {
  const MeshBatch* still =
      batches.stillCaster >= 0 ? &batches.casters[static_cast<size_t>(batches.stillCaster)] : nullptr;
  const uint64_t stillId = still ? still->mesh->id : 0;
  // True when the map already holds the depths of this still mesh, so that its draw can be
  // skipped.
  const bool stillKept = shadow_.Begin(stillId);
  shadowProgram_.Use();
  Uniform(shadowProgram_, "u_viewProjection", shadow_.viewProjection());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin one-sided parts cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun, more on steep surfaces, so that a lit surface does
  // not shade itself through rounding.
  glPolygonOffset(kShadowSlopeBias, kShadowConstantBias);
  // The still casters first, alone, so that the map's copy holds them and nothing that moves.
  if (still && !stillKept) {
    DrawBatch(*still, true);
    shadow_.KeepStill(stillId);
  } else if (still) {
    // Counted as if drawn: 300 indices with 4 instances make 100 * 4 = 400 triangles.
    const int kept = cache_.GetMesh(still->mesh).indexCount / 3 * still->count;
    stats_.keptShadowTriangles += kept;
    if (perMesh_) (*perMesh_)[still->mesh->name].shadowTriangles += kept;
  }
  for (const MeshBatch& b : batches.casters)
    if (&b != still) DrawBatch(b, true);
  // Left on, the offset would shift the depths of the view's own meshes as well.
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// Puts the matching program in use and sets the material's values on it, so it has to run before
// each DrawBatch of a view. The outline pass overrides unlit, and shadows are sampled only when
// both the view and the material have them.
void Renderer::UseMaterial(const Material& m, bool outline, bool shadows) {
  const MeshPrograms::Pass pass =
      outline ? MeshPrograms::Pass::Outline : (m.unlit ? MeshPrograms::Pass::Unlit : MeshPrograms::Pass::Lit);
  ShaderProgram& p = meshPrograms_.For(pass, static_cast<bool>(m.texture), shadows && m.receiveShadows);
  p.Use();
  Uniform(p, "u_emission", Rgb(m.emission));
  Uniform(p, "u_roughness", m.roughness);
  Uniform(p, "u_outline", m.outline);
  Uniform(p, "u_uvOffset", m.uvOffset);
  if (!m.texture) return;
  glActiveTexture(GL_TEXTURE0 + kUnitTexture);
  glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(m.texture));
}

// Draws all instances of one batch with the program in use and adds them to the counters. The
// batch must come from the batches whose rows are in instanceBuffer_ now.
void Renderer::DrawBatch(const MeshBatch& batch, bool shadowPass) {
  const GpuMesh& mesh = cache_.GetMesh(batch.mesh);
  glBindVertexArray(mesh.vao);
  // Points the instance attributes at the batch's first row: row 10 of 80 bytes each begins at
  // byte 800. They are part of the vertex array's state, so the mesh's array has to be bound
  // before this.
  GpuCache::BindInstanceAttributes(instanceBuffer_, batch.firstRow * sizeof(InstanceRow));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, batch.count);
  const int triangles = mesh.indexCount / 3 * batch.count;
  ++stats_.drawCalls;
  stats_.triangles += triangles;
  if (shadowPass) {
    ++stats_.shadowDrawCalls;
    stats_.shadowTriangles += triangles;
  } else {
    stats_.meshInstances += batch.count;
  }
  // Null when no costs by mesh are wanted. Entries go by name, so meshes of the same name add up
  // in one.
  if (perMesh_) {
    MeshCost& cost = (*perMesh_)[batch.mesh->name];
    ++cost.draws;
    (shadowPass ? cost.shadowTriangles : cost.triangles) += triangles;
  }
}

// Sets all the depth, blend and cull state it needs, because the shadow and sprite passes leave
// culling off.
void Renderer::DrawOpaque(bool shadows) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const MeshBatch& b : batches_.opaque) {
    UseMaterial(*b.material, false, shadows);
    DrawBatch(b, false);
  }
  // Inverted hulls: the back faces of a slightly inflated copy show as a dark rim around the shape.
  glCullFace(GL_FRONT);
  // Runs after every mesh has filled the depth buffer, so the depth test hides the hulls wherever
  // a shape is in front and leaves the rims.
  for (const MeshBatch& b : batches_.opaque) {
    if (b.material->outline <= 0) continue;
    UseMaterial(*b.material, true, shadows);
    DrawBatch(b, false);
  }
  // DrawTransparent sets no culling of its own and draws with what is left here.
  glCullFace(GL_BACK);
}

// Keeps the depth test and culling of DrawOpaque, so it has to follow it. Depth writes are off, so
// that a transparent mesh does not cut out the ones drawn behind it later.
void Renderer::DrawTransparent(bool shadows) {
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (const MeshBatch& b : batches_.transparent) {
    // Additive blending leaves the target's alpha alone. The other mode builds up coverage: an
    // alpha of 0.5 over 0 gives 0.5, and another 0.5 on top gives 0.75.
    if (b.material->blend == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UseMaterial(*b.material, false, shadows);
    DrawBatch(b, false);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Joins the list's sprite batches into one vertex buffer, sorted by layer, and draws each run of
// batches with equal state in one call. It comes after the meshes so that their depths can hide
// sprites.
void Renderer::DrawSprites(const DrawList& list, const Mat4& viewProjection) {
  std::vector<const DrawList::SpriteBatch*> order;
  std::vector<SpriteVertex> vertices;
  // A batch of fewer than four vertices has no whole quad to draw.
  for (const DrawList::SpriteBatch& b : list.sprites())
    if (b.vertices.size() >= 4) order.push_back(&b);
  if (order.empty()) return;
  // Within a layer the batches keep the order they were collected in.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->layer < b->layer; });
  std::vector<size_t> firstQuad;
  for (const DrawList::SpriteBatch* b : order) {
    // Batches of 8, 6 and 4 vertices start at quads 0, 2 and 3. The 6 are cut to 4, since two
    // stray vertices would shift every later quad against the index pattern.
    firstQuad.push_back(vertices.size() / 4);
    vertices.insert(vertices.end(), b->vertices.begin(), b->vertices.begin() + (b->vertices.size() / 4 * 4));
  }
  const size_t quads = vertices.size() / 4;
  // Has to be bound before EnsureQuadIndices, which writes to the element buffer of the current
  // vertex array.
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)), vertices.data(),
               GL_STREAM_DRAW);
  EnsureQuadIndices(quads, spriteIndexQuads_);
  spriteProgram_.Use();
  Uniform(spriteProgram_, "u_viewProjection", viewProjection);
  glUniform1i(spriteProgram_.Uniform("u_texture"), 0);
  Uniform(spriteProgram_, "u_outlineWidth", kSpriteOutlineWidth);
  glEnable(GL_DEPTH_TEST);
  // Sprites are hidden by nearer meshes but write no depth themselves, so among sprites the
  // drawing order decides.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glActiveTexture(GL_TEXTURE0);
  for (size_t i = 0; i < order.size();) {
    const DrawList::SpriteBatch& b = *order[i];
    // Neighbours in the drawing order that set the same state are one draw: the world's texts and labels
    // share one glyph atlas. Nothing changes its place in the order.
    size_t end = i + 1;
    while (end < order.size() && SameSpriteState(*order[end], b)) ++end;
    // With quads starting at 0, 2 and 3, a run of the first two batches ends at index 2 and has 3
    // - 0 = 3 quads; the last run is measured against the total.
    const size_t count = (end < order.size() ? firstQuad[end] : quads) - firstQuad[i];
    if (b.blend == BlendMode::Additive)
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, cache_.GetTexture(b.texture));
    Uniform(spriteProgram_, "u_distanceField", b.distanceField && b.texture ? 1.0f : 0.0f);
    Uniform(spriteProgram_, "u_outlineColor", b.outlineColor.ToVec4());
    // The last argument is an offset in bytes: quad 3 starts at index 18, which is byte 72.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstQuad[i] * 6 * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(count * 2);
    if (perMesh_) {
      MeshCost& cost = (*perMesh_)["sprites " + (b.texture ? b.texture->name : std::string("plain"))];
      ++cost.draws;
      cost.triangles += static_cast<int>(count * 2);
    }
    // Continues after the whole run, as the batches in between are already drawn.
    i = end;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

GLuint Renderer::EnsureWorldTexture(int width, int height) {
  if (worldTexture_ && width == worldTextureWidth_ && height == worldTextureHeight_) return worldTexture_;
  if (worldTexture_) glDeleteTextures(1, &worldTexture_);
  worldTexture_ = MakeTexture(GL_SRGB8_ALPHA8, width, height);
  // Replaces the nearest filter set by MakeTexture, because this texture is stretched to the
  // window's size when shown.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  worldTextureWidth_ = width;
  worldTextureHeight_ = height;
  return worldTexture_;
}

// Runs the finishing pass from resolveTexture_ into the final texture and copies that to the
// window. With composed set, the world's texture is read as well, so it must have been resolved
// beforehand.
void Renderer::Present(int width, int height, bool composed) {
  glBindFramebuffer(GL_FRAMEBUFFER, finalFramebuffer_);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  ShaderProgram& program = composed ? composeProgram_ : presentProgram_;
  program.Use();
  glUniform1i(program.Uniform("u_frame"), 0);
  glUniform1i(program.Uniform("u_world"), 1);
  Uniform(program, "u_vignette", std::clamp(settings_.vignette, 0.0f, 1.0f));
  Uniform(program, "u_saturation", std::clamp(settings_.saturation, 0.0f, 2.0f));
  if (composed) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, worldTexture_);
  }
  // Unit 0 is chosen last and so stays the active one after the frame.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, resolveTexture_);
  // The array supplies no vertex data, so the shader has to place the three vertices by their
  // number; a core profile still wants an array bound.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // The picture stays in finalTexture_ after the copy, so ReadPixels does not depend on what the
  // window holds after a buffer swap.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Reads back the last finished frame with its top row first. Width and height are set even when
// the read fails.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  width = frameWidth_;
  height = frameHeight_;
  return ReadFramebuffer(finalFramebuffer_, width, height, true, rgba);
}

// Accepts only textures a camera has drawn to; for others it returns false with the outputs
// untouched.
bool Renderer::ReadTexture(const Texture& texture, std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!texture || !textureTargets_.count(texture->id)) return false;
  // The same lower bound as in Render, so the size read is the size drawn.
  width = std::max(1, texture->width);
  height = std::max(1, texture->height);
  glBindFramebuffer(GL_FRAMEBUFFER, readFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache_.GetRenderTarget(texture), 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // DrawCamera has already stored these rows from the top, so they are not turned over here.
  return ReadFramebuffer(readFramebuffer_, width, height, false, rgba);
}

}  // namespace ps
