#pragma once
// The card over the stand: its green button sells a juice, its blue one sparkles the machines.
#include "engine/ui/ui_document_component.h"

namespace ps {

class JuiceCard : public Component {
 public:
  Ref<Transform> counter;  // where the money bursts out
  void Start() override;
  int sold() const { return sold_; }
  int sparkles() const { return sparkles_; }

 private:
  void Sell();
  void Sparkle();
  int sold_ = 0;
  int sparkles_ = 0;
};

}  // namespace ps
