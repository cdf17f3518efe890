// Sound lists: the XML files that name every sound the game plays ("Sounds"
// root, one "Sound" element per sound with its name, file, volume group,
// default volume and loop flag). The format is described in
// docs/formats.md, "Sound lists".
#pragma once

#include <string>
#include <vector>

namespace qrnsound {

struct SoundListEntry {
    std::wstring name;
    std::wstring file;   // data path, the list's Folder already in front
    int group = 0;       // 0 sound, 1 music, 2 effects and ambience, 3 other
    float volume = 1.0f; // default volume, 0 to 1
    bool loop = false;   // plays looped even when started with Play
};

// Reads the list at the data path. False (logged to the sound log) when the
// file is missing or is not well-formed XML; entries without a name or a
// file are logged and skipped, and the rest are still read.
bool ReadSoundList(const std::wstring& path, std::vector<SoundListEntry>& entries);

}  // namespace qrnsound
