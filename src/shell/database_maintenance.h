#pragma once

#include "store/maintenance.h"

#include <QString>

#include <functional>

namespace shell {

struct AppContext;

// The settings screen's "データベース最適化とバックアップ" as the operator
// meets it: the question, the screens that hold rows closed (their pending
// changes written) before the file is copied, the wait banner, and the
// message of the outcome. A sound file is
// compacted, a damaged one repaired (store::Maintenance).
class DatabaseMaintenance
{
public:
    // The three-line question before anything is done.
    static QString questionText();
    // "終了しました": shown after a compaction.
    static QString doneText();
    // The changes of an open screen could not be written: nothing was done.
    static QString unsavedText();
    // What the repair kept and lost of each table, then doneText().
    static QString repairedText(const store::MaintenanceOutcome &outcome);
    // Which step failed, that the file in use is as it was (or, when it could
    // not be opened again, that the program must be ended), and the cause.
    static QString failureText(store::MaintenanceStep step, const QString &cause, bool stillOpen = true);

    // Asks, runs and reports. hook (tests) is called as each step starts; an
    // Error it raises fails that step. Returns true when the new file is in use.
    static bool run(AppContext &ctx, std::function<void(store::MaintenanceStep)> hook = {});
};

} // namespace shell
