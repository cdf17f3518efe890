// Whether a name read from the story's files fits the profile's name field.
// Action, back, region and episode names are written into 49-unit fields
// whose writer refuses longer text; one such name would make every later
// save of the player fail, so the readers skip what carries one.
#pragma once

#include <string>

// True when `name` fits; otherwise logs the file, what it names, the name
// and its length, and answers false.
bool CheckProfileName(const std::wstring& name, const wchar_t* what, const std::wstring& file);
