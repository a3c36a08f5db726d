#pragma once
// A station or menu opened by standing on the pad in front of it.
namespace ps {

class IEnterAble {
 public:
  virtual ~IEnterAble() = default;
  virtual void OnEnter() = 0;
};

}  // namespace ps
