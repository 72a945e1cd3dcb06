// SPDX-License-Identifier: MIT

#pragma once

// Tests of a read-only folder need the folder's permissions to hold for
// this process. The superuser passes them by a capability; this gives that
// capability up for the rest of the process (a no-op for anyone else).
// Call it before any thread starts. False when it could not be given up.
bool giveUpPermissionOverride();
