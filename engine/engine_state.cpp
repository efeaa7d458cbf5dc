// The rename engine module's state instance.
#include "engine_state.h"

#include "special_strings.h"

#include <algorithm>
#include <ctime>

namespace {

EngineState startState()
{
    EngineState state;
    state.RandomSeed = int(std::time(nullptr));
    return state;
}

} // namespace

EngineState &engineState()
{
    static EngineState state = startState();
    return state;
}

void resetEngineState()
{
    engineState() = startState();
}

void ResetSequenceCounters(EngineState &state, const SpecialStringSettings &settings)
{
    ResetSequenceNumber(state, settings);
    ResetSequenceLetter(state, settings);
}

void ResetSequenceNumber(EngineState &state, const SpecialStringSettings &settings)
{
    // A start number from elsewhere than the window's up-down is kept in the same range.
    state.SequenceNumber = std::clamp(settings.StartNumber, kSmallestStartNumber, kLargestStartNumber);
}

void ResetSequenceLetter(EngineState &state, const SpecialStringSettings &settings)
{
    state.SequenceLetter = settings.UppercaseLetters ? 'A' : 'a';
}
