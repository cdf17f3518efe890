// The wire board's rules without a scene: presses on ends connect, drop or
// do nothing, and nine connections complete the board once.
#include <gtest/gtest.h>

#include <memory>

#include "QRNGame/TriangleObject3D.h"
#include "Scripts/Wires/WireBoard.h"

namespace {

using E = CWireBoard::EEvent;
using P = CWireBoard::SPress;

struct SWires {
    CWireBoard board;
    std::vector<std::unique_ptr<qrngame::CTriangleObject3D>> meshes;
    SWires() {
        for (auto& wire : board.ends)
            for (SWireEnd& end : wire) {
                meshes.push_back(std::make_unique<qrngame::CTriangleObject3D>(nullptr));
                end.hitMesh = meshes.back().get();
            }
        board.Arm();
    }
};

}  // namespace

TEST(WireBoard, PressesSelectConnectOrDropAsTheTableSays) {
    struct Step {
        P press;
        bool right;
        std::vector<CWireBoard::SEvent> events;
        int selectedWire;
    };
    const Step steps[] = {
        {{2, 1}, false, {{E::Select, 3, 1}}, 2},
        {{}, false, {}, 2},                          // no press on an end: the selection stays
        {{2, 1}, false, {{E::Deselect, 3, 1}}, -1},  // the same end again drops
        {{2, 2}, false, {{E::Select, 3, 2}}, 2},
        {{4, 1}, false, {{E::Deselect, 3, 2}}, -1},  // another wire's end drops
        {{4, 1}, false, {{E::Select, 5, 1}}, 4},
        {{}, true, {{E::Deselect, 5, 1}}, -1},       // a right press drops
        {{}, true, {}, -1},
        {{4, 2}, false, {{E::Select, 5, 2}}, 4},
        {{4, 1}, false, {{E::Connect, 5, 0}}, -1},   // both ends of one wire
    };
    SWires w;
    for (const Step& s : steps) {
        EXPECT_EQ(w.board.Frame(s.press, s.right), s.events);
        EXPECT_EQ(w.board.selectedWire, s.selectedWire);
    }
    EXPECT_EQ(w.board.connected, 1);
    // A connected wire's ends no longer answer a pick.
    EXPECT_EQ(w.board.Pick([&](const qrngame::CTriangleObject3D& m) { return &m == w.meshes[8].get(); }, true).wire,
              -1);
    EXPECT_EQ(w.board.Pick([&](const qrngame::CTriangleObject3D& m) { return &m == w.meshes[11].get(); }, true).end, 2);
    EXPECT_EQ(w.board.Pick([&](const qrngame::CTriangleObject3D& m) { return &m == w.meshes[11].get(); }, false).wire,
              -1);
}

TEST(WireBoard, NineConnectionsCompleteAndArmingRestarts) {
    SWires w;
    for (int wire = 0; wire < CWireBoard::kWires; ++wire) {
        w.board.Frame({wire, 2}, false);
        const auto events = w.board.Frame({wire, 1}, false);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), (CWireBoard::SEvent{E::Connect, wire + 1, 0}));
        EXPECT_EQ(events.size(), wire == CWireBoard::kWires - 1 ? 2u : 1u);
    }
    w.board.Arm();
    EXPECT_EQ(w.board.connected, 0);
    EXPECT_EQ(w.board.ends[0][0].active, 1);

    // The skip connects what is left; its completion comes with the next frame.
    w.board.Frame({0, 1}, false);
    w.board.Frame({0, 2}, false);
    EXPECT_EQ(w.board.ConnectAll().size(), 8u);
    EXPECT_EQ(w.board.Frame({}, false), (std::vector<CWireBoard::SEvent>{{E::Complete, 0, 0}}));
}
