#pragma once
// The platform's services as the window's documents may reach them.

#include <string>
#include <vector>

#include "assets/asset_index.hpp"

namespace app_lib {

// The operator's service origins of every stage. PLACEHOLDERS, like the web application's
// operator hosts: the *.tovra.example hosts stand in for the operator's real origins.
std::vector<std::string> operator_origins();

// The policy of the asset protocol's documents: images and connections to the operator's
// services and to those that the embedded "/env.js" names (the local stage's), if it has one.
std::string document_policy(const velto::AssetIndex& assets);

}  // namespace app_lib
