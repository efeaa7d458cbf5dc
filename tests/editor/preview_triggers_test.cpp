// The preview triggers: when a realtime refresh runs the preview pass, the Preview button,
// the end of the suppression, and re-entry while a pass lets events run.
#include "preview_fixture.h"

#include "preview_triggers.h"

#include <functional>

namespace {

class PreviewTriggerTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        PreviewLinks links;
        links.RealtimePreviewOption = [this] { return realtime; };
        links.JobRunning = [this] { return job; };
        links.EditorAvailable = [this] { return editorShown; };
        links.RunPreviewPass = [this] {
            ++passes;
            runningDuringPass = editorState().PreviewRunning;
            previewOnlyDuringPass = engineState().PreviewOnly;
            rowsAtPassStart = preview->RowCount();
            if (duringPass)
                duringPass();
        };
        preview->SetLinks(links);
        preview->AddRow(QStringLiteral("old.txt"), QStringLiteral("old result.txt"));
    }

    bool realtime = true;
    bool job = false;
    bool editorShown = true;
    int passes = 0;
    bool runningDuringPass = false;
    bool previewOnlyDuringPass = false;
    int rowsAtPassStart = -1;
    std::function<void()> duringPass;
};

} // namespace

TEST_F(PreviewTriggerTest, WhenEachTriggerRunsThePass)
{
    const struct
    {
        const char *why;
        bool button; // the Preview button, else the realtime refresh
        bool realtime, running, job, editorShown;
        bool runs;
    } cases[] = {
        {"all clear", false, true, false, false, true, true},
        {"option off", false, false, false, false, true, false},
        {"a preview runs", false, true, true, false, true, false},
        {"a job runs", false, true, false, true, true, false},
        {"editor hidden or returning", false, true, false, false, false, false},
        {"button, option off, editor hidden", true, false, false, false, false, true},
        {"button while a realtime preview runs", true, true, true, false, true, true},
        {"button while a job runs", true, true, false, true, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        resetEditorState();
        resetEngineState();
        preview->ClearRows();
        preview->AddRow(QStringLiteral("old.txt"), QStringLiteral("x.txt"));
        realtime = c.realtime;
        job = c.job;
        editorShown = c.editorShown;
        editorState().PreviewRunning = c.running;
        passes = 0;

        if (c.button)
            PreviewButtonClick(*preview);
        else
            RealtimePreview(*preview);

        EXPECT_EQ(passes, c.runs ? 1 : 0);
        // A refused trigger leaves the list and the flags as they were.
        EXPECT_EQ(preview->RowCount(), c.runs ? 0 : 1);
        EXPECT_EQ(editorState().PreviewSuppressed, !c.runs);
        EXPECT_EQ(engineState().PreviewOnly, c.runs);
        // The mark of a pass that was already running stays until that pass ends.
        EXPECT_EQ(editorState().PreviewRunning, c.running);
        if (c.runs) {
            EXPECT_TRUE(runningDuringPass);
            EXPECT_TRUE(previewOnlyDuringPass);
            EXPECT_EQ(rowsAtPassStart, 0);
        }
    }
}

TEST_F(PreviewTriggerTest, ChangesDuringAPassNeitherStartNorQueueASecondOne)
{
    int inner = 0;
    duringPass = [&] {
        // An input handler entered again while the pass lets events run.
        ++inner;
        RealtimePreview(*preview);
        RealtimePreview(*preview);
    };
    RealtimePreview(*preview);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(editorState().PreviewRunning);

    // The next change refreshes again.
    duringPass = nullptr;
    RealtimePreview(*preview);
    EXPECT_EQ(passes, 2);
}

TEST_F(PreviewTriggerTest, SuppressionEndsWithTheFirstPreviewOfEitherTrigger)
{
    EXPECT_TRUE(editorState().PreviewSuppressed);
    realtime = false;
    RealtimePreview(*preview);
    EXPECT_TRUE(editorState().PreviewSuppressed);

    PreviewButtonClick(*preview);
    EXPECT_FALSE(editorState().PreviewSuppressed);

    // Nothing sets it again: not a refused refresh, not a pass the run driver refuses.
    RealtimePreview(*preview);
    EXPECT_FALSE(editorState().PreviewSuppressed);
}
