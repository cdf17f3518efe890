// The model animation descriptions (files in "Data\Animation\"): named
// animations, each one node of a model file (.qrnm, glTF), one glTF
// animation of that file with an optional time range, and the blend time
// used when another animation blends into it. A CModelAnimation3D loads
// animations by these names. The layout is in docs/formats.md, "Model
// animations".
#pragma once

#include <map>
#include <memory>
#include <string>

namespace qrngame {

struct SAnimClip;
struct SAnimFile;

struct SAnimDesc {
    std::wstring name;
    std::wstring file;   // model file
    std::wstring node;   // node of the drawn (and skinned or morphed) mesh
    std::wstring clip;   // glTF animation by name; empty: the file's first
    float start = 0.0f;  // seconds into the glTF animation
    float end = -1.0f;   // below 0: the animation's end
    float blend = 0.25f; // seconds a blend into this animation takes
};

class CAnimModelManager {
public:
    CAnimModelManager();
    ~CAnimModelManager();

    // Reads a description file; false (logged with the file and the fault)
    // when it is missing, not XML, or holds no usable animation. A bad
    // entry is skipped with a log line; a name seen before keeps its first
    // description.
    bool Load(const std::wstring& fileName);
    // The same from the file's bytes; `fileName` names it in the log.
    bool Parse(const std::string& bytes, const std::wstring& fileName);
    const SAnimDesc* Find(const std::wstring& name) const;
    int GetCount() const { return static_cast<int>(descs_.size()); }
    // The sampled data of a description, read from its model file once;
    // null (logged) when the file, node or animation is unusable.
    std::shared_ptr<const SAnimClip> GetClip(const SAnimDesc& desc);
    void Clear();

private:
    std::map<std::wstring, SAnimDesc> descs_;  // upper-case name
    std::map<std::wstring, std::shared_ptr<const SAnimClip>> clips_;
    // Each model file parsed once for all its clips (null: it failed).
    std::map<std::wstring, std::shared_ptr<const SAnimFile>> files_;
};

}  // namespace qrngame
