/*
 * Saves and restores the two kept fields of an action, and compares steps field by field under a
 * bit mask. `Write` and `Read` must use the same field order and name size, since the fields are
 * told apart by position alone.
 */
#include "Save/ActionRecords.h"

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/FieldSizes.h"

bool SActionInfo::Write(CBinaryWriter& writer) const {
    writer.WriteText(Name, kNameBytes);
    writer.WriteInt32(Ref);
    return writer.Ok();
}

// The reset comes first so that a reused record loses its old branches and steps.
bool SActionInfo::Read(CBinaryReader& reader) {
    *this = SActionInfo{};
    reader.ReadText(Name, kNameBytes);
    reader.ReadInt32(Ref);
    return reader.Ok();
}

bool CompareActionStep(const SActionStep& step, const SActionStep& pattern, int mask) {
    const auto selected = [mask](int bit) { return (mask & bit) != 0; };
    // Each line passes when its bit is clear or the fields are equal; mask 0x0003 compares the two
    // codes and lets all texts and numbers differ.
    return (!selected(0x0001) || step.Command == pattern.Command) &&
           (!selected(0x0002) || step.Type == pattern.Type) &&
           (!selected(0x0004) || step.par1 == pattern.par1) &&
           (!selected(0x0008) || step.par2 == pattern.par2) &&
           (!selected(0x0010) || step.par3 == pattern.par3) &&
           (!selected(0x0020) || step.par4 == pattern.par4) &&
           (!selected(0x0040) || step.par_i1 == pattern.par_i1) &&
           (!selected(0x0080) || step.par_i2 == pattern.par_i2) &&
           (!selected(0x0100) || step.par_i3 == pattern.par_i3) &&
           (!selected(0x0200) || step.par_i4 == pattern.par_i4) &&
           (!selected(0x0400) || step.par_f1 == pattern.par_f1) &&
           (!selected(0x0800) || step.par_f2 == pattern.par_f2) &&
           (!selected(0x1000) || step.par_f3 == pattern.par_f3) &&
           (!selected(0x2000) || step.time == pattern.time) &&
           (!selected(0x4000) || step.TimeRange == pattern.TimeRange) &&
           (!selected(0x8000) || step.key_tips == pattern.key_tips);
}
