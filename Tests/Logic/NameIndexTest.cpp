// The registries' name index answers as the scan from the front did: without
// regard to (Latin) case, the first of two like names, nothing for unknown
// names, and it follows a list that changes under it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Logic/NameIndex.h"
#include "QRNCore/Utf.h"

namespace {

struct SNamed {
    std::wstring name;
    const std::wstring& GetName() const { return name; }
};

SNamed* Scan(const std::vector<SNamed*>& list, const std::wstring& name) {
    for (SNamed* item : list)
        if (item && qrncore::EqualsNoCase(item->GetName(), name)) return item;
    return nullptr;
}

TEST(NameIndex, AnswersAsTheScanOverATableOfNames) {
    std::vector<std::unique_ptr<SNamed>> owned;
    std::vector<SNamed*> list;
    for (const wchar_t* name : {L"Back_1.xml", L"back_1.XML", L"Back_12.xml", L"B\u00e4ck.xml", L"", L"Back_3.xml"}) {
        owned.push_back(std::make_unique<SNamed>(SNamed{name}));
        list.push_back(owned.back().get());
    }
    list.insert(list.begin() + 2, nullptr);  // an empty slot is skipped
    logicnames::CNameIndex<SNamed> index;
    const wchar_t* queries[] = {L"Back_1.xml", L"BACK_1.xml", L"back_1.xml", L"Back_12.xml", L"Back_12",
                                L"B\u00e4ck.xml", L"B\u00c4CK.xml", L"BACK_3.XML", L"", L"Back_4.xml", L"Back_1.xml "};
    for (const wchar_t* query : queries) {
        SCOPED_TRACE(qrncore::WideToUtf8(query));
        EXPECT_EQ(index.Find(list, query), Scan(list, query));
    }
    EXPECT_EQ(index.Find(list, L"BACK_1.XML"), owned[0].get()) << "the first of two like names";

    // The list changes under the index: grown, an item replaced in place,
    // an item removed.
    owned.push_back(std::make_unique<SNamed>(SNamed{L"Back_4.xml"}));
    list.push_back(owned.back().get());
    EXPECT_EQ(index.Find(list, L"back_4.xml"), owned.back().get());
    owned.push_back(std::make_unique<SNamed>(SNamed{L"Back_5.xml"}));
    list[0] = owned.back().get();
    EXPECT_EQ(index.Find(list, L"Back_1.xml"), Scan(list, L"Back_1.xml"));
    EXPECT_EQ(index.Find(list, L"Back_1.xml"), owned[1].get());
    list.erase(list.begin() + 1);
    EXPECT_EQ(index.Find(list, L"Back_1.xml"), nullptr);
    EXPECT_EQ(index.Find(list, L"back_5.XML"), owned.back().get());

    // Emptied and filled again in its own buffer to the same length, as a
    // story loaded after another leaves its registry: the new names are found.
    const size_t length = list.size();
    list.clear();
    for (size_t i = 0; i < length; ++i) {
        owned.push_back(std::make_unique<SNamed>(SNamed{L"Back_" + std::to_wstring(60 + i) + L".xml"}));
        list.push_back(owned.back().get());
    }
    ASSERT_GE(length, 2u);
    EXPECT_EQ(index.Find(list, L"BACK_61.xml"), list[1]);
    EXPECT_EQ(index.Find(list, L"back_5.XML"), nullptr);
}

TEST(NameIndex, FoldedNamesCatchDuplicatesInAnyCase) {
    logicnames::CFoldedNames names;
    EXPECT_TRUE(names.Add(L"Back_1.xml"));
    EXPECT_TRUE(names.Contains(L"BACK_1.XML"));
    EXPECT_FALSE(names.Add(L"back_1.xml"));
    EXPECT_FALSE(names.Contains(L"Back_1.xm"));
    EXPECT_TRUE(names.Add(L"Back_1.xml "));
}

}  // namespace
