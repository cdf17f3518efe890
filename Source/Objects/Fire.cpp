// The heat-automaton flame (see Fire.h).
#include "Objects/Fire.h"

#include <algorithm>
#include <cstring>

#include "Common/GameRandom.h"
#include "Objects/NamedMesh.h"
#include "QRNCore/Log.h"
#include "QRNCore/Model/Mesh.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/GameCore.h"

namespace {

// Negative, so callers can test the load result with < 0.
constexpr int kFail = static_cast<int>(qrncore::E_FAIL);

qrncore::CRenderSystem* RenderOf(qrngame::CGameCore* core) { return core ? core->GetRender() : nullptr; }

}  // namespace

CFire::CFire(qrngame::CGameCore* core) : CSceneEffect(core) {}

CFire::~CFire() = default;

// Red and green are running sums, so they must advance on every pass, even for the entries skipped
// below. Entry 25 gets alpha 15 * 255 / 30 = 127, and from entry 40 on alpha is 255. Green starts
// at entry 66 and reaches about 240 at entry 98, where red is about 246.
std::vector<uint32_t> CFire::BuiltInPalette() {
    std::vector<uint32_t> palette(kBuiltInPaletteSize, 0);
    float red = 90.0f, green = 0.0f;
    for (int i = 0; i < kBuiltInPaletteSize; ++i) {
        if (i >= 66) green = std::min(green + 7.28f, 254.0f);
        red = std::min(red + 1.58f, 254.0f);
        if (i < 10 || i == kBuiltInPaletteSize - 1) continue;
        const auto alpha = static_cast<uint32_t>(std::clamp((i - 10) * 255 / 30, 0, 255));
        palette[static_cast<size_t>(i)] =
            alpha << 24 | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8;
    }
    // The last entry is the colour of a freshly lit cell. The loop leaves it at 0, so it takes the
    // colour of the entry before it.
    palette[kBuiltInPaletteSize - 1] = palette[kBuiltInPaletteSize - 2];
    return palette;
}

// The model serves only as a placeholder: its translation and bounding box give the flame's place
// and quad, then the mesh is released. Attributes that are absent keep the defaults of SFireDesc.
// The result is 0 on success and negative on failure, unlike CreateFire, which returns 1 or 0.
int CFire::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long) {
    std::wstring file, name;
    qrncore::CMesh mesh;
    if (LoadNamedMesh(*this, RenderOf(GetCore()), properties, sceneFile, mesh, file, name,
                      L"No_find attribute NameModel", L"Load mesh for fire") != ENamedMesh::kLoaded)
        return kFail;
    sceneFile_ = file;
    modelName_ = name;
    SFireDesc desc;
    desc.position = mesh.GetTransform().GetTranslation();
    const qrncore::SModelBox box = mesh.GetAABBox();
    // The order is that of a triangle strip: two corners at the greatest z, then two at the least.
    // The left pair takes the least y and the right pair the greatest, so in a box with depth the
    // quad runs diagonally from front to back.
    desc.corners[0] = {box.min.x, box.min.y, box.max.z};
    desc.corners[1] = {box.max.x, box.max.y, box.max.z};
    desc.corners[2] = {box.min.x, box.min.y, box.min.z};
    desc.corners[3] = {box.max.x, box.max.y, box.min.z};
    mesh.Release(0);

    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values.
    if (ReadFloat(properties, "DeltaTime", desc.stepTime) && !(desc.stepTime > 0.0f)) {
        QRN_LOG_WARNING(L"Effect %s of %s: DeltaTime is not above 0; 0.1 is used.", NameObj().c_str(),
                        AnimFile().c_str());
        desc.stepTime = 0.1f;
    }
    ReadInt(properties, "TSizeX", desc.width);
    ReadInt(properties, "TSizeY", desc.height);
    if (desc.width > kMaxSize || desc.height > kMaxSize)
        QRN_LOG_WARNING(L"Effect %s of %s: fire size %d x %d is clamped to %d.", NameObj().c_str(),
                        AnimFile().c_str(), desc.width, desc.height, kMaxSize);
    // Clamping here lets a mistyped size still give a flame; CreateFire itself refuses sizes
    // outside the range.
    desc.width = std::clamp(desc.width, kMinSize, kMaxSize);
    desc.height = std::clamp(desc.height, kMinSize, kMaxSize);
    ReadFloat(properties, "KoefRand", desc.ignitionChance);
    if (!(desc.ignitionChance > 0.0f)) desc.ignitionChance = 0.1f;
    ReadInt(properties, "KoefUgasanie", desc.cooling);
    if (desc.cooling <= 0) desc.cooling = 1;
    ReadFloat(properties, "Alpha", desc.alpha);
    desc.alpha = std::clamp(desc.alpha, 0.0f, 1.0f);
    ReadText(properties, "NameRender", desc.renderName);
    ReadText(properties, "TexturePalitra", desc.paletteName);
    if (!CreateFire(desc)) {
        QRN_LOG_ERROR(L"Init fire from xml (effect %s of %s).", NameObj().c_str(), AnimFile().c_str());
        return kFail;
    }
    return 0;
}

// The built-in palette goes in first, so each early return leaves a usable one. CreateFire has
// already checked the render system, which is used here without a test. The number of entries also
// sets the greatest heat, so a picture of 256 x 1 texels gives heats from 0 to 255.
void CFire::LoadPalette(const std::wstring& name) {
    builtInPalette_ = true;
    palette_ = BuiltInPalette();
    if (name.empty()) return;
    qrncore::CRenderSystem* render = RenderOf(GetCore());
    qrncore::CTexture picture;
    qrncore::SLockedRect locked;
    // The tests run left to right, so the format is asked only of a loaded picture and the lock is
    // tried only on 32-bit texels, the size that the copy below relies on.
    if (!render->LoadTexture(name, picture, true, false) || picture.GetFormat() != qrncore::D3DFMT_A8R8G8B8 ||
        picture.LockRect(0, locked, nullptr, 0) < 0) {
        QRN_LOG_WARNING(L"Effect %s of %s: fire palette %s cannot be read; the built-in palette is used.",
                        NameObj().c_str(), AnimFile().c_str(), name.c_str());
        return;
    }
    const int w = picture.GetImageWidth(), h = picture.GetImageHeight();
    palette_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Row by row: the pitch may be wider than the picture.
    for (int row = 0; row < h; ++row)
        std::memcpy(palette_.data() + static_cast<size_t>(row) * static_cast<size_t>(w),
                    static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(row) * static_cast<size_t>(locked.Pitch),
                    static_cast<size_t>(w) * 4);
    picture.UnlockRect(0);
    picture.Release(0);
    // A picture without texels would leave nothing to index, so it counts as the built-in case
    // too.
    builtInPalette_ = palette_.empty();
    if (palette_.empty()) palette_ = BuiltInPalette();
}

int CFire::CreateFire(const SFireDesc& desc) {
    qrncore::CRenderSystem* render = RenderOf(GetCore());
    if (!render) {
        QRN_LOG_ERROR(L"Null render system.");
        return 0;
    }
    // The lower bound protects RunStep: its lit strip is 16 cells wide and lies in row 2, so a
    // narrower grid would put cells outside that row.
    if (desc.width < kMinSize || desc.height < kMinSize || desc.width > kMaxSize || desc.height > kMaxSize)
        return 0;
    // Must come before LoadPalette, because Free also clears the palette.
    Free();
    if (!render->CreateTexture(texture_, desc.width, desc.height, 1, 0, qrncore::D3DFMT_A8R8G8B8, 1)) {
        QRN_LOG_ERROR(L"Create texture fire");
        return 0;
    }
    width_ = desc.width;
    height_ = desc.height;
    for (int i = 0; i < 4; ++i) corners_[i] = desc.corners[i];
    // v is 0 on the two corners with the least z, which puts row 0 of the grid at the bottom of
    // the flame.
    const float uv[4][2] = {{0, 0.99f}, {1, 0.99f}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i) quad_[i] = {corners_[i].x, corners_[i].y, corners_[i].z, uv[i][0], uv[i][1]};
    LoadPalette(desc.paletteName);
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    heat_.assign(cells, 0);
    colours_.assign(cells, 0);
    // The cells are all transparent black at this point, so a frame drawn before the first step
    // shows nothing instead of whatever the new texture held.
    Upload();
    // With a step of 0 the loop in Update would run to its cap on every call, so descriptions
    // filled in by hand are guarded here as well.
    stepTime_ = desc.stepTime > 0.0f ? desc.stepTime : 0.1f;
    clock_ = 0.0f;
    steps_ = 0;
    cooling_ = desc.cooling;
    ignitionChance_ = desc.ignitionChance;
    seting_ = render->GetRenderSetingID(desc.renderName);
    if (seting_ < 0) {
        QRN_LOG_ERROR(L"No find render seting %s", desc.renderName.c_str());
        return 0;
    }
    declaration_ = render->GetDeclarationID(L"XYZTex1");
    if (declaration_ < 0) {
        QRN_LOG_ERROR(L"No find declaration XYZTex1");
        return 0;
    }
    material_ = qrncore::SMaterial{};
    material_.Diffuse = {1, 1, 1, desc.alpha};
    material_.Ambient = {1, 1, 1, desc.alpha};
    position_ = desc.position;
    SetLocationMatrix3D(qrnmath::Mat4f::Translation(desc.position));
    return 1;
}

void CFire::SetCooling(int c) {
    if (c > 0 && c < 50) cooling_ = c;
}

// x is the middle of the two upper corners and z comes from a lower one, both offset by the
// position. y is the position's alone. CFirePart uses the result as the birth place of its
// particles.
qrnmath::Vec3f CFire::GetFirePosition() const {
    return {position_.x + (corners_[0].x + corners_[1].x) / 2.0f, position_.y, position_.z + corners_[2].z};
}

void CFire::SetAlpha(float alpha) {
    if (!(alpha >= 0.0f && alpha <= 1.0f)) return;
    material_.Diffuse.a = alpha;
    material_.Ambient.a = alpha;
}

// Heat and colour change together here, so Upload can copy the colours without another pass
// through the palette. The heat must be a valid palette index, from 0 to the palette size less
// one.
void CFire::SetCell(int cell, int heat) {
    heat_[static_cast<size_t>(cell)] = heat;
    colours_[static_cast<size_t>(cell)] = palette_[static_cast<size_t>(heat)];
}

void CFire::RunStep() {
    const int top = static_cast<int>(palette_.size()) - 1;
    const int w = width_, cells = width_ * height_;
    // Lights cells in the 16 middle columns of row 2, each with its own random draw. At width 16
    // that is cells 32 to 47.
    for (int c = w / 2 - 8; c <= w / 2 + 7; ++c)
        if (ignitionChance_ > Rand01()) SetCell(2 * w + c, top);
    // The grid is changed in place and scanned upwards, so heat pushed into a higher row can be
    // picked up again within the same step.
    for (int j = 0; j < cells; ++j) {
        // One cell in sixteen is worked each step.
        if ((GameRand() & 0x311) != 0) continue;
        const int old = heat_[static_cast<size_t>(j)];
        // A cold cell must not spread, or its zeros would overwrite warm neighbours.
        if (old < 1) continue;
        const int h = std::max(old - cooling_, 0);
        // Neighbours are overwritten, not blended, so a hot one can become cooler. With width and
        // height 16, cooling 1 and heat 99 in cell 40, cells 40, 24, 56 and 72 become 98, and
        // cells 39 and 41 become 95.
        SetCell(j, h);
        if (j >= w) SetCell(j - w, h);
        // The limits on this and the next line keep the upward spread out of the top row.
        if (j < cells - 2 * w) SetCell(j + w, h);
        if (j < cells - 3 * w) SetCell(j + 2 * w, h);
        // The column tests stop heat from wrapping into the neighbouring row; the spread to the
        // right also stays out of the last column.
        if (j % w != 0) SetCell(j - 1, std::max(h - 3, 0));
        if ((j + 1) % w != 0 && (j + 2) % w != 0) SetCell(j + 1, std::max(h - 3, 0));
    }
}

int CFire::Update(float dt, qrngame::CMouseCursor*) {
    // True before CreateFire and after Release, when there is no grid to work on.
    if (heat_.empty() || palette_.empty()) return 0;
    clock_ += dt;
    int ran = 0;
    // Whole steps are taken and the remainder is kept: a step time of 0.1 and a frame of 0.25 give
    // two steps and leave about 0.05 on the clock.
    while (clock_ >= stepTime_) {
        clock_ -= stepTime_;
        RunStep();
        ++steps_;
        if (++ran == kMaxStepsPerUpdate) {
            // A long frame catches up by a few steps and forgets the rest.
            clock_ = 0.0f;
            break;
        }
    }
    // One upload covers all the steps of this call, and a call without a step leaves the texture
    // alone.
    if (ran > 0) Upload();
    return 0;
}

void CFire::Upload() {
    qrncore::SLockedRect locked;
    // If the lock fails the texture keeps its last picture; the colours stay in memory and the
    // next upload copies the whole grid again.
    if (texture_.LockRect(0, locked, nullptr, 0x800) < 0 || !locked.pBits) return;
    // Row by row: the texture's pitch may be wider than a row of the grid.
    for (int row = 0; row < height_; ++row)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * static_cast<size_t>(locked.Pitch),
                    colours_.data() + static_cast<size_t>(row) * static_cast<size_t>(width_),
                    static_cast<size_t>(width_) * 4);
    texture_.UnlockRect(0);
}

int CFire::Render() {
    qrncore::CRenderSystem* render = RenderOf(GetCore());
    if (!render || texture_.IsEmpty()) return 0;
    render->SetTransform(qrncore::D3DTS_WORLD, GetTempMatrix3D());
    render->SetMaterial(material_);
    render->BindDeclaration(declaration_);
    render->BindRenderSeting(seting_, 1, 0);
    render->BindTexture(0, texture_);
    // Two triangles as a strip use exactly the four vertices of the quad. They are in the model's
    // own space, and the world matrix set above places them.
    render->DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, quad_, static_cast<int>(sizeof(quad_[0])));
    return 0;
}

void CFire::LoadTransformForMesh() {
    CSceneEffect::LoadTransformForMesh();
    qrncore::CRenderSystem* render = RenderOf(GetCore());
    // The names are set only by LoadProperties. A fire made directly through CreateFire has none
    // and keeps what the base class did.
    if (!render || sceneFile_.empty() || modelName_.empty()) return;
    qrncore::CMesh mesh;
    if (EngineFailed(render->LoadMesh(sceneFile_, mesh, modelName_, 3, 0))) {
        QRN_LOG_ERROR(L"Load mesh for fire (%s of %s).", modelName_.c_str(), sceneFile_.c_str());
        return;
    }
    SetLocationMatrix3D(mesh.GetTransform());
}

// Empty vectors and a released texture are what make Update and Render do nothing until the next
// CreateFire.
void CFire::Free() {
    heat_.clear();
    colours_.clear();
    palette_.clear();
    texture_.Release(0);
}

int CFire::Release(int flags) {
    Free();
    sceneFile_.clear();
    modelName_.clear();
    return CSceneEffect::Release(flags);
}
