/*
 * Hands control to app_main and returns 0 should it ever come back.
 */
#include "startup/run.hpp"

int main() {
    app_lib::app_main();
    return 0;
}
