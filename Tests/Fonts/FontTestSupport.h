// Shared set-up of the font tests: fixture paths, a manager with the XML
// description readers installed, and a capture of logged problems.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QRNCore/Font/FontManager.h"
#include "QRNCore/Font/FontSources.h"
#include "QRNCore/Font/TextLayout.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/FontFiles.h"

namespace fonttest {

inline const std::wstring kSans = L"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::wstring kMono = L"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline const std::wstring kMath = L"/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";

inline std::wstring Fixture(const char* name) {
    return qrncore::Utf8ToWide(std::string(QRN_TEST_DIR) + "/Data/" + name);
}

// Errors and warnings logged while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = qrncore::AddLogListener([this](const qrncore::LogEntry& entry) {
            if (entry.level == qrncore::LogLevel::Error) errors.push_back(entry.text);
            if (entry.level == qrncore::LogLevel::Warning) warnings.push_back(entry.text);
        });
    }
    ~LogCapture() { qrncore::RemoveLogListener(id_); }
    std::vector<std::wstring> errors;
    std::vector<std::wstring> warnings;

private:
    int id_ = 0;
};

class FontTest : public testing::Test {
protected:
    void SetUp() override {
        qrncore::SetLogEcho(false);
        qrncore::SetFontFileReader(nullptr);
        qrngame::InstallFontFileReaders();
    }
    void TearDown() override { qrncore::SetLogEcho(true); }

    // "Main": DejaVu Sans at 20 pixels with every default range.
    qrncore::CFontResource& Main() {
        if (!manager.FindFont(L"Main")) {
            EXPECT_EQ(manager.AddResourceFont(L"Main", kSans, Fixture("Main_Metrik.xml")), qrncore::kFontOk);
        }
        return *manager.FindFont(L"Main");
    }

    qrncore::CFontManager manager;
};

}  // namespace fonttest
