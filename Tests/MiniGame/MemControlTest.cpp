// The frame's owner list: every object it holds loads, one that fails is
// logged and the rest still load, and the list deletes what it holds.
#include <gtest/gtest.h>

#include "MiniGame/MemControl.h"
#include "Support/LogCatcher.h"

namespace {

// An engine object that answers its load as told and counts its deletion.
class CCountedObject : public qrngame::CBaseObject {
public:
    CCountedObject(int loads, int& deleted) : qrngame::CBaseObject(nullptr), loads_(loads), deleted_(deleted) {}
    ~CCountedObject() override { ++deleted_; }
    using qrngame::CBaseObject::Load;
    int Load(unsigned long flags) override {
        lastFlags = flags;
        return loads_;
    }
    unsigned long lastFlags = 0;

private:
    int loads_;
    int& deleted_;
};

TEST(MemControl, LoadsEveryObjectHeldLoggingEachFailureAndDeletesThemAll) {
    testsupport::LogCatcher log;
    int deleted = 0;
    CCountedObject* good = new CCountedObject(1, deleted);
    CCountedObject* bad = new CCountedObject(0, deleted);
    CCountedObject* none = nullptr;
    CCountedObject* last = new CCountedObject(1, deleted);
    {
        CMemControl list;
        list.Add(&good);
        list.Add(&bad);
        list.Add(&none);
        list.Add(&last);
        EXPECT_FALSE(list.LoadAll(3));
        EXPECT_EQ(last->lastFlags, 3u) << "a failure does not stop the others";
        EXPECT_EQ(log.CountProblems(L"failed texture load"), 1);

        // A member set again is what the list sees.
        delete bad;
        bad = new CCountedObject(1, deleted);
        EXPECT_TRUE(list.LoadAll(3));

        list.ReleaseAll();
        EXPECT_EQ(deleted, 4);
        EXPECT_EQ(good, nullptr);
        EXPECT_EQ(last, nullptr);
        good = new CCountedObject(1, deleted);
    }
    EXPECT_EQ(deleted, 5) << "the list deletes what it still holds when it goes";
    EXPECT_EQ(good, nullptr);
}

}  // namespace
