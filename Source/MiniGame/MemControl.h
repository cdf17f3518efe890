// CMemControl: the engine objects a mini-game frame owns, loaded and deleted
// together. It keeps the addresses of the owner's pointer members, so it
// always sees the object a member holds now (or null once it was deleted).
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "QRNGame/BaseObject.h"

class CMemControl {
public:
    CMemControl() = default;
    CMemControl(const CMemControl&) = delete;
    CMemControl& operator=(const CMemControl&) = delete;
    // Deletes every object still held.
    ~CMemControl();

    // Takes over the object `*slot` holds, now and whenever the member is
    // set again; the member must outlive this list.
    template <class T>
    void Add(T** slot) {
        static_assert(std::is_base_of_v<qrngame::CBaseObject, T>, "an engine object");
        slots_.push_back({[slot] { return static_cast<qrngame::CBaseObject*>(*slot); },
                          [slot] {
                              delete *slot;
                              *slot = nullptr;
                          }});
    }

    // Load(flags) on every object held; each one that fails is logged and the
    // rest still load. True when every one loaded.
    bool LoadAll(unsigned long flags);
    // Deletes every object held and nulls its member.
    void ReleaseAll();

private:
    struct SSlot {
        std::function<qrngame::CBaseObject*()> object;
        std::function<void()> destroy;
    };
    std::vector<SSlot> slots_;
};
