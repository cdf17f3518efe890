#include "Shell/Logo.h"

#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNMath/Mat4.h"

#include <algorithm>
#include <cmath>

namespace {

// A broken configuration value (not a number, infinite, negative) would
// stall the sequence for ever; it counts as no time at all.
float SaneDuration(float seconds, const wchar_t* name) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    QRN_LOG_WARNING(L"Logo time %s is not a usable number of seconds; 0 is used.", name);
    return 0.0f;
}

}  // namespace

CLogo::CLogo(float timePlus, float timeMinus, float timeVisible, int skip)
    : timePlus_(SaneDuration(timePlus, L"TimePlus")),
      timeMinus_(SaneDuration(timeMinus, L"TimeMinus")),
      timeVisible_(SaneDuration(timeVisible, L"TimeVisible")),
      skip_(skip) {}

CLogo::~CLogo() { Release(); }

// The real-size load of the original and its plain fallback are the same
// here: every texture keeps its picture's own size, with the used range
// the texture reports. Missing names are looked up first, so the expected
// end of the numbered sequence is not logged as an error.
bool CLogo::LoadPicture(const std::wstring& baseName, SPicture& picture) const {
    for (const wchar_t* extension : {L".jpg", L".tga"}) {
        const std::wstring name = baseName + extension;
        if (!qrnfile::DataFileExists(name)) continue;
        if (!render_->LoadTexture(name, picture.texture)) continue;
        picture.realWidth = static_cast<float>(picture.texture.GetImageWidth());
        picture.realHeight = static_cast<float>(picture.texture.GetImageHeight());
        picture.maxU = picture.texture.GetMaxU();
        picture.maxV = picture.texture.GetMaxV();
        return true;
    }
    return false;
}

int CLogo::Load(const std::wstring& folder, qrncore::CRenderSystem* render, qrncore::CInputSystem* input) {
    ReleaseTextures();
    render_ = render;
    input_ = input;
    if (!render_) return 0;
    for (int number = 1; number <= kMaxPictures; ++number) {
        SPicture picture;
        if (!LoadPicture(folder + L"\\Logo00" + std::to_wstring(number), picture)) break;
        pictures_.push_back(std::move(picture));
    }
    declaration_ = render_->GetDeclarationID(L"XYZDiffuseTex1");
    if (declaration_ < 0) {
        QRN_LOG_ERROR(L"%s", L"No find declaration XYZDiffuseTex1");
        return 0;
    }
    renderSeting_ = render_->GetRenderSetingID(L"MT_TEXTURE_ALPHA_LOGO");
    if (renderSeting_ < 0) {
        QRN_LOG_ERROR(L"%s", L"No find render setings MT_TEXTURE_ALPHA_LOGO");
        return 0;
    }
    index_ = 0;
    state_ = 1;
    time_ = 0.0f;
    alpha_ = 0.0f;
    speed_ = 1.0f;
    Layout();
    return 1;
}

void CLogo::Layout() {
    if (IsDone()) return;
    SPicture& picture = pictures_[static_cast<size_t>(index_)];
    const auto textureWidth = static_cast<float>(picture.texture.GetWidth());
    const auto textureHeight = static_cast<float>(picture.texture.GetHeight());
    if (picture.realWidth <= 0.0f || picture.realWidth > textureWidth) picture.realWidth = textureWidth;
    if (picture.realHeight <= 0.0f || picture.realHeight > textureHeight) picture.realHeight = textureHeight;
    // A picture larger than the interface space is cropped to it, keeping
    // its middle: the quad is cut to the screen and the texture range with it.
    const float width = std::min(picture.realWidth, kScreenWidth);
    const float height = std::min(picture.realHeight, kScreenHeight);
    const float cropU = picture.realWidth > 0.0f ? picture.maxU * (1.0f - width / picture.realWidth) / 2.0f : 0.0f;
    const float cropV =
        picture.realHeight > 0.0f ? picture.maxV * (1.0f - height / picture.realHeight) / 2.0f : 0.0f;
    const float u0 = cropU, u1 = picture.maxU - cropU;
    const float v0 = cropV, v1 = picture.maxV - cropV;
    // A strip: top left, top right, bottom left, bottom right (z is up).
    vertices_[0] = {-width / 2, 0.0f, height / 2, vertices_[0].colour, u0, v0};
    vertices_[1] = {width / 2, 0.0f, height / 2, vertices_[1].colour, u1, v0};
    vertices_[2] = {-width / 2, 0.0f, -height / 2, vertices_[2].colour, u0, v1};
    vertices_[3] = {width / 2, 0.0f, -height / 2, vertices_[3].colour, u1, v1};
}

int CLogo::Update(float dt, int updateInput) {
    if (IsDone()) return 0;
    if (updateInput && input_) input_->Update();
    if (skip_ && state_ != -1 && input_ && input_->IsButton(qrncore::MOUSE_LEFT, qrncore::INPUT_PRESSED)) {
        state_ = -1;
        time_ = 0.0f;
        alpha_ = 1.0f;
    }
    time_ += dt * speed_;
    // One row of the phase table per call: a finished phase hands over to
    // the next, which runs from the next call on (even when its time is 0).
    if (state_ == 1) {
        if (time_ >= timePlus_) {
            state_ = 0;
            time_ = 0.0f;
            alpha_ = 1.0f;
        } else {
            const float share = time_ / timePlus_;
            alpha_ = share * share;
        }
    } else if (state_ == 0) {
        if (time_ >= timeVisible_) {
            state_ = -1;
            time_ = 0.0f;
        }
        alpha_ = 1.0f;
    } else if (time_ >= timeMinus_) {
        ++index_;
        alpha_ = 0.0f;
        state_ = 1;
        time_ = 0.0f;
        speed_ = 1.0f;
        if (IsDone()) return 0;
        Layout();
    } else {
        const float share = time_ / timeMinus_;
        alpha_ = 1.0f - share * share;
    }
    const auto alphaByte = static_cast<uint32_t>(std::clamp(alpha_, 0.0f, 1.0f) * 254.0f);
    for (SLogoVertex& vertex : vertices_) vertex.colour = alphaByte << 24 | 0x00FFFFFFu;
    return 1;
}

void CLogo::Render(int inFrame) {
    if (IsDone() || !render_) return;
    auto draw = [this] {
        render_->SetTransform(qrncore::D3DTS_WORLD, qrnmath::Mat4f::Identity());
        render_->SetMaterial(qrncore::SMaterial{});
        render_->BindDeclaration(declaration_);
        render_->BindRenderSeting(renderSeting_, 1, 0);
        render_->BindTexture(0, pictures_[static_cast<size_t>(index_)].texture);
        render_->DrawPrimitiveUP(qrncore::D3DPT_TRIANGLESTRIP, 2, vertices_, sizeof(SLogoVertex));
    };
    if (inFrame) {
        draw();
        return;
    }
    if (render_->TestCooperativeLevel() < 0 || render_->Clear() < 0 || render_->Begin() < 0) return;
    draw();
    render_->End();
}

void CLogo::ReleaseTextures() {
    for (SPicture& picture : pictures_) picture.texture.Release();
    pictures_.clear();
}

void CLogo::Release() {
    ReleaseTextures();
    render_ = nullptr;
    input_ = nullptr;
}
