/*
 * Turns an XML cursor list into SCursorInfo records in the caller's vector. The vector is emptied
 * before anything is read, so a failed load leaves it empty, and entries are appended in document
 * order. A bad entry is logged and passed over while the rest of the list still loads; unusable
 * animation data only costs the cursor its animation.
 */
#include "QRNGame/CursorList.h"

#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"

namespace qrngame {

namespace {

constexpr float kMinFrameTime = 0.001f;

// Keeps the trailing separator so that a bare file name can be appended directly:
// "Data\Cursors\Cursors.xml" gives "Data\Cursors\".
std::wstring FolderOf(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

}  // namespace

bool ReadCursorList(const std::wstring& fileName, std::vector<SCursorInfo>& cursors) {
    cursors.clear();
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, fileName)) {
        QRN_LOG_ERROR(L"No find cursor list %s.", fileName.c_str());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) {
        QRN_LOG_ERROR(L"Cursor list %s has no root element.", fileName.c_str());
        return false;
    }
    const std::wstring folder = FolderOf(fileName);
    int position = 0;
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Cursor", nullptr); e;
         e = IterateChildrenElementUpper(root, "Cursor", e), ++position) {
        SCursorInfo info;
        // The default number counts skipped entries too, because the loop advances position even
        // on continue: if the second of three is skipped, the third still defaults to 2.
        info.number = position;
        if (!ReadAttribute(e, "Name", info.name) || info.name.empty() || !ReadAttribute(e, "Image", info.image) ||
            info.image.empty()) {
            QRN_LOG_WARNING(L"Cursor list %s: cursor %i without Name or Image is skipped.", fileName.c_str(),
                            position);
            continue;
        }
        if (info.image.find_first_of(L"\\/") == std::wstring::npos) info.image = folder + info.image;
        ReadAttribute(e, "Number", info.number);
        ReadAttribute(e, "HotX", info.hotX);
        ReadAttribute(e, "HotY", info.hotY);
        ReadAttribute(e, "Width", info.width);
        ReadAttribute(e, "Height", info.height);
        ReadAttribute(e, "Frames", info.frames);
        ReadAttribute(e, "FrameTime", info.frameTime);
        // A frame shorter than a millisecond is no animation anyone sees.
        if (info.frames < 1 || !(info.frameTime >= kMinFrameTime)) {
            QRN_LOG_WARNING(L"Cursor list %s: cursor %s has %i frames of %f s; drawn as one picture.",
                            fileName.c_str(), info.name.c_str(), info.frames, static_cast<double>(info.frameTime));
            // The negated comparison in the condition also brings a NaN frame time here, which a
            // plain "less than" would let through.
            info.frames = 1;
            info.frameTime = 0.1f;
        }
        cursors.push_back(std::move(info));
    }
    return true;
}

}  // namespace qrngame
