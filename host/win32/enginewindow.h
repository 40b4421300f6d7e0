#pragma once

#include "embedding.h"
#include "win32window.h"

#include <memory>

namespace velk::host
{

/// The top-level window that hosts the engine's view: it starts the engine
/// when the window exists, registers the plug-ins, embeds the view and
/// shows itself once the engine has drawn its first frame.
class EngineWindow : public Win32Window
{
public:
    explicit EngineWindow(const EngineProject &project);
    /// Releases the view controller, which shuts the engine down.
    ~EngineWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool OnCreated() override;
    void OnDestroying() override;

private:
    EngineProject project;
    std::unique_ptr<ViewController> viewController;
};

} // namespace velk::host
