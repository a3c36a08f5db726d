/*
 * Play lays the entries out on a timeline in seconds since the start, and Step walks it each frame
 * until they have all finished. Sounds, vibrations, particles and scene loads fire once and are
 * done; a punch stays live, rewriting its transform from a stored rest value until its time is up.
 * Stop and a punch's natural end both use Restore to put that value back. Running items refer to
 * entries by index, so the list must not shrink or be reordered during a play.
 */
#include "engine/feedback/feedback_player.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_manager.h"
#include "engine/core/guard.h"
#include "engine/feedback/haptics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr float kDefaultPunchSeconds = 0.4f;  // a punch given no duration lasts this long

float PunchSeconds(const FeedbackEntry& e) { return e.duration > 0 ? e.duration : kDefaultPunchSeconds; }

// A damped spring let go with a kick: starts at 0, swings out to about 1 and rings down.
float Spring(const PunchFeedback& p, float t, float frequencyScale) {
  const float omega = 2 * kPi * std::max(p.frequency, 0.01f) * frequencyScale;
  // Staying below 1 keeps the square root above zero; at exactly 1 the sine would be zero
  // throughout and the punch would not show.
  const float zeta = std::clamp(p.damping, 0.0f, 0.99f);
  const float damped = omega * std::sqrt(1 - zeta * zeta);
  return std::exp(-zeta * omega * t) * std::sin(damped * t);
}

}  // namespace

bool FeedbackPlayer::Play() {
  const double now = Now();
  // A refused call returns before Stop, so a play in progress carries on. lastPlay_ starts far in
  // the past, which lets the first call through.
  if (now - lastPlay_ < cooldown) return false;
  // Has to run before new rest values are read: a repeat in mid-punch would otherwise take the
  // swollen scale as the one to return to.
  Stop();
  lastPlay_ = now;
  playing_ = true;
  elapsed_ = 0;
  float cursor = std::max(initialDelay, 0.0f);
  for (size_t i = 0; i < entries.size(); ++i) {
    const FeedbackEntry& e = entries[i];
    const float startsAt = (sequential ? cursor : std::max(initialDelay, 0.0f)) + std::max(e.delay, 0.0f);
    const bool punch = std::holds_alternative<PunchFeedback>(e.action);
    // In a sequence the next entry counts from here. With an initial delay of 0.5, a punch with
    // delay 0.1 and no duration starts at 0.6 and moves the cursor to 1.0.
    cursor = startsAt + (punch ? PunchSeconds(e) : std::max(e.duration, 0.0f));
    running_.push_back({i, startsAt, false, false, nullptr, Vec3{0}});
  }
  playFrame_ = world().time().frame;
  Step();  // what has no delay happens now, not a frame late
  return true;
}

void FeedbackPlayer::Stop() {
  for (Running& run : running_) Restore(run);
  running_.clear();
  playing_ = false;
}

double FeedbackPlayer::Now() const {
  const FrameTime& t = world().time();
  return useRealTime ? t.realTime : t.time;
}

void FeedbackPlayer::Update() {
  if (!playing_) return;
  // The frame that started the play has already been counted as time zero.
  const FrameTime& t = world().time();
  if (t.frame != playFrame_) elapsed_ += useRealTime ? t.realDelta : t.delta;
  Step();
}

void FeedbackPlayer::Step() {
  bool any = false;
  for (Running& run : running_) {
    Advance(run);
    any |= !run.finished;
  }
  // An empty entry list gets here at once, so Play returns true while IsPlaying is already false.
  if (!any) {
    running_.clear();
    playing_ = false;
  }
}

void FeedbackPlayer::Advance(Running& run) {
  if (run.finished || elapsed_ < run.startsAt) return;
  const FeedbackEntry& e = entries[run.entry];
  if (!run.started) Begin(run);
  const auto* punch = std::get_if<PunchFeedback>(&e.action);
  if (!punch) {
    run.finished = true;
    return;
  }
  Transform* target = run.target.Get();
  const float t = elapsed_ - run.startsAt;
  if (!target || t >= PunchSeconds(e)) {
    // Must come before finished is set, because Restore skips finished runs.
    Restore(run);
    run.finished = true;
    return;
  }
  if (punch->mode == PunchFeedback::Mode::Scale) {
    // Worked out from the rest scale, not the current one, so frames do not compound: a spring
    // value of 0.5 with an amount of 0.2 gives 1.1 times the rest scale.
    target->SetLocalScale(run.rest * (Vec3(1) + punch->amount * Spring(*punch, t, 1)));
  } else {
    // Each axis rings at its own rate so that the shake does not trace a line.
    const Vec3 wobble{Spring(*punch, t, 1), Spring(*punch, t, 1.37f), Spring(*punch, t, 0.71f)};
    target->SetLocalPosition(run.rest + punch->amount * wobble);
  }
}

void FeedbackPlayer::Begin(Running& run) {
  run.started = true;
  const FeedbackEntry& e = entries[run.entry];
  World& w = world();
  if (const auto* s = std::get_if<SoundFeedback>(&e.action)) {
    const float lo = std::min(s->minPitch, s->maxPitch), hi = std::max(s->minPitch, s->maxPitch);
    w.Get<SoundManager>().PlaySound(s->soundId, s->track, s->volume, lo == hi ? lo : w.random().Range(lo, hi));
  } else if (const auto* h = std::get_if<HapticFeedback>(&e.action)) {
    w.Get<Haptics>().Vibrate(h->seconds);
  } else if (const auto* p = std::get_if<PunchFeedback>(&e.action)) {
    run.target = p->target ? p->target : Ref<Transform>(&transform());
    run.rest = p->mode == PunchFeedback::Mode::Scale ? run.target->localScale() : run.target->localPosition();
  } else if (const auto* fx = std::get_if<ParticlesFeedback>(&e.action)) {
    PlayParticles(*fx);
  } else if (const auto* sc = std::get_if<SceneFeedback>(&e.action)) {
    if (sc->scene.empty()) {
      LogWarning("feedback on '{}': scene load with no scene set", gameObject().name());
    } else if (sc->async) {
      w.LoadSceneAsync(sc->scene);
    } else {
      w.LoadScene(sc->scene);
    }
  }
}

void FeedbackPlayer::PlayParticles(const ParticlesFeedback& fx) {
  if (fx.play) {
    Guarded("feedback particles", fx.play);
    return;
  }
  Transform* child = fx.child.empty() ? nullptr : transform().Find(fx.child);
  if (!child || !child->gameObject().SendMessage("Play"))
    LogWarning("feedback on '{}': no effect answers at '{}'", gameObject().name(), fx.child);
}

void FeedbackPlayer::Restore(Running& run) {
  // A punch that has not begun still holds a zero rest value, and writing that would collapse the
  // target's scale or move it to its parent's origin.
  if (!run.started || run.finished) return;
  const auto* punch = std::get_if<PunchFeedback>(&entries[run.entry].action);
  Transform* target = run.target.Get();
  if (!punch || !target) return;
  if (punch->mode == PunchFeedback::Mode::Scale) {
    target->SetLocalScale(run.rest);
  } else {
    target->SetLocalPosition(run.rest);
  }
}

}  // namespace ps
