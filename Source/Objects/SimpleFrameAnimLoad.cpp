// CSimpleFrameAnim: the effect entry's Properties and the frames file.
#include <tinyxml.h>

#include <algorithm>

#include "Objects/FrameCycle.h"
#include "Objects/SimpleFrameAnim.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"
#include "QRNGame/StaticObject3D.h"
#include "QRNGame/TriangleObject3D.h"

namespace {

// The frames file's names are exact (case matters).
bool ExactText(const TiXmlElement* element, const char* name, std::wstring& out) {
    // A null element counts as a missing attribute, so callers can pass on a child lookup that
    // found nothing.
    const char* value = element ? element->Attribute(name) : nullptr;
    if (!value) return false;
    out = qrncore::Utf8ToWide(value);
    return true;
}

// Only presence counts: FlipX="0" mirrors too.
bool Has(const TiXmlElement* element, const char* name) { return element && element->Attribute(name); }

// Models of the frames file are read with these flags.
constexpr unsigned long kFrameModelFlags = 9;

}  // namespace

// A model that fails to load adds no frame, so the play position spreads over the frames that did
// load.
void CSimpleFrameAnim::AddFrame(const std::wstring& file, const std::wstring& name, bool flipX, int rank,
                                unsigned long flags) {
    qrngame::CStaticObject3D* model = LoadOwnedModel(file, name, flags);
    if (!model) return;
    SFrame frame;
    frame.model = model;
    frame.rank = rank;
    if (flipX) {
        model->SetScaleX(-1.0f);
        // Kept beside the model's own scale so that SetScale and LoadTransformForMesh can apply
        // the mirroring again.
        frame.baseScale[0] = -1.0f;
    }
    frames_.push_back(frame);
}

// Appends to frames_, so the callers clear it first. Without a FileName nothing is added.
void CSimpleFrameAnim::LoadFrames(const TiXmlElement* element) {
    std::wstring file;
    if (!ExactText(element, "FileName", file)) return;
    int rank = 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::wstring name;
        if (!ExactText(child, "ModelName", name)) continue;
        // The rank counts each child that has a ModelName, loaded or not: if the second of three
        // fails, the two frames left have ranks 0 and 2.
        AddFrame(file, name, Has(child, "FlipX"), rank++, kFrameModelFlags);
    }
    if (Has(element, "Smooth"))
        for (const SFrame& frame : frames_) frame.model->SetRender2D(0);
}

// Needs frames_ to be complete, as it pairs the hit models with the ranks LoadFrames gave out.
void CSimpleFrameAnim::LoadHitFrames(const TiXmlElement* element) {
    std::wstring file;
    if (!ExactText(element, "FileName", file)) return;
    std::vector<std::unique_ptr<qrngame::CTriangleObject3D>> byRank;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        std::wstring name;
        if (!ExactText(child, "ModelName", name)) continue;
        auto hit = std::make_unique<qrngame::CTriangleObject3D>(GetCore());
        if (EngineFailed(hit->LoadModel(file, name, kFrameModelFlags, 0))) {
            QRN_LOG_WARNING(L"Frames of %s: hit model %s of %s could not be loaded; its frame takes no clicks.",
                            NameObj().c_str(), name.c_str(), file.c_str());
            hit.reset();
        } else if (Has(child, "FlipX")) {
            hit->SetScaleX(-1.0f);
        }
        // A failed model is stored as null so that the index in byRank stays equal to the rank.
        byRank.push_back(std::move(hit));
    }
    // Hit k belongs to the frame of rank k, also when frames before it failed.
    hitFrames_.clear();
    for (const SFrame& frame : frames_) {
        const auto rank = static_cast<size_t>(frame.rank);
        // With frames of ranks 0 and 2, entries 0 and 2 are taken and land at indices 0 and 1,
        // where frameIndex_ looks for them. A frame beyond the end of the list gets null and takes
        // no clicks.
        hitFrames_.push_back(rank < byRank.size() ? std::move(byRank[rank]) : nullptr);
    }
}

bool CSimpleFrameAnim::LoadAnimationFile(const std::wstring& path) {
    // Cleared before reading, so a failed load leaves no frames of the previous file behind.
    ClearFrames();
    TiXmlDocument document;
    bool loaded = LoadXmlDocument(document, path);
    if (!loaded) {
        QRN_LOG_ERROR(L"Load %s", path.c_str());
    } else {
        const TiXmlElement* root = document.RootElement();
        if (!root || std::string(root->Value()) != "Animation") {
            QRN_LOG_ERROR(L"Load %s: the root element is not Animation.", path.c_str());
            loaded = false;
        } else {
            LoadFrames(root->FirstChildElement("Frames"));
            LoadHitFrames(root->FirstChildElement("hitFrames"));
        }
    }
    // The play state starts over whether or not the file could be read; the speed stays as the
    // caller set it.
    position_ = 0.0f;
    mode_ = kStopped;
    frameIndex_ = 0;
    upDownForward_ = true;
    return loaded;
}

// Frames come either from a Frames element or from a template name and a count. The template's
// models are numbered from 1 while ranks start at 0, and they are taken from the scene file
// itself. No hit models are read here.
int CSimpleFrameAnim::LoadProperties(TiXmlElement* properties, const wchar_t* sceneFile, unsigned long flags) {
    ClearFrames();
    overlayAlpha_ = 0.0f;
    if (const TiXmlElement* frames = FirstChildElementUpper(properties, "Frames")) {
        LoadFrames(frames);
    } else {
        std::wstring base;
        int count = 0;
        if (ReadText(properties, "TemplateModelName", base) &&
            ReadCappedCount(*this, properties, "NumOfFrames", 99, count))
            for (int i = 1; i <= count; ++i) AddFrame(sceneFile, NumberedName(base, i), false, i - 1, kFrameModelFlags);
    }

    // Stays -1 unless a start mode is found below; Stop then leaves the effect stopped.
    startMode_ = -1;
    std::wstring onStart;
    // OnStart takes precedence: when it is present, even with a word not listed here, Infinity is
    // not read.
    if (ReadText(properties, "OnStart", onStart)) {
        if (onStart == L"Play") {
            Play();
            startMode_ = kForward;
        } else if (onStart == L"PlayBack") {
            PlayBack();
            startMode_ = kBackward;
        } else if (onStart == L"PlayLoop") {
            PlayLoop();
            startMode_ = kLoop;
        } else if (onStart == L"PlayLoopUpDown") {
            PlayLoopUpDown();
            startMode_ = kUpDown;
        }
    } else {
        int infinity = 0;
        if (ReadInt(properties, "Infinity", infinity)) {
            if (infinity == 1) {
                PlayLoop();
                startMode_ = kLoop;
            } else if (infinity == 2) {
                PlayLoopUpDown();
                startMode_ = kUpDown;
            }
        }
    }
    // Starts from the default rather than from speed_, so an absent attribute gives 0.66 and not
    // the speed of an earlier load.
    float speed = 0.66f;
    ReadFloat(properties, "SetFactorSpeed", speed);
    SetFactorSpeed(speed);
    if (FindUpper(properties, "Smooth"))
        for (const SFrame& frame : frames_) frame.model->SetRender2D(0);
    float overlay = 0.0f;
    if (ReadFloat(properties, "Overlay", overlay)) overlayAlpha_ = std::clamp(overlay, 0.0f, 1.0f);
    // The start mode may have moved the position: PlayBack sets it to 1, and the last frame must
    // show before the first Update.
    UpdateFrameIndex();
    // Comes last because it passes the device load on to the owned models, which have to exist by
    // then.
    Load(flags | 8);
    return 0;
}
