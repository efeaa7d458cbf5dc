// The prompter that shows Qt's message boxes and file dialogs.
#pragma once

// Makes the Qt message boxes and file dialogs the prompter in use; the program does this at
// start, before any window exists.
void installQtPrompter();
