// The rules of the wire board, apart from its scene: nine wires of two ends
// each; a press on one end and then on the other end of the same wire
// connects it, a press on an end of another wire, on the same end again or
// a right press drops the selection. Nine connected wires finish the board.
// The script (Level_9_MG2.h) picks the ends and turns the events into the
// scene's actions; what a selection or a connection looks like is scene
// data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qrngame {
class CTriangleObject3D;
}

struct SWireEnd {
    qrngame::CTriangleObject3D* hitMesh = nullptr;  // null: never picked
    int32_t active = 0;
};

class CWireBoard {
public:
    static constexpr int kWires = 9;

    enum class EEvent { Select, Deselect, Connect, Complete };
    // What a frame did, in order; wires 1-based, ends 1 or 2 (0 for a
    // whole wire).
    struct SEvent {
        EEvent kind;
        int wire;
        int end;
        bool operator==(const SEvent&) const = default;
    };
    // A press on an end this frame: wire 0-based, end 1 or 2.
    struct SPress {
        int wire = -1;
        int end = 0;
    };

    std::array<std::array<SWireEnd, 2>, kWires> ends{};
    int selectedWire = -1;  // 0-based
    int selectedEnd = 0;    // 0 none, 1, 2
    int secondEnd = 0;
    int connected = 0;

    // Every end active, nothing selected or connected.
    void Arm();
    // The end a press lands on: the first active end with a hit mesh (wire
    // order, end 1 before end 2) that `underCursor` accepts, when `leftPress`;
    // none otherwise.
    template <typename UnderCursor>
    SPress Pick(UnderCursor&& underCursor, bool leftPress) const {
        for (int wire = 0; wire < kWires; ++wire)
            for (int end = 0; end < 2; ++end) {
                const SWireEnd& e = ends[static_cast<std::size_t>(wire)][static_cast<std::size_t>(end)];
                if (!e.active || !e.hitMesh || !underCursor(*e.hitMesh)) continue;
                return leftPress ? SPress{wire, end + 1} : SPress{};
            }
        return {};
    }
    // One armed frame: a right press drops the selection; else a press
    // selects, connects or drops. With nine wires connected the frame ends
    // with Complete.
    std::vector<SEvent> Frame(SPress press, bool rightPress);
    // Connects every wire whose first end is still active, in wire order.
    std::vector<SEvent> ConnectAll();

private:
    void Drop(std::vector<SEvent>& events);
    void Connect(int wire, std::vector<SEvent>& events);
};
