#pragma once

#include "engine/core/Handle.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UILoading.h"

// The panel framework's manager. Minimal for now: it owns the loading view and shows it while a scene
// loads; panels, canvases and their stacking come with the interface work.
class GUIManager : public Singleton<GUIManager> {
public:
    // Set on the splash scene's object; made on Init when missing.
    engine::Handle<UILoading> loadingView;

    void Init();
    bool inited() const { return _inited; }

    void OnDestroy() override;

private:
    void OnStartLoadScene();
    void OnFinishLoadScene();

    bool _inited = false;
};
