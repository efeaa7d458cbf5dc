// The listing's state: the job flags of a folder listing, the command waiting for it, the
// Back history and the sort order. The flags change only through the transitions below
// (listing_state.cpp), so one file tells every way a listing starts, stops and ends.
#pragma once

#include "back_history.h"
#include "list_sort.h"

#include <functional>

// What started a listing that is not a plain request: Back and Refresh record no Back entry.
enum class ListingCause { Direct, Back, Refresh };

struct ListingState
{
    // A listing (or the Folder button's adding of a folder's files) is reading a folder.
    bool EnumerationRunning = false;
    // A newer request asks the running listing to stop.
    bool AbortEnumeration = false;
    // The next listing was started by Back / by Refresh.
    bool NavigatingBack = false;
    bool RefreshingList = false;
    // A command that waits for the running listing to end; a later request replaces it.
    std::function<void()> PendingCommand;

    BackStack BackHistory;
    SortOrder Sort;

    // A request for a folder: a waiting command is dropped (the newest request wins) and a
    // running listing is asked to stop; the caller arms its timer, which lists the folder
    // once ReadyToList().
    void RequestListing();
    bool ReadyToList() const { return !AbortEnumeration && !EnumerationRunning; }
    // A command that must not run inside a listing (or another job on the rows): while one
    // runs the command is kept (true), replacing any command kept before, and with
    // stopListing the job is asked to stop; otherwise false and the caller runs the command
    // itself. Navigation stops the job, since its rows are replaced anyway; a command on the
    // rows waits for them all.
    bool DeferCommand(std::function<void()> command, bool stopListing = true);
    // Closing the window: a running job stops at once, and nothing waits to run after it.
    void EndAll();
    // The waiting command once no listing runs (then it is no longer waiting); else false.
    bool TakePendingCommand(std::function<void()> &command);

    // A listing the caller starts at once unless one runs: marks it as started by Back or
    // Refresh, which lasts until that listing has run. True when it may run now (an old stop
    // request is then forgotten), false while a listing runs: the caller requests it instead.
    bool PrepareListing(ListingCause cause);
    // A listing starts to read (also the Folder button's adding, a sort and the check of
    // chosen files); it ends, stopped or not.
    void Start() { EnumerationRunning = true; }
    void Finish();
    // The listing that starts now records the view being left unless Back, Refresh or the
    // end of a run started it; the marks are used up either way.
    bool TakeRecordingDecision(bool afterRun);
    // A listing that could not start (no such folder) uses up the marks too.
    void DropMarks();
};

// The one instance, and a fresh one for tests.
ListingState &listingState();
void resetListingState();
