/*
 * Builds fonts from files or bytes and finds them again by name. The file-based Add calls meet in
 * AddFromFiles, which reads descriptions and bytes and passes them to AddFontFromMemory, where the
 * face is loaded and attached to a new or existing font. The default font lives apart in default_,
 * so FindFont and FontCount do not see it. Both kinds take their scale from rasterScale_. The
 * manager owns them, so a pointer or reference handed out is dead after Clear.
 */
#include "QRNCore/Font/FontManager.h"

#include "QRNCore/DiskFile.h"
#include "QRNCore/Font/FontSources.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"

namespace qrncore {

namespace {

// "Data\Fonts\Main.ttf" -> "Main".
std::wstring FileStem(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    // A dot at index 0 is kept, so ".ttf" stays whole instead of becoming an empty name;
    // "Main.Bold.ttf" loses only its last part and gives "Main.Bold".
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

CFontManager::CFontManager() = default;
CFontManager::~CFontManager() = default;

long CFontManager::AddResourceFont(const std::wstring& fontName, const std::wstring& fontFile,
                                   const std::wstring& metricsFile) {
    if (fontName.empty()) {
        QRN_LOG_ERROR(L"Font %s has no name.", fontFile.c_str());
        return kFontNoName;
    }
    return AddFromFiles(fontName, fontFile, nullptr, metricsFile);
}

long CFontManager::AddResourceFontEffect(const std::wstring& fontName, const std::wstring& fontFile,
                                         const std::wstring& effectFile, const std::wstring& metricsFile) {
    if (fontName.empty()) {
        QRN_LOG_ERROR(L"Font %s has no name.", fontFile.c_str());
        return kFontNoName;
    }
    return AddFromFiles(fontName, fontFile, &effectFile, metricsFile);
}

long CFontManager::AddResourceFont(const std::wstring& fontFile, const std::wstring& metricsFile) {
    return AddFromFiles(std::wstring(), fontFile, nullptr, metricsFile);
}

long CFontManager::AddResourceFontEffect(const std::wstring& fontFile, const std::wstring& effectFile,
                                         const std::wstring& metricsFile) {
    return AddFromFiles(std::wstring(), fontFile, &effectFile, metricsFile);
}

long CFontManager::AddFromFiles(const std::wstring& fontName, const std::wstring& fontFile,
                                const std::wstring* effectFile, const std::wstring& metricsFile) {
    // Without this check a missing metrics reader would come out as kFontBadMetrics and blame the
    // file. Both readers are required, even for a font with no effect.
    if (!HasFontDescriptionReaders()) {
        QRN_LOG_ERROR(L"Font %s: no reader of font descriptions is installed.", fontFile.c_str());
        return kFontNoReaders;
    }
    SFontMetrics metrics;
    if (!ReadFontMetrics(metricsFile, metrics)) {
        QRN_LOG_ERROR(L"Font metrics %s could not be read.", metricsFile.c_str());
        return kFontBadMetrics;
    }
    SFontEffect effect;
    if (effectFile && !ReadFontEffect(*effectFile, effect)) {
        QRN_LOG_ERROR(L"Font effect %s could not be read.", effectFile->c_str());
        return kFontBadEffect;
    }
    std::string bytes;
    if (!ReadFontFile(fontFile, bytes) || bytes.empty()) {
        QRN_LOG_ERROR(L"No font file %s.", fontFile.c_str());
        return kFontNoFile;
    }
    std::wstring name = fontName;
    // The name is still empty when the metrics give none and the path ends in a slash;
    // AddFontFromMemory then refuses it with kFontNoName.
    if (name.empty()) name = metrics.name.empty() ? FileStem(fontFile) : metrics.name;
    return AddFontFromMemory(name, std::move(bytes), metrics, effect, fontFile);
}

long CFontManager::AddFontFromMemory(const std::wstring& fontName, std::string bytes, const SFontMetrics& metrics,
                                     const SFontEffect& effect, const std::wstring& fileForLog) {
    if (fontName.empty()) {
        QRN_LOG_ERROR(L"Font %s has no name.", fileForLog.c_str());
        return kFontNoName;
    }
    auto face = std::make_unique<CFontFace>();
    // Loading comes before the lookup so that a bad file leaves no faceless font registered under
    // the name.
    if (!face->Load(std::move(bytes), metrics, effect, fileForLog)) return kFontBadFile;
    CFontResource* font = FindFont(fontName);
    if (!font) {
        fonts_.push_back(std::make_unique<CFontResource>(fontName));
        font = fonts_.back().get();
        // Set before AddFace, which bakes the face's ranges at once; setting it afterwards would
        // bake them twice.
        font->SetRasterScale(rasterScale_);
    }
    font->AddFace(std::move(face));
    return kFontOk;
}

CFontResource* CFontManager::FindFont(std::wstring_view name) {
    for (auto& font : fonts_) {
        if (EqualsNoCase(font->Name(), name)) return font.get();
    }
    return nullptr;
}

CFontResource& CFontManager::FindFontOrDefault(std::wstring_view name) {
    if (CFontResource* font = FindFont(name)) return *font;
    // The insert succeeds only for a name not yet in the set, so repeated lookups stay quiet until
    // Clear.
    if (warnedNames_.insert(ToUpperLatin(name)).second) {
        const std::wstring shown(name);
        QRN_LOG_WARNING(L"No font %s; the default font is used.", shown.c_str());
    }
    return DefaultFont();
}

CFontResource& CFontManager::DefaultFont() {
    if (default_) return *default_;
    // Stored before its file is tried, so a missing file is logged once and not looked for again
    // until Clear.
    default_ = std::make_unique<CFontResource>(L"Default");
    default_->SetRasterScale(rasterScale_);
    std::string bytes;
    SFontMetrics metrics;
    metrics.size = kDefaultFontSize;
    auto face = std::make_unique<CFontFace>();
    if (ReadDiskFile(kDefaultFontFile, bytes) &&
        face->Load(std::move(bytes), metrics, SFontEffect{}, kDefaultFontFile)) {
        default_->AddFace(std::move(face));
    } else {
        QRN_LOG_ERROR(L"Default font %s is missing; text is drawn as boxes.", kDefaultFontFile);
    }
    return *default_;
}

void CFontManager::SetRasterScale(float scale) {
    // An equal scale returns early because each font would otherwise discard its glyphs and bake
    // anew. The raw value is kept here while fonts clamp their own copy: 10 here becomes 8 there.
    if (scale == rasterScale_) return;
    rasterScale_ = scale;
    for (auto& font : fonts_) font->SetRasterScale(scale);
    if (default_) default_->SetRasterScale(scale);
}

void CFontManager::Clear() {
    fonts_.clear();
    default_.reset();
    warnedNames_.clear();
}

}  // namespace qrncore
