/*
 * Loads paths from XML or point models and moves bound objects along them. Load turns each usable
 * element into points with running distances; Start resets the runs, Update turns elapsed time
 * into distance travelled, and Place passes the resulting position to the objects. The path data
 * is never changed after loading and is shared between copies, while runs_ and bound_ belong to
 * each group. runs_ has one entry per path at the same index, and bound objects refer to paths by
 * that index too.
 */
#include "QRNGame/GroupPathObject.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Log.h"
#include "QRNCore/Model/ModelCache.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/BaseGeometryObject.h"

namespace qrngame {

// Only the number of runs is taken over, not their progress: the copy needs one per path, but
// starts out idle at distance 0.
CGroupPathObject::CGroupPathObject(const CGroupPathObject& other)
    : name_(other.name_), infinity_(other.infinity_), paths_(other.paths_), runs_(other.runs_.size()) {}

CGroupPathObject& CGroupPathObject::operator=(const CGroupPathObject& other) {
    // Without this check, assigning a group to itself would lose its objects and progress.
    if (this == &other) return *this;
    name_ = other.name_;
    infinity_ = other.infinity_;
    paths_ = other.paths_;
    runs_.assign(other.runs_.size(), SRun{});
    bound_.clear();
    return *this;
}

// Everything is cleared first, so a failed load leaves a group without paths on which Start,
// Update and GoToEnd do nothing. Bound objects are dropped as well, because their path indices
// would no longer fit.
bool CGroupPathObject::Load(const TiXmlElement* group) {
    paths_.reset();
    runs_.clear();
    bound_.clear();
    name_.clear();
    infinity_ = false;
    if (!group) {
        QRN_LOG_ERROR(L"Path group: no element.");
        return false;
    }
    ReadAttribute(group, "Name", name_);
    int infinity = 0;
    ReadAttribute(group, "Infinity", infinity);
    infinity_ = infinity != 0;
    // Filled locally and published only at the end, so paths_ is either null or holds at least one
    // path.
    auto paths = std::make_shared<std::vector<SPath>>();
    int index = 0;
    // The index advances for skipped elements too, so the number logged below is the element's
    // position in the group.
    for (const TiXmlElement* e = IterateChildrenElementUpper(group, "Path", nullptr); e;
         e = IterateChildrenElementUpper(group, "Path", e), ++index) {
        SPath path;
        ReadAttribute(e, "Name", path.name);
        float time = 0.0f;
        ReadAttribute(e, "Speed", path.speed);
        ReadAttribute(e, "Time", time);
        ReadAttribute(e, "Delay", path.delay);
        ReadAttribute(e, "Turn", path.turn);
        std::wstring file, model;
        if (ReadAttribute(e, "File", file) && ReadAttribute(e, "Model", model)) {
            qrncore::ModelFilePtr points = qrncore::GetModelFile(file);
            const int found = points ? points->FindModel(model) : -1;
            if (found < 0) {
                QRN_LOG_ERROR(L"Path group %s: path %s: no point model %s in %s; skipped.", name_.c_str(),
                              path.name.c_str(), model.c_str(), file.c_str());
                continue;
            }
            const qrncore::SModelEntry& entry = points->models[static_cast<size_t>(found)];
            // Model points are brought through the entry's transform. Point elements of the same
            // path are then added after them, so both sources can be combined.
            for (const qrnmath::Vec3f& p : entry.points) path.points.push_back(entry.transform.TransformPoint(p));
        }
        for (const TiXmlElement* p = IterateChildrenElementUpper(e, "Point", nullptr); p;
             p = IterateChildrenElementUpper(e, "Point", p)) {
            qrnmath::Vec3f v;
            ReadAttribute(p, "X", v.x);
            ReadAttribute(p, "Y", v.y);
            ReadAttribute(p, "Z", v.z);
            path.points.push_back(v);
        }
        // One infinite or NaN value would spread through the distances into the positions of
        // objects, so it rejects the path.
        bool finite = std::isfinite(path.speed) && std::isfinite(time) && std::isfinite(path.delay);
        for (const auto& p : path.points) finite = finite && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        if (path.name.empty() || path.points.size() < 2 || !finite) {
            QRN_LOG_ERROR(L"Path group %s: path %i (%s) needs a name and two points or more; skipped.",
                          name_.c_str(), index + 1, path.name.c_str());
            continue;
        }
        // Gives each point its distance from the start; segments of length 3 and 4 yield 0, 3, 7.
        // The last value is the path's length.
        path.distance.push_back(0.0f);
        for (size_t i = 1; i < path.points.size(); ++i)
            path.distance.push_back(path.distance.back() + (path.points[i] - path.points[i - 1]).Length());
        const float length = path.distance.back();
        // Finite points can still lie so far apart that the sum overflows.
        if (!std::isfinite(length)) {
            QRN_LOG_ERROR(L"Path group %s: path %s is too long to measure; skipped.", name_.c_str(),
                          path.name.c_str());
            continue;
        }
        // A time gives the speed; a path without length or speed ends at once.
        if (time > 0.0f) path.speed = length / time;
        // With a length of 10 and a time of 4 the speed is 2.5, whatever Speed said. A negative
        // speed becomes 0, which Update treats as a path that ends at once.
        path.speed = std::max(path.speed, 0.0f);
        path.delay = std::max(path.delay, 0.0f);
        paths->push_back(std::move(path));
    }
    if (paths->empty()) {
        QRN_LOG_ERROR(L"Path group %s: no usable path.", name_.c_str());
        return false;
    }
    runs_.assign(paths->size(), SRun{});
    paths_ = std::move(paths);
    return true;
}

int CGroupPathObject::FindPath(const std::wstring& name) const {
    if (!paths_) return -1;
    // If two paths share a name, the first one is found.
    for (size_t i = 0; i < paths_->size(); ++i)
        if (qrncore::EqualsNoCase((*paths_)[i].name, name)) return static_cast<int>(i);
    return -1;
}

bool CGroupPathObject::AddObject(const std::wstring& pathName, CBaseGeometryObject* object) {
    const int path = FindPath(pathName);
    if (path < 0 || !object) {
        QRN_LOG_ERROR(L"Path group %s: no path %s for an object.", name_.c_str(), pathName.c_str());
        return false;
    }
    // The plain pointer is used on every later placement, so the object must stay alive until the
    // binding is cleared. Binding alone does not move it.
    bound_.push_back({path, object});
    return true;
}

// Finds the segment containing the travelled distance and interpolates within it. With distances
// 0, 3, 7 and 5 travelled, the second segment is chosen and u = (5 - 3) / 4 = 0.5.
void CGroupPathObject::PointAt(const SPath& path, float travelled, qrnmath::Vec3f& position,
                               qrnmath::Vec3f& heading) const {
    const size_t last = path.points.size() - 1;
    auto it = std::upper_bound(path.distance.begin(), path.distance.end(), travelled);
    size_t segment = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - path.distance.begin()));
    // At the very end upper_bound finds nothing greater and points past the last point; this
    // brings it back to the final segment.
    segment = std::min(segment, last);
    const qrnmath::Vec3f& a = path.points[segment - 1];
    const qrnmath::Vec3f& b = path.points[segment];
    const float span = path.distance[segment] - path.distance[segment - 1];
    // A segment between two equal points has no span; taking its end avoids dividing zero by zero.
    const float u = span > 0.0f ? std::clamp((travelled - path.distance[segment - 1]) / span, 0.0f, 1.0f) : 1.0f;
    position = a + (b - a) * u;
    // Height is left out, so objects turn in the ground plane and do not tilt on slopes.
    heading = {b.x - a.x, 0.0f, b.z - a.z};
}

void CGroupPathObject::Place(int index) {
    const SPath& path = (*paths_)[static_cast<size_t>(index)];
    qrnmath::Vec3f position, heading;
    PointAt(path, runs_[static_cast<size_t>(index)].travelled, position, heading);
    for (const SBound& b : bound_) {
        if (b.path != index) continue;
        b.object->SetPosition3D(position);
        // On a vertical or empty segment there is no heading, and the object keeps its direction.
        if (path.turn && heading.Length() > 1e-6f) b.object->SetDirection3D(heading.Normalized());
    }
}

void CGroupPathObject::Start() {
    if (!paths_) return;
    for (size_t i = 0; i < runs_.size(); ++i) {
        // Restarts a path from any state, including its delay; objects wait at the first point
        // until the delay is over.
        runs_[i] = SRun{0.0f, 0.0f, true};
        Place(static_cast<int>(i));
    }
}

void CGroupPathObject::Update(float dt) {
    // Also turns away a NaN time step.
    if (!paths_ || !(dt > 0.0f)) return;
    for (size_t i = 0; i < runs_.size(); ++i) {
        SRun& run = runs_[i];
        if (!run.running) continue;
        const SPath& path = (*paths_)[i];
        run.elapsed += dt;
        // The run still counts as running, so IsRun is true during the delay.
        if (run.elapsed < path.delay) continue;
        const float length = path.distance.back();
        // Handled before the endless case, since fmod by a zero length would give NaN. Such a path
        // ends even in an endless group.
        if (length <= 0.0f || path.speed <= 0.0f) {
            run.travelled = length;
            run.running = false;
        } else {
            // Computed from the total time, not added up per frame, so the part of a frame beyond
            // the delay is not lost: delay 1, speed 2 and 1.5 elapsed give 1.
            run.travelled = (run.elapsed - path.delay) * path.speed;
            if (run.travelled >= length) {
                if (infinity_) {
                    // Carries the overshoot into the next lap: 16 travelled on a length of 7
                    // continues at 2. The delay is not repeated.
                    run.travelled = std::fmod(run.travelled, length);
                } else {
                    run.travelled = length;
                    run.running = false;
                }
            }
        }
        // Also reached in the step that ends a run, so the object lands exactly on the last point.
        Place(static_cast<int>(i));
    }
}

bool CGroupPathObject::IsRun() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const SRun& r) { return r.running; });
}

void CGroupPathObject::Stop() {
    // The distance is kept, so GetPosition still answers with the place of the stop. There is no
    // resuming: only Start sets running again, from the beginning.
    for (SRun& run : runs_) run.running = false;
}

void CGroupPathObject::GoToEnd() {
    if (!paths_) return;
    for (size_t i = 0; i < runs_.size(); ++i) {
        runs_[i].running = false;
        // Applies to endless groups and to paths still in their delay as well.
        runs_[i].travelled = (*paths_)[i].distance.back();
        Place(static_cast<int>(i));
    }
}

qrnmath::Vec3f CGroupPathObject::GetPosition(const std::wstring& pathName) const {
    const int index = FindPath(pathName);
    if (index < 0) return {};
    qrnmath::Vec3f position, heading;
    // Works without any bound object; before Start the distance is 0, which gives the first point.
    PointAt((*paths_)[static_cast<size_t>(index)], runs_[static_cast<size_t>(index)].travelled, position, heading);
    return position;
}

}  // namespace qrngame
