// Reading of the cursor list ("Data\Cursors\Cursors.xml"): each cursor's
// name, number, image, hot spot, drawn size and optional animation. The
// format is described in docs/formats.md, "Cursor list".
#pragma once

#include <string>
#include <vector>

namespace qrngame {

struct SCursorInfo {
    std::wstring name;
    int number = 0;
    std::wstring image;      // data path of the picture
    float hotX = 0.0f;       // hot spot, in pixels of one frame from its top left
    float hotY = 0.0f;
    float width = 0.0f;      // drawn size in interface units; 0: the frame's pixel size
    float height = 0.0f;
    int frames = 1;          // frames side by side in the picture
    float frameTime = 0.1f;  // seconds per frame
};

// Reads the list. False (logged) when the file is missing or not XML; bad
// entries are skipped with a warning. An image named without a folder is
// taken from the list's own folder.
bool ReadCursorList(const std::wstring& fileName, std::vector<SCursorInfo>& cursors);

}  // namespace qrngame
