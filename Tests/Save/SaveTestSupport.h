// Shared helpers of the save tests: a temporary save folder, a capture of the
// log, a fully populated profile and small file helpers.
#pragma once

#include <string>
#include <vector>

#include "Save/UserInfo.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

// A fresh temporary save folder that g_saveDir points at while it lives.
class CTempSaveFolder {
public:
    CTempSaveFolder();
    ~CTempSaveFolder();
    CTempSaveFolder(const CTempSaveFolder&) = delete;
    CTempSaveFolder& operator=(const CTempSaveFolder&) = delete;

    // Native (UTF-8) paths.
    const std::string& Root() const { return folder_.Native(); }
    std::string Users() const { return Root() + "/Users"; }
    std::string UserFile(const std::string& name) const { return Users() + "/" + name; }

private:
    testsupport::TempFolder folder_;
};

// A profile with every field away from its default and every list filled,
// including nested back saves, tasks with pieces and action tables.
SUserInfo MakePopulatedProfile();

// A profile as the profile menu creates it.
SUserInfo MakeNamedProfile(const std::wstring& name);

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// The file names in a folder, sorted.
std::vector<std::string> ListNames(const std::string& folder);
