#pragma once

#include <string>

#include "client/model/text/date_time.hpp"

namespace corvanta {

// What the dispatcher tells the session around it. The dispatcher names what happened; the
// session decides what follows (which screen, which prompt, which request).
class SessionPort {
  public:
    virtual ~SessionPort() = default;
    // Every message hides both loading indicators; error replies and notices show at once.
    virtual void HideLoadingIndicators() = 0;
    virtual void ShowAlertNow(const std::string& text) = 0;  // close at once, then open with text
    virtual void ShowSmallAlert(const std::string& text, double seconds) = 0;

    virtual void LoginRefused() = 0;  // an error answer to the sign-in
    virtual void TableRefused() = 0;  // an error answer to a table snapshot
    virtual void SignedOut() = 0;     // signed in elsewhere, or signed out by the server
    // A successful sign-in, before the records are replaced.
    virtual void LoginStarting() = 0;
    // After the records were replaced; `tableId` names the table to rejoin, empty for none.
    virtual void LoginFinished(const std::string& tableId) = 0;
    // A table snapshot took the table record; the table screen is to be shown.
    virtual void TableSnapshotArrived() = 0;
    // The local player left the table; the session's records are unchanged.
    virtual void LocalPlayerLeft() = 0;

    virtual void MaintenanceScheduled() = 0;
    virtual void MaintenanceCancelled() = 0;
    virtual DateTime Now() = 0;
};

}  // namespace corvanta
