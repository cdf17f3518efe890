// CLogic: the loaders of the steps, the scene, region, mini-game and clip
// lists, the panel's dialogs and logic.xml with the episode list.
#include <algorithm>
#include <memory>

#include "Levels/BaseLevel.h"
#include "Logic/Factories.h"
#include "Logic/Logic.h"
#include "Logic/LogicFiles.h"
#include "Logic/NameIndex.h"
#include "MiniGame/BaseMiniGame.h"
#include "MiniGame/MiniGameList.h"
#include "QRNCore/Log.h"
#include "QRNCore/Utf.h"
#include "QRNGame/DialogManager.h"
#include "QRNGame/GUIForm.h"
#include "Regions/BaseRegion.h"
#include "Roliki/BaseRolik.h"

namespace logicfiles {

// Logs the failure itself, so a caller only has to return 0. A set doc.Error() means the file was
// read but did not parse, and the message then gives row and column; without it the file is
// reported as absent.
bool Open(TiXmlDocument& doc, const std::wstring& path, const wchar_t* message) {
    if (LoadXmlDocument(doc, path)) return true;
    if (doc.Error()) {
        QRN_LOG_ERROR(L"%s (%s: %s at row %d, column %d)", message, path.c_str(),
                      qrncore::Utf8ToWide(doc.ErrorDesc()).c_str(), doc.ErrorRow(), doc.ErrorCol());
    } else {
        QRN_LOG_ERROR(L"%s (%s: no such file)", message, path.c_str());
    }
    return false;
}

// A null flow counts as "go on", so the loaders run to their end without one. When LoadStep
// returns false the calling loader returns 0 at once, and entries it has already stored stay in
// their list.
bool Step(IGameFlow* flow) { return !flow || flow->LoadStep(); }

// With a null flow this is false, so LoadSceneList logs a scene that fails without a flow as a
// real failure.
bool Aborted(const IGameFlow* flow) { return flow && flow->LoadAborted(); }

std::wstring ElementName(const TiXmlElement* element) { return ValueUtf8(element); }

}  // namespace logicfiles

using logicfiles::ElementName;

namespace {

// The kind of a step element; -1 for any other name.
int StepKind(const std::wstring& element) {
    struct SKind {
        const wchar_t* name;
        int kind;
    };
    // Element names match in either case: "level" and "LEVEL" both give kStepLevel, which is 1.
    static const SKind kKinds[] = {{L"Rolik", kStepRolik}, {L"Level", kStepLevel}, {L"Map", kStepMap},
                                   {L"MiniGame", kStepMiniGame}};
    for (const SKind& k : kKinds)
        if (qrncore::EqualsNoCase(k.name, element)) return k.kind;
    // 0 is a real kind, kStepMap, so a miss has to be negative; LoadSteps tests for kind < 0, not
    // for zero.
    return -1;
}

// Drops the found flag, so a missing attribute and an empty one look the same. LoadSteps uses it
// for the optional attributes and calls FindAttributeUpper itself for NameStep, which must be
// present.
std::wstring Attribute(const TiXmlElement* element, const char* name) {
    std::wstring value;
    FindAttributeUpper(element, name, value);
    return value;
}

// Reads a scene list: each `entry` child with an Xml attribute becomes a
// scene of `folder`, made by `make` (file, core), handed the context, loaded
// and appended to `list`. 0 when a scene fails to load or the window was
// closed.
template <class T, class Make>
int LoadSceneList(const std::wstring& listPath, const char* root, const char* entry, const wchar_t* folder,
                  const wchar_t* missingFile, const wchar_t* missingRoot, const wchar_t* loadFailure,
                  const SGameContext* context, std::vector<std::unique_ptr<T>>& list, Make make) {
    TiXmlDocument doc;
    if (!logicfiles::Open(doc, listPath, missingFile)) return 0;
    const TiXmlElement* top = doc.RootElement();
    if (!top || !qrncore::EqualsNoCaseUtf8(top->Value(), root)) {
        QRN_LOG_ERROR(L"%s (%s)", missingRoot, listPath.c_str());
        return 0;
    }
    // Widened once, for the log lines; the comparison with each child's name uses the UTF-8
    // original.
    const std::wstring entryName = qrncore::Utf8ToWide(entry);
    // Seeded with the scenes the list already holds, so an entry is refused even when its scene
    // was there before this call.
    logicnames::CFoldedNames listed;
    for (const auto& scene : list)
        if (scene) listed.Add(scene->GetName());
    for (const TiXmlElement* child = IterateChildrenElement(top, nullptr); child;
         child = IterateChildrenElement(top, child)) {
        if (!qrncore::EqualsNoCaseUtf8(child->Value(), entry)) {
            QRN_LOG_WARNING(L"%s: element <%s> is not a %s entry; skipped", listPath.c_str(),
                            ElementName(child).c_str(), entryName.c_str());
            continue;
        }
        std::wstring file;
        if (!FindAttributeUpper(child, "Xml", file) || file.empty()) {
            QRN_LOG_WARNING(L"%s: a <%s> entry has no Xml; skipped", listPath.c_str(), entryName.c_str());
            continue;
        }
        // Tested before the scene is made, so a repeated entry costs no loading.
        if (listed.Contains(file)) {
            QRN_LOG_WARNING(L"%s: %s is listed twice; the first entry is kept", listPath.c_str(), file.c_str());
            continue;
        }
        std::unique_ptr<T> scene = make(file, context ? context->core : nullptr);
        // A maker that returns null drops this one entry; the rest of the list is still read.
        if (!scene) continue;
        // Must come before CreateBack: the scene can run load steps of its own while it loads, and
        // needs the context by then.
        scene->SetContext(context);
        // The path is plain joining, so `folder` has to end in a backslash: "Data\Level\" and
        // "Hall.xml" give "Data\Level\Hall.xml". On failure the unique_ptr frees this scene, while
        // the scenes appended before it stay in the list.
        if (!scene->CreateBack(folder + file)) {
            // A window closed during the scene's own steps is no failure.
            if (!logicfiles::Aborted(context ? context->flow : nullptr)) QRN_LOG_ERROR(loadFailure, file.c_str());
            return 0;
        }
        // The name is the Xml value without the folder, the same string the duplicate test uses,
        // so a later call that seeds its set from GetName compares like with like. Being set after
        // CreateBack, it also replaces a name given during loading.
        scene->SetName(file);
        list.push_back(std::move(scene));
        // Takes `file`, not the scene's name, because the move above has left `scene` null.
        listed.Add(file);
        if (!logicfiles::Step(context ? context->flow : nullptr)) return 0;
    }
    return 1;
}

}  // namespace

// Keeps the steps in file order. Returns 0 only when the file cannot be opened or parsed; a wrong
// root gives 1 and an empty list, and a bad element costs only itself. The list is cleared first,
// so a failed load leaves no old steps behind.
int CLogic::LoadSteps(const std::wstring& path) {
    Steps.clear();
    TiXmlDocument doc;
    // The joined message is a temporary that lives until the whole condition is evaluated, so its
    // c_str() stays valid during Open.
    if (!logicfiles::Open(doc, path, (L"Load file xml " + path + L" info steps logic.").c_str())) return 0;
    const TiXmlElement* top = doc.RootElement();
    if (!top || !qrncore::EqualsNoCaseUtf8(top->Value(), "Steps")) {
        QRN_LOG_WARNING(L"%s: no root element Steps; the story has no steps", path.c_str());
        return 1;
    }
    for (const TiXmlElement* child = IterateChildrenElement(top, nullptr); child;
         child = IterateChildrenElement(top, child)) {
        const int kind = StepKind(ElementName(child));
        if (kind < 0) {
            QRN_LOG_WARNING(L"%s: element <%s> is no step (Rolik, Level, Map or MiniGame); skipped", path.c_str(),
                            ElementName(child).c_str());
            continue;
        }
        SLogicStep step;
        step.Kind = kind;
        // Only the presence of NameStep is required. The other four attributes are optional and
        // stay empty when absent.
        if (!FindAttributeUpper(child, "NameStep", step.NameStep)) {
            QRN_LOG_WARNING(L"%s: a <%s> step has no NameStep; skipped", path.c_str(), ElementName(child).c_str());
            continue;
        }
        step.Name = Attribute(child, "Name");
        step.NameState = Attribute(child, "NameState");
        step.Value = Attribute(child, "Value");
        step.Value2 = Attribute(child, "Value2");
        Steps.push_back(std::move(step));
    }
    return 1;
}

int CLogic::LoadLevels() {
    DeleteLevels();
    // The last message is itself the log format: LoadSceneList fills its one %s with the file
    // name, so a changed text has to keep it. The two messages before it are printed as plain
    // text.
    return LoadSceneList<CBaseLevel>(L"Data\\Level\\Levels.xml", "Levels", "Level", L"Data\\Level\\",
                                     L"No load file for info levels.", L"No find teg levels.", L"Load level %s",
                                     context_.Handed(), Levels, CreateLevelByFile);
}

// Loads the shared form first and the regions second. If the form fails, the function returns
// before DeleteRegions, so Regions is untouched while RegionFrame is null.
int CLogic::LoadRegions() {
    RegionFrame = std::make_unique<qrngame::CGUIForm>(Core(), nullptr);
    if (RegionFrame->Load(L"Data\\Regions\\FormRegion.xml", 3) < 0) {
        QRN_LOG_ERROR(L"Load form for regions (Data\\Regions\\FormRegion.xml)");
        // A half-loaded form is never left for a release or a display change.
        RegionFrame.reset();
        return 0;
    }
    RegionFrame->KorectOpornPoint2D({512.0f, 384.0f, 0.0f}, 1, 1);
    DeleteRegions();
    return LoadSceneList<CBaseRegion>(L"Data\\Regions\\Regions.xml", "Regions", "Region", L"Data\\Regions\\",
                                      L"No load file for info regions.", L"No find teg Regions.",
                                      L"Load region %s", context_.Handed(), Regions, CreateRegionByFile);
}

// Runs its own loop instead of LoadSceneList because an entry is known by Name, not by a file, and
// is started with Init. An unreadable file, a wrong root, a failed Init or a stopped flow returns
// 0; other bad entries are skipped.
int CLogic::LoadMiniGames() {
    DeleteMiniGames();
    const std::wstring path = L"Data\\MiniGame\\MiniGames.xml";
    TiXmlDocument doc;
    if (!logicfiles::Open(doc, path, L"No load file for info mini games.")) return 0;
    const TiXmlElement* top = doc.RootElement();
    if (!top || !qrncore::EqualsNoCaseUtf8(top->Value(), "MiniGame")) {
        QRN_LOG_ERROR(L"No find teg MiniGame. (%s)", path.c_str());
        return 0;
    }
    for (const TiXmlElement* child = IterateChildrenElement(top, nullptr); child;
         child = IterateChildrenElement(top, child)) {
        if (!qrncore::EqualsNoCaseUtf8(child->Value(), "Game")) {
            QRN_LOG_WARNING(L"%s: element <%s> is not a Game entry; skipped", path.c_str(),
                            ElementName(child).c_str());
            continue;
        }
        std::wstring name;
        if (!FindAttributeUpper(child, "Name", name) || name.empty()) {
            QRN_LOG_WARNING(L"%s: a <Game> entry has no Name; skipped", path.c_str());
            continue;
        }
        // Relies on SetName having been called on the frames added earlier in this loop; a frame
        // stored without its name would not be found here.
        if (FindMiniGameByName(name)) {
            QRN_LOG_WARNING(L"%s: mini-game %s is listed twice; the first entry is kept", path.c_str(),
                            name.c_str());
            continue;
        }
        std::unique_ptr<CBaseMiniGame> game = CreateMiniGame(name, Core());
        if (!game) continue;
        // The frame takes its entry's name: story steps look frames up by
        // it, and a frame without one could never be started.
        game->SetName(name);
        // Name and context are both in place before Init runs, so the frame can use them there.
        game->SetContext(context_.Handed());
        // A negative result ends the whole load, not just this entry. The frame is freed on return
        // and those added before it remain.
        if (game->Init(8) < 0) {
            QRN_LOG_ERROR(L"Init mini game %s", name.c_str());
            return 0;
        }
        MiniGames.push_back(std::move(game));
        if (!logicfiles::Step(Context().flow)) return 0;
    }
    return 1;
}

// Fills a map keyed by clip name. Clips are only created here, with no load call and no flow step,
// so the loop cannot be stopped midway and 0 comes only from an unreadable file or a wrong root.
int CLogic::LoadRoliki() {
    DeleteRoliki();
    const std::wstring path = L"Data\\Roliki\\Roliki.xml";
    TiXmlDocument doc;
    if (!logicfiles::Open(doc, path, L"No load file for info roliki.")) return 0;
    const TiXmlElement* top = doc.RootElement();
    if (!top || !qrncore::EqualsNoCaseUtf8(top->Value(), "Roliki")) {
        QRN_LOG_ERROR(L"No find teg Roliki. (%s)", path.c_str());
        return 0;
    }
    for (const TiXmlElement* child = IterateChildrenElement(top, nullptr); child;
         child = IterateChildrenElement(top, child)) {
        if (!qrncore::EqualsNoCaseUtf8(child->Value(), "Rolik")) {
            QRN_LOG_WARNING(L"%s: element <%s> is not a Rolik entry; skipped", path.c_str(),
                            ElementName(child).c_str());
            continue;
        }
        // Name and file start empty for every entry.
        const std::wstring name = Attribute(child, "Name");
        const std::wstring file = Attribute(child, "File");
        // Both values are needed: the name is the map key and the file goes to CreateRolik. When
        // both are missing, the warning names only Name.
        if (name.empty() || file.empty()) {
            QRN_LOG_WARNING(L"%s: a <Rolik> entry %s has no %s; skipped", path.c_str(), name.c_str(),
                            name.empty() ? L"Name" : L"File");
            continue;
        }
        // Checked before CreateRolik so that no second clip is built just to be thrown away.
        if (Roliki.count(name)) {
            QRN_LOG_WARNING(L"%s: clip %s is listed twice; the first entry is kept", path.c_str(), name.c_str());
            continue;
        }
        std::unique_ptr<CBaseRolik> clip(CreateRolik(name, file, Core()));
        if (!clip) continue;
        clip->SetName(name);
        clip->SetContext(context_.Handed());
        Roliki.emplace(name, std::move(clip));
    }
    return 1;
}

int CLogic::LoadDialogs() {
    PanelDialogManager = std::make_unique<qrngame::CDialogManager>(Core());
    if (PanelDialogManager->Load(L"Data\\Interface\\GPDialogs.xml", 3) < 0)
        QRN_LOG_ERROR(L"No load dialog for gamepanel personages. (Data\\Interface\\GPDialogs.xml)");
    // Without the dialogs the game goes on; the manager stays, empty.
    return 1;
}

// Order matters: the old episodes and the list of unread files are cleared, the console settings
// are read if there are any, then the episodes, and CheckStory runs last because it needs the
// whole story. An unreadable file returns 0 without that check.
int CLogic::LoadLogic(const std::wstring& path) {
    Episodes.clear();
    unreadEpisodeFiles_.clear();
    TiXmlDocument doc;
    if (!logicfiles::Open(doc, path, (L"Load file xml " + path + L" info sadanies.").c_str())) return 0;
    const TiXmlElement* top = doc.RootElement();
    if (!top || !qrncore::EqualsNoCaseUtf8(top->Value(), "Logic")) {
        QRN_LOG_WARNING(L"%s: no root element Logic; the story has no episodes", path.c_str());
        // Even with no episodes the story is checked, so the result is that of CheckStory and not
        // a plain 1.
        return CheckStory();
    }
    if (const TiXmlElement* edit = FirstChildElementUpper(top, "EditBox")) LoadConsole(edit);
    const int result = LoadEpisodeList(top);
    // A list stopped by the flow is only partly read, so it returns 0 without being checked.
    return result ? CheckStory() : 0;
}

// Replaces the episodes only; the console settings are not read again and CheckStory is not run.
// Once the file has parsed the result is 1, and a root other than Logic then leaves the episodes
// empty.
int CLogic::ReloadLogic(const std::wstring& path) {
    TiXmlDocument doc;
    // A file that cannot be read leaves the episodes as they were.
    if (!logicfiles::Open(doc, path, (L"Load file xml " + path + L" info sadanies.").c_str())) return 0;
    Episodes.clear();
    const TiXmlElement* top = doc.RootElement();
    if (top && qrncore::EqualsNoCaseUtf8(top->Value(), "Logic")) LoadEpisodeList(top);
    return 1;
}


// Returns 0 only when the flow stops the load. A bad entry or an unreadable episode file is logged
// and passed over, and a logic.xml without an Episodes element counts as a story with no episodes.
int CLogic::LoadEpisodeList(const TiXmlElement* logic) {
    if (!logicfiles::Step(Context().flow)) return 0;
    const TiXmlElement* list = FirstChildElementUpper(logic, "Episodes");
    if (!list) return 1;
    for (const TiXmlElement* child = IterateChildrenElement(list, nullptr); child;
         child = IterateChildrenElement(list, child)) {
        if (!qrncore::EqualsNoCaseUtf8(child->Value(), "Episode")) {
            QRN_LOG_WARNING(L"logic.xml: element <%s> is not an Episode entry; skipped", ElementName(child).c_str());
            continue;
        }
        std::wstring file;
        if (!FindAttributeUpper(child, "XML", file) || file.empty()) {
            QRN_LOG_WARNING(L"logic.xml: an <Episode> entry has no XML; skipped");
            continue;
        }
        SEpisodeTemplate episode;
        episode.File = file;
        // The order of the tests matters: the episode's name and its backs are known only after
        // its file is read, so the checks for an empty Progress and for a repeated name have to
        // follow the load. Only a file that fails to load goes into unreadEpisodeFiles_.
        if (!LoadEpisodeFile(file, episode, 1)) {
            QRN_LOG_ERROR(L"Load episodes from file xml %s", file.c_str());
            unreadEpisodeFiles_.push_back(file);
        } else if (episode.State.Progress.empty()) {
            QRN_LOG_WARNING(L"logic.xml: episode file %s lists no Back; no episode added", file.c_str());
        } else if (Episodes.count(episode.Name)) {
            QRN_LOG_WARNING(L"logic.xml: episode %s (file %s) is named twice; the first is kept",
                            episode.Name.c_str(), file.c_str());
        } else {
            Episodes.emplace(episode.Name, std::move(episode));
        }
        // Reached for failed and rejected files too, so the flow gets one step per entry that
        // names a file, plus the one before the list: three such entries make four steps.
        if (!logicfiles::Step(Context().flow)) return 0;
    }
    return 1;
}
