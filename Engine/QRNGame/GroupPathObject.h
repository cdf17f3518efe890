// A group of paths along which scene objects move: each path is a line
// through points (given in the element or taken from a point model), run at
// a speed or in a time, after a delay, with the objects bound to it turned
// along the way or not; an endless group starts its paths again at their
// ends. Scenes read groups from their path files (`GroupPath` elements) and
// bind copies of them to their objects. The layout is in docs/formats.md,
// "Path groups".
//
// Objects are never owned. A copy takes the paths but none of the objects,
// so every copy moves its own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "QRNMath/Vec3.h"

class TiXmlElement;

namespace qrngame {

class CBaseGeometryObject;

class CGroupPathObject {
public:
    CGroupPathObject() = default;
    CGroupPathObject(const CGroupPathObject& other);
    CGroupPathObject& operator=(const CGroupPathObject& other);
    ~CGroupPathObject() = default;

    // Reads the group's paths. False (logged with the group's name and the
    // fault) when the element is missing or no path is usable; a path with
    // fewer than two points is skipped with a log line.
    bool Load(const TiXmlElement* group);
    const std::wstring& GetName() const { return name_; }
    int GetPathCount() const { return static_cast<int>(paths_ ? paths_->size() : 0); }

    // Binds an object to the path of that name (without regard to case);
    // false (logged) when the group has no such path.
    bool AddObject(const std::wstring& pathName, CBaseGeometryObject* object);
    void ClearObjects() { bound_.clear(); }
    int GetObjectCount() const { return static_cast<int>(bound_.size()); }

    // Every path from its start: objects go to their first point.
    void Start();
    // Moves the objects by dt seconds.
    void Update(float dt);
    // A path is still moving (or waiting for its delay).
    bool IsRun() const;
    // Stops where the objects are.
    void Stop();
    bool IsInfinity() const { return infinity_; }
    // Every object at the end of its path; nothing runs any more.
    void GoToEnd();

    // Where the path of that name puts its objects now (the origin when
    // there is no such path).
    qrnmath::Vec3f GetPosition(const std::wstring& pathName) const;

private:
    struct SPath {
        std::wstring name;
        std::vector<qrnmath::Vec3f> points;
        std::vector<float> distance;  // along the path to each point
        float speed = 0.0f;           // units per second
        float delay = 0.0f;
        int turn = 0;
    };
    struct SRun {
        float elapsed = 0.0f;
        float travelled = 0.0f;
        bool running = false;
    };
    struct SBound {
        int path = -1;
        CBaseGeometryObject* object = nullptr;
    };

    void Place(int path);
    void PointAt(const SPath& path, float travelled, qrnmath::Vec3f& position, qrnmath::Vec3f& heading) const;
    int FindPath(const std::wstring& name) const;

    std::wstring name_;
    bool infinity_ = false;
    std::shared_ptr<const std::vector<SPath>> paths_;
    std::vector<SRun> runs_;
    std::vector<SBound> bound_;
};

}  // namespace qrngame
