// CDerevo: the XML load, the branch hierarchy and the draw list.
#include "Objects/Derevo.h"

#include <algorithm>
#include <cmath>

#include "Common/GameRandom.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/RenderTypes.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

namespace {

// Branch lengths below this would make the wind terms vanish.
constexpr float kMinBranchLength = 0.01f;

// The vector is not normalised, so its length scales the wind or pull it is used for.
qrnmath::Vec3f ReadDirection(const TiXmlElement* parent) {
    qrnmath::Vec3f dir;
    if (const TiXmlElement* element = FirstChildElementUpper(parent, "Dir")) {
        CSceneEffect::ReadFloat(element, "x", dir.x);
        CSceneEffect::ReadFloat(element, "y", dir.y);
        CSceneEffect::ReadFloat(element, "z", dir.z);
    }
    return dir;
}

}  // namespace

// The minimum is fixed first because the maximum is compared with it: -1 and 3 become 0 and 3,
// while 2 and 1 become 2 and 2 with no randomness. A maximum of 0 afterwards means that both are
// 0, which Step relies on to switch gusts off.
void SDerevoRange::Clean() {
    min = std::max(min, 0.0f);
    if (max < 0.0f || max < min) max = min;
    random = max != min;
}

// A fixed range leaves the random generator untouched.
float SDerevoRange::Draw() const { return random ? min + Rand01() * (max - min) : min; }

CDerevo::CDerevo(qrngame::CGameCore* core) : CSceneEffect(core) {}

CDerevo::~CDerevo() { CDerevo::Release(0); }

// Fails only without a render system or an XML element. A root that cannot be loaded is logged and
// skipped, so the result may be a partial or even empty tree and still return 0.
int CDerevo::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render) {
        QRN_LOG_ERROR(L"Null render system (Source\\Objects\\Derevo)");
        return static_cast<int>(qrncore::E_FAIL);
    }
    if (!properties) {
        QRN_LOG_ERROR(L"Null xml element. (Source\\Objects\\Derevo)");
        return static_cast<int>(qrncore::E_FAIL);
    }
    // The branches come from the scene file unless NameFile names another, so sceneFile must not
    // be null.
    std::wstring file = sceneFile;
    ReadText(properties, "NameFile", file);
    ReadFloat(properties, "KoefSopr", koefSopr_);
    ReadWind(properties);

    const TiXmlElement* korni = FirstChildElementUpper(properties, "Korni");
    for (const TiXmlElement* koren = IterateChildrenElementUpper(korni, "Koren", nullptr); koren;
         koren = IterateChildrenElementUpper(korni, "Koren", koren)) {
        std::wstring name;
        if (!ReadText(koren, "NameModel", name)) {
            QRN_LOG_WARNING(L"No find attribute  NameModel (%s, %s)", AnimFile().c_str(), NameObj().c_str());
            continue;
        }
        SDerevoRoot root;
        if (EngineFailed(render->GetMatrixTransform(root.transform, file, name))) {
            QRN_LOG_WARNING(L"LoadDerevo. Load koren transform file = %s model = %s (%s, %s)", file.c_str(),
                            name.c_str(), AnimFile().c_str(), NameObj().c_str());
            continue;
        }
        // The root's translation is the carry point of its branch. The finished root is moved into
        // the vector, which may still reallocate, so no pointer to a branch may be kept before
        // this loop ends.
        if (LoadBranch(file, root.branch, koren, root.transform.GetTranslation(), flags, 0))
            roots_.push_back(std::move(root));
    }
    // Sorting reads the depth from the world matrices, so they have to be computed first.
    UpdateMatrices();
    SortBranches();
    return 0;
}

void CDerevo::ReadWind(const TiXmlElement* properties) {
    if (const TiXmlElement* veter = FirstChildElementUpper(properties, "Veter")) {
        ReadFloat(veter, "MinDTime", interval_.min);
        ReadFloat(veter, "MaxDTime", interval_.max);
        ReadFloat(veter, "MinTimeSila", duration_.min);
        ReadFloat(veter, "MaxTimeSila", duration_.max);
        ReadFloat(veter, "MinSila", strength_.min);
        ReadFloat(veter, "MaxSila", strength_.max);
        ReadFloat(veter, "ValueReverse", valueReverse_);
        windDirection_ = ReadDirection(veter);
    }
    // Cleaned even when there is no Veter element, so Step and StartGust can count on ordered
    // limits.
    interval_.Clean();
    duration_.Clean();
    strength_.Clean();
    if (const TiXmlElement* pull = FirstChildElementUpper(properties, "SilaPrit")) {
        ReadFloat(pull, "Value", pullStrength_);
        pullDirection_ = ReadDirection(pull);
    }
}

// Loads a branch and then, by recursion, its children. False makes the caller drop the branch with
// everything below it; a child that fails is left out alone, and its parent and siblings stay.
bool CDerevo::LoadBranch(const std::wstring& file, SDerevoBranch& branch, const TiXmlElement* element,
                         const qrnmath::Vec3f& carryPoint, unsigned long flags, int depth) {
    std::wstring name;
    if (!ReadText(element, "NameModel", name)) {
        QRN_LOG_WARNING(L"No find attribute  NameModel (%s, %s)", AnimFile().c_str(), NameObj().c_str());
        return false;
    }
    if (EngineFailed(GetCore()->GetRender()->LoadMesh(file, branch.mesh, name, flags, 0))) {
        QRN_LOG_WARNING(L"LoadDerevo. Load model file = %s model = %s (%s, %s)", file.c_str(), name.c_str(),
                        AnimFile().c_str(), NameObj().c_str());
        return false;
    }
    branch.name = name;
    ReadFloat(element, "KoefUprugosti", branch.elasticity);
    ReadFloat(element, "SilaUprugosti", branch.springForce);
    ReadFloat(element, "NapravlDir", branch.napravlDir);
    ReadFloat(element, "NapravlRight", branch.napravlRight);

    // The branch's vertices lie around its pivot; it hangs from the carry
    // point, so L moves it from there to the pivot.
    const qrnmath::Vec3f pivot = branch.mesh.GetTransform().GetTranslation();
    // With the carry point at (3, 0, 2) and the pivot at (5, 0, 2), the offset is (2, 0, 0). A
    // child receives this pivot as its own carry point, so offsets add up along the chain.
    branch.offset = qrnmath::Mat4f::Translation(pivot - carryPoint);
    branch.offset.Inverse(branch.inverseOffset);
    const qrncore::SModelBox box = branch.mesh.GetAABBox();
    // The farther side of the box counts: z from -4 to 1 gives 4. UpdateBranch multiplies forces
    // by these lengths, as lever arms.
    branch.lengthZ = std::max({std::fabs(box.min.z), std::fabs(box.max.z), kMinBranchLength});
    branch.lengthX = std::max({std::fabs(box.min.x), std::fabs(box.max.x), kMinBranchLength});

    for (const TiXmlElement* child = IterateChildrenElementUpper(element, "Child", nullptr); child;
         child = IterateChildrenElementUpper(element, "Child", child)) {
        // A root has depth 0, so children are accepted down to depth 32. The siblings that follow
        // would be just as deep, hence the break, and the flag keeps the warning to one per load.
        if (depth + 1 > kMaxBranchDepth) {
            if (!depthCapLogged_)
                QRN_LOG_WARNING(L"Effect %s of %s: branches nested deeper than %d are left out (below %s).",
                                NameObj().c_str(), AnimFile().c_str(), kMaxBranchDepth, name.c_str());
            depthCapLogged_ = true;
            break;
        }
        // Built aside and moved in only on success, so a failed child leaves no empty entry in the
        // list.
        SDerevoBranch loaded;
        if (LoadBranch(file, loaded, child, pivot, flags, depth + 1)) branch.children.push_back(std::move(loaded));
    }
    return true;
}

// Also clears the gust clocks, so a tree loaded again starts calm.
int CDerevo::Release(int flags) {
    interval_ = duration_ = strength_ = SDerevoRange{};
    windDirection_ = pullDirection_ = qrnmath::Vec3f{};
    gustStrength_ = sinceGust_ = nextInterval_ = gustLeft_ = gustDuration_ = 0.0f;
    valueReverse_ = pullStrength_ = koefSopr_ = 0.0f;
    depthCapLogged_ = false;
    // Cleared before the roots because its pointers lead into them.
    drawList_.clear();
    roots_.clear();  // the meshes go with their branches
    return CSceneEffect::Release(flags);
}

// The draw list holds each branch once, which reaches the whole tree without recursion. The
// meshes' own results are not passed on.
int CDerevo::Load(unsigned long flags) {
    for (SDerevoBranch* branch : drawList_) branch->mesh.Load(flags);
    return 1;
}

int CDerevo::UnLoad(unsigned long flags) {
    for (SDerevoBranch* branch : drawList_) branch->mesh.UnLoad(flags);
    return 1;
}

int CDerevo::Render() {
    qrncore::CRenderSystem* render = GetCore() ? GetCore()->GetRender() : nullptr;
    if (!render) return 0;
    // Drawn as the scene's own models are: in 2D through the interface camera.
    qrncore::SMeshDrawOptions options;
    options.interface2D = GetRender2D() != 0;
    for (const SDerevoBranch* branch : drawList_) {
        render->SetTransform(qrncore::D3DTS_WORLD, branch->world);
        render->DrawMesh(branch->mesh, options);
    }
    return 0;
}

void CDerevo::SetAlpha(float alpha) {
    for (SDerevoRoot& root : roots_) SetBranchAlpha(root.branch, alpha);
}

void CDerevo::SetBranchAlpha(SDerevoBranch& branch, float alpha) {
    branch.mesh.SetAlphaAll(alpha);
    for (SDerevoBranch& child : branch.children) SetBranchAlpha(child, alpha);
}

// The world matrices contain the effect's matrix, so they are rebuilt after the base class has
// run. The swings stay as they are.
void CDerevo::UpdateTempMatrix() {
    CSceneEffect::UpdateTempMatrix();
    UpdateMatrices();
}

void CDerevo::GetModelNames(std::vector<std::wstring>& names) {
    for (const SDerevoRoot& root : roots_) GetBranchModelNames(root.branch, names);
}

void CDerevo::GetBranchModelNames(const SDerevoBranch& branch, std::vector<std::wstring>& names) {
    names.push_back(branch.mesh.GetNameModel());
    for (const SDerevoBranch& child : branch.children) GetBranchModelNames(child, names);
}

// When names repeat, the first match hides the later ones. The pointer leads into roots_ and is
// valid only until the next Release.
SDerevoBranch* CDerevo::FindBranch(const std::wstring& name) {
    for (SDerevoRoot& root : roots_) {
        if (qrncore::EqualsNoCase(root.branch.name, name)) return &root.branch;
        if (SDerevoBranch* found = FindChildBranch(name, root.branch)) return found;
    }
    return nullptr;
}

SDerevoBranch* CDerevo::FindChildBranch(const std::wstring& name, SDerevoBranch& branch) {
    for (SDerevoBranch& child : branch.children) {
        if (qrncore::EqualsNoCase(child.name, name)) return &child;
        if (SDerevoBranch* found = FindChildBranch(name, child)) return found;
    }
    return nullptr;
}

qrnmath::Mat4f CDerevo::GetBranchMatrix(const std::wstring& name) {
    const SDerevoBranch* branch = FindBranch(name);
    return branch ? branch->world : qrnmath::Mat4f::Identity();
}

// A new push replaces one still running instead of adding to it. A strength of 0 or less has no
// effect, and a duration of 0 is cancelled by the next UpdateBranch before it divides by it.
SDerevoBranch* CDerevo::PushBranch(const std::wstring& name, const qrnmath::Vec3f& direction, float strength,
                                   float duration) {
    SDerevoBranch* branch = FindBranch(name);
    if (!branch) return nullptr;
    branch->impulseDirection = direction;
    branch->impulseStrength = strength;
    branch->impulseDuration = branch->impulseLeft = duration;
    return branch;
}

void CDerevo::SortBranches() {
    drawList_.clear();
    for (SDerevoRoot& root : roots_) InsertBranchSorted(root.branch);
}

// Inserts before the first entry with a greater y, so equal depths keep the order of insertion and
// a parent stays ahead of its child. Into depths 1, 3, 3 a new 3 goes last and a 2 goes second.
// The search is linear, which is affordable because it runs once per load.
void CDerevo::InsertBranchSorted(SDerevoBranch& branch) {
    const float y = branch.world.m[3][1];
    const auto at = std::find_if(drawList_.begin(), drawList_.end(),
                                 [y](const SDerevoBranch* entry) { return entry->world.m[3][1] > y; });
    drawList_.insert(at, &branch);
    for (SDerevoBranch& child : branch.children) InsertBranchSorted(child);
}
