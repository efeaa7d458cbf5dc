// The rename engine module's state instance.
#include "engine_state.h"

#include "special_strings.h"

EngineState &engineState()
{
    static EngineState state;
    return state;
}

void resetEngineState()
{
    engineState() = EngineState();
}

void ResetSequenceCounters(EngineState &state, const SpecialStringSettings &settings)
{
    state.SequenceNumber = settings.StartNumber;
    state.SequenceLetter = settings.UppercaseLetters ? 'A' : 'a';
}
