// Seeds: Tests/Fuzz/Seeds/SetAsideNotices/*
// libFuzzer target: the record of set-aside notices not yet shown, read
// from any text. Every notice it accepts names a single file in the
// set-aside folder and in the profile folder, is of a case a move tells,
// and writes back to a record that reads as the same notices.
#include "FuzzSupport.h"
#include "Save/SetAsideNotices.h"

namespace {

bool PlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool Same(const SProfileNotice& a, const SProfileNotice& b) {
    return a.Kind == b.Kind && a.KeptName == b.KeptName && a.KeptAt == b.KeptAt && a.ListedName == b.ListedName &&
           a.FileName == b.FileName && a.Player == b.Player && a.Playing == b.Playing && a.Rule == b.Rule &&
           a.MoveError == b.MoveError;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Bytes(data, size);
    const std::vector<SProfileNotice> notices = ParseSetAsideNotices(text, L"fuzz");
    for (const SProfileNotice& notice : notices) {
        fuzz::Check(PlainName(notice.KeptName) && PlainName(notice.ListedName), "a notice names no single file");
        fuzz::Check(notice.Kind != EProfileNotice::UnknownStep && notice.MoveError == 0, "a notice of no move");
    }
    const std::vector<SProfileNotice> again = ParseSetAsideNotices(FormatSetAsideNotices(notices), L"fuzz");
    fuzz::Check(again.size() == notices.size(), "the record written back holds another number of notices");
    for (size_t i = 0; i < notices.size() && i < again.size(); ++i)
        fuzz::Check(Same(notices[i], again[i]), "a notice written back reads otherwise");
    return 0;
}
