/*
 * Tracks one selected end and the number of joined wires, and reports what happened as events
 * instead of touching the scene. Arm has to come first, because ends start inactive and Pick
 * passes over inactive ones. Frame and ConnectAll both join wires through Connect, which retires
 * the two ends so a wire is counted once.
 */
#include "Scripts/Wires/WireBoard.h"

void CWireBoard::Arm() {
    selectedEnd = secondEnd = 0;
    selectedWire = -1;
    connected = 0;
    for (auto& wire : ends)
        for (SWireEnd& end : wire) end.active = 1;
}

void CWireBoard::Drop(std::vector<SEvent>& events) {
    if (selectedEnd != 0 && selectedWire >= 0) events.push_back({EEvent::Deselect, selectedWire + 1, selectedEnd});
    selectedEnd = 0;
    selectedWire = -1;
}

void CWireBoard::Connect(int wire, std::vector<SEvent>& events) {
    for (SWireEnd& end : ends[static_cast<std::size_t>(wire)]) end.active = 0;
    ++connected;
    selectedWire = -1;
    selectedEnd = secondEnd = 0;
    events.push_back({EEvent::Connect, wire + 1, 0});
}

std::vector<CWireBoard::SEvent> CWireBoard::Frame(SPress press, bool rightPress) {
    std::vector<SEvent> events;
    if (rightPress) {
        Drop(events);
    } else if (selectedEnd != 0) {
        // A frame without a press on an end leaves the selection alone.
        if (press.wire >= 0) {
            secondEnd = press.end;
            // With wire index 3, end 1 selected, a press {3, 2} connects, while {3, 1} or {5, 2}
            // drops. The dropping press selects nothing itself; that takes another press.
            if (press.wire == selectedWire && secondEnd != selectedEnd)
                Connect(press.wire, events);
            else
                Drop(events);
        }
    } else {
        if (press.wire >= 0) {
            selectedEnd = press.end;
            events.push_back({EEvent::Select, press.wire + 1, press.end});
        }
        selectedWire = press.wire;
    }
    // The count stays at nine until Arm, so each further call reports Complete again.
    if (connected == kWires) events.push_back({EEvent::Complete, 0, 0});
    return events;
}

std::vector<CWireBoard::SEvent> CWireBoard::ConnectAll() {
    std::vector<SEvent> events;
    // The first end speaks for the wire, since Arm and Connect change both ends together.
    for (int wire = 0; wire < kWires; ++wire)
        if (ends[static_cast<std::size_t>(wire)][0].active) Connect(wire, events);
    return events;
}
