// Reading and editing one key of settings-file text ("[Section]" headers and
// "Key=Value" lines, UTF-8), without touching the rest of the text: other
// sections, keys, comments, unknown lines and their order stay byte for byte.
// Section and key names are matched without regard to case.
#pragma once

#include <string>
#include <string_view>

// The value of `key` in the first `section` of the text, with surrounding
// blanks and one pair of matching surrounding quotes removed. False when the
// section or the key is missing.
bool IniFindValue(std::string_view text, std::wstring_view section, std::wstring_view key,
                  std::wstring& value);

// The text with `key` of `section` set to `value`: the first such key is
// rewritten in place; a missing key is added after the last key of the
// section, a missing section at the end of the text. Line breaks in the value
// become spaces (a value cannot span lines), and a value that would lose
// blanks or quotes on reading is written in double quotes.
std::string IniSetValue(std::string_view text, std::wstring_view section, std::wstring_view key,
                        std::wstring_view value);
