#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace vesk {

// Holds one object of a class family in a fixed place: replacing the object
// (a new player character, a new dungeon) builds the new one where the old
// one stood, so every reference to the object stays good.
template <class Base, std::size_t Capacity> class ObjectStorage {
public:
    ObjectStorage() = default;
    ObjectStorage(const ObjectStorage&) = delete;
    ObjectStorage& operator=(const ObjectStorage&) = delete;
    ~ObjectStorage() { destroy(); }

    template <class T, class... Args> T& emplace(Args&&... args) {
        static_assert(std::is_base_of_v<Base, T>, "the storage holds one family");
        static_assert(sizeof(T) <= Capacity, "raise the storage's capacity for this class");
        static_assert(alignof(T) <= alignof(std::max_align_t));
        destroy();
        T* made = ::new (static_cast<void*>(bytes_)) T(std::forward<Args>(args)...);
        object_ = made;
        return *made;
    }

    void destroy() {
        if (object_) object_->~Base();
        object_ = nullptr;
    }

    explicit operator bool() const { return object_ != nullptr; }
    Base* get() const { return object_; }
    Base* operator->() const { return object_; }
    Base& operator*() const { return *object_; }

private:
    alignas(std::max_align_t) std::byte bytes_[Capacity];
    Base* object_ = nullptr;
};

} // namespace vesk
