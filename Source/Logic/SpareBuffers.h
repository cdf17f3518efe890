// Buffers that keep their storage from one use to the next: the action
// runners borrow strings and vectors from a pool of spares of their type and
// give them back, storage and all, when done. Actions run every frame in
// some scenes (sparks, a radar's ping); with the pools a run allocates only
// until they hold what the deepest nesting of runs needs. A borrowed buffer
// holds whatever its last user left: assign before reading.
//
// The pools are never freed (a scene torn down at exit may still run
// actions) and belong to the thread that runs the story.
#pragma once

#include <utility>
#include <vector>

namespace sparebuffers {

template <class T>
std::vector<T>& Pool() {
    static auto* pool = new std::vector<T>();
    return *pool;
}

// A spare of the pool, or a new value when the pool is empty.
template <class T>
T Take() {
    std::vector<T>& pool = Pool<T>();
    if (pool.empty()) return T{};
    T value = std::move(pool.back());
    pool.pop_back();
    return value;
}

// Moves the value back into the pool, leaving it empty.
template <class T>
void Give(T& value) {
    Pool<T>().push_back(std::move(value));
}

}  // namespace sparebuffers

// A buffer borrowed for a scope.
template <class T>
class CSpare {
public:
    CSpare() : value_(sparebuffers::Take<T>()) {}
    ~CSpare() { sparebuffers::Give(value_); }
    CSpare(const CSpare&) = delete;
    CSpare& operator=(const CSpare&) = delete;

    T& operator*() { return value_; }
    T* operator->() { return &value_; }

private:
    T value_;
};
