#pragma once

// The script the host hands to the modules: the interface lives with the platform's dialog and
// modal hosts, which forward to it inside a module.

#include "platform/ui/HostScript.h"

namespace host {

using DialogReply = ui::DialogReply;
using UiScript = ui::HostScript;

} // namespace host
