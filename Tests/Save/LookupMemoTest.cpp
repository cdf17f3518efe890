// The lookup memo answers exactly as the scans it stands in for: the first
// entry of an exact (case-sensitive) name, none for an unknown one, and the
// same after a list changes count while the memo is open or changes in any
// way between memos.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Save/EpisodState.h"
#include "Save/LookupMemo.h"
#include "Save/Utf16Order.h"

namespace {

struct SNamed {
    std::wstring Name;
    int Id = 0;
};

const SNamed* Scan(const std::vector<SNamed>& list, const std::wstring& name) {
    for (const SNamed& entry : list)
        if (entry.Name == name) return &entry;
    return nullptr;
}

const wchar_t* const kAsked[] = {L"Lamp", L"lamp", L"LAMP", L"Rope", L"Oar", L"", L"Lamp ", L"Nowhere",
                                 L"Key_0", L"Key_499", L"Key_500", L"\U0001F511"};

std::vector<SNamed> ListWithDuplicates() {
    std::vector<SNamed> list = {{L"Lamp", 1}, {L"lamp", 2}, {L"Rope", 3}, {L"Lamp", 4}, {L"", 5}, {L"\U0001F511", 6}};
    // Enough names that the table probes past collisions.
    for (int i = 0; i < 500; ++i) list.push_back({L"Key_" + std::to_wstring(i), 100 + i});
    list.push_back({L"Rope", 7});
    return list;
}

}  // namespace

TEST(LookupMemo, FindsWhatTheScanFindsAsTheListChanges) {
    std::vector<SNamed> list = ListWithDuplicates();
    const CLookupMemo memo;
    const auto expectScan = [&](const char* when) {
        for (const wchar_t* name : kAsked)
            EXPECT_EQ(memo.Open()->FirstNamed(list, name), Scan(list, name)) << when << ": " << name;
    };
    expectScan("as built");
    list.push_back({L"Oar", 8});
    expectScan("after an append");
    list.erase(list.begin());  // the first "Lamp" goes: the later one answers
    expectScan("after an erase");
    list = {{L"Oar", 9}};
    expectScan("after a new list");
    list.clear();
    expectScan("empty");
}

// A list's index is kept from one memo to the next; whatever changed the
// list in between, in place and with its count and storage kept too, the
// next memo answers as the scan: whether or not each memo was told the
// list's names by a fingerprint (a list that grew at its end keeps its
// index for the entries that were there).
TEST(LookupMemo, FindsWhatTheScanFindsAfterChangesBetweenMemos) {
    struct SChange {
        const char* what;
        void (*change)(std::vector<SNamed>&);
    };
    const SChange changes[] = {
        {"nothing", [](std::vector<SNamed>&) {}},
        {"a name changed in place", [](std::vector<SNamed>& list) { list[2].Name = L"Oar"; }},
        {"two entries trade places", [](std::vector<SNamed>& list) { std::swap(list[0], list[2]); }},
        {"an earlier entry takes a later one's name", [](std::vector<SNamed>& list) { list[1].Name = L"Key_0"; }},
        {"one goes and another comes last",
         [](std::vector<SNamed>& list) {
             list.erase(list.begin());
             list.push_back({L"Oar", 8});
         }},
        {"the list given other names of the same count",
         [](std::vector<SNamed>& list) {
             std::vector<SNamed> other = ListWithDuplicates();
             other[3].Name = L"Oar";
             list = other;
         }},
        {"two come last, one of a name already there",
         [](std::vector<SNamed>& list) {
             list.push_back({L"Oar", 8});
             list.push_back({L"Lamp", 9});
         }},
        {"a name changed in place and one comes last",
         [](std::vector<SNamed>& list) {
             list[0].Name = L"Oar";
             list.push_back({L"Lamp", 9});
         }},
    };
    // The fingerprint a walk over the names would give.
    const auto fingerprint = [](const std::vector<SNamed>& list) {
        std::wstring names;
        for (const SNamed& entry : list) names += entry.Name + L'\n';
        return std::hash<std::wstring>{}(names) | 1;
    };
    for (const bool vouched : {false, true}) {
        for (const SChange& change : changes) {
            std::vector<SNamed> list = ListWithDuplicates();
            {
                const CLookupMemo memo;
                if (vouched) memo.Open()->Vouch(&list, fingerprint(list));
                for (const wchar_t* name : kAsked) memo.Open()->FirstNamed(list, name);
            }
            change.change(list);
            const CLookupMemo memo;
            if (vouched) memo.Open()->Vouch(&list, fingerprint(list));
            for (const wchar_t* name : kAsked)
                EXPECT_EQ(memo.Open()->FirstNamed(list, name), Scan(list, name))
                    << change.what << (vouched ? " (vouched)" : "") << ": " << name;
        }
    }
}

TEST(LookupMemo, FindsMapKeysAsTheMapDoes) {
    TNameMap<int> map = {{L"a_Open", 1}, {L"a_open", 2}, {L"click", 3}};
    const CLookupMemo memo;
    const auto expectFind = [&](const std::wstring& key) {
        const auto it = map.find(key);
        EXPECT_EQ(memo.Open()->FindKey(map, key), it == map.end() ? nullptr : &it->second) << key;
    };
    for (const wchar_t* key : {L"a_Open", L"a_open", L"A_OPEN", L"click", L"", L"clic"}) expectFind(key);
    map.emplace(L"clic", 4);
    expectFind(L"clic");
}

TEST(LookupMemo, OpensOnceAcrossNestedMemosAndNotOutside) {
    EXPECT_EQ(CLookupMemo::Open(), nullptr);
    uint64_t first = 0;
    {
        const CLookupMemo outer;
        first = outer.Epoch();
        const CLookupMemo inner;
        EXPECT_EQ(CLookupMemo::Open(), &outer);
        EXPECT_EQ(inner.Epoch(), first);
    }
    EXPECT_EQ(CLookupMemo::Open(), nullptr);
    const CLookupMemo next;
    EXPECT_NE(next.Epoch(), first);
}

TEST(LookupMemo, EpisodeTasksAnswerAlikeWithAndWithoutIt) {
    SEpisodState s;
    s.SimpleTasks[L"find"] = {{L"Lamp", 1, L"Find the lamp"}, {L"lamp", 3, L""}, {L"Lamp", 3, L"later"}};
    s.ComplexTasks[L"hog"] = {SComplexTask{L"Vase", 1, 1, {}, L""}};
    struct SAsk {
        const wchar_t* kind;
        const wchar_t* name;
    };
    const SAsk asks[] = {{L"find", L"Lamp"}, {L"find", L"lamp"}, {L"find", L"LAMP"}, {L"Find", L"Lamp"},
                         {L"push", L"Lamp"}, {L"hog", L"Vase"},  {L"hog", L"vase"}};
    const auto answers = [&] {
        std::vector<int> states;
        for (const SAsk& ask : asks) {
            states.push_back(s.GetSimpleTaskState(ask.kind, ask.name));
            states.push_back(s.GetComplexTaskState(ask.kind, ask.name));
            const SSimpleTask* task = s.SimpleTaskRecord(ask.kind, ask.name);
            states.push_back(task ? static_cast<int>(task->Text.size()) : -1);
        }
        return states;
    };
    const std::vector<int> scanned = answers();
    const CLookupMemo memo;
    EXPECT_EQ(answers(), scanned);
}
