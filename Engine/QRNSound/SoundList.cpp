/*
 * Reads a sound list into entries, in the order of the file. The root's folder is put in front of
 * each file name, and volumes are brought into 0..1 here so that later code gets usable numbers. A
 * bad entry costs only itself; a document that doesn't load fails the whole call and leaves the
 * list empty.
 */
#include "QRNSound/SoundList.h"

#include <cmath>

#include "QRNSound/SoundLog.h"
#include "QRNCore/XmlUtil.h"

namespace qrnsound {

namespace {

// Adds a backslash only when the folder doesn't already end in a slash of either kind; an empty
// folder leaves the file name as it is.
std::wstring JoinDataPath(const std::wstring& folder, const std::wstring& file) {
    if (folder.empty()) return file;
    wchar_t last = folder.back();
    if (last == L'\\' || last == L'/') return folder + file;
    return folder + L"\\" + file;
}

}  // namespace

bool ReadSoundList(const std::wstring& path, std::vector<SoundListEntry>& entries) {
    entries.clear();
    TiXmlDocument doc;
    if (!LoadXmlDocument(doc, path)) {
        // A malformed file was also reported by the XML layer with its line.
        QRN_SOUND_LOG_ERROR(L"Sound list %s is missing or malformed.", path.c_str());
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    std::wstring folder;
    ReadAttribute(root, "Folder", folder);

    int index = 0;
    for (const TiXmlElement* e = IterateChildrenElementUpper(root, "Sound", nullptr); e;
         e = IterateChildrenElementUpper(root, "Sound", e)) {
        // Counted before the checks, so the number in the warning is the element's place in the
        // file, skipped ones included.
        ++index;
        SoundListEntry entry;
        ReadAttribute(e, "Name", entry.name);
        ReadAttribute(e, "File", entry.file);
        if (entry.name.empty() || entry.file.empty()) {
            QRN_SOUND_LOG_WARNING(L"Sound list %s: sound %d (line %d) has no Name or no File; skipped.",
                                  path.c_str(), index, e->Row());
            continue;
        }
        entry.file = JoinDataPath(folder, entry.file);
        ReadAttribute(e, "Group", entry.group);
        ReadAttribute(e, "Loop", entry.loop);
        if (ReadAttribute(e, "Volume", entry.volume) &&
            (!std::isfinite(entry.volume) || entry.volume < 0.0f || entry.volume > 1.0f)) {
            // 1.5 becomes 1 and -0.2 becomes 0, while NaN and the infinities become full volume.
            float clamped = std::isfinite(entry.volume) ? std::fmin(std::fmax(entry.volume, 0.0f), 1.0f) : 1.0f;
            QRN_SOUND_LOG_WARNING(L"Sound list %s: sound %s has volume %g outside 0..1; %g is used.",
                                  path.c_str(), entry.name.c_str(), double(entry.volume), double(clamped));
            entry.volume = clamped;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

}  // namespace qrnsound
