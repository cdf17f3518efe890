#include "Save/ActionRecords.h"

#include "Save/BinaryReader.h"
#include "Save/BinaryWriter.h"
#include "Save/FieldSizes.h"

bool SActionInfo::Write(CBinaryWriter& writer) const {
    writer.WriteText(Name, kNameBytes);
    writer.WriteInt32(Ref);
    return writer.Ok();
}

bool SActionInfo::Read(CBinaryReader& reader) {
    *this = SActionInfo{};
    reader.ReadText(Name, kNameBytes);
    reader.ReadInt32(Ref);
    return reader.Ok();
}
