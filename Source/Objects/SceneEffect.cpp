/*
 * Gives scene effects shared ownership of their models, forwarding of calls to them and helpers
 * for reading properties. Loading from properties first releases the old state, then hands over to
 * the derived LoadProperties, which adds models through LoadOwnedModel. Derived classes hold plain
 * pointers to those models, valid until Release or DeleteOwnedModel destroys them.
 */
#include "Objects/SceneEffect.h"

#include <algorithm>

#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"

CSceneEffect::CSceneEffect(qrngame::CGameCore* core) : qrngame::CBaseGeometryObject(core) {}

CSceneEffect::~CSceneEffect() = default;

int CSceneEffect::Load(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    // The call is virtual, so a derived effect also drops its model pointers and resets its own
    // state before new properties are read.
    Release(0);
    return LoadProperties(properties, sceneFile ? sceneFile : L"", flags);
}

void CSceneEffect::GetModelNames(std::vector<std::wstring>& names) {
    for (const auto& model : models_) names.push_back(model->GetMesh()->GetNameModel());
}

void CSceneEffect::SetEntryNames(std::wstring animFile, std::wstring nameObj) {
    // The warning in LoadOwnedModel identifies the effect by these names, so they must be set
    // before loading to appear in it.
    animFile_ = std::move(animFile);
    nameObj_ = std::move(nameObj);
}

int CSceneEffect::Load(unsigned long flags) {
    for (const auto& model : models_) model->Load(flags);
    return 1;
}

int CSceneEffect::UnLoad(unsigned long flags) {
    for (const auto& model : models_) model->UnLoad(flags);
    return 1;
}

int CSceneEffect::Release(int) {
    models_.clear();
    return 0;
}

void CSceneEffect::UpdateTempMatrix() {
    qrngame::CBaseGeometryObject::UpdateTempMatrix();
    // The base has to run first, since the models are given the matrix it has just brought up to
    // date.
    for (const auto& model : models_) model->SetWorldMatrix3D(GetTempMatrix3D());
}

void CSceneEffect::SetRender2D(int render2D) {
    qrngame::CBaseGeometryObject::SetRender2D(render2D);
    for (const auto& model : models_) model->SetRender2D(render2D);
}

void CSceneEffect::LoadTransformForMesh() {
    qrngame::CBaseGeometryObject::LoadTransformForMesh();
    for (const auto& model : models_) model->LoadTransformForMesh();
}

bool CSceneEffect::ReadText(const TiXmlElement* element, const char* name, std::wstring& out) {
    // A null element counts as a missing attribute: the result is false and out is untouched.
    return element && ReadAttribute(element, name, out);
}

bool CSceneEffect::ReadInt(const TiXmlElement* element, const char* name, int& out) {
    return element && ReadAttribute(element, name, out);
}

bool CSceneEffect::ReadFloat(const TiXmlElement* element, const char* name, float& out) {
    return element && ReadAttribute(element, name, out);
}

void CSceneEffect::ReadRange(const TiXmlElement* element, const char* minName, const char* maxName, float& min,
                             float& max) {
    ReadFloat(element, minName, min);
    ReadFloat(element, maxName, max);
    // The order matters, as max is raised to the already clamped min: -2 and -1 become 0 and 0,
    // while 5 and 3 become 5 and 5.
    min = std::max(min, 0.0f);
    max = std::max(max, min);
}

bool CSceneEffect::ReadCount(const TiXmlElement* element, const char* name, int limit, const wchar_t* what,
                             int& out) {
    int count = 0;
    if (!ReadInt(element, name, count)) return false;
    // Too many is refused and leaves out unchanged, but a negative count is accepted as 0. With a
    // limit of 40, 41 returns false and -3 stores 0.
    if (count > limit) {
        const std::wstring file = XmlFileOf(element);
        QRN_LOG_WARNING(L"%s: count %d is above the limit of %d; refused (%s).", what, count, limit, file.c_str());
        return false;
    }
    out = std::max(count, 0);
    return true;
}

qrngame::CStaticObject3D* CSceneEffect::LoadOwnedModel(const std::wstring& file, const std::wstring& name,
                                                       unsigned long flags) {
    auto model = std::make_unique<qrngame::CStaticObject3D>(GetCore());
    // The model joins models_ only after loading succeeds; on failure the local owner destroys it
    // on return.
    if (EngineFailed(LoadReported([&] { return model->LoadModel(file, name, flags, 0); }))) {
        QRN_LOG_WARNING(L"Effect %s of %s: model %s of %s could not be loaded; it is not drawn.", nameObj_.c_str(),
                        animFile_.c_str(), name.c_str(), file.c_str());
        return nullptr;
    }
    models_.push_back(std::move(model));
    // Each model has its own heap allocation, so this pointer stays valid when models_ grows and
    // moves its owners.
    return models_.back().get();
}

void CSceneEffect::DeleteOwnedModel(qrngame::CStaticObject3D* model) {
    // Matched by address, so null or a model not owned here removes nothing. After a match the
    // caller's pointer is dangling and must be cleared.
    std::erase_if(models_, [model](const auto& owned) { return owned.get() == model; });
}
