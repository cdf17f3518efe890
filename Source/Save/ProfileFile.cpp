/*
 * Turns a profile into its byte stream and back. WriteProfile and ReadProfile mirror each other:
 * the stream carries no field tags, so the order, type and size of the fields must agree in both,
 * and a change on one side needs the same change on the other. Lists and maps start with a count,
 * which the reader checks against the data left before making room for the entries. Many single
 * results go unchecked, because Ok() of the reader or writer is asked later.
 */
#include "Save/ProfileFile.h"

#include "Save/FieldSizes.h"
#include "Save/NamedMapIO.h"

namespace {

void WriteTextList(CBinaryWriter& writer, const std::vector<std::wstring>& texts,
                   size_t fieldBytes) {
    writer.WriteCount(texts.size());
    for (const auto& text : texts) writer.WriteText(text, fieldBytes);
}

// The count passes only if that many whole fields can still follow: with 60-byte fields and 600
// bytes left, at most 10 entries are made.
bool ReadTextList(CBinaryReader& reader, std::vector<std::wstring>& texts, size_t fieldBytes) {
    texts.clear();
    int32_t count = 0;
    if (!reader.ReadCount(count, fieldBytes)) return false;
    texts.resize(static_cast<size_t>(count));  // bounded by the file's size
    for (auto& text : texts)
        if (!reader.ReadText(text, fieldBytes)) return false;
    return true;
}

}  // namespace

bool WriteProfile(const SUserInfo& p, CBinaryWriter& writer) {
    // The result is true although nothing is written, so it does not tell a caller that there is
    // data to store; ReadProfile refuses an empty name.
    if (p.Name.empty()) return true;
    // From the version through AfterHogPredmet the fields take 820 bytes: 4 + 520 + 2 * 100 + 2 *
    // 4 + 3 * 4 + 4 * 4 + 60.
    writer.WriteInt32(kProfileFileVersion);
    writer.WriteText(p.Name, kProfileNameBytes);
    writer.WriteText(p.StepName, kNameBytes);
    writer.WriteText(p.EpisodeName, kNameBytes);
    writer.WriteInt32(p.TutorialHints);
    writer.WriteInt32(p.UseWindowsCursor);
    writer.WriteFloat(p.SoundVolume);
    writer.WriteFloat(p.EffectVolume);
    writer.WriteFloat(p.MusikVolume);
    writer.WriteInt32(p.Width);
    writer.WriteInt32(p.Height);
    writer.WriteInt32(p.Wide);
    writer.WriteInt32(p.FullScreen);
    writer.WriteText(p.AfterHogPredmet, kShortNameBytes);
    p.EpisodState.Write(writer);

    WriteNamedMap(writer, p.BackSaves, kShortNameBytes,
                  [&](const SBackSaveInfo& save) { save.Write(writer); });
    writer.WriteCount(p.Counters.size());
    for (const auto& counter : p.Counters) {
        writer.WriteText(counter.Name, kCounterNameBytes);
        writer.WriteInt32(counter.Value);
    }
    WriteNamedMap(writer, p.ExtraValues, kShortNameBytes, [&](int32_t value) { writer.WriteInt32(value); });
    writer.WriteInt32(p.Back18ClipFlag);
    WriteTextList(writer, p.DiaryPages, kShortNameBytes);
    writer.WriteInt32(p.DiaryPage);
    WriteTextList(writer, p.MapLocations, kShortNameBytes);
    writer.WriteText(p.MapCurrentLocation, kNameBytes);
    writer.WriteCount(p.Collectibles.size());
    for (int32_t id : p.Collectibles) writer.WriteInt32(id);
    writer.WriteText(p.CurrentRolik, kNameBytes);

    // The order inside these braces is the file order, and ReadProfile lists the same members in
    // the same order.
    for (int32_t value : {p.Difficulty, p.CollectibleCount, p.ReservedInt, p.MapHintStage,
                          p.MapUnlocked, p.MapShowLocations, p.MapShowFlashka})
        writer.WriteInt32(value);
    for (float value : {p.HintTimer, p.HogHintTimer, p.SkipTimer}) writer.WriteFloat(value);
    for (int32_t value : {p.GameCompleted, p.CurrentGame, p.BonusUnlockCount, p.MusicTrack})
        writer.WriteInt32(value);
    writer.WriteFloat(p.MusicLevel);
    writer.WriteFloat(p.MusicRestartTimer);
    return writer.Ok();
}

bool ReadProfile(SUserInfo& p, CBinaryReader& reader) {
    // The maps depend on this: ReadNamedMap adds to what is there and keeps the first value of a
    // name, so entries left in the target would win over those in the file.
    p.Clear();
    int32_t version = 0;
    if (!reader.ReadInt32(version)) return false;
    if (version != kProfileFileVersion) {
        reader.Fail(L"the format version is not 2");
        return false;
    }
    if (!reader.ReadText(p.Name, kProfileNameBytes)) return false;
    // A profile without a name could never be chosen, saved or deleted.
    if (p.Name.empty()) return reader.Fail(L"the player name is empty");

    reader.ReadText(p.StepName, kNameBytes);
    reader.ReadText(p.EpisodeName, kNameBytes);
    reader.ReadInt32(p.TutorialHints);
    reader.ReadInt32(p.UseWindowsCursor);
    reader.ReadFloat(p.SoundVolume);
    reader.ReadFloat(p.EffectVolume);
    reader.ReadFloat(p.MusikVolume);
    reader.ReadInt32(p.Width);
    reader.ReadInt32(p.Height);
    reader.ReadInt32(p.Wide);
    reader.ReadInt32(p.FullScreen);
    reader.ReadText(p.AfterHogPredmet, kShortNameBytes);
    // The first check since the name: a failed read in one of the fields above ends here, before
    // the episode state is read.
    if (!reader.Ok() || !p.EpisodState.Read(reader)) return false;

    // Per back at least: its name and two empty counts.
    if (!ReadNamedMap(reader, p.BackSaves, kShortNameBytes, kShortNameBytes + 4 + 4,
                      [&](SBackSaveInfo& save) { return save.Read(reader); }))
        return false;
    int32_t count = 0;
    // A counter takes 80 + 4 = 84 bytes, so 840 bytes left allow a count of at most 10.
    if (!reader.ReadCount(count, kCounterNameBytes + 4)) return false;
    p.Counters.resize(static_cast<size_t>(count));
    for (auto& counter : p.Counters)
        if (!reader.ReadText(counter.Name, kCounterNameBytes) || !reader.ReadInt32(counter.Value))
            return false;
    if (!ReadNamedMap(reader, p.ExtraValues, kShortNameBytes, kShortNameBytes + 4,
                      [&](int32_t& value) { return reader.ReadInt32(value); }))
        return false;
    // The chain reads in file order and stops at the first failure. It reuses count for the
    // collectibles, whose ids take 4 bytes each.
    if (!reader.ReadInt32(p.Back18ClipFlag) ||
        !ReadTextList(reader, p.DiaryPages, kShortNameBytes) || !reader.ReadInt32(p.DiaryPage) ||
        !ReadTextList(reader, p.MapLocations, kShortNameBytes) ||
        !reader.ReadText(p.MapCurrentLocation, kNameBytes) || !reader.ReadCount(count, 4))
        return false;
    p.Collectibles.resize(static_cast<size_t>(count));
    for (auto& id : p.Collectibles)
        if (!reader.ReadInt32(id)) return false;
    reader.ReadText(p.CurrentRolik, kNameBytes);

    for (int32_t* value : {&p.Difficulty, &p.CollectibleCount, &p.ReservedInt, &p.MapHintStage,
                           &p.MapUnlocked, &p.MapShowLocations, &p.MapShowFlashka})
        reader.ReadInt32(*value);
    for (float* value : {&p.HintTimer, &p.HogHintTimer, &p.SkipTimer}) reader.ReadFloat(*value);
    for (int32_t* value : {&p.GameCompleted, &p.CurrentGame, &p.BonusUnlockCount, &p.MusicTrack})
        reader.ReadInt32(*value);
    reader.ReadFloat(p.MusicLevel);
    reader.ReadFloat(p.MusicRestartTimer);
    // A failure in the unchecked reads from CurrentRolik on shows only here.
    return reader.Ok();
}
