#pragma once

// Where the suite runs on a Wayland compositor through Qt's Wayland platform, rather than on
// an X server.
namespace Wayland {
bool isPlatform();
} // namespace Wayland
