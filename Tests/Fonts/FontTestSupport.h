// Shared set-up of the font tests: fixture paths and a manager with the XML
// description readers installed, the log kept off standard error.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRNCore/ResourceFile.h"
#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/FontSources.h"
#include "QRNCore/Font/TextLayout.h"
#include "QRNGame/FontFiles.h"
#include "Support/Fixtures.h"
#include "Support/LogCatcher.h"

namespace fonttest {

inline const std::wstring kSans = L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::wstring kMono = L"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const std::wstring kMath = L"/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

inline std::wstring Fixture(const char* name) { return testsupport::Fixture(std::string("Data/") + name); }

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        qrncore::SetResourceReader(nullptr);
        qrngame::InstallFontFileReaders();
    }

    // "Main": DejaVu Sans at 20 pixels with every default range.
    qrncore::CFontResource& Main() {
        if (!manager.FindFont(L"Main")) {
            EXPECT_EQ(manager.AddResourceFont(L"Main", kSans, Fixture("Main_Metrik.xml")), qrncore::kFontOk);
        }
        return *manager.FindFont(L"Main");
    }

    testsupport::QuietLog quiet;
    qrncore::CFontManager manager;
};

}  // namespace fonttest
