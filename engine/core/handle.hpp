#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Base of every scene object that others may refer to weakly. The lifetime token dies with
// the object, which is what turns every handle to it null.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<const char>& lifetime() const { return lifetime_; }

  private:
    std::shared_ptr<const char> lifetime_ = std::make_shared<const char>('\0');
};

// Weak reference to a Node or Component; reads null once the object is destroyed.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& object) : life_(object.lifetime()), ptr_(&object) {}
    Handle(T* object) {
        if (object) *this = Handle(*object);
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Handle(const Handle<U>& other)
        : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Handles compare by the object they were made from, live or not.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(ptr_) == static_cast<const void*>(other.ptr_) &&
               !life_.owner_before(other.life_) && !other.life_.owner_before(life_);
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // Downcast, null when the object is not a U.
    template <class U>
    Handle<U> As() const {
        Handle<U> out;
        if (U* cast = dynamic_cast<U*>(get())) out = Handle<U>(*cast);
        return out;
    }

  private:
    template <class U>
    friend class Handle;

    std::weak_ptr<const char> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
