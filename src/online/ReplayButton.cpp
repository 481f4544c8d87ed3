/*
 * Opens the replay channel address from OnlineSettings through the system shell.
 */
#include "online/ReplayButton.h"

#include "core/OnlineSettings.h"
#include "platform/services/SystemShell.h"

namespace cw {

void ReplayButton::OnButton() { SystemShell::OpenUrl(OnlineSettings::ReplayChannel()); }

}  // namespace cw
