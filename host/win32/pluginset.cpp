// The plug-ins: six come from plug-in libraries imported by name, so the
// program does not start when one of them is missing; the push core
// plug-in is the host's own and registers nothing.

#include "hostrules.h"
#include "hoststart.h"

#define VELK_PLUGIN_IMPORT extern "C" __declspec(dllimport) void
VELK_PLUGIN_IMPORT NetworkConnectivityPluginRegisterWithRegistrar(velk::host::PluginRegistrar *registrar);
VELK_PLUGIN_IMPORT OpenFileDialogPluginRegisterWithRegistrar(velk::host::PluginRegistrar *registrar);
VELK_PLUGIN_IMPORT WebViewPluginRegisterWithRegistrar(velk::host::PluginRegistrar *registrar);
VELK_PLUGIN_IMPORT SecureStoragePluginRegisterWithRegistrar(velk::host::PluginRegistrar *registrar);
VELK_PLUGIN_IMPORT PermissionsPluginRegisterWithRegistrar(velk::host::PluginRegistrar *registrar);
VELK_PLUGIN_IMPORT LinkOpenerPluginRegisterWithRegistrar(velk::host::PluginRegistrar *registrar);

namespace velk::host
{

void RegisterPluginSet(PluginRegistry &registry)
{
    registerPluginSet(registry,
        { &NetworkConnectivityPluginRegisterWithRegistrar, &OpenFileDialogPluginRegisterWithRegistrar, &registerPushCorePlugin,
            &WebViewPluginRegisterWithRegistrar, &SecureStoragePluginRegisterWithRegistrar, &PermissionsPluginRegisterWithRegistrar,
            &LinkOpenerPluginRegisterWithRegistrar });
}

} // namespace velk::host
