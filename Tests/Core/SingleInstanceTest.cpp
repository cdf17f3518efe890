/*
 * Checks that a folder and name have one owner at a time: the first copy to acquire them holds the
 * lock, and a later one can only send it a request to be raised, until the owner lets go.
 */
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "QRNCore/SingleInstance.h"
#include "Support/TempFolder.h"

using testsupport::TempFolder;

TEST(SingleInstance, SecondStartFindsTheLockAndRaisesTheFirst) {
    TempFolder folder;
    qrncore::CSingleInstance first;
    ASSERT_EQ(first.Acquire(folder.Wide(), L"AmberHarborTale"),
              qrncore::CSingleInstance::Result::Acquired);
    EXPECT_FALSE(first.PollRaiseRequest());

    qrncore::CSingleInstance second;
    EXPECT_EQ(second.Acquire(folder.Wide(), L"AmberHarborTale"),
              qrncore::CSingleInstance::Result::AlreadyRunning);
    EXPECT_FALSE(second.IsOwner());
    EXPECT_TRUE(second.SendRaiseRequest());
    EXPECT_TRUE(first.PollRaiseRequest());
    EXPECT_FALSE(first.PollRaiseRequest());  // one request, one raise

    // Once the first copy is gone the next start owns the folder.
    first.Release();
    qrncore::CSingleInstance third;
    EXPECT_EQ(third.Acquire(folder.Wide(), L"AmberHarborTale"),
              qrncore::CSingleInstance::Result::Acquired);
}

TEST(SingleInstance, MissingFolderFails) {
    qrncore::CSingleInstance instance;
    // The folder is not made on demand, and Failed is kept apart from AlreadyRunning so that a
    // caller can tell the two.
    EXPECT_EQ(instance.Acquire(L"/nonexistent/qrn/folder", L"AmberHarborTale"),
              qrncore::CSingleInstance::Result::Failed);
}
