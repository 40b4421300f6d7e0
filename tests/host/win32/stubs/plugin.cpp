// A stand-in plug-in library: the registration function the host imports
// by name, registering nothing.
#include "embedding.h"

extern "C" __declspec(dllexport) void VELK_PLUGIN_FUNCTION(velk::host::PluginRegistrar *)
{
}
