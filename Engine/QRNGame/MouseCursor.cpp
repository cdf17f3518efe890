#include "QRNGame/MouseCursor.h"

#include <algorithm>
#include <cmath>

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/TextDraw.h"
#include "QRNCore/InputSystem.h"
#include "QRNCore/Log.h"
#include "QRNCore/RenderSystem.h"
#include "QRNCore/Utf.h"
#include "QRNCore/WindowSystem.h"
#include "QRNGame/GameCore.h"
#include "QRNMath/IntCast.h"

namespace qrngame {

namespace {

constexpr float kInterfaceWidth = 1024.0f;
constexpr float kInterfaceHeight = 768.0f;
const std::wstring kNoName;

}  // namespace

CMouseCursor::CMouseCursor(CGameCore* core) : core_(core) {}

CMouseCursor::~CMouseCursor() {
    // Give the pointer back to the desktop.
    if (systemPointerHidden_ && core_ && core_->GetWindow()) core_->GetWindow()->ShowCursor(true);
}

bool CMouseCursor::Load(const std::wstring& fileName) {
    Release();
    std::vector<SCursorInfo> list;
    if (!ReadCursorList(fileName, list)) return false;
    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    if (!render) {
        QRN_LOG_ERROR(L"Cursor list %s: no render system for the pictures.", fileName.c_str());
        return false;
    }
    for (SCursorInfo& info : list) {
        SCursor cursor;
        if (!render->LoadTexture(info.image, cursor.texture)) {
            QRN_LOG_ERROR(L"Cursor %s of %s: no picture %s.", info.name.c_str(), fileName.c_str(),
                          info.image.c_str());
            continue;
        }
        cursor.info = std::move(info);
        cursors_.push_back(std::move(cursor));
    }
    if (cursors_.empty()) {
        QRN_LOG_ERROR(L"Cursor list %s has no usable cursor.", fileName.c_str());
        return false;
    }
    if (!SetCursor(L"cur_def", 1)) Select(0, 1);
    return true;
}

void CMouseCursor::Release() {
    cursors_.clear();
    current_ = -1;
    time_ = 0.0f;
    warned_.clear();
}

const CMouseCursor::SCursor* CMouseCursor::Current() const {
    return current_ >= 0 && current_ < static_cast<int>(cursors_.size()) ? &cursors_[static_cast<size_t>(current_)]
                                                                          : nullptr;
}

void CMouseCursor::Select(int index, int restart) {
    current_ = index;
    if (restart) time_ = 0.0f;
}

bool CMouseCursor::SetCursor(std::wstring_view name, int restart) {
    for (size_t i = 0; i < cursors_.size(); ++i) {
        if (qrncore::EqualsNoCase(cursors_[i].info.name, name)) {
            Select(static_cast<int>(i), restart);
            return true;
        }
    }
    if (!cursors_.empty() && warned_.insert(qrncore::ToUpperLatin(name)).second) {
        QRN_LOG_WARNING(L"No find cursor %s.", std::wstring(name).c_str());
    }
    return false;
}

bool CMouseCursor::SetCursor(int number, int restart) {
    for (size_t i = 0; i < cursors_.size(); ++i) {
        if (cursors_[i].info.number == number) {
            Select(static_cast<int>(i), restart);
            return true;
        }
    }
    if (!cursors_.empty() && warned_.insert(L"#" + std::to_wstring(number)).second) {
        QRN_LOG_WARNING(L"No find cursor number %i.", number);
    }
    return false;
}

const std::wstring& CMouseCursor::GetCursorName() const {
    const SCursor* c = Current();
    return c ? c->info.name : kNoName;
}

int CMouseCursor::GetCursorNumber() const {
    const SCursor* c = Current();
    return c ? c->info.number : -1;
}

int CMouseCursor::GetFrame() const {
    const SCursor* c = Current();
    if (!c || c->info.frames <= 1) return 0;
    // The frame time is at least the list's minimum; the count of frames
    // shown so far is taken modulo the cycle, so no time overflows an int.
    const double shown = std::fmod(std::floor(static_cast<double>(time_) / c->info.frameTime), c->info.frames);
    return qrnmath::FloorToInt(shown);
}

qrnmath::Vec2f CMouseCursor::GetHotSpot() const {
    const SCursor* c = Current();
    if (!c) return {};
    const float frameWidth = static_cast<float>(c->texture.GetImageWidth()) / static_cast<float>(c->info.frames);
    const float frameHeight = static_cast<float>(c->texture.GetImageHeight());
    const float sx = c->info.width > 0.0f && frameWidth > 0.0f ? c->info.width / frameWidth : 1.0f;
    const float sy = c->info.height > 0.0f && frameHeight > 0.0f ? c->info.height / frameHeight : 1.0f;
    return {c->info.hotX * sx, c->info.hotY * sy};
}

void CMouseCursor::UpdateVisibleSysCursor() {
    if (systemPointerHidden_ || !core_ || !core_->GetWindow()) return;
    core_->GetWindow()->ShowCursor(false);
    systemPointerHidden_ = true;
}

bool CMouseCursor::IsWindow() const {
    const qrncore::CInputSystem* input = core_ ? core_->GetInput() : nullptr;
    return input && input->IsMouseInWindow();
}

// The pointer's back-buffer pixel in the interface space, which the
// wide coefficients stretch about its centre as they stretch the picture.
qrnmath::Vec2f PointerToInterface(float pixelX, float pixelY, const SPointerFrame& frame) {
    return {kInterfaceWidth * 0.5f + (pixelX / frame.width - 0.5f) * kInterfaceWidth * frame.wideX,
            kInterfaceHeight * 0.5f + (pixelY / frame.height - 0.5f) * kInterfaceHeight * frame.wideY};
}

qrnmath::Vec2f InterfaceToPointer(const qrnmath::Vec2f& point, const SPointerFrame& frame) {
    return {((point.x - kInterfaceWidth * 0.5f) / (kInterfaceWidth * frame.wideX) + 0.5f) * frame.width,
            ((point.y - kInterfaceHeight * 0.5f) / (kInterfaceHeight * frame.wideY) + 0.5f) * frame.height};
}

SPointerFrame CMouseCursor::GetPointerFrame() const { return PointerFrameOf(core_); }

SPointerFrame PointerFrameOf(const CGameCore* core) {
    const qrncore::CRenderSystem* render = core ? core->GetRender() : nullptr;
    SPointerFrame frame;
    float width = render ? static_cast<float>(render->GetWidth()) : 0.0f;
    float height = render ? static_cast<float>(render->GetHeight()) : 0.0f;
    if ((width <= 0.0f || height <= 0.0f) && core && core->GetWindow()) {
        width = static_cast<float>(core->GetWindow()->GetWidth());
        height = static_cast<float>(core->GetWindow()->GetHeight());
    }
    if (width > 0.0f && height > 0.0f) {
        frame.width = width;
        frame.height = height;
    }
    if (render) {
        frame.wideX = render->GetWideKoefX();
        frame.wideY = render->GetWideKoefY();
    }
    return frame;
}

qrnmath::Vec2f CMouseCursor::PointerPosition() const {
    const qrncore::CInputSystem* input = core_ ? core_->GetInput() : nullptr;
    if (!input) return lastPointer_;
    return PointerToInterface(static_cast<float>(input->GetMouseX()), static_cast<float>(input->GetMouseY()),
                              GetPointerFrame());
}

qrnmath::Vec2f CMouseCursor::WindowPointFor(const qrnmath::Vec2f& interfacePoint) const {
    // A pointer event sent now is read after the next update, which may
    // still move the pointer under the cursor: the offset that counts is the
    // one that update leaves.
    return InterfaceToPointer(interfacePoint - NextFollow().offset, GetPointerFrame());
}

qrnmath::Vec2f CMouseCursor::Clamped(const qrnmath::Vec2f& point) const {
    const qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    const float halfW = kInterfaceWidth * 0.5f * (render ? render->GetWideKoefX() : 1.0f);
    const float halfH = kInterfaceHeight * 0.5f * (render ? render->GetWideKoefY() : 1.0f);
    return {std::clamp(point.x, kInterfaceWidth * 0.5f - halfW, kInterfaceWidth * 0.5f + halfW),
            std::clamp(point.y, kInterfaceHeight * 0.5f - halfH, kInterfaceHeight * 0.5f + halfH)};
}

// Code may have put the cursor away from the pointer (a drag holds it on
// the part it moves). Left so, every later click would land beside what the
// player points at, and with a full-screen window, which the pointer never
// leaves, for the rest of the session. So the pointer is moved under the
// cursor; what is left of the offset is less than a pixel. Where the
// display server does not let the pointer be moved, the cursor keeps its
// distance only while the press that made it lasts (the drag), then stands
// on the pointer again.
CMouseCursor::SFollow CMouseCursor::NextFollow() const {
    SFollow next;
    // Back in the window: the pointer itself again.
    next.offset = wasInside_ ? offset_ : qrnmath::Vec2f{};
    next.pointer = PointerPosition();
    next.position = Clamped(next.pointer + next.offset);
    const qrncore::CInputSystem* input = core_ ? core_->GetInput() : nullptr;
    if ((next.offset.x == 0.0f && next.offset.y == 0.0f) || !input) return next;
    const qrnmath::Vec2f pixel = InterfaceToPointer(next.position, GetPointerFrame());
    const int x = static_cast<int>(std::lround(pixel.x));
    const int y = static_cast<int>(std::lround(pixel.y));
    if (x == input->GetMouseX() && y == input->GetMouseY()) return next;
    const qrncore::CWindowSystem* window = core_->GetWindow();
    if (window && window->CanMovePointer()) {
        next.movePointer = true;
        next.pixelX = x;
        next.pixelY = y;
        next.pointer = PointerToInterface(static_cast<float>(x), static_cast<float>(y), GetPointerFrame());
        next.offset = next.position - next.pointer;
        return next;
    }
    for (int button : {qrncore::MOUSE_LEFT, qrncore::MOUSE_RIGHT, qrncore::MOUSE_MIDDLE})
        if (input->IsButtonInPress(button)) return next;
    next.offset = {};
    next.position = Clamped(next.pointer);
    return next;
}

void CMouseCursor::UpdatePosition() {
    if (!IsWindow()) {
        wasInside_ = false;
        return;
    }
    const SFollow next = NextFollow();
    if (next.movePointer) core_->GetWindow()->MovePointer(next.pixelX, next.pixelY);
    wasInside_ = true;
    lastPointer_ = next.pointer;
    offset_ = next.offset;
    position_ = next.position;
}

int CMouseCursor::Update(float dt) {
    if (dt > 0.0f) time_ += dt;
    return 0;
}

void CMouseCursor::SetPosition(const qrnmath::Vec2f& interfacePoint) {
    position_ = Clamped(interfacePoint);
    offset_ = position_ - lastPointer_;
}

void CMouseCursor::SetPosition3D(const qrnmath::Vec3f& point, int) {
    SetPosition({point.x + kInterfaceWidth * 0.5f, kInterfaceHeight * 0.5f - point.z});
}

void CMouseCursor::GetPosition3D(qrnmath::Vec3f& out, int flag) const { out = GetPosition3D(flag); }

qrnmath::Vec3f CMouseCursor::GetPosition3D(int) const {
    return {position_.x - kInterfaceWidth * 0.5f, 0.0f, kInterfaceHeight * 0.5f - position_.y};
}

void CMouseCursor::SetHint(const qrnmath::Vec3f& point, const std::wstring& fontName, const std::wstring& text,
                           int show, int) {
    hintShown_ = show != 0 && !text.empty();
    hintPoint_ = point;
    hintFont_ = fontName;
    hintText_ = text;
}

int CMouseCursor::Render() {
    qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    if (render && render->InFrame()) {
        RenderTooltip();
        if (visible_ && IsWindow()) {
            // The pointer may stand over the bands beside the picture.
            const bool clipped = render->GetClipToPicture();
            render->SetClipToPicture(false);
            RenderCursor();
            render->SetClipToPicture(clipped);
        }
    }
    hintShown_ = false;
    return 0;
}

// The interface is stretched to the window by different factors in x and y
// when the window is not 4:3 (a wide full screen); the pointer takes the
// vertical factor both ways so its picture keeps its shape. The factor to
// apply to its widths, in interface units.
float CMouseCursor::ShapeKeepingWidthFactor() const {
    const qrncore::CRenderSystem* render = core_ ? core_->GetRender() : nullptr;
    if (!render) return 1.0f;
    int width = 0;
    int height = 0;
    if (core_->GetWindow()) core_->GetWindow()->GetClientSize(width, height);
    if (width <= 0 || height <= 0) {
        width = render->GetWidth();
        height = render->GetHeight();
    }
    const float unitsX = kInterfaceWidth * render->GetWideKoefX();
    const float unitsY = kInterfaceHeight * render->GetWideKoefY();
    if (width <= 0 || height <= 0 || unitsX <= 0.0f || unitsY <= 0.0f) return 1.0f;
    const float pixelsPerUnitX = static_cast<float>(width) / unitsX;
    const float pixelsPerUnitY = static_cast<float>(height) / unitsY;
    return pixelsPerUnitY / pixelsPerUnitX;
}

void CMouseCursor::RenderCursor() {
    const SCursor* c = Current();
    if (!c || c->texture.IsEmpty()) return;
    const int frames = c->info.frames;
    const float frameWidth = static_cast<float>(c->texture.GetImageWidth()) / static_cast<float>(frames);
    const float frameHeight = static_cast<float>(c->texture.GetImageHeight());
    const float keepShape = ShapeKeepingWidthFactor();
    const float width = (c->info.width > 0.0f ? c->info.width : frameWidth) * keepShape;
    const float height = c->info.height > 0.0f ? c->info.height : frameHeight;
    qrnmath::Vec2f hot = GetHotSpot();
    hot.x *= keepShape;
    const float u0 = c->texture.GetMaxU() * static_cast<float>(GetFrame()) / static_cast<float>(frames);
    qrncore::SScreenQuad quad;
    quad.x0 = position_.x - hot.x;
    quad.y0 = position_.y - hot.y;
    quad.x1 = quad.x0 + width;
    quad.y1 = quad.y0 + height;
    quad.u0 = u0;
    quad.u1 = u0 + c->texture.GetMaxU() / static_cast<float>(frames);
    quad.v0 = 0.0f;
    quad.v1 = c->texture.GetMaxV();
    // The quad and the record's name are kept: a frame draws the cursor
    // without an allocation.
    drawnQuad_.assign(1, quad);
    if (drawnName_.size() != 7 + c->info.name.size() || drawnName_.compare(7, std::wstring::npos, c->info.name) != 0)
        drawnName_ = L"cursor:" + c->info.name;
    core_->GetRender()->DrawScreenQuads(c->texture, drawnQuad_, drawnName_);
}

void CMouseCursor::RenderTooltip() {
    if (!hintShown_ || !core_->GetFontManager()) return;
    qrncore::CFontResource& font = core_->GetFontManager()->FindFontOrDefault(hintFont_);
    qrncore::STextStyle style;
    style.align = qrncore::ETextAlign::Center;
    style.valign = qrncore::ETextVAlign::Bottom;
    qrncore::DrawTextAt(font, hintText_, hintPoint_.x + kInterfaceWidth * 0.5f,
                        kInterfaceHeight * 0.5f - hintPoint_.z, style);
}

}  // namespace qrngame
