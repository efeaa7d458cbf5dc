// The job guard: one job at a time, a nested attempt is refused and releases nothing.
#include "job_guard.h"

#include <gtest/gtest.h>

TEST(JobGuard, OneJobAtATimeAndANestedAttemptIsRefused)
{
    ASSERT_FALSE(JobRunning());
    {
        JobGuard pass;
        EXPECT_TRUE(pass.acquired());
        EXPECT_TRUE(JobRunning());
        {
            JobGuard nested;
            EXPECT_FALSE(nested.acquired());
            EXPECT_TRUE(JobRunning());
        }
        // The refused attempt's end does not end the running job.
        EXPECT_TRUE(JobRunning());
    }
    EXPECT_FALSE(JobRunning());
    JobGuard next;
    EXPECT_TRUE(next.acquired());
}
