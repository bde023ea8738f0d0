/*
 * Opens the main screen, reusing the one in the scene or creating a bare object for it.
 */
#include "framework/ui/MainScreen.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectLookup.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<MainScreen> registration("MainScreen", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace

MainScreen* MainScreen::Show(bool isIntro) {
    // The true takes in inactive objects, so a hidden main screen is reopened and not joined by a
    // second one.
    MainScreen* screen = engine::FindObjectOfType<MainScreen>(true);
    if (!screen) screen = engine::GameObject::Create("MainScreen")->AddComponent<MainScreen>();
    screen->gameObject()->SetActive(true);
    screen->isIntro = isIntro;
    engine::Debug::Log(isIntro ? "main screen opened (intro)" : "main screen opened");
    return screen;
}
