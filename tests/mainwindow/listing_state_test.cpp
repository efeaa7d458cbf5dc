// The listing's flags: requests, waiting commands, and what a listing records on Back.
#include "back_history.h"
#include "file_list_model.h"
#include "listing_state.h"
#include "main_state.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

TEST(ListingState, RequestsStopARunningListingAndTheNewestRequestWins)
{
    ListingState l;
    int ran = 0;
    // Nothing runs: a command runs at once, a request may list.
    EXPECT_FALSE(l.DeferCommand([&] { ++ran; }));
    EXPECT_TRUE(l.ReadyToList());

    l.Start();
    EXPECT_FALSE(l.ReadyToList());
    EXPECT_TRUE(l.DeferCommand([&] { ran += 10; }));
    EXPECT_TRUE(l.AbortEnumeration);
    std::function<void()> command;
    EXPECT_FALSE(l.TakePendingCommand(command)); // still running
    // A later request drops the waiting command.
    l.RequestListing();
    EXPECT_FALSE(l.PendingCommand);
    EXPECT_TRUE(l.DeferCommand([&] { ran += 100; }));
    l.Finish();
    EXPECT_FALSE(l.AbortEnumeration);
    EXPECT_TRUE(l.ReadyToList());
    ASSERT_TRUE(l.TakePendingCommand(command));
    command();
    EXPECT_EQ(ran, 100);
    EXPECT_FALSE(l.PendingCommand);

    // A request while nothing runs asks nothing to stop.
    l.RequestListing();
    EXPECT_FALSE(l.AbortEnumeration);
}

TEST(ListingState, BackAndRefreshMarkTheirListingUntilItRuns)
{
    const struct
    {
        ListingCause cause;
        bool running;
        bool startsNow;
        bool records;
    } cases[] = {
        {ListingCause::Direct, false, true, true},   {ListingCause::Back, false, true, false},
        {ListingCause::Refresh, false, true, false}, {ListingCause::Back, true, false, false},
        {ListingCause::Refresh, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cause) << (c.running ? " while running" : ""));
        ListingState l;
        if (c.running) {
            l.Start();
            l.RequestListing();
        }
        EXPECT_EQ(l.PrepareListing(c.cause), c.startsNow);
        // A stop request is kept only for a listing that runs.
        EXPECT_EQ(l.AbortEnumeration, c.running);
        l.Finish();
        EXPECT_EQ(l.TakeRecordingDecision(false), c.records);
        // The mark is used up by the listing it was made for.
        EXPECT_TRUE(l.TakeRecordingDecision(false));
        EXPECT_FALSE(l.TakeRecordingDecision(true));
    }
}

TEST(BackHistory, TheViewLeftIsTheFolderShownOrTheChosenFiles)
{
    resetMainState();
    FileListModel model;
    BackStack history;
    MainState &s = mainState();

    // The empty start list in files mode is no view.
    EXPECT_FALSE(RecordViewLeft(history, model));
    for (const char *path : {"/f/1", "/f/2", "/f/3"}) {
        ListRow row;
        row.caption = QString::fromLatin1(path);
        model.append(row);
    }
    EXPECT_TRUE(RecordViewLeft(history, model));
    s.FilesMode = false;
    s.ShownFolder = QStringLiteral("/shown/");
    EXPECT_TRUE(RecordViewLeft(history, model));
    s.ShownFolder.clear();
    EXPECT_FALSE(RecordViewLeft(history, model));

    ASSERT_EQ(history.size(), 2);
    EXPECT_EQ(history.entries().at(0), BackEntry::Folder(QStringLiteral("/shown/")));
    EXPECT_EQ(history.entries().at(1), BackEntry::Files({"/f/1", "/f/2", "/f/3"}));
    EXPECT_EQ(history.pop().folder, QStringLiteral("/shown/"));
    EXPECT_EQ(history.pop().files, (QStringList{"/f/1", "/f/2", "/f/3"}));
    EXPECT_TRUE(history.isEmpty());
}
