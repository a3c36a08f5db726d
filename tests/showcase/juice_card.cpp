/*
 * Wires the card's two buttons to a sale and a sparkle, each of which counts itself, plays a sound
 * and spawns particles at the counter. Start attaches the handlers, and from then on the buttons'
 * clicks drive everything. The document needs to be on the same object, while named elements that
 * aren't found are skipped.
 */
#include "showcase/juice_card.h"

#include <fmt/format.h>

#include "engine/audio/sound_manager.h"
#include "engine/effects/particle_presets.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace ps {

void JuiceCard::Start() {
  UiElement& root = gameObject().GetComponent<UiDocumentComponent>()->root();
  // The card sits low on the screen, over the hall's front, leaving the stand in view.
  if (UiElement* screen = root.Q("CardScreen"))
    screen->SetInlineStyle("justify-content: flex-end; padding-bottom: 18px;");
  if (auto* title = root.Q<Label>("Title")) title->SetText("Juice Stand");
  if (auto* text = root.Q<Label>("Text")) text->SetText("Press <b>fresh</b> juice and watch the money roll in.");
  if (auto* buy = root.Q<Button>("Buy")) buy->clicked = [this] { Sell(); };
  if (auto* watch = root.Q<Button>("Watch")) watch->clicked = [this] { Sparkle(); };
}

void JuiceCard::Sell() {
  ++sold_;
  UiElement& root = gameObject().GetComponent<UiDocumentComponent>()->root();
  // The first sale reads "1 fresh juice today", the second "2 fresh juices today".
  if (auto* text = root.Q<Label>("Text"))
    text->SetText(fmt::format("Served <b>{}</b> fresh juice{} today.", sold_, sold_ == 1 ? "" : "s"));
  world().Get<SoundManager>().PlaySound("pay", Track::Ui);
  // Without a counter the sale still counts and sounds; only the burst is left out.
  if (Transform* c = counter.Get()) {
    GameObject& burst = world().CreateObject("MoneyBurst");
    burst.transform().SetPosition(c->position() + Vec3{0, 1.2f, 0});
    burst.AddComponent<ParticleSystem>(MoneyBurstPreset());
    // The burst is its own object, removed after 3 seconds, so repeated sales don't pile up.
    world().Destroy(burst, 3);
  }
  if (UiElement* card = root.Q("Card")) {
    // The punch outlives this call, so it holds a Ref: if the card goes away meanwhile, reading
    // yields 1 and writing does nothing.
    Ref<UiElement> target(card);
    world().Get<Tweens>().Punch([target] { return target ? Vec3(target->resolvedStyle().scale, 1) : Vec3{1}; },
                                [target](Vec3 s) {
                                  if (target) target->SetScale({s.x, s.y});
                                },
                                {0.06f, 0.06f, 0}, 0.3f);
  }
}

void JuiceCard::Sparkle() {
  ++sparkles_;
  world().Get<SoundManager>().PlaySound("unlock", Track::Ui);
  if (Transform* c = counter.Get()) {
    GameObject& sparkle = world().CreateObject("Sparkle");
    sparkle.transform().SetPosition(c->position());
    sparkle.AddComponent<ParticleSystem>(SparklePreset());
    world().Destroy(sparkle, 3);
  }
}

}  // namespace ps
