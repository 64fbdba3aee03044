#pragma once

#include "app.hpp"

namespace velto {

// Applies the capability check to a page's call, then hands it to its plugin or to the
// application's invoke handler; every call gets exactly one answer.
void route_invoke(const AppHandle& app, InvokeRequest request);

}  // namespace velto
