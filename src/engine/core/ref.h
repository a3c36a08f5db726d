#pragma once
// Checked handles. Everything the world can destroy (objects, components, transforms, UI elements,
// tweens, routines) is an Object; a Ref<T> to it reads as absent once it has been destroyed, and using an
// absent Ref throws DeadReference, which ends that one callback or routine, never the frame.
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace ps {

class DeadReference : public std::runtime_error {
 public:
  DeadReference() : std::runtime_error("use of a destroyed object") {}
};

// Shared by an object and every Ref to it. Not atomic: the whole game runs on one thread.
struct LifeToken {
  uint32_t refs = 1;
  bool alive = true;
};

class Object {
 public:
  Object() : token_(new LifeToken) {}
  virtual ~Object() { Kill(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return token_ != nullptr && token_->alive; }
  LifeToken* Token() const { return token_; }

 protected:
  // Makes every Ref to this object read as absent; the memory may stay until its owner frees it.
  void Kill() {
    if (!token_) return;
    token_->alive = false;
    if (--token_->refs == 0) delete token_;
    token_ = nullptr;
  }

 private:
  LifeToken* token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}              // NOLINT(google-explicit-constructor)
  Ref(T* object) { Reset(object); }   // NOLINT(google-explicit-constructor)
  Ref(T& object) { Reset(&object); }  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
    Reset(other.Get());
  }
  Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_) {
    if (token_) ++token_->refs;
  }
  Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)), token_(std::exchange(other.token_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(ptr_, other.ptr_);
    std::swap(token_, other.token_);
    return *this;
  }
  ~Ref() { Release(); }

  // The object, or nullptr once it has been destroyed.
  T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  T& Checked() const {
    T* p = Get();
    if (!p) throw DeadReference();
    return *p;
  }
  // Identity, alive or not: two Refs to one destroyed object are still equal to each other.
  bool Is(const T* other) const { return ptr_ == other && ptr_ != nullptr; }
  const T* Identity() const { return ptr_; }
  void Reset(T* object = nullptr) {
    Release();
    if (object && object->IsAlive()) {
      ptr_ = object;
      token_ = object->Token();
      ++token_->refs;
    }
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Release() {
    if (token_ && --token_->refs == 0) delete token_;
    token_ = nullptr;
    ptr_ = nullptr;
  }
  T* ptr_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace ps
