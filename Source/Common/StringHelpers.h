// Splitting of texts and paths, used across the game.
#pragma once

#include <string>
#include <vector>

// Clears `pieces`, then appends the pieces of `text` between runs of the
// delimiter characters. Leading delimiters and runs between pieces produce
// nothing, but a text that ends with delimiters gives one empty last piece:
// the pairing of item names in the data relies on that.
void SplitString(const std::wstring& text, const std::wstring& delimiters,
                 std::vector<std::wstring>& pieces);

// Splits a path into drive ("C:" or empty), folder (with its trailing
// separator), file name and extension (with its dot). Either separator is
// accepted. A null output is skipped.
void SplitPath(const std::wstring& path, std::wstring* drive, std::wstring* folder,
               std::wstring* name, std::wstring* extension);

// Drive followed by folder into `driveDir`, name followed by extension into `fileName`.
void SplitDriveDir(const std::wstring& path, std::wstring& driveDir, std::wstring& fileName);

// 1 when the texts differ in length or any character, 0 when equal.
int WStringDiffers(const std::wstring& a, const wchar_t* b);
