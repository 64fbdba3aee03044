#pragma once
// The updater: its settings come from the configuration's "updater" entry.

#include "../app.hpp"

namespace velto {

Plugin updater_plugin();

}  // namespace velto
