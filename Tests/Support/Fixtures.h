// Paths of the fixture files that sit beside a test program's sources
// (QRN_TEST_DIR is that program's folder).
#pragma once

#include <string>

#include "QRNCore/NativePath.h"

namespace testsupport {

inline std::string FixtureNative(const std::string& relative) {
    return std::string(QRN_TEST_DIR) + "/" + relative;
}

inline std::wstring Fixture(const std::string& relative) { return qrncore::WidePath(FixtureNative(relative)); }

}  // namespace testsupport
