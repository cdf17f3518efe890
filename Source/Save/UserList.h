// All player profiles on disk: one file per player in the "Users" folder of
// the save folder. The list loads every profile once at start, keeps a copy
// of each and writes their files. Each profile remembers the file it was read
// from (or was first saved to), so saving and deleting always act on that
// file, whatever the case or the characters of the name. The current player
// (g_currentUser) is a separate copy that reaches the list and the disk only
// through SaveCurrent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Save/ProfileNotice.h"
#include "Save/SaveFailure.h"
#include "Save/UserInfo.h"

class CUserList {
public:
    CUserList();
    // Writes every profile once more (SaveAll).
    ~CUserList();
    CUserList(const CUserList&) = delete;
    CUserList& operator=(const CUserList&) = delete;

    // LoadAll, then 1.
    int Load(const std::wstring& lastPlayed = {});
    // Empties the list and reads every "*.dat" file (extension in any case)
    // of the "Users" folder, in name order; the folder is created when
    // missing (a folder that cannot be made is a save failure to tell). A
    // file that fails to read (or is far too large to be a profile), and of
    // two files naming one player (without regard to case) the one that
    // does not play, is moved unchanged into the set-aside folder
    // (SetAside.h), logged and goes to the unreadable list. Of two files,
    // the one named as the game names the player's file plays; of two so
    // named (the names differ in case only), the one holding the name
    // spelled exactly as `lastPlayed` (the player the game played last);
    // between the others, the one written last, and on equal write times
    // the first in name order. A file that cannot be moved stays where it
    // is and is not loaded. Files are opened by the bytes the folder
    // listing gives, so a name that is not UTF-8 loads too. The notice of a
    // file moved aside is kept in the save folder's record
    // (SetAsideNotices.h) before its name in "Users" goes, and the notices
    // an earlier start kept and never showed come first in the unreadable
    // list.
    void LoadAll(const std::wstring& lastPlayed = {});

    // Appends a copy; its file is chosen when it is first saved. Returns 1.
    int AddUser(const SUserInfo& profile);
    int GetCount() const { return static_cast<int>(entries_.size()); }
    // Read access in list order; the index must be in 0 to GetCount() - 1.
    const SUserInfo& GetProfile(int index) const {
        return entries_.at(static_cast<size_t>(index)).Profile;
    }
    void GetNames(std::vector<std::wstring>& names) const;
    // The index of the first profile named `name` without regard to case
    // (no trimming), with a copy into `profile`; -1 (profile unchanged) when none.
    int FindByName(const std::wstring& name, SUserInfo& profile) const;
    bool GetByIndex(int index, SUserInfo& profile) const;
    // A profile's name equals `name` without regard to case once leading and
    // trailing spaces are removed from both.
    bool NameExists(const std::wstring& name) const;
    // The name of the profile's file in the "Users" folder; empty before its
    // first save.
    std::wstring GetFileName(int index) const;

    // Stores the profile into the list (replacing the entry of the same name
    // without regard to case, which keeps its file, or appending) and writes
    // its file. An empty name does nothing. False when the file could not be
    // written; the failure is logged and the previous file stays whole.
    bool SaveCurrent(const SUserInfo& profile);
    // Writes `profile` to the file of the list entry of its name; false (and
    // logged) when the list has no such entry or the write fails.
    bool SaveUser(const SUserInfo& profile);
    // Writes every profile; false when any write failed.
    bool SaveAll();

    // True once after the first failed write of a run, and again after the
    // first failure that follows a success: the player is to be told, with
    // the folder and the error in `failure`.
    bool TakeSaveFailure(SSaveFailure& failure);
    // No save folder may be used in this run (refused, or no user data
    // folder): the player is told `why` as of a failed write, and stays told
    // of it whatever later writes fail.
    void RefuseSaving(const SSaveFailure& why);
    // The last write failed.
    bool IsSaveFailing() const { return saveFailing_; }
    const SSaveFailure& GetLastSaveFailure() const { return saveFailure_; }
    // Removes the first profile of that name (without regard to case) and
    // deletes its file.
    void DeleteUser(const std::wstring& name);

    // The files of this load that could not be played, each to be told.
    bool HasUnreadable() const { return !unreadable_.empty(); }
    // The first one's file name; empty when none.
    std::wstring GetFirstUnreadable() const;
    // The first one's case and where its file now lies (HasUnreadable first).
    const SProfileNotice& GetFirstUnreadableNotice() const { return unreadable_.front(); }
    // Its notice was closed: forgets it, in the record too, so that no
    // later start tells it again. The file was set aside at load and is left
    // alone here.
    void DismissFirstUnreadable();
    std::vector<std::wstring> GetUnreadable() const;

    // The story of `profile` starts again because its saved step is not in
    // this story: its file as it is on disk (or, before its first save, its
    // bytes) is copied into the set-aside folder first. When no copy can be
    // made, the old file is left alone and the profile is written to a new
    // file from now on. The player is to be told once (TakeStoryRestart).
    void KeepBeforeStoryRestart(const SUserInfo& profile);
    bool TakeStoryRestart(SProfileNotice& notice);

    // The profile file's bytes (nothing for a profile without a name); false
    // when a field was refused (logged).
    static bool WriteUser(const SUserInfo& profile, std::string& bytes);
    // Reads a profile file's bytes into `profile`; on failure `why` tells
    // what was wrong and where.
    static bool ReadUser(SUserInfo& profile, std::string_view bytes, std::wstring* why = nullptr);

    // The save folder's "Users" folder.
    static std::wstring UsersFolder();

private:
    struct SEntry {
        SUserInfo Profile;
        // In the "Users" folder, as the folder listing gives it (native
        // bytes); empty until first saved.
        std::string File;
    };

    int FindIndex(const std::wstring& name) const;
    // `error` gets the errno value when the folder cannot be made.
    bool EnsureUsersFolder(int* error = nullptr) const;
    // Moves the file aside and records the notice (LoadAll).
    void SetAside(SProfileNotice notice, const std::wstring& why);
    // The unreadable entry of the file moved aside under that name; -1 when none.
    int FindWaiting(const std::string& keptName) const;
    // Writes the notices of the files moved aside to the record: 0 or the
    // errno value.
    int KeepWaitingNotices() const;
    // Records a failed write (or a folder that cannot be made) to be told.
    void NoteSaveFailure(int error);
    bool ChooseFileName(SEntry& entry) const;
    // WriteFileOnce, and the record of failures the player is told of.
    bool WriteFile(SEntry& entry, const SUserInfo& profile);
    bool WriteFileOnce(SEntry& entry, const SUserInfo& profile, int& error);

    std::vector<SEntry> entries_;
    std::vector<SProfileNotice> unreadable_;
    std::vector<SProfileNotice> storyRestarts_;
    bool saveFailing_ = false;
    bool saveFailureDue_ = false;
    bool savingRefused_ = false;
    SSaveFailure saveFailure_;
};

// All profiles; created by the game flow at start and deleted at release.
extern CUserList* g_userList;
