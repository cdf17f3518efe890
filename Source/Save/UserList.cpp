#include "Save/UserList.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Common/GameFolders.h"
#include "Common/VolumeValue.h"
#include "QRNCore/DiskFile.h"
#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Save/ProfileFile.h"
#include "Save/ProfileName.h"
#include "Save/SetAside.h"
#include "Save/SetAsideNotices.h"

CUserList* g_userList = nullptr;

namespace {

namespace fs = std::filesystem;

constexpr std::wstring_view kProfileExtension = L".dat";
// Far above any real profile; a larger file is not read into memory.
constexpr size_t kMaxProfileFileBytes = 16u << 20;

// File names are handled as the folder listing gives them (native bytes,
// which need not be UTF-8); the wide form is only shown and logged.
bool HasProfileExtension(const std::string& fileName) {
    constexpr std::string_view ext = ".dat";
    if (fileName.size() <= ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i) {
        const char c = fileName[fileName.size() - ext.size() + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != ext[i]) return false;
    }
    return true;
}

std::string NativeUsersFolder() { return qrncore::NativePath(CUserList::UsersFolder()); }

std::string UsersPath(const std::string& fileName) { return NativeUsersFolder() + "/" + fileName; }

// Reads a profile file, but never more than a profile can be.
qrncore::EBoundedRead ReadProfileFile(const std::string& path, std::string& bytes) {
    return qrncore::ReadDiskFileBounded(path, kMaxProfileFileBytes, bytes);
}

// The names of the entries of a folder (files and folders alike), in byte
// order of their native names so that loading does not depend on the order
// the file system happens to list them in.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) QRN_LOG_ERROR(L"Cannot list the profile folder %s.", qrncore::WidePath(folder).c_str());
    std::sort(names.begin(), names.end());
    return names;
}

// A file whose first field is a small version number other than ours was
// written by another version of the game; any other unreadable file is
// damaged.
bool IsOtherVersion(const std::string& bytes) {
    if (bytes.size() < 4) return false;
    const uint32_t version = static_cast<uint8_t>(bytes[0]) | static_cast<uint32_t>(static_cast<uint8_t>(bytes[1])) << 8 |
                             static_cast<uint32_t>(static_cast<uint8_t>(bytes[2])) << 16 |
                             static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24;
    return version != static_cast<uint32_t>(kProfileFileVersion) && version >= 1 && version <= 255;
}

// The file is the one the game itself writes for the player: named after
// them (as a first save names it).
bool IsNamedAfter(const std::string& fileName, const std::wstring& player) {
    return fileName == qrncore::NativePath(ProfileFileStem(player) + std::wstring(kProfileExtension));
}

// -1, 0 or 1 as the file `a` was written before, with or after `b` (a write
// time that cannot be read counts as the oldest).
int CompareWriteTimes(const std::string& a, const std::string& b) {
    std::error_code ecA;
    std::error_code ecB;
    const auto timeA = fs::last_write_time(UsersPath(a), ecA);
    const auto timeB = fs::last_write_time(UsersPath(b), ecB);
    if (ecA || ecB) return ecA && ecB ? 0 : ecA ? -1 : 1;
    return timeA < timeB ? -1 : timeA > timeB ? 1 : 0;
}

SProfileNotice Notice(EProfileNotice kind, const std::string& fileName, const std::wstring& player = {}) {
    SProfileNotice notice;
    notice.Kind = kind;
    notice.FileName = qrncore::WidePath(fileName);
    notice.ListedName = fileName;
    notice.Player = player;
    return notice;
}

const wchar_t* RuleText(ESecondCopyRule rule) {
    switch (rule) {
        case ESecondCopyRule::NamedAfterPlayer: return L"it is named after the player";
        case ESecondCopyRule::LastPlayed: return L"it holds the name as the player was last played";
        case ESecondCopyRule::SavedLast: return L"it was saved last";
        case ESecondCopyRule::SameTime: return L"both were saved at the same time and it is first by name";
    }
    return L"";
}

// A volume that is not a number would play mute and be written back as
// "nan": the default is used instead (and logged).
void RefuseBadVolumes(SUserInfo& profile, const std::wstring& path) {
    const SUserInfo defaults;
    profile.SoundVolume = CheckedVolume(profile.SoundVolume, defaults.SoundVolume, path, L"SoundVolume");
    profile.EffectVolume = CheckedVolume(profile.EffectVolume, defaults.EffectVolume, path, L"EffectVolume");
    profile.MusikVolume = CheckedVolume(profile.MusikVolume, defaults.MusikVolume, path, L"MusikVolume");
}

}  // namespace

CUserList::CUserList() { entries_.reserve(20); }

CUserList::~CUserList() { SaveAll(); }

std::wstring CUserList::UsersFolder() { return qrncore::JoinPath(g_saveDir, L"Users"); }

int CUserList::Load(const std::wstring& lastPlayed) {
    LoadAll(lastPlayed);
    return 1;
}

bool CUserList::EnsureUsersFolder(int* error) const {
    if (g_saveDir.empty()) {
        QRN_LOG_ERROR(L"No save folder is set; profiles cannot be read or written.");
        return false;
    }
    const std::string folder = qrncore::NativePath(UsersFolder());
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        // A file where the folder should be says ENOTDIR or EEXIST.
        if (error) *error = ec ? ec.value() : ENOTDIR;
        QRN_LOG_ERROR(L"Cannot create the profile folder %s.", UsersFolder().c_str());
        return false;
    }
    return true;
}

void CUserList::LoadAll(const std::wstring& lastPlayed) {
    entries_.clear();
    if (g_saveDir.empty()) {
        QRN_LOG_ERROR(L"No save folder is set; no profile is loaded.");
        return;
    }
    // The files an earlier start set aside and never told (it was closed
    // or killed before its menu) are told first.
    for (SProfileNotice& waiting : ReadSetAsideNotices())
        if (FindWaiting(waiting.KeptName) < 0) unreadable_.push_back(std::move(waiting));
    const std::string folder = qrncore::NativePath(UsersFolder());
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // Play goes on without saves, and the player is told at once.
        int error = 0;
        if (!EnsureUsersFolder(&error)) NoteSaveFailure(error);
        return;
    }
    for (const std::string& native : ListFolder(folder)) {
        if (!HasProfileExtension(native)) continue;
        const std::wstring fileName = qrncore::WidePath(native);
        const fs::path path = fs::path(folder) / native;
        // Folders are skipped, and so are pipes and devices, which would
        // block or never end when read.
        if (!fs::is_regular_file(path, ec)) {
            QRN_LOG_WARNING(L"Profile %s is not a regular file (a folder, pipe or device); skipped.",
                            fileName.c_str());
            continue;
        }
        std::string bytes;
        const qrncore::EBoundedRead read = ReadProfileFile(path.string(), bytes);
        if (read == qrncore::EBoundedRead::TooLarge) {
            SetAside(Notice(EProfileNotice::Damaged, native), L"it is far too large for a profile");
            continue;
        }
        if (read != qrncore::EBoundedRead::Ok) {
            QRN_LOG_WARNING(L"Profile file %s cannot be opened; skipped.", fileName.c_str());
            continue;
        }
        SEntry entry;
        std::wstring why;
        if (!ReadUser(entry.Profile, bytes, &why)) {
            SetAside(Notice(IsOtherVersion(bytes) ? EProfileNotice::OtherVersion : EProfileNotice::Damaged, native),
                     why);
            continue;
        }
        entry.File = native;
        RefuseBadVolumes(entry.Profile, qrncore::WidePath(path.string()));
        const int holder = FindIndex(entry.Profile.Name);
        if (holder < 0) {
            entries_.push_back(std::move(entry));
            continue;
        }
        // Two files of one player: the file the game names for the player
        // plays (a backup beside it may be newer, or as new, when it was
        // copied in). Two files so named differ in the case of the name:
        // the one spelled as the game last played the player plays, however
        // old. Only between the others does the one written last play, and
        // on equal times the first by name. The other is set aside, so it
        // can neither shadow nor overwrite it.
        SEntry& held = entries_[static_cast<size_t>(holder)];
        const bool heldNamed = IsNamedAfter(held.File, held.Profile.Name);
        const bool entryNamed = IsNamedAfter(entry.File, entry.Profile.Name);
        const bool heldLast = heldNamed && entryNamed && held.Profile.Name == lastPlayed;
        const bool entryLast = heldNamed && entryNamed && entry.Profile.Name == lastPlayed;
        ESecondCopyRule rule = ESecondCopyRule::NamedAfterPlayer;
        bool entryPlays = entryNamed;
        if (heldLast != entryLast) {
            rule = ESecondCopyRule::LastPlayed;
            entryPlays = entryLast;
        } else if (heldNamed == entryNamed) {
            const int later = CompareWriteTimes(entry.File, held.File);
            rule = later == 0 ? ESecondCopyRule::SameTime : ESecondCopyRule::SavedLast;
            entryPlays = later > 0;
        }
        if (entryPlays) std::swap(held, entry);
        SProfileNotice notice = Notice(EProfileNotice::SecondCopy, entry.File, entry.Profile.Name);
        notice.Playing = qrncore::WidePath(held.File);
        notice.Rule = rule;
        why = L"the player " + entry.Profile.Name + L" is also in " + notice.Playing + L", which plays: " + RuleText(rule);
        SetAside(std::move(notice), why);
    }
}

void CUserList::SetAside(SProfileNotice notice, const std::wstring& why) {
    QRN_LOG_WARNING(L"Profile file %s cannot be played: %s.", notice.FileName.c_str(), why.c_str());
    // A file left in "Users" (it could not be moved) is told once a run.
    for (const SProfileNotice& known : unreadable_)
        if (known.KeptName.empty() && known.ListedName == notice.ListedName) return;
    const std::string path = UsersPath(notice.ListedName);
    std::string keptAt;
    std::string placedName;
    // Its notice waits in the record from before its name in "Users" goes
    // until the player has seen it.
    const bool moved = MoveAside(path, keptAt, notice.MoveError, [&](const std::string& at) {
        SProfileNotice waiting = notice;
        waiting.KeptAt = qrncore::WidePath(at);
        waiting.KeptName = fs::path(at).filename().string();
        waiting.MoveError = 0;
        placedName = waiting.KeptName;
        // The notice a start stopped before the removal kept is this one.
        const int known = FindWaiting(placedName);
        if (known >= 0)
            unreadable_[static_cast<size_t>(known)] = std::move(waiting);
        else
            unreadable_.push_back(std::move(waiting));
        return KeepWaitingNotices();
    });
    if (moved) return;
    if (const int kept = FindWaiting(placedName); !placedName.empty() && kept >= 0) {
        unreadable_.erase(unreadable_.begin() + kept);
        KeepWaitingNotices();
    }
    notice.KeptAt = qrncore::WidePath(path);
    unreadable_.push_back(std::move(notice));
}

int CUserList::FindWaiting(const std::string& keptName) const {
    for (size_t i = 0; i < unreadable_.size(); ++i)
        if (!keptName.empty() && unreadable_[i].KeptName == keptName) return static_cast<int>(i);
    return -1;
}

int CUserList::KeepWaitingNotices() const { return WriteSetAsideNotices(unreadable_); }

int CUserList::AddUser(const SUserInfo& profile) {
    entries_.push_back(SEntry{profile, {}});
    return 1;
}

void CUserList::GetNames(std::vector<std::wstring>& names) const {
    names.clear();
    for (const auto& entry : entries_) names.push_back(entry.Profile.Name);
}

int CUserList::FindIndex(const std::wstring& name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (qrncore::EqualsNoCase(entries_[i].Profile.Name, name)) return static_cast<int>(i);
    return -1;
}

int CUserList::FindByName(const std::wstring& name, SUserInfo& profile) const {
    const int index = FindIndex(name);
    if (index >= 0) profile = entries_[static_cast<size_t>(index)].Profile;
    return index;
}

bool CUserList::GetByIndex(int index, SUserInfo& profile) const {
    if (index < 0 || index >= GetCount()) return false;
    profile = entries_[static_cast<size_t>(index)].Profile;
    return true;
}

bool CUserList::NameExists(const std::wstring& name) const {
    const std::wstring trimmed = TrimProfileName(name);
    return std::any_of(entries_.begin(), entries_.end(), [&](const SEntry& entry) {
        return qrncore::EqualsNoCase(TrimProfileName(entry.Profile.Name), trimmed);
    });
}

std::wstring CUserList::GetFileName(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return qrncore::WidePath(entries_[static_cast<size_t>(index)].File);
}

bool CUserList::ChooseFileName(SEntry& entry) const {
    // A file already in the folder, or held by another profile or by an
    // unreadable one, is never taken over: it may hold someone's progress.
    std::vector<std::string> taken = ListFolder(NativeUsersFolder());
    for (const auto& other : entries_)
        if (&other != &entry && !other.File.empty()) taken.push_back(other.File);
    for (const SProfileNotice& notice : unreadable_) taken.push_back(notice.ListedName);
    auto isTaken = [&](const std::wstring& candidate) {
        const std::string native = qrncore::NativePath(candidate);
        return std::any_of(taken.begin(), taken.end(), [&](const std::string& name) {
            return name == native || qrncore::EqualsNoCaseUtf8(name, native);
        });
    };
    const std::wstring stem = ProfileFileStem(entry.Profile.Name);
    std::wstring candidate = stem + std::wstring(kProfileExtension);
    for (int n = 2; isTaken(candidate); ++n) {
        if (n > 10000) {
            QRN_LOG_ERROR(L"No free file name for the profile %s.", entry.Profile.Name.c_str());
            return false;
        }
        candidate = stem + L"_" + std::to_wstring(n) + std::wstring(kProfileExtension);
    }
    entry.File = qrncore::NativePath(candidate);
    return true;
}

void CUserList::RefuseSaving(const SSaveFailure& why) {
    NoteSaveFailure(why.Error);
    saveFailure_ = why;
    savingRefused_ = true;
}

void CUserList::NoteSaveFailure(int error) {
    // Without a save folder the later writes fail for want of one: the
    // reason told stays the refusal.
    if (!savingRefused_) saveFailure_ = SSaveFailure{UsersFolder(), error};
    // The first failure after a success (or of the run) is told; the
    // retries that follow are not.
    if (!saveFailing_) saveFailureDue_ = true;
    saveFailing_ = true;
}

bool CUserList::WriteFile(SEntry& entry, const SUserInfo& profile) {
    int error = 0;
    const bool ok = WriteFileOnce(entry, profile, error);
    if (ok)
        saveFailing_ = false;
    else
        NoteSaveFailure(error);
    return ok;
}

bool CUserList::WriteFileOnce(SEntry& entry, const SUserInfo& profile, int& error) {
    std::string bytes;
    if (!WriteUser(profile, bytes)) {
        QRN_LOG_ERROR(L"The profile %s is not saved: a field does not fit the file.",
                      profile.Name.c_str());
        return false;
    }
    if (bytes.empty()) return true;  // a profile without a name has no file
    if (!EnsureUsersFolder(&error)) return false;
    if (entry.File.empty() && !ChooseFileName(entry)) return false;
    const std::string path = UsersPath(entry.File);
    if (!qrncore::WriteDiskFileAtomic(path, bytes, &error)) {
        QRN_LOG_ERROR(L"Cannot write the profile file %s (%s); the previous file is kept.",
                      qrncore::WidePath(path).c_str(),
                      DescribeSaveFault(SSaveFailure{UsersFolder(), error}).c_str());
        return false;
    }
    return true;
}

bool CUserList::TakeSaveFailure(SSaveFailure& failure) {
    if (!saveFailureDue_) return false;
    saveFailureDue_ = false;
    failure = saveFailure_;
    return true;
}

bool CUserList::SaveCurrent(const SUserInfo& profile) {
    if (profile.Name.empty()) return true;
    const int index = FindIndex(profile.Name);
    if (index >= 0) {
        entries_[static_cast<size_t>(index)].Profile = profile;
    } else {
        entries_.push_back(SEntry{profile, {}});
    }
    SEntry& entry = index >= 0 ? entries_[static_cast<size_t>(index)] : entries_.back();
    return WriteFile(entry, entry.Profile);
}

bool CUserList::SaveUser(const SUserInfo& profile) {
    const int index = FindIndex(profile.Name);
    if (index < 0) {
        QRN_LOG_ERROR(L"The profile %s is not in the profile list; not saved.",
                      profile.Name.c_str());
        return false;
    }
    return WriteFile(entries_[static_cast<size_t>(index)], profile);
}

bool CUserList::SaveAll() {
    bool ok = true;
    for (auto& entry : entries_) ok = WriteFile(entry, entry.Profile) && ok;
    return ok;
}

void CUserList::DeleteUser(const std::wstring& name) {
    const int index = FindIndex(name);
    if (index < 0) return;
    const std::string fileName = entries_[static_cast<size_t>(index)].File;
    if (!fileName.empty()) {
        const std::string path = UsersPath(fileName);
        if (std::remove(path.c_str()) != 0 && errno != ENOENT)
            QRN_LOG_WARNING(L"Cannot delete the profile file %s.", qrncore::WidePath(path).c_str());
    }
    entries_.erase(entries_.begin() + index);
}

std::wstring CUserList::GetFirstUnreadable() const {
    return unreadable_.empty() ? std::wstring() : unreadable_.front().FileName;
}

void CUserList::DismissFirstUnreadable() {
    if (unreadable_.empty()) return;
    const bool waited = !unreadable_.front().KeptName.empty();
    unreadable_.erase(unreadable_.begin());
    // Shown: no later start tells it again.
    if (waited) KeepWaitingNotices();
}

std::vector<std::wstring> CUserList::GetUnreadable() const {
    std::vector<std::wstring> names;
    for (const SProfileNotice& notice : unreadable_) names.push_back(notice.FileName);
    return names;
}

void CUserList::KeepBeforeStoryRestart(const SUserInfo& profile) {
    SProfileNotice notice = Notice(EProfileNotice::UnknownStep, {}, profile.Name);
    notice.Step = profile.StepName;
    const int index = FindIndex(profile.Name);
    SEntry* entry = index >= 0 ? &entries_[static_cast<size_t>(index)] : nullptr;
    // The file on disk is what the player has; a profile not yet written
    // has only its bytes.
    std::string bytes;
    const std::string path = entry && !entry->File.empty() ? UsersPath(entry->File) : std::string();
    const bool onDisk = !path.empty() && ReadProfileFile(path, bytes) == qrncore::EBoundedRead::Ok;
    if (!onDisk) WriteUser(profile, bytes);
    notice.ListedName =
        onDisk ? entry->File : qrncore::NativePath(ProfileFileStem(profile.Name) + std::wstring(kProfileExtension));
    notice.FileName = qrncore::WidePath(notice.ListedName);
    std::string keptAt;
    if (CopyAside(notice.ListedName, bytes, keptAt, notice.MoveError)) {
        notice.KeptAt = qrncore::WidePath(keptAt);
    } else if (onDisk) {
        // No copy: the old file is left whole and the story that starts
        // again goes to a file of its own.
        notice.KeptAt = qrncore::WidePath(path);
        entry->File.clear();
        QRN_LOG_WARNING(L"The profile file %s is left as it is; %s is saved to a new file.", notice.KeptAt.c_str(),
                        profile.Name.c_str());
    }
    storyRestarts_.push_back(std::move(notice));
}

bool CUserList::TakeStoryRestart(SProfileNotice& notice) {
    if (storyRestarts_.empty()) return false;
    notice = std::move(storyRestarts_.front());
    storyRestarts_.erase(storyRestarts_.begin());
    return true;
}

bool CUserList::WriteUser(const SUserInfo& profile, std::string& bytes) {
    CBinaryWriter writer;
    const bool ok = WriteProfile(profile, writer);
    bytes = ok ? writer.Bytes() : std::string();
    return ok;
}

bool CUserList::ReadUser(SUserInfo& profile, std::string_view bytes, std::wstring* why) {
    CBinaryReader reader(bytes);
    if (ReadProfile(profile, reader)) {
        if (reader.Remaining() > 0)
            QRN_LOG_WARNING(L"Profile %s: %d bytes after its end are ignored.",
                            profile.Name.c_str(), static_cast<int>(reader.Remaining()));
        return true;
    }
    if (why) *why = reader.Error() + L" (at byte " + std::to_wstring(reader.ErrorOffset()) + L")";
    return false;
}
