// Application-wide hint (tool tip) timing.
#pragma once

// Hints appear after pauseMs and hide after hidePauseMs.
void setHintTiming(int pauseMs, int hidePauseMs);
