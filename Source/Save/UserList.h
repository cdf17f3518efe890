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
    int Load();
    // Empties the list and reads every "*.dat" file (extension in any case)
    // of the "Users" folder, in name order; the folder is created when
    // missing. A file that fails to read, or whose player name (compared
    // without regard to case) an earlier file already holds, goes to the
    // unreadable list and is logged.
    void LoadAll();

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
    // The last write failed.
    bool IsSaveFailing() const { return saveFailing_; }
    const SSaveFailure& GetLastSaveFailure() const { return saveFailure_; }
    // Removes the first profile of that name (without regard to case) and
    // deletes its file.
    void DeleteUser(const std::wstring& name);

    bool HasUnreadable() const { return !unreadable_.empty(); }
    std::wstring GetFirstUnreadable() const;
    // Deletes the file of the first unreadable entry and forgets it.
    void DeleteFirstUnreadable();
    const std::vector<std::wstring>& GetUnreadable() const { return unreadable_; }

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
        std::wstring FileName;  // in the "Users" folder; empty until first saved
    };

    int FindIndex(const std::wstring& name) const;
    // `error` gets the errno value when the folder cannot be made.
    bool EnsureUsersFolder(int* error = nullptr) const;
    bool ChooseFileName(SEntry& entry) const;
    // WriteFileOnce, and the record of failures the player is told of.
    bool WriteFile(SEntry& entry, const SUserInfo& profile);
    bool WriteFileOnce(SEntry& entry, const SUserInfo& profile, int& error);

    std::vector<SEntry> entries_;
    std::vector<std::wstring> unreadable_;
    bool saveFailing_ = false;
    bool saveFailureDue_ = false;
    SSaveFailure saveFailure_;
};

// All profiles; created by the game flow at start and deleted at release.
extern CUserList* g_userList;
