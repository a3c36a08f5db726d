/*
 * Keeps two renderbuffers behind one framebuffer for drawing, and a second framebuffer that only
 * borrows a texture while the samples are resolved into it. Ensure has to come before Bind and
 * ResolveInto, since both use the names and the size it stored. The object owns its GL names, so
 * it must be destroyed while the context is still current.
 */
#include "host/gl/render_target.h"

namespace ps {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (resolve_) glDeleteFramebuffers(1, &resolve_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release do nothing and force the next Ensure to build anew.
  framebuffer_ = resolve_ = color_ = depth_ = 0;
  width_ = height_ = samples_ = 0;
}

bool RenderTarget::Ensure(int width, int height, int samples) {
  if (framebuffer_ && width == width_ && height == height_ && samples == samples_) return true;
  Release();
  glGenFramebuffers(1, &framebuffer_);
  glGenFramebuffers(1, &resolve_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  // One sample is asked for as none: a driver may otherwise make a multisampled buffer of one sample, which
  // can be resolved only at its own size.
  const GLsizei storedSamples = samples > 1 ? samples : 0;
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_SRGB8_ALPHA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, storedSamples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  width_ = width;
  height_ = height;
  samples_ = samples;
  return complete;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::ResolveInto(GLuint texture) const {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_);
  // Attached on each call, so one framebuffer serves whichever texture is passed.
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // Both rectangles are equal because a blit cannot scale multisampled contents.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // The target is no longer bound after this; drawing more into it takes another Bind.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
}

}  // namespace ps
