#include "QRNCore/DrawRecord.h"

#include <functional>
#include <mutex>
#include <ostream>
#include <unordered_set>

#include "QRNCore/Utf.h"

namespace qrncore {
namespace {

struct SNameHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
};

// Names drawn in a run are few (models, textures, settings, texts): kept
// for the run, so a record's pointer never dangles.
struct SNamePool {
    std::mutex mutex;
    std::unordered_set<std::wstring, SNameHash, std::equal_to<>> names;
};

SNamePool& Pool() {
    static SNamePool* pool = new SNamePool;  // outlives every record
    return *pool;
}

}  // namespace

CRecordName CRecordName::Of(std::wstring_view text) {
    CRecordName name;
    if (text.empty()) return name;
    SNamePool& pool = Pool();
    std::lock_guard lock(pool.mutex);
    auto it = pool.names.find(text);
    if (it == pool.names.end()) it = pool.names.emplace(text).first;
    name.text_ = &*it;
    return name;
}

const std::wstring& CRecordName::Empty() {
    static const std::wstring empty;
    return empty;
}

void PrintTo(const CRecordName& name, std::ostream* out) { *out << '"' << WideToUtf8(name.str()) << '"'; }

}  // namespace qrncore
