#pragma once
// OS information for pages.

#include "app/app.hpp"

namespace velto {

Plugin os_plugin();

}  // namespace velto
