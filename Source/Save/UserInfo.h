// One player profile: name, story position, live episode state, the saved
// state of every scene, the inventory counters, options, diary, map and
// collectible progress, hint timers and music position. The current player
// is the one object g_currentUser (the shell's, Shell/AppGlobals.h); an empty `Name`
// means there is no player. Copies are deep.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Save/BackSaveInfo.h"
#include "Save/EpisodState.h"
#include "Save/Utf16Order.h"

// Values of SUserInfo::CurrentGame, as the profile stores them.
enum ECurrentGame : int32_t {
    kCurrentGameNone = 0,
    kCurrentGameMain = 1,
    kCurrentGameBonus = 2,
};

// Values of SUserInfo::Difficulty, as the profile stores them.
enum EDifficulty : int32_t {
    kDifficultyNotChosen = 0,
    kDifficultyCasual = 1,  // with the tutorial pop-ups, quicker hints
    kDifficultyExpert = 2,  // no hidden-object sparkles, slower skips
};

// One inventory item the player holds, with its count.
struct SUserCounter {
    std::wstring Name;
    int32_t Value = 0;
    bool operator==(const SUserCounter&) const = default;
};

struct SUserInfo {
    std::wstring Name;         // the player's name (the file name derives from it)
    std::wstring StepName;     // the story step the player is in
    std::wstring EpisodeName;  // the episode the player is in
    SEpisodState EpisodState;
    TNameMap<SBackSaveInfo> BackSaves;   // by exact back name
    std::vector<SUserCounter> Counters;  // the inventory, in order of addition
    TNameMap<int32_t> ExtraValues;       // kept with the profile; unused by the game
    float SoundVolume = 1.0f;
    float EffectVolume = 1.0f;
    float MusikVolume = 1.0f;
    int32_t TutorialHints = 1;
    int32_t UseWindowsCursor = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Wide = 0;
    int32_t FullScreen = 0;
    std::wstring AfterHogPredmet;  // item set aside for the next back entered
    int32_t Back18ClipFlag = 0;
    std::vector<std::wstring> DiaryPages;  // unlocked, in order, no duplicates
    int32_t DiaryPage = 0;
    std::vector<std::wstring> MapLocations;  // known, no duplicates
    std::wstring MapCurrentLocation;
    std::vector<int32_t> Collectibles;  // ids found, in order, no duplicates
    std::wstring CurrentRolik;          // the clip that is playing
    int32_t Difficulty = kDifficultyNotChosen;  // an EDifficulty
    int32_t CollectibleCount = 0;
    int32_t ReservedInt = 0;  // kept with the profile; unused
    int32_t MapHintStage = 0;
    int32_t MapUnlocked = 0;
    int32_t MapShowLocations = 1;
    int32_t MapShowFlashka = 1;
    float HintTimer = 0.0f;
    float HogHintTimer = 0.0f;
    float SkipTimer = 0.0f;
    int32_t GameCompleted = 0;
    int32_t CurrentGame = kCurrentGameNone;  // an ECurrentGame
    int32_t BonusUnlockCount = 0;
    int32_t MusicTrack = -1;  // index in the episode's music list; -1 none
    float MusicLevel = 1.0f;
    float MusicRestartTimer = -1.0f;  // negative: no restart pending

    void Assign(const SUserInfo& other) { *this = other; }
    // Resets the progress; keeps the name, the options and what outlives a
    // game (difficulty, tutorial hints, map hint stage and options, game
    // completed, bonus unlock count, the Back_18 clip flag).
    void Clear();

    bool operator==(const SUserInfo&) const = default;

    // Inventory counters, by exact name. The game reads them through
    // HasCounter, which notes what it answered (Save/ReadNotes.h); code
    // that walks `Counters` or counts them notes that itself.
    bool HasCounter(const std::wstring& name) const;
    // Updates the first counter of that name in place, or appends one.
    bool SetCounter(const std::wstring& name, int32_t value);
    // Removes every counter of that name; true when one was removed.
    bool RemoveCounter(const std::wstring& name);

    // Save accessors of scenes. Back and region names are exact. Members that
    // set, put, remove an entry or get-or-create make a missing back save
    // first; the others answer false (or do nothing) for a missing back.
    // Region forms always create a missing region store inside an existing
    // back save, reads and clears included (see SBackSaveInfo).
    bool HasBackSave(const std::wstring& back) const;
    bool HasRegionSave(const std::wstring& back, const std::wstring& region) const;
    SBackSaveInfo& GetOrCreateBackSave(const std::wstring& back);
    SBaseSaveInfo& GetOrCreateRegionSave(const std::wstring& back, const std::wstring& region);
    void RemoveBackSave(const std::wstring& back);
    void RemoveRegionSave(const std::wstring& back, const std::wstring& region);

    bool HasBackEntry(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    bool GetBackEntry(const std::wstring& back, SSaveInfoEntry& entry);
    bool PutBackEntry(const std::wstring& back, const SSaveInfoEntry& entry);
    bool RemoveBackEntry(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    bool SetBackVisible(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                        int flag);
    bool SetBackState(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                      int state);
    bool SetBackOpen(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                     int flag);
    bool SetBackUpdate(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                       int flag);
    bool SetBackRender2D(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                         int flag);
    bool SetBackTopRender(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                          int flag);
    bool SetBackMark(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                     int flag);
    bool SetBackInt(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                    int32_t value);
    bool SetBackFloat(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                      float value);
    bool SetBackPosition(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                         const qrnmath::Vec3f& position);
    bool GetBackVisible(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                        int& flag);
    bool GetBackState(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                      int& state);
    bool GetBackOpen(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                     int& flag);
    bool GetBackUpdate(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                       int& flag);
    bool GetBackRender2D(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                         int& flag);
    bool GetBackTopRender(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                          int& flag);
    bool GetBackMark(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                     int& flag);
    bool GetBackInt(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                    int32_t& value);
    bool GetBackFloat(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                      float& value);
    bool GetBackPosition(const std::wstring& back, const wchar_t* name1, const wchar_t* name2,
                         qrnmath::Vec3f& position);
    void ClearBackVisible(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackState(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackOpen(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackUpdate(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackRender2D(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackTopRender(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackMark(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackInt(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackFloat(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);
    void ClearBackPosition(const std::wstring& back, const wchar_t* name1, const wchar_t* name2);

    bool HasRegionEntry(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                        const wchar_t* name2);
    bool GetRegionEntry(const std::wstring& back, const std::wstring& region,
                        SSaveInfoEntry& entry);
    bool PutRegionEntry(const std::wstring& back, const std::wstring& region,
                        const SSaveInfoEntry& entry);
    bool RemoveRegionEntry(const std::wstring& back, const std::wstring& region,
                           const wchar_t* name1, const wchar_t* name2);
    bool SetRegionVisible(const std::wstring& back, const std::wstring& region,
                          const wchar_t* name1, const wchar_t* name2, int flag);
    bool SetRegionState(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                        const wchar_t* name2, int state);
    bool SetRegionOpen(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                       const wchar_t* name2, int flag);
    bool SetRegionUpdate(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                         const wchar_t* name2, int flag);
    bool SetRegionRender2D(const std::wstring& back, const std::wstring& region,
                           const wchar_t* name1, const wchar_t* name2, int flag);
    bool SetRegionTopRender(const std::wstring& back, const std::wstring& region,
                            const wchar_t* name1, const wchar_t* name2, int flag);
    bool SetRegionMark(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                       const wchar_t* name2, int flag);
    bool SetRegionInt(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                      const wchar_t* name2, int32_t value);
    bool SetRegionFloat(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                        const wchar_t* name2, float value);
    bool SetRegionPosition(const std::wstring& back, const std::wstring& region,
                           const wchar_t* name1, const wchar_t* name2,
                           const qrnmath::Vec3f& position);
    bool GetRegionVisible(const std::wstring& back, const std::wstring& region,
                          const wchar_t* name1, const wchar_t* name2, int& flag);
    bool GetRegionState(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                        const wchar_t* name2, int& state);
    bool GetRegionOpen(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                       const wchar_t* name2, int& flag);
    bool GetRegionUpdate(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                         const wchar_t* name2, int& flag);
    bool GetRegionRender2D(const std::wstring& back, const std::wstring& region,
                           const wchar_t* name1, const wchar_t* name2, int& flag);
    bool GetRegionTopRender(const std::wstring& back, const std::wstring& region,
                            const wchar_t* name1, const wchar_t* name2, int& flag);
    bool GetRegionMark(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                       const wchar_t* name2, int& flag);
    bool GetRegionInt(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                      const wchar_t* name2, int32_t& value);
    bool GetRegionFloat(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                        const wchar_t* name2, float& value);
    bool GetRegionPosition(const std::wstring& back, const std::wstring& region,
                           const wchar_t* name1, const wchar_t* name2, qrnmath::Vec3f& position);
    void ClearRegionVisible(const std::wstring& back, const std::wstring& region,
                            const wchar_t* name1, const wchar_t* name2);
    void ClearRegionState(const std::wstring& back, const std::wstring& region,
                          const wchar_t* name1, const wchar_t* name2);
    void ClearRegionOpen(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                         const wchar_t* name2);
    void ClearRegionUpdate(const std::wstring& back, const std::wstring& region,
                           const wchar_t* name1, const wchar_t* name2);
    void ClearRegionRender2D(const std::wstring& back, const std::wstring& region,
                             const wchar_t* name1, const wchar_t* name2);
    void ClearRegionTopRender(const std::wstring& back, const std::wstring& region,
                              const wchar_t* name1, const wchar_t* name2);
    void ClearRegionMark(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                         const wchar_t* name2);
    void ClearRegionInt(const std::wstring& back, const std::wstring& region, const wchar_t* name1,
                        const wchar_t* name2);
    void ClearRegionFloat(const std::wstring& back, const std::wstring& region,
                          const wchar_t* name1, const wchar_t* name2);
    void ClearRegionPosition(const std::wstring& back, const std::wstring& region,
                             const wchar_t* name1, const wchar_t* name2);

private:
    // The back save, or null when missing (and not to be created).
    SBackSaveInfo* FindBackSave(const std::wstring& back);
};

inline bool IsExpert(const SUserInfo& player) { return player.Difficulty == kDifficultyExpert; }
