#pragma once
// Switches a floating-text feedback (the dozing "Zzz") on and off.
#include "engine/feedback/feedback_player.h"

namespace ps {

class TextEmitter : public Component {
 public:
  Ref<FeedbackPlayer> feedback;  // this object's, taken on Start

  void Start() override;
  // Nothing before Start or without a feedback player.
  void SetEmitting(bool emit);
};

}  // namespace ps
