/*
 * Turns the two XML font descriptions, metrics and effect, into the structs the font code uses. A
 * file reader opens the document through LoadRoot, which checks the root element's name, and then
 * passes the root to the matching Parse function, which can also be called on an element parsed
 * elsewhere. Each parser first resets its output to the struct's defaults and then reads
 * attributes over them, so an absent attribute keeps its default. InstallFontFileReaders registers
 * the two file readers with the font code, which has to happen before that code can load a
 * description through them.
 */
#include "QRNGame/FontFiles.h"


#include <algorithm>

#include "QRNCore/Font/FontSources.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNCore/XmlUtil.h"

namespace qrngame {

namespace {

// Loads the file and checks its root name without regard to case. The caller owns doc because the
// root element it goes on to parse lives inside that document.
bool LoadRoot(TiXmlDocument& doc, const std::wstring& path, const char* rootName, const wchar_t* what) {
    if (!LoadXmlDocument(doc, path)) {
        // Only a load that failed without a document error is reported here as a missing file.
        if (!doc.Error()) QRN_LOG_ERROR(L"No %s file %s.", what, path.c_str());
        return false;
    }
    if (!qrncore::EqualsNoCaseUtf8(doc.RootElement()->Value(), rootName)) {
        const std::wstring expected = qrncore::Utf8ToWide(rootName);
        QRN_LOG_ERROR(L"%s is not a %s file (root element is not %s).", path.c_str(), what, expected.c_str());
        return false;
    }
    return true;
}

// Adds at most one range per element. Name takes precedence: when it is present From and To are
// not looked at, even if the name turns out to be unknown.
void ReadRange(const TiXmlElement* element, std::vector<qrncore::SCodeRange>& ranges, const std::wstring& nameForLog) {
    std::wstring name;
    if (ReadAttribute(element, "Name", name)) {
        qrncore::SCodeRange range;
        if (qrncore::NamedCodeRange(name, range))
            ranges.push_back(range);
        else
            QRN_LOG_WARNING(L"Font metrics %s: unknown range %s skipped.", nameForLog.c_str(), name.c_str());
        return;
    }
    uint32_t from = 0;
    if (!ReadAttribute(element, "From", from)) {
        QRN_LOG_WARNING(L"Font metrics %s: a Range without Name or From skipped.", nameForLog.c_str());
        return;
    }
    // Without To the range is the single character From: From 0x41 alone gives 0x41..0x41.
    uint32_t to = from;
    ReadAttribute(element, "To", to);
    // Keeps every stored range ordered and within Unicode, whose last code point is 0x10FFFF. From
    // needs no check of its own, since it cannot exceed a To that passed.
    if (to < from || to > 0x10FFFF) {
        QRN_LOG_WARNING(L"Font metrics %s: range 0x%X..0x%X skipped.", nameForLog.c_str(), from, to);
        return;
    }
    ranges.push_back({static_cast<char32_t>(from), static_cast<char32_t>(to)});
}

}  // namespace

bool ParseFontMetrics(const TiXmlElement* root, qrncore::SFontMetrics& metrics, const std::wstring& nameForLog) {
    if (!root) return false;
    // Clears what an earlier parse left, above all the ranges, which are appended below. A null
    // root returns before this and leaves metrics as it was.
    metrics = qrncore::SFontMetrics{};
    ReadAttribute(root, "Name", metrics.name);
    if (ReadAttribute(root, "Size", metrics.size) &&
        (metrics.size < qrncore::kMinFontSize || metrics.size > qrncore::kMaxFontSize)) {
        // Kept so that the warning can show both the size asked for and the clamped one.
        const float wanted = metrics.size;
        metrics.size = std::clamp(metrics.size, qrncore::kMinFontSize, qrncore::kMaxFontSize);
        QRN_LOG_WARNING(L"Font metrics %s: size %g is out of range; %g is used.", nameForLog.c_str(),
                        static_cast<double>(wanted), static_cast<double>(metrics.size));
    }
    ReadAttribute(root, "Spacing", metrics.spacing);
    ReadAttribute(root, "LineSpacing", metrics.lineSpacing);
    ReadAttribute(root, "BaselineShift", metrics.baselineShift);
    ReadAttribute(root, "Kerning", metrics.kerning);
    for (const TiXmlElement* range = IterateChildrenElementUpper(root, "Range", nullptr); range;
         range = IterateChildrenElementUpper(root, "Range", range)) {
        ReadRange(range, metrics.ranges, nameForLog);
    }
    return true;
}

// The order of the blocks matters: Fill sets both ends of the colour run, and Gradient, read after
// it, overrides one or both of them.
bool ParseFontEffect(const TiXmlElement* root, qrncore::SFontEffect& effect, const std::wstring& nameForLog) {
    if (!root) return false;
    effect = qrncore::SFontEffect{};
    if (const TiXmlElement* outline = FirstChildElementUpper(root, "Outline")) {
        ReadAttribute(outline, "Width", effect.outlineWidth);
        ReadAttribute(outline, "Color", effect.outlineColor);
        if (effect.outlineWidth < 0.0f) {
            QRN_LOG_WARNING(L"Font effect %s: negative outline width ignored.", nameForLog.c_str());
            effect.outlineWidth = 0.0f;
        }
    }
    if (const TiXmlElement* fill = FirstChildElementUpper(root, "Fill")) {
        // A plain fill is a gradient with equal ends. A Gradient that gives only Top then keeps
        // the Fill colour at the bottom.
        if (ReadAttribute(fill, "Color", effect.fillTop)) effect.fillBottom = effect.fillTop;
    }
    if (const TiXmlElement* gradient = FirstChildElementUpper(root, "Gradient")) {
        ReadAttribute(gradient, "Top", effect.fillTop);
        ReadAttribute(gradient, "Bottom", effect.fillBottom);
    }
    if (const TiXmlElement* shadow = FirstChildElementUpper(root, "Shadow")) {
        // The presence of the element alone turns the shadow on; its attributes are optional, and
        // without Color it gets the value set here.
        effect.hasShadow = true;
        effect.shadow.color = 0x80000000;
        ReadAttribute(shadow, "OffsetX", effect.shadow.offsetX);
        ReadAttribute(shadow, "OffsetY", effect.shadow.offsetY);
        ReadAttribute(shadow, "Color", effect.shadow.color);
    }
    return true;
}

// When the file cannot be loaded or has the wrong root, metrics is left untouched. The path
// doubles as the name in the parser's warnings.
bool ReadFontMetricsFile(const std::wstring& path, qrncore::SFontMetrics& metrics) {
    TiXmlDocument doc;
    if (!LoadRoot(doc, path, "FontMetrics", L"font metrics")) return false;
    return ParseFontMetrics(doc.RootElement(), metrics, path);
}

bool ReadFontEffectFile(const std::wstring& path, qrncore::SFontEffect& effect) {
    TiXmlDocument doc;
    if (!LoadRoot(doc, path, "FontEffect", L"font effect")) return false;
    return ParseFontEffect(doc.RootElement(), effect, path);
}

void InstallFontFileReaders() { qrncore::SetFontDescriptionReaders(ReadFontMetricsFile, ReadFontEffectFile); }

}  // namespace qrngame
