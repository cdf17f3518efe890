// One pack archive (zip) mounted into PhysFS. PhysFS keeps one search path
// for the whole process, so every archive gets a mount point of its own and
// an archive inserted by several file systems is mounted once and shared.
// The library itself is started with the first archive and shut down with
// the last, so any number of file systems can come and go.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace qrnfile {

class CPackArchive {
public:
    // Mounts the archive at `nativePath` (or shares the existing mount).
    // Null, with the reason logged, when it is not an archive PhysFS reads.
    static std::shared_ptr<CPackArchive> Open(const std::string& nativePath);

    ~CPackArchive();
    CPackArchive(const CPackArchive&) = delete;
    CPackArchive& operator=(const CPackArchive&) = delete;

    // The PhysFS path of the file (or folder) the parts name; false when the
    // archive holds none.
    bool Find(const std::vector<std::wstring>& parts, bool wantFolder, std::string& physPath) const;

    const std::string& NativePath() const { return nativePath_; }

private:
    CPackArchive(std::string nativePath, std::string mountName, std::string mountPoint);
    void BuildIndex();
    void IndexFolder(const std::string& physFolder, const std::wstring& foldedFolder);

    std::string nativePath_;
    std::string mountName_;   // PhysFS's name for the mount
    std::string mountPoint_;
    std::unordered_map<std::wstring, std::string> files_;    // folded key -> PhysFS path
    std::unordered_map<std::wstring, std::string> folders_;  // folded key -> PhysFS path
};

// The text of PhysFS's last error, for log entries.
std::wstring PhysFsLastError();

}  // namespace qrnfile
