// The settings file "game.ini" in the save folder: its path and typed reads
// and writes of single keys. The file is UTF-8 "[Section]" / "Key=Value" text
// (see IniText.h); every call reads or rewrites the file on disk, and every
// write replaces the file atomically, so an interrupted write leaves the
// previous file whole. Numbers are written and read independently of the
// process locale. Keys and defaults are in AppSettingKeys.h.
//
// Every reader and writer takes the file path first; with an empty path it
// does nothing (readers then give 0, IniReadString leaves its output alone).
#pragma once

#include <string>
#include <string_view>

// Sets `path` to the settings file in the save folder (g_saveDir, g_iniName)
// and creates the file empty when it is missing. The path is empty while the
// save folder or the file name is unknown. Returns `path`.
std::wstring& GetIniPath(std::wstring& path);

// The value as an integer: optional blanks and sign, then the leading decimal
// digits; text after them is ignored and a value without digits gives 0. A
// missing key or an empty value gives the default. Values beyond the int range
// are clamped to it.
int IniReadInt(const std::wstring& path, std::wstring_view section, std::wstring_view key,
               int defaultValue);

// The value as a decimal number rounded to float. A missing key or an empty
// value gives the default; a value that is not a finite number (text, "inf",
// out of range) gives 0, and `finite` (when given) false; text after a
// leading number is ignored.
float IniReadFloat(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                   float defaultValue, bool* finite = nullptr);

// The value as text (of any length), or the default when the key is missing.
void IniReadString(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                   std::wstring& value, std::wstring_view defaultValue);

// Writers: 1 on success, 0 on failure (logged; the file is then unchanged).
int IniWriteInt(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                int value);
// Written with six decimals, as "%f" would ("0.500000").
int IniWriteFloat(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                  float value);
int IniWriteString(const std::wstring& path, std::wstring_view section, std::wstring_view key,
                   std::wstring_view text);

// Collects the writes to one settings file made on this thread while it
// lives, and writes the file once, atomically, when it ends: a program killed
// between two keys leaves the previous file whole, never a mix of old and new
// values. Reads of the file meanwhile see the collected values. Batches nest;
// the outermost one writes.
class CIniWriteBatch {
public:
    explicit CIniWriteBatch(const std::wstring& path);
    ~CIniWriteBatch();
    CIniWriteBatch(const CIniWriteBatch&) = delete;
    CIniWriteBatch& operator=(const CIniWriteBatch&) = delete;

private:
    bool outermost_ = false;
};
