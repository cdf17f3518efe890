/*
 * Logs one warning per hidden path, remembering the paths already reported for the life of the
 * process.
 */
#include "QRNFileSystem/CaseDuplicates.h"

#include <mutex>
#include <set>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"

namespace qrnfile {

void ReportCaseDuplicate(const std::string& kept, const std::string& hidden) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    {
        // The lock covers only the set; path conversion and logging run without it.
        std::lock_guard lock(mutex);
        if (!reported.insert(hidden).second) return;
    }
    std::wstring keptWide = qrncore::WidePath(kept);
    std::wstring hiddenWide = qrncore::WidePath(hidden);
    QRN_LOG_WARNING(L"Files %s and %s differ only in case; %s is used.", keptWide.c_str(),
                    hiddenWide.c_str(), keptWide.c_str());
}

}  // namespace qrnfile
