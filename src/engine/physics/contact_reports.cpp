// How the physics service finds trigger pairs and tells components about contacts. Reports are queued and
// delivered one by one, each callback guarded, so a callback may disable or destroy anything, itself included:
// whatever it switches off is reported at once as an Exit to the side still standing.
#include "engine/core/guard.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace ps {

namespace {
bool SameMover(const Physics::Proxy& a, const Physics::Proxy& b) {
  return (a.body && a.body == b.body) || (a.controller && a.controller == b.controller);
}
}  // namespace

void Physics::FindTriggerPairs() {
  for (auto& [key, pair] : triggerPairs_) pair.touching = false;
  // Every pair reported has a trigger and a moving side, so a scan from the smaller of the two sets finds them
  // all: the player among thousands of resting coins, or a few zones among thousands of sleeping bodies.
  size_t triggers = 0, movers = 0;
  for (const Proxy& p : proxies_) {
    if (!p.collider) continue;
    triggers += p.trigger ? 1 : 0;
    movers += p.Moves() ? 1 : 0;
  }
  const bool fromTriggers = triggers < movers;
  const auto scanned = [fromTriggers](const Proxy& p) { return fromTriggers ? p.trigger : p.Moves(); };
  for (const Proxy& p : proxies_) {
    if (!p.collider || !scanned(p)) continue;
    for (const Proxy* q : Candidates(p.bounds)) {
      if (q == &p || SameMover(p, *q)) continue;
      if (!p.trigger && !q->trigger) continue;
      if (!p.Moves() && !q->Moves()) continue;
      if (scanned(*q) && q->id < p.id) continue;  // that side finds the pair itself
      if (!Overlap(p.shape, q->shape)) continue;
      const PairKey key = p.id < q->id ? PairKey{p.id, q->id} : PairKey{q->id, p.id};
      TriggerPair& pair = triggerPairs_[key];
      if (!pair.a) {
        pair.a = p.id < q->id ? p.collider : q->collider;
        pair.b = p.id < q->id ? q->collider : p.collider;
      }
      pair.touching = true;
    }
  }
}

void Physics::ReportTriggerPairs() {
  for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
    TriggerPair& pair = it->second;
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    if (!a || !b || !pair.touching) {
      if (pair.entered && a && b) {
        Queue(EventKind::TriggerExit, *a, *b);
        Queue(EventKind::TriggerExit, *b, *a);
      }
      it = triggerPairs_.erase(it);
      continue;
    }
    const EventKind kind = pair.entered ? EventKind::TriggerStay : EventKind::TriggerEnter;
    pair.entered = true;
    Queue(kind, *a, *b);
    Queue(kind, *b, *a);
    ++it;
  }
}

void Physics::ExitPairsOf(const Collider& collider) {
  for (auto it = triggerPairs_.begin(); it != triggerPairs_.end();) {
    TriggerPair& pair = it->second;
    const bool isA = pair.a.Is(&collider), isB = pair.b.Is(&collider);
    if (!isA && !isB) {
      ++it;
      continue;
    }
    Collider* gone = (isA ? pair.a : pair.b).Get();
    Collider* stays = (isA ? pair.b : pair.a).Get();
    // A side that has not heard Enter yet (it waits in the queue) hears neither Enter nor Exit.
    if (pair.entered && gone && stays && !CancelPendingEnter(*stays, *gone))
      Queue(EventKind::TriggerExit, *stays, *gone);
    it = triggerPairs_.erase(it);
  }
}

bool Physics::CancelPendingEnter(const Collider& receiver, const Collider& other) {
  bool found = false;
  for (size_t i = delivered_; i < events_.size(); ++i) {
    Event& e = events_[i];
    if (!e.receiver.Is(&receiver) || !e.other.Is(&other)) continue;
    found = found || e.kind == EventKind::TriggerEnter;
    e.cancelled = true;
  }
  return found;
}

void Physics::Queue(EventKind kind, Collider& receiver, Collider& other, const Collision* collision) {
  Event e{kind, Ref<Collider>(receiver), Ref<Collider>(other), {}};
  if (collision) e.collision = *collision;
  events_.push_back(std::move(e));
}

void Physics::Deliver() {
  // A report raised by a callback joins the end of the queue being delivered.
  if (delivering_) return;
  delivering_ = true;
  for (size_t i = 0; i < events_.size(); ++i) {
    delivered_ = i + 1;
    const Event e = events_[i];
    if (e.cancelled) continue;
    Collider* receiver = e.receiver.Get();
    Collider* other = e.other.Get();
    if (!receiver || !other || !receiver->isActiveAndEnabled()) continue;
    // Only a parting may name a side that is already switched off.
    if (e.kind != EventKind::TriggerExit && !other->isActiveAndEnabled()) continue;
    GameObject& own = receiver->gameObject();
    DeliverTo(e, own);
    const Proxy* p = ProxyOf(*receiver);
    // A body hears for all its colliders; a controller hears only for its own capsule, so that what rides
    // on it (a carried pile) does not report the same zone once more per piece.
    Rigidbody* body = p ? p->body : nullptr;
    if (body && body->IsAlive() && &body->gameObject() != &own) DeliverTo(e, body->gameObject());
  }
  events_.clear();
  delivered_ = 0;
  delivering_ = false;
}

void Physics::DeliverTo(const Event& e, GameObject& object) {
  listeners_.clear();
  for (const auto& c : object.components()) listeners_.emplace_back(c.get());
  for (const Ref<Component>& ref : listeners_) {
    Component* c = ref.Get();
    Collider* other = e.other.Get();
    if (!c || !other || !c->isActiveAndEnabled()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        Guarded("OnTriggerEnter", [&] { c->OnTriggerEnter(*other); });
        break;
      case EventKind::TriggerStay:
        Guarded("OnTriggerStay", [&] { c->OnTriggerStay(*other); });
        break;
      case EventKind::TriggerExit:
        Guarded("OnTriggerExit", [&] { c->OnTriggerExit(*other); });
        break;
      case EventKind::CollisionEnter: {
        Collision collision = e.collision;
        collision.collider = other;
        Guarded("OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        break;
      }
    }
  }
}

}  // namespace ps
