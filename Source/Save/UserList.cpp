#include "Save/UserList.h"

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

CUserList* g_userList = nullptr;

namespace {

namespace fs = std::filesystem;

constexpr std::wstring_view kProfileExtension = L".dat";
// Far above any real profile; a larger file is not read into memory.
constexpr std::uintmax_t kMaxProfileFileBytes = 16u << 20;

bool HasProfileExtension(const std::wstring& fileName) {
    return fileName.size() > kProfileExtension.size() &&
           qrncore::EqualsNoCase(
               std::wstring_view(fileName).substr(fileName.size() - kProfileExtension.size()),
               kProfileExtension);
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

// The file at `a` was written after the one at `b` (a write time that cannot
// be read counts as the oldest).
bool WrittenAfter(const std::string& a, const std::string& b) {
    std::error_code ecA;
    std::error_code ecB;
    const auto timeA = fs::last_write_time(a, ecA);
    const auto timeB = fs::last_write_time(b, ecB);
    if (ecA) return false;
    return ecB || timeA > timeB;
}

SProfileNotice Notice(EProfileNotice kind, const std::wstring& fileName, const std::wstring& player = {}) {
    SProfileNotice notice;
    notice.Kind = kind;
    notice.FileName = fileName;
    notice.Player = player;
    return notice;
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

int CUserList::Load() {
    LoadAll();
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

void CUserList::LoadAll() {
    entries_.clear();
    if (g_saveDir.empty()) {
        QRN_LOG_ERROR(L"No save folder is set; no profile is loaded.");
        return;
    }
    const std::string folder = qrncore::NativePath(UsersFolder());
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        // Play goes on without saves, and the player is told at once.
        int error = 0;
        if (!EnsureUsersFolder(&error)) NoteSaveFailure(error);
        return;
    }
    for (const std::string& native : ListFolder(folder)) {
        const std::wstring fileName = qrncore::WidePath(native);
        if (!HasProfileExtension(fileName)) continue;
        const fs::path path = fs::path(folder) / native;
        // Folders are skipped, and so are pipes and devices, which would
        // block or never end when read.
        if (!fs::is_regular_file(path, ec)) {
            QRN_LOG_WARNING(L"Profile %s is not a regular file (a folder, pipe or device); skipped.",
                            fileName.c_str());
            continue;
        }
        const std::uintmax_t size = fs::file_size(path, ec);
        if (!ec && size > kMaxProfileFileBytes) {
            SetAside(Notice(EProfileNotice::Damaged, fileName), L"it is far too large for a profile");
            continue;
        }
        std::string bytes;
        if (!qrncore::ReadDiskFile(qrncore::JoinPath(UsersFolder(), fileName), bytes)) {
            QRN_LOG_WARNING(L"Profile file %s cannot be opened; skipped.", fileName.c_str());
            continue;
        }
        SEntry entry;
        std::wstring why;
        if (!ReadUser(entry.Profile, bytes, &why)) {
            SetAside(Notice(IsOtherVersion(bytes) ? EProfileNotice::OtherVersion : EProfileNotice::Damaged, fileName),
                     why);
            continue;
        }
        entry.FileName = fileName;
        RefuseBadVolumes(entry.Profile, qrncore::JoinPath(UsersFolder(), fileName));
        const int holder = FindIndex(entry.Profile.Name);
        if (holder < 0) {
            entries_.push_back(std::move(entry));
            continue;
        }
        // Two files of one player: the one written last plays (a backup
        // copy beside the save is older); the other is set aside, so it can
        // neither shadow nor overwrite it.
        SEntry& held = entries_[static_cast<size_t>(holder)];
        const bool laterPlays = WrittenAfter(path.string(), (fs::path(folder) / qrncore::NativePath(held.FileName)).string());
        if (laterPlays) std::swap(held, entry);
        SetAside(Notice(EProfileNotice::SecondCopy, entry.FileName, entry.Profile.Name),
                 L"the player " + entry.Profile.Name + L" is also in " + held.FileName + L", which plays");
    }
}

void CUserList::SetAside(SProfileNotice notice, const std::wstring& why) {
    QRN_LOG_WARNING(L"Profile file %s cannot be played: %s.", notice.FileName.c_str(), why.c_str());
    for (const SProfileNotice& known : unreadable_)
        if (known.FileName == notice.FileName) return;
    const std::wstring path = qrncore::JoinPath(UsersFolder(), notice.FileName);
    if (!MoveAside(path, notice.KeptAt, notice.MoveError)) notice.KeptAt = path;
    unreadable_.push_back(std::move(notice));
}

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
    return entries_[static_cast<size_t>(index)].FileName;
}

bool CUserList::ChooseFileName(SEntry& entry) const {
    // A file already in the folder, or held by another profile or by an
    // unreadable one, is never taken over: it may hold someone's progress.
    std::vector<std::wstring> taken;
    for (const std::string& native : ListFolder(qrncore::NativePath(UsersFolder())))
        taken.push_back(qrncore::WidePath(native));
    for (const auto& other : entries_)
        if (&other != &entry && !other.FileName.empty()) taken.push_back(other.FileName);
    for (const SProfileNotice& notice : unreadable_) taken.push_back(notice.FileName);
    auto isTaken = [&](const std::wstring& candidate) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::wstring& name) {
            return qrncore::EqualsNoCase(name, candidate);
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
    entry.FileName = candidate;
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
    if (entry.FileName.empty() && !ChooseFileName(entry)) return false;
    const std::wstring path = qrncore::JoinPath(UsersFolder(), entry.FileName);
    if (!qrncore::WriteDiskFileAtomic(path, bytes, &error)) {
        QRN_LOG_ERROR(L"Cannot write the profile file %s (%s); the previous file is kept.", path.c_str(),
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
    const std::wstring fileName = entries_[static_cast<size_t>(index)].FileName;
    if (!fileName.empty()) {
        const std::wstring path = qrncore::JoinPath(UsersFolder(), fileName);
        if (std::remove(qrncore::NativePath(path).c_str()) != 0 && errno != ENOENT)
            QRN_LOG_WARNING(L"Cannot delete the profile file %s.", path.c_str());
    }
    entries_.erase(entries_.begin() + index);
}

std::wstring CUserList::GetFirstUnreadable() const {
    return unreadable_.empty() ? std::wstring() : unreadable_.front().FileName;
}

void CUserList::DismissFirstUnreadable() {
    if (!unreadable_.empty()) unreadable_.erase(unreadable_.begin());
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
    const std::wstring path = entry && !entry->FileName.empty() ? qrncore::JoinPath(UsersFolder(), entry->FileName)
                                                                : std::wstring();
    const bool onDisk = !path.empty() && qrncore::ReadDiskFile(path, bytes);
    if (!onDisk) WriteUser(profile, bytes);
    notice.FileName = onDisk ? entry->FileName : ProfileFileStem(profile.Name) + std::wstring(kProfileExtension);
    if (!CopyAside(notice.FileName, bytes, notice.KeptAt, notice.MoveError) && onDisk) {
        // No copy: the old file is left whole and the story that starts
        // again goes to a file of its own.
        notice.KeptAt = path;
        entry->FileName.clear();
        QRN_LOG_WARNING(L"The profile file %s is left as it is; %s is saved to a new file.", path.c_str(),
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
