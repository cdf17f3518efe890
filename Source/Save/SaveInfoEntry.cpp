/*
 * Sets, reads back, clears and stores one object's saved values. Setters raise a value's presence
 * bit, getters test it before they touch the output, and clearing drops it and zeroes the value as
 * well. Write and Read pass every field in one fixed order, present or not, so the two must change
 * together.
 */
#include "Save/SaveInfoEntry.h"

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/FieldSizes.h"

// The presence bit is raised even for a zero flag, so a saved "off" differs from a flag never set.
void SSaveInfoEntry::SetFlag(uint32_t present, uint32_t bit, int flag) {
    Present |= present;
    if (flag)
        Bits |= bit;
    else
        Bits &= ~bit;
}

bool SSaveInfoEntry::GetFlag(uint32_t present, uint32_t bit, int& flag) const {
    if (!(Present & present)) return false;
    flag = (Bits & bit) ? 1 : 0;
    return true;
}

void SSaveInfoEntry::ClearFlag(uint32_t present, uint32_t bit) {
    Present &= ~present;
    Bits &= ~bit;
}

void SSaveInfoEntry::SetState(int state) {
    Present |= kSavePresentState;
    // State 0x13 is cut to 3 and stored as 0x30000000; the old state is masked out first, and the
    // flags below bit 28 stay.
    Bits = (Bits & ~kSaveStateMask) | ((static_cast<uint32_t>(state) & 0xF) << kSaveStateShift);
}

void SSaveInfoEntry::SetInt(int32_t value) {
    Present |= kSavePresentInt;
    Int = value;
}

void SSaveInfoEntry::SetFloat(float value) {
    Present |= kSavePresentFloat;
    Float = value;
}

void SSaveInfoEntry::SetPosition(const qrnmath::Vec3f& position) {
    Present |= kSavePresentPosition;
    Position = position;
}

bool SSaveInfoEntry::GetState(int& state) const {
    if (!(Present & kSavePresentState)) return false;
    // Bits is unsigned, so the shift brings in zeros: a state set as -1 reads back as 15.
    state = static_cast<int>(Bits >> kSaveStateShift);
    return true;
}

bool SSaveInfoEntry::GetInt(int32_t& value) const {
    if (!(Present & kSavePresentInt)) return false;
    value = Int;
    return true;
}

bool SSaveInfoEntry::GetFloat(float& value) const {
    if (!(Present & kSavePresentFloat)) return false;
    value = Float;
    return true;
}

bool SSaveInfoEntry::GetPosition(qrnmath::Vec3f& position) const {
    if (!(Present & kSavePresentPosition)) return false;
    position = Position;
    return true;
}

void SSaveInfoEntry::ClearState() {
    Present &= ~kSavePresentState;
    Bits &= ~kSaveStateMask;
}

void SSaveInfoEntry::ClearInt() {
    Present &= ~kSavePresentInt;
    // Equality compares Int whether present or not, so a stale number would make otherwise equal
    // entries differ.
    Int = 0;
}

void SSaveInfoEntry::ClearFloat() {
    Present &= ~kSavePresentFloat;
    Float = 0.0f;
}

void SSaveInfoEntry::ClearPosition() {
    Present &= ~kSavePresentPosition;
    Position = {};
}

bool SSaveInfoEntry::Write(CBinaryWriter& writer) const {
    writer.WriteText(Name, kNameBytes);
    writer.WriteUInt32(Present);
    writer.WriteUInt32(Bits);
    writer.WriteInt32(Int);
    writer.WriteFloat(Float);
    writer.WriteFloat(Position.x);
    writer.WriteFloat(Position.y);
    writer.WriteFloat(Position.z);
    return writer.Ok();
}

bool SSaveInfoEntry::Read(CBinaryReader& reader) {
    reader.ReadText(Name, kNameBytes);
    reader.ReadUInt32(Present);
    reader.ReadUInt32(Bits);
    reader.ReadInt32(Int);
    reader.ReadFloat(Float);
    reader.ReadFloat(Position.x);
    reader.ReadFloat(Position.y);
    reader.ReadFloat(Position.z);
    // Nothing here restores the entry's old values when this is false.
    return reader.Ok();
}
