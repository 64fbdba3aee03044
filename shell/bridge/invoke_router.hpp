#pragma once

#include <expected>
#include <functional>
#include <string>
#include <string_view>

#include "app/app.hpp"

namespace velto {

// A call's arguments, read only once the call has been admitted; the refusal text when they
// cannot be read.
using ReadPayload = std::function<std::expected<InvokePayload, std::string>()>;

// Applies the capability check to a page's call (the refusal text needs no argument, so the
// arguments of a refused call are never read), then hands it to its plugin or to the
// application's invoke handler; every call gets exactly one answer.
void route_invoke(const AppHandle& app, InvokeRequest request, const ReadPayload& read_payload = {});

}  // namespace velto
