#pragma once
// The link opener: hands links to the system's default handler.

#include "app/app.hpp"

namespace velto {

struct OpenerSettings {
    bool open_links_on_click = true;
};

Plugin opener_plugin(OpenerSettings settings = {});

}  // namespace velto
