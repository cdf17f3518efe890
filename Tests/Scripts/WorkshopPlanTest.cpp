// Every puzzle of the game in the demo: the main story keeps the signal
// board and the strongbox, every other puzzle hangs in Greta's Workshop,
// behind a door (a mini-game) or in a cabinet (a close-up) of its room, with
// its way in (a door's click or a cabinet's region, a task with a tip the
// hint points at), its own back, its completion and its lamp on the hall's
// board.
// Read from the demo's files as the game reads them: the scene lists and the
// Workshop episode that tools/make_puzzles.py writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "QRNCore/XmlUtil.h"
#include "QRNCore/Utf.h"
#include "Scripts/Solvers/WorkshopPuzzles.h"

namespace {

const std::string kDemo = QRN_SOURCE_ROOT "/Demo/";

struct SPuzzle {
    const char* scene;  // the scene file
    bool region;        // a close-up (Data/Regions)
    const char* room;   // "story" or the Workshop room it hangs in
};

// Every puzzle class's scene, whether it is a close-up, and where it hangs.
const SPuzzle kPuzzles[] = {
    {"Back_21_MG13.xml", false, "story"},   {"Back_21_reg_3.xml", true, "story"},
    {"Back_17_MG3.xml", false, "Back_45"},  {"Back_29_MG10.xml", false, "Back_45"},
    {"Back_45_MG3.xml", false, "Back_45"},  {"Back_45_MG4.xml", false, "Back_45"},
    {"Back_45_MG8.xml", false, "Back_45"},  {"Back_9_MG2.xml", false, "Back_45"},
    {"Back_19_MG4.xml", false, "Back_45"},  {"Back_50.xml", false, "Back_45"},
    {"Back_44_reg_5.xml", true, "Back_45"}, {"Back_7_reg_5.xml", true, "Back_45"},
    {"Back_44_reg_4.xml", true, "Back_45"}, {"Back_26_reg_1.xml", true, "Back_45"},
    {"Back_1-1_reg_1.xml", true, "Back_45"}, {"Back_42_reg_1.xml", true, "Back_45"},
    {"Back_42_reg_2.xml", true, "Back_45"}, {"Back_24_MG5.xml", false, "Back_14"},
    {"Back_29_MG2.xml", false, "Back_14"},  {"Back_51_MG11.xml", false, "Back_14"},
    {"Back_46-1.xml", false, "Back_14"},    {"Back_47_MG7.xml", false, "Back_14"},
    {"Back_18_MG_7.xml", false, "Back_14"}, {"Back_10_MG9.xml", false, "Back_14"},
    {"Back_41-1.xml", false, "Back_14"},    {"Back_9_reg_2.xml", true, "Back_14"},
    {"Back_54_reg_3.xml", true, "Back_14"}, {"Back_49_MG10.xml", false, "Back_25"},
    {"Back_41_MG2.xml", false, "Back_25"},  {"Back_03_MG1.xml", false, "Back_25"},
    {"Back_33_MG11.xml", false, "Back_25"}, {"Back_54_MG15.xml", false, "Back_25"},
    {"Back_43_MG14.xml", false, "Back_25"}, {"Back_48_MG16.xml", false, "Back_25"},
    {"Back_15_MG_14.xml", false, "Back_25"}, {"Back_27_MG8.xml", false, "Back_25"},
    {"Back_28_reg_1.xml", true, "Back_25"}, {"Back_28_reg_2.xml", true, "Back_25"},
};

std::string Attr(const TiXmlElement* element, const char* name) {
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? value : "";
}

// The children of `parent` named `name` whose attribute `key` is `value`.
const TiXmlElement* Child(const TiXmlElement* parent, const char* name, const char* key, const std::string& value) {
    for (const TiXmlElement* child = parent ? parent->FirstChildElement(name) : nullptr; child;
         child = child->NextSiblingElement(name))
        if (Attr(child, key) == value) return child;
    return nullptr;
}

std::set<std::string> Listed(const std::string& file, const char* element) {
    TiXmlDocument doc;
    std::set<std::string> scenes;
    if (!doc.LoadFile(file.c_str())) return scenes;
    for (const TiXmlElement* e = doc.RootElement()->FirstChildElement(element); e; e = e->NextSiblingElement(element))
        scenes.insert(Attr(e, "Xml"));
    return scenes;
}

// The action `name` of `actions` (an <Actions> element) and whether one of
// its steps of element `step` names `par1`.
const TiXmlElement* Action(const TiXmlElement* owner, const std::string& name) {
    return Child(owner ? owner->FirstChildElement("Actions") : nullptr, "Action", "Name", name);
}
bool HasStep(const TiXmlElement* action, const char* step, const std::string& par1, const char* type = nullptr) {
    for (const TiXmlElement* s = action ? action->FirstChildElement(step) : nullptr; s; s = s->NextSiblingElement(step))
        if (Attr(s, "par1") == par1 && (!type || Attr(s, "Type") == type)) return true;
    return false;
}

// The door or cabinet of `room` that leads into the puzzle (its click action
// going there), or "" when the room has none.
std::string WayIn(const TiXmlElement* room, const SPuzzle& puzzle) {
    const std::string stem = std::string(puzzle.scene).substr(0, std::string(puzzle.scene).size() - 4);
    for (const TiXmlElement* a = room->FirstChildElement("Actions")->FirstChildElement("Action"); a;
         a = a->NextSiblingElement("Action")) {
        const std::string name = Attr(a, "Name");
        if (!puzzle.region && name.rfind("mc_mouse_", 0) == 0 && HasStep(a, "Run", "a_go_" + stem, "Action"))
            return name.substr(9);
        if (puzzle.region && name.rfind("mc_region_", 0) == 0 && HasStep(a, "Run", puzzle.scene, "Region"))
            return name.substr(10);
    }
    return "";
}

// The lamp action of the hall that lights when the task of `way` is done.
bool HasLamp(const TiXmlElement* hall, const std::string& task, const std::string& way) {
    for (const TiXmlElement* a = hall->FirstChildElement("Actions")->FirstChildElement("Action"); a;
         a = a->NextSiblingElement("Action")) {
        if (Attr(a, "Name").rfind("a_lamp_", 0) != 0) continue;
        const TiXmlElement* check = a->FirstChildElement("if") ? a->FirstChildElement("if")->FirstChildElement("Delete")
                                                                : nullptr;
        if (Attr(check, "par1") == task && Attr(check, "par2") == way) return true;
    }
    return false;
}

TEST(WorkshopPlan, EveryPuzzleIsInTheDemoWithItsWayInItsCompletionAndItsLamp) {
    const std::set<std::string> levels = Listed(kDemo + "Data/Level/Levels.xml", "Level");
    const std::set<std::string> regions = Listed(kDemo + "Data/Regions/Regions.xml", "Region");
    ASSERT_FALSE(levels.empty());
    TiXmlDocument workshop;
    ASSERT_TRUE(workshop.LoadFile((kDemo + "DataLoc/Episodes/Workshop.xml").c_str()));
    const TiXmlElement* episode = workshop.RootElement();
    const TiXmlElement* hall = Child(episode, "Back", "Name", "Back_45.xml");
    ASSERT_NE(hall, nullptr);

    for (const SPuzzle& puzzle : kPuzzles) {
        SCOPED_TRACE(puzzle.scene);
        EXPECT_TRUE((puzzle.region ? regions : levels).count(puzzle.scene)) << "not in the scene list";
        if (std::string(puzzle.room) == "story") continue;

        const TiXmlElement* room = Child(episode, "Back", "Name", std::string(puzzle.room) + ".xml");
        ASSERT_NE(room, nullptr);
        const std::string way = WayIn(room, puzzle);
        ASSERT_FALSE(way.empty()) << "no door or cabinet in " << puzzle.room;
        const char* task = puzzle.region ? "region" : "mouse";
        EXPECT_TRUE(HasLamp(hall, task, way)) << "no lamp for " << way;
        // The door or cabinet is a task with a tip, so the hint points at it
        // while the puzzle is unsolved.
        bool opened = false;
        for (const TiXmlElement* o = Action(room, "a_back_beg")->FirstChildElement("Open"); o;
             o = o->NextSiblingElement("Open"))
            opened = opened || (Attr(o, "par1") == task && Attr(o, "par2") == way && !Attr(o, "key_tips").empty());
        EXPECT_TRUE(opened) << way << " is not opened with a tip";
        if (puzzle.region) {
            EXPECT_NE(Child(room, "Region", "Name", puzzle.scene), nullptr) << "its region's actions";
            continue;
        }
        const std::string stem = std::string(puzzle.scene).substr(0, std::string(puzzle.scene).size() - 4);
        EXPECT_TRUE(HasStep(Action(episode, "a_go_" + stem), "Open", puzzle.scene, "Level"));
        const TiXmlElement* back = Child(episode, "Back", "Name", puzzle.scene);
        ASSERT_NE(back, nullptr) << "its own back";
        // Its completion deletes the door's task: the lamp lights and the
        // switch counts it.
        bool completes = false;
        for (const TiXmlElement* a = back->FirstChildElement("Actions")->FirstChildElement("Action"); a;
             a = a->NextSiblingElement("Action"))
            for (const TiXmlElement* d = a->FirstChildElement("Delete"); d; d = d->NextSiblingElement("Delete"))
                completes = completes || (Attr(d, "par1") == "mouse" && Attr(d, "par2") == way);
        EXPECT_TRUE(completes) << "no action of its back deletes the task of " << way;
        // A mini-game puts the panel in mini-game mode with its task text;
        // one that waits for an item put in its scene (the radar's chip) does
        // so at its start once the item is in.
        const TiXmlElement* start = Action(back, "a_back_start");
        const TiXmlElement* mode = start ? start->FirstChildElement("Visible") : nullptr;
        if (const TiXmlElement* once = start && !mode ? start->FirstChildElement("if") : nullptr)
            if (const TiXmlElement* then = once->FirstChildElement("Actions")) mode = then->FirstChildElement("Visible");
        EXPECT_TRUE(Attr(mode, "Type") == "GamePanel" && Attr(mode, "par1") == "minigame" && !Attr(mode, "par2").empty());
    }
}

// A solved mini-game of the Workshop stays in view a moment before the way
// back to its room: the completion's return to the room waits at least a
// second, and the scene's own way back closes meanwhile so that a click on
// it cannot change the scene a second time.
TEST(WorkshopPlan, ASolvedMiniGameStaysInViewAMomentBeforeTheWayBack) {
    TiXmlDocument workshop;
    ASSERT_TRUE(workshop.LoadFile((kDemo + "DataLoc/Episodes/Workshop.xml").c_str()));
    for (const SPuzzle& puzzle : kPuzzles) {
        if (puzzle.region || std::string(puzzle.room) == "story") continue;
        SCOPED_TRACE(puzzle.scene);
        const TiXmlElement* back = Child(workshop.RootElement(), "Back", "Name", puzzle.scene);
        ASSERT_NE(back, nullptr);
        const std::string goRoom = "a_go_" + std::string(puzzle.room);
        // The way back: the portal whose click goes to the room.
        std::string wayBack;
        const TiXmlElement* completion = nullptr;
        for (const TiXmlElement* a = back->FirstChildElement("Actions")->FirstChildElement("Action"); a;
             a = a->NextSiblingElement("Action")) {
            const std::string name = Attr(a, "Name");
            if (name.rfind("mc_portal_", 0) == 0 && HasStep(a, "Run", goRoom, "Action")) wayBack = name.substr(10);
            else if (HasStep(a, "Run", goRoom, "Action")) completion = a;
        }
        ASSERT_FALSE(wayBack.empty()) << "no way back to " << puzzle.room;
        ASSERT_NE(completion, nullptr) << "no completion going back to " << puzzle.room;
        for (const TiXmlElement* s = completion->FirstChildElement("Run"); s; s = s->NextSiblingElement("Run")) {
            if (Attr(s, "par1") != goRoom) continue;
            EXPECT_GE(std::atof(Attr(s, "time").c_str()), 1.0) << Attr(completion, "Name") << " leaves at once";
        }
        bool closes = false;
        for (const TiXmlElement* d = completion->FirstChildElement("Delete"); d; d = d->NextSiblingElement("Delete"))
            closes = closes || (Attr(d, "par1") == "portal" && Attr(d, "par2") == wayBack);
        EXPECT_TRUE(closes) << Attr(completion, "Name") << " leaves the way back " << wayBack << " open";
    }
}

// The keys of one group of the demo's texts.
std::set<std::string> TextKeys(const char* group) {
    TiXmlDocument texts;
    std::set<std::string> keys;
    if (!texts.LoadFile((kDemo + "DataLoc/Text/texts.xml").c_str())) return keys;
    const TiXmlElement* g = Child(texts.RootElement(), "Group", "Name", group);
    for (const TiXmlElement* t = g ? g->FirstChildElement("Text") : nullptr; t; t = t->NextSiblingElement("Text"))
        keys.insert(Attr(t, "Key"));
    return keys;
}

// A player finds the way around unaided: every mini-game draws a sign over
// its way back (the portal's own arrow is only the cursor) and, until one
// has told it, says in its pop-up where the way back is; every close-up
// opens with its task line, a text the game has.
TEST(WorkshopPlan, EveryMiniGameDrawsItsWayBackAndEveryCloseUpHasItsClueLine) {
    TiXmlDocument workshop;
    ASSERT_TRUE(workshop.LoadFile((kDemo + "DataLoc/Episodes/Workshop.xml").c_str()));
    const TiXmlElement* episode = workshop.RootElement();
    const std::set<std::string> tips = TextKeys("k_game_text");
    for (const SPuzzle& puzzle : kPuzzles) {
        SCOPED_TRACE(puzzle.scene);
        // The story's own puzzles are not the Workshop's: no pop-up, no
        // clue line; but a mini-game of the story draws its way back too.
        const bool story = std::string(puzzle.room) == "story";
        if (story && puzzle.region) continue;
        if (!puzzle.region) {
            TiXmlDocument scene;
            ASSERT_TRUE(scene.LoadFile((kDemo + "Data/Level/" + puzzle.scene).c_str()));
            EXPECT_NE(Child(scene.RootElement()->FirstChildElement("RenderObject"), "Object", "NameModel",
                            "S_Strelka_nazad"),
                      nullptr)
                << "no sign over the way back";
            if (story) continue;
            const TiXmlElement* back = Child(episode, "Back", "Name", puzzle.scene);
            EXPECT_TRUE(HasStep(Action(back, "a_back_start"), "Run", "a_tell_way_back", "ActionE"));
            continue;
        }
        const TiXmlElement* room = Child(episode, "Back", "Name", std::string(puzzle.room) + ".xml");
        const TiXmlElement* start = Action(Child(room, "Region", "Name", puzzle.scene), "a_back_start");
        const TiXmlElement* clue = start ? start->FirstChildElement("Visible") : nullptr;
        while (clue && Attr(clue, "Type") != "TopText") clue = clue->NextSiblingElement("Visible");
        ASSERT_NE(clue, nullptr) << "no clue line as it opens";
        EXPECT_TRUE(tips.count(Attr(clue, "par1"))) << Attr(clue, "par1") << " is no text";
    }
}

// Every puzzle's script sets its puzzle out at "a_back_start", so the scene's
// own start action must let the script hear it on every visit: no count
// that skips the script, and no branch that takes the run (a branch there
// answers -1 and the run goes on to the script).
TEST(WorkshopPlan, EveryPuzzlesScriptHearsItsStartOnEveryVisit) {
    TiXmlDocument workshop;
    ASSERT_TRUE(workshop.LoadFile((kDemo + "DataLoc/Episodes/Workshop.xml").c_str()));
    const TiXmlElement* episode = workshop.RootElement();
    for (const SPuzzle& puzzle : kPuzzles) {
        if (std::string(puzzle.room) == "story") continue;
        SCOPED_TRACE(puzzle.scene);
        const TiXmlElement* room = Child(episode, "Back", "Name", std::string(puzzle.room) + ".xml");
        const TiXmlElement* scene =
            puzzle.region ? Child(room, "Region", "Name", puzzle.scene) : Child(episode, "Back", "Name", puzzle.scene);
        ASSERT_NE(scene, nullptr);
        const TiXmlElement* start = Action(scene, "a_back_start");
        if (!start) continue;  // no action of that name: the script is asked at once
        EXPECT_TRUE(Attr(start, "Ref").empty() || Attr(start, "Ref") == "1");
        for (const TiXmlElement* branch = start->FirstChildElement("if"); branch; branch = branch->NextSiblingElement("if"))
            EXPECT_EQ(Attr(branch, "Ret"), "-1");
    }
}

// Every action anywhere in `element`'s tree, and every name a step runs.
void CollectActions(const TiXmlElement* element, std::set<std::string>& actions, std::set<std::string>& run) {
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const std::string kind = child->Value();
        if (kind == "Action") actions.insert(Attr(child, "Name"));
        if (kind == "Run") run.insert(Attr(child, "par1"));
        CollectActions(child, actions, run);
    }
}

// The start each puzzle's solver begins from is run by the episode when the
// puzzle's scene starts (an action of its own, or a name it sends the
// script), and the completion it plays to is the episode's own action, which
// lights the lamp: neither is a name only the tests know.
TEST(WorkshopPlan, EveryStartAndCompletionTheWrittenScriptPlaysIsTheEpisodes) {
    TiXmlDocument workshop;
    ASSERT_TRUE(workshop.LoadFile((kDemo + "DataLoc/Episodes/Workshop.xml").c_str()));
    std::set<std::string> actions, run;
    CollectActions(workshop.RootElement(), actions, run);
    for (const solvers::SWorkshopPuzzle& puzzle : solvers::kWorkshopPuzzles) {
        SCOPED_TRACE(qrncore::WideToUtf8(puzzle.scene));
        for (const std::wstring& name : solvers::StartActions(puzzle)) {
            const std::string start = qrncore::WideToUtf8(name);
            EXPECT_TRUE(actions.count(start) || run.count(start)) << start << " is never run";
        }
        const std::string completion = qrncore::WideToUtf8(puzzle.completion);
        EXPECT_TRUE(actions.count(completion)) << completion << " is no action of the episode";
    }
}

}  // namespace
