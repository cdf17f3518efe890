// A play script's way through Greta's Workshop, written line by line: from
// the start screen into the hall (the chapter resumed from its profile),
// from room to room by the doors between them, into a puzzle by its door
// or cabinet (the items it needs found in its room first, then put into it),
// out again by its way back, and the input its solver recorded. Every point
// comes from a demo scene loaded read-only in the script harness; where
// each thing hangs comes from the episode (WorkshopMap.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "WorkshopMap.h"

namespace playwriter {

std::string Utf8(const std::wstring& text);
// The scene's stem in lower case, for shots' and files' names.
std::string ShotName(const std::wstring& scene);

// The frame time the recorded moves are played at (the harness's), and the
// menus' frame time around them.
std::string HarnessFrameLine();
constexpr const char* kMenuFrame = "frame 0.05";

class CWorkshopWalk {
public:
    explicit CWorkshopWalk(const SWorkshopMap& map) : map_(map), room_(map.hall) {}

    // The comment lines `header`, then the start screen, the main menu, the
    // chooser's bonus chapter and the hall, where the walk starts.
    void Start(const std::string& header);
    // The same, but the chapter resumes where the game was quit: in `back`.
    void Resume(const std::string& header, const std::wstring& back, const std::wstring& room);
    void Line(const std::string& line) { text_ += line + "\n"; }
    const std::string& Text() const { return text_; }
    const std::wstring& Room() const { return room_; }
    // What the bag holds: after a quit the game starts with it again.
    const std::vector<std::wstring>& Bag() const { return bag_; }
    void SetBag(const std::vector<std::wstring>& bag) { bag_ = bag; }

    // Room by room to `room`.
    bool GoTo(const std::wstring& room, std::string& error);
    // The way into `scene` (its door or cabinet); null with `error` when
    // nothing of the Workshop opens it.
    const SWay* WayTo(const std::wstring& scene, std::string& error) const;
    // Its room reached, the items `scene` needs found there (into the bag).
    bool FindItems(const std::wstring& scene, const SWay& way, std::string& error);
    // The door or cabinet clicked and the scene let open.
    bool Open(const std::wstring& scene, const SWay& way, std::string& error);
    // The items found for `scene` taken from the bag into their places, and
    // the puzzle let start.
    bool PutItems(const std::wstring& scene, std::string& error);
    // `room` reached and its find `find` clicked, which puts `item` into
    // the bag.
    bool FindIn(const std::wstring& room, const std::wstring& find, const std::wstring& item, std::string& error);
    // The task `kind` `name` of the open scene clicked ("push": its item
    // taken from the bag onto it).
    bool ClickTask(const std::wstring& scene, const SWay& way, const std::wstring& kind, const std::wstring& name,
                   std::string& error);
    // Out of the open scene by its way back (a door's portal, a close-up's
    // cross), into its room.
    bool Leave(const std::wstring& scene, const SWay& way, std::string& error);
    // Recorded moves, at the harness's frame time (kMenuFrame goes back to
    // the menus' time once they are played).
    void Moves(const std::vector<std::string>& lines);
    // After a puzzle's last move: the close-up closes as finished, or the
    // scene leaves for its room.
    void Finished(const SWay& way);
    // The cursor put where it hovers over nothing of a puzzle, and a shot:
    // what the frame shows then does not hang on where the last click was.
    void RestingShot(const std::string& name);

    // The interface point ("x y") of the scene's task of that kind and name
    // (its hit mesh; of a task made of pieces, its first piece's); a region
    // is loaded opened from `parentRoom`, by its cabinet `cabinet`.
    std::optional<std::string> PointIn(const std::wstring& scene, const wchar_t* kind, const std::wstring& name,
                                       std::string& error, const std::wstring& parentRoom = L"",
                                       const std::wstring& cabinet = L"");

    // The items a puzzle needs found and put in, in order.
    static std::vector<std::wstring> ItemsOf(const std::wstring& scene);

private:
    bool PutIn(const std::wstring& scene, const std::wstring& item, std::string& error, const SWay* way = nullptr);
    // The close-up frame's cross, open as a close-up stands.
    std::optional<std::string> Cross(const std::wstring& region, const SWay& way, std::string& error);

    const SWorkshopMap& map_;
    std::wstring room_;
    std::string text_;
    std::vector<std::wstring> bag_;  // the items found and not yet put in, in the bag's order
};

}  // namespace playwriter
