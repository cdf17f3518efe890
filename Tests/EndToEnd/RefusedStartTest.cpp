// Broken copies of the demo's files that would strand a new player in the
// first scene: each refuses the start, as a missing story file does (the
// program ends with its start-failure status), with one error naming the
// file and what it lacks.
#include <gtest/gtest.h>

#include <string>

#include "EndToEnd/BrokenCopy.h"
#include "EndToEnd/InProcessRun.h"
#include "QRNCore/NativePath.h"
#include "QRNCore/Utf.h"
#include "Replay/ReplayRun.h"
#include "Support/LogCatcher.h"
#include "Support/TempFolder.h"

namespace {

using endtoend::SBrokenCopy;

const SBrokenCopy kCases[] = {
    {"the panel's model file missing", "Data/Models/AMBR_GP.qrnm", nullptr, nullptr,
     L"Game panel: its model file AMBR_GP.qrnm is missing or unreadable; the game cannot start without it."},
    {"the panel's model file unreadable", "Data/Models/AMBR_GP.qrnm", "", "not a model file",
     L"Game panel: its model file AMBR_GP.qrnm is missing or unreadable; the game cannot start without it."},
    {"the quay's portal without its model", "Data/Level/Back_1.xml", R"(NameModel="TPO_B1Back2")",
     R"(NameModel="TPO_B1Back2_gone")",
     L"the portal task B1Back2 needs the model TPO_B1Back2_gone of Data\\Level\\Back_1.qrnm, which that file lacks "
     L"or cannot read; the scene cannot be played without it."},
    {"the first episode opening a back of another", "DataLoc/Episodes/Ep1_Story.xml",
     R"(<Action Name="a_go_Back_3">
      <Open Type="Level" par1="Back_3.xml"/>)",
     R"(<Action Name="a_go_Back_3">
      <Open Type="Level" par1="Back_45.xml"/>)",
     L"action a_go_Back_3 (DataLoc\\Episodes\\Ep1_Story.xml) opens back Back_45.xml, which the episode does not list (a back of "
     L"another episode: the episode would end there)"},
};

}  // namespace

TEST(RefusedStart, DataThatWouldStrandThePlayerRefusesTheStartNamingTheFile) {
    for (const SBrokenCopy& broken : kCases) {
        SCOPED_TRACE(broken.what);
        testsupport::TempFolder home;
        ASSERT_TRUE(endtoend::BreakCopy(home, broken)) << broken.file;
        testsupport::LogCatcher log("log");
        EXPECT_EQ(endtoend::PlayStartToTheQuay(home), 1) << "the start went on";
        EXPECT_EQ(log.Count(qrncore::LogLevel::Error, broken.line), 1)
            << qrncore::WideToUtf8(broken.line) << "\n" << testing::PrintToString(log.ProblemTexts());
    }
}
