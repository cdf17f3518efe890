// A volume read from a file (game.ini, a profile) as the game may use it.
#pragma once

#include <string>

// `value` kept to 0..1; a value that is not a finite number (NaN, an
// infinity) is refused with a warning naming the file and the key, and
// `fallback` is used instead, so that no such value is played or written.
float CheckedVolume(float value, float fallback, const std::wstring& file, const wchar_t* key);
