#pragma once
// A bin: plays its effect for every item that lands in its sink. The sink's capacity decides how much it holds.
#include "engine/feedback/feedback_player.h"
#include "floor/item_sink.h"

namespace ps {

class ThrashBin : public Component {
 public:
  Ref<ItemSink> sink;
  Ref<FeedbackPlayer> player;
  Ref<Transform> dropZone;  // scene data for the bin's look

  void Start() override;
};

}  // namespace ps
