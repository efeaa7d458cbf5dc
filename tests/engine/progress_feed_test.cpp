// The paced updates of the Progress window: what reaches the window and when.
#include "progress_feed.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace {

// The window's calls, as text.
struct CallLog : JobProgress
{
    // Each window call is kept as text, so a row can compare both which calls reached the window
    // and their order.
    QStringList calls;
    void setMaximum(int m) override { calls << QStringLiteral("max %1").arg(m); }
    void setPosition(int p) override { calls << QStringLiteral("at %1").arg(p); }
    void step(int by) override { calls << QStringLiteral("step %1").arg(by); }
    void showNames(const QString &o, const QString &n) override { calls << o + QStringLiteral(" -> ") + n; }
    void setSearching(bool) override {}
    void pumpEvents() override {}
};

} // namespace

TEST(ProgressFeed, TheWindowGetsOneUpdatePerPaceWhateverTheBatches)
{
    // The 20 ms sleep lets the following tick find that the pace time has passed; without it the
    // first row's updates would stay held.
    const auto wait = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    const struct
    {
        const char *what;
        std::function<void(ProgressFeed &)> feed;
        QStringList calls;
    } rows[] = {
        {"steps and names once their time has come",
         [&](ProgressFeed &f) {
             f.step(3);
             f.names("a", "b");
             wait();
             f.tick();
         },
         {"step 3", "a -> b"}},
        // Many small folders: only the last batch's bar, with the steps taken in it, is set.
        {"batches begun meanwhile",
         [](ProgressFeed &f) {
             // Two bars begun before one flush: only the last maximum reaches the window, with the
             // position built from the steps taken since it began (2, not 3).
             f.resetBar(5);
             f.step();
             f.resetBar(4);
             f.step(2);
             f.flush();
         },
         {"max 4", "at 2"}},
        {"a batch's steps never pass its end",
         [](ProgressFeed &f) {
             // Three steps on a bar of 1 stop the position at 1.
             f.resetBar(1);
             f.step(3);
             f.flush();
         },
         {"max 1", "at 1"}},
        {"after a batch's bar, steps again",
         [](ProgressFeed &f) {
             // Once a batch's bar has been sent, later steps reach the window as step calls
             // instead of a position.
             f.resetBar(9);
             f.flush();
             f.step(4);
             f.flush();
         },
         {"max 9", "at 0", "step 4"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        CallLog log;
        ProgressFeed feed(log);
        row.feed(feed);
        EXPECT_EQ(log.calls, row.calls);
    }
}
