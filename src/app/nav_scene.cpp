/*
 * Couples the engine's scene events to the navigation hooks: on create the hook runs before the
 * scene's own work, on show, hide and destroy it runs after.
 */
#include "app/nav_scene.hpp"

#include "app/navigation.hpp"

namespace app {

void NavScene::create() {
    navigation_.onCreateScene();
    onCreate();
}

void NavScene::show(platform::ScenePhase phase) {
    onShow(phase);
    if (phase == platform::ScenePhase::will)
        navigation_.onWillEnterScene();
    else
        navigation_.onEnterScene();
}

void NavScene::hide(platform::ScenePhase phase) {
    onHide(phase);
    if (phase == platform::ScenePhase::will) navigation_.onExitScene();
}

void NavScene::destroy() {
    onDestroy();
    navigation_.onDestroyScene();
}

}  // namespace app
