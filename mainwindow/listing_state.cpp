// The listing's state and its transitions.
#include "listing_state.h"

void ListingState::RequestListing()
{
    // A waiting command is dropped whether or not a listing runs, so a new navigation cancels it.
    PendingCommand = nullptr;
    if (EnumerationRunning)
        AbortEnumeration = true;
}

bool ListingState::DeferCommand(std::function<void()> command, bool stopListing)
{
    if (!EnumerationRunning)
        return false;
    if (stopListing)
        AbortEnumeration = true;
    PendingCommand = std::move(command);
    return true;
}

void ListingState::EndAll()
{
    PendingCommand = nullptr;
    if (EnumerationRunning)
        AbortEnumeration = true;
}

bool ListingState::TakePendingCommand(std::function<void()> &command)
{
    if (EnumerationRunning)
        return false;
    // After the move, PendingCommand is set to nullptr whatever state the move left, so a command
    // is handed out only once.
    command = std::move(PendingCommand);
    PendingCommand = nullptr;
    return true;
}

bool ListingState::PrepareListing(ListingCause cause)
{
    // The marks are set even when false comes back, so they carry over to the listing that is
    // requested instead.
    if (cause == ListingCause::Back)
        NavigatingBack = true;
    else if (cause == ListingCause::Refresh)
        RefreshingList = true;
    if (EnumerationRunning)
        return false;
    // A stop request left from an earlier listing is cleared, so the new listing does not stop at
    // once.
    AbortEnumeration = false;
    return true;
}

void ListingState::Finish()
{
    EnumerationRunning = false;
    AbortEnumeration = false;
}

bool ListingState::TakeRecordingDecision(bool afterRun)
{
    // A listing after Back gives false, and either way the marks are cleared for the next listing.
    const bool records = !NavigatingBack && !RefreshingList && !afterRun;
    DropMarks();
    return records;
}

void ListingState::DropMarks()
{
    NavigatingBack = false;
    RefreshingList = false;
}

static ListingState g_listing;

ListingState &listingState()
{
    return g_listing;
}

void resetListingState()
{
    g_listing = ListingState();
}
