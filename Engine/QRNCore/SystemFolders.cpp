/*
 * Asks the operating system for folders through POSIX calls and hands them on as wide text.
 * NativePath turns arguments into byte paths and WidePath turns answers back. Failures come back
 * as an empty string or false, so callers have to test the result. SetCurrentFolder acts on the
 * whole process and so changes what later relative paths mean to IsFileReadable and CreateFolders.
 */
#include "QRNCore/SystemFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QRNCore/Log.h"
#include "QRNCore/NativePath.h"

namespace qrncore {

namespace {

bool MakeFolder(const std::string& native) {
    if (::mkdir(native.c_str(), 0755) == 0) return true;
    struct stat st{};
    // An existing folder counts as success, a plain file of that name does not; stat follows
    // links, so a link to a folder passes.
    return errno == EEXIST && ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::wstring GetCurrentFolder() {
    std::string buffer(4096, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return WidePath(buffer);
}

bool SetCurrentFolder(const std::wstring& folder) { return ::chdir(NativePath(folder).c_str()) == 0; }

std::wstring GetExecutableFolder() {
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    // readlink writes no terminating zero; the returned length alone marks the end.
    buffer.resize(static_cast<size_t>(length));
    const size_t slash = buffer.rfind('/');
    if (slash == std::string::npos) return {};
    // A program directly under the root keeps the slash, so /game gives / and not an empty text.
    buffer.resize(slash == 0 ? 1 : slash);
    return WidePath(buffer);
}

bool IsFileReadable(const std::wstring& path) { return ::access(NativePath(path).c_str(), R_OK) == 0; }

std::wstring GetUserDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        if (xdg[0] == '/') return WidePath(xdg);
        // The base directory rules say relative paths are invalid there.
        QRN_LOG_WARNING(L"XDG_DATA_HOME (%s) is ignored because it is relative; HOME is used.", WidePath(xdg).c_str());
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (!home || !*home) return {};
    return WidePath(home) + L"/.local/share";
}

bool CreateFolders(const std::wstring& path) {
    const std::string native = NativePath(path);
    if (native.empty()) return false;
    // Every prefix that ends before a separator, then the whole path.
    for (size_t slash = native.find('/', 1); slash != std::string::npos; slash = native.find('/', slash + 1)) {
        if (native[slash - 1] == '/') continue;
        if (!MakeFolder(native.substr(0, slash))) return false;
    }
    // After a trailing slash nothing is left to make: for a/b/ the loop has made a, then a/b.
    return native.back() == '/' || MakeFolder(native);
}

}  // namespace qrncore
