// Two real files whose names differ only in case cannot both be reached by a
// case-blind data path. The first one (in byte order of the names) is used
// and the clash is logged once per process, however often it is met.
#pragma once

#include <string>

namespace qrnfile {

// `kept` and `hidden` are full native paths (UTF-8).
void ReportCaseDuplicate(const std::string& kept, const std::string& hidden);

}  // namespace qrnfile
