// Shared pieces of the save tests: a temporary save folder, a capture of the
// log, a fully populated profile and small file helpers.
#pragma once

#include <string>
#include <vector>

#include "QRNCore/Log.h"
#include "Save/UserInfo.h"

// Creates a fresh temporary save folder, points g_saveDir at it, and removes
// it again at the end of the test.
class CTempSaveFolder {
public:
    CTempSaveFolder();
    ~CTempSaveFolder();
    CTempSaveFolder(const CTempSaveFolder&) = delete;
    CTempSaveFolder& operator=(const CTempSaveFolder&) = delete;

    // Native (UTF-8) paths.
    const std::string& Root() const { return root_; }
    std::string Users() const { return root_ + "/Users"; }
    std::string UserFile(const std::string& name) const { return Users() + "/" + name; }

private:
    std::string root_;
};

// Collects the log entries made while it lives.
class CLogCapture {
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Some error or warning holds `part`.
    bool HasProblem(const std::wstring& part) const;
    size_t ProblemCount() const;

private:
    int id_;
    std::vector<qrncore::LogEntry> entries_;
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
