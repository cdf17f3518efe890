/*
 * Stores the records of an episode as plain runs of fields, where each Read takes the fields in
 * the order and widths its Write gave them. The writes run on without checks, as the writer
 * remembers a refused field and Ok() reports it at the end. The reads stop at the first field that
 * fails and return false, which leaves the record partly filled.
 */
#include "Save/EpisodRecords.h"

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/FieldSizes.h"
#include "Save/NamedMapIO.h"

namespace {

bool WriteCounterMap(CBinaryWriter& writer, const TNameMap<int32_t>& counters) {
    WriteNamedMap(writer, counters, kNameBytes, [&](int32_t value) { writer.WriteInt32(value); });
    return writer.Ok();
}

bool ReadCounterMap(CBinaryReader& reader, TNameMap<int32_t>& counters) {
    counters.clear();
    // The smallest entry is a name field and one int32: 104 bytes, with the 100-byte name field
    // that a 112-byte piece leaves after its three numbers.
    return ReadNamedMap(reader, counters, kNameBytes, kNameBytes + 4,
                        [&](int32_t& value) { return reader.ReadInt32(value); });
}

}  // namespace

bool SBackProgress::Write(CBinaryWriter& writer) const {
    writer.WriteInt32(End);
    writer.WriteInt32(Beg);
    WriteCounterMap(writer, RegionEnd);
    WriteCounterMap(writer, RegionBeg);
    return writer.Ok();
}

bool SBackProgress::Read(CBinaryReader& reader) {
    // Emptied up front because a failing End or Beg ends the chain below before ReadCounterMap
    // could clear them.
    RegionEnd.clear();
    RegionBeg.clear();
    return reader.ReadInt32(End) && reader.ReadInt32(Beg) && ReadCounterMap(reader, RegionEnd) &&
           ReadCounterMap(reader, RegionBeg);
}

bool SSimpleTask::Write(CBinaryWriter& writer) const {
    writer.WriteText(Name, kNameBytes);
    writer.WriteInt32(State);
    writer.WriteText(Text, kNameBytes);
    return writer.Ok();
}

bool SSimpleTask::Read(CBinaryReader& reader) {
    return reader.ReadText(Name, kNameBytes) && reader.ReadInt32(State) &&
           reader.ReadText(Text, kNameBytes);
}

// Three int32 and a text field make 12 + 100 bytes; a change here has to be made in Read and
// kComplexTaskPieceBytes too.
bool SComplexTaskPiece::Write(CBinaryWriter& writer) const {
    writer.WriteInt32(Id);
    writer.WriteInt32(Active);
    writer.WriteInt32(HogLine);
    writer.WriteText(Text, kNameBytes);
    return writer.Ok();
}

bool SComplexTaskPiece::Read(CBinaryReader& reader) {
    return reader.ReadInt32(Id) && reader.ReadInt32(Active) && reader.ReadInt32(HogLine) &&
           reader.ReadText(Text, kNameBytes);
}

bool SComplexTask::Write(CBinaryWriter& writer) const {
    writer.WriteText(Name, kNameBytes);
    writer.WriteInt32(State);
    writer.WriteInt32(Active);
    // The task's own text follows the pieces, so Read reaches it only after taking exactly this
    // many.
    writer.WriteCount(Pieces.size());
    for (const auto& piece : Pieces) piece.Write(writer);
    writer.WriteText(Text, kNameBytes);
    return writer.Ok();
}

bool SComplexTask::Read(CBinaryReader& reader) {
    Pieces.clear();
    int32_t count = 0;
    if (!reader.ReadText(Name, kNameBytes) || !reader.ReadInt32(State) ||
        !reader.ReadInt32(Active) || !reader.ReadCount(count, kComplexTaskPieceBytes))
        return false;
    Pieces.reserve(static_cast<size_t>(count));  // bounded by the file's size
    for (int32_t i = 0; i < count; ++i) {
        SComplexTaskPiece piece;
        if (!piece.Read(reader)) return false;
        Pieces.push_back(std::move(piece));
    }
    return reader.ReadText(Text, kNameBytes);
}
