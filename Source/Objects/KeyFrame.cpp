/*
 * Finds the frame table of one animation node, trying the ready-made cache before the much longer
 * route through the XML. LoadKeyFrames derives the cache name, reads its bytes and has them
 * checked; a missing or refused cache leads to parsing the source file and baking the node from
 * it. Both routes fill the same table, which is reset first so nothing from an earlier load
 * survives.
 */
#include "Objects/KeyFrame.h"

#include "QRNCore/Log.h"
#include "QRNCore/XmlUtil.h"
#include "QRNFileSystem/DataFile.h"
#include "QRNFileSystem/FileSystem.h"

std::wstring KeyFrameCacheName(const std::wstring& fileAnim, const std::wstring& nameAnim) {
    const size_t slash = fileAnim.find_last_of(L"\\/");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    std::wstring first;
    // Starts after the folder, so dots in folder names do not count. For "Data\.a.b.xml" the empty
    // piece before the first dot is passed over and "a" is taken.
    for (size_t start = nameStart; start <= fileAnim.size();) {
        const size_t dot = fileAnim.find(L'.', start);
        const size_t stop = dot == std::wstring::npos ? fileAnim.size() : dot;
        if (stop > start) {
            first = fileAnim.substr(start, stop - start);
            break;
        }
        start = stop + 1;
    }
    return fileAnim.substr(0, nameStart) + first + L"." + nameAnim + L".anim";
}

namespace {

// The cache through the animation folders of the file system.
bool ReadCacheBytes(const std::wstring& name, std::string& bytes) {
    if (qrnfile::CFileSystem* files = qrnfile::ActiveFileSystem()) {
        if (!files->FileExist(name, std::wstring(), 1, qrnfile::PATH_ANIMATIONS)) return false;
        return files->ReadFile(name, bytes, qrnfile::PATH_ANIMATIONS);
    }
    return qrnfile::DataFileExists(name) && qrnfile::ReadDataFile(name, bytes);
}

}  // namespace

int LoadKeyFrames(const std::wstring& fileAnim, const std::wstring& nameAnim, const std::vector<qrnmath::Vec3f>* rest,
                  SKeyFrameTable& table) {
    table = SKeyFrameTable{};
    const std::wstring cacheName = KeyFrameCacheName(fileAnim, nameAnim);
    std::string bytes;
    if (ReadCacheBytes(cacheName, bytes)) {
        std::wstring fault;
        // A refused cache leaves the table at its defaults, so falling through to the XML starts
        // clean.
        if (ReadKeyFrameCache(bytes, table, fault)) return 1;
        QRN_LOG_WARNING(L"Key-frame cache %s is refused (%s); %s is read instead.", cacheName.c_str(), fault.c_str(),
                        fileAnim.c_str());
    }
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, fileAnim)) {
        QRN_LOG_WARNING(L"Key-frame file %s could not be read; %s has no frames.", fileAnim.c_str(), nameAnim.c_str());
        table = SKeyFrameTable{};
        return 0;
    }
    return ReadKeyFrameNode(doc, fileAnim, nameAnim, rest, table) ? 1 : 0;
}
