#pragma once

// libmpv is initialised once for the process before any window exists: a program that cannot
// play video does not start its interface.
namespace MpvRuntime {
bool initialise();
}
