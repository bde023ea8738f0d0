/*
 * Hands focus, use and permission over to scene events. CanInteract raises a question, gives its
 * listeners a callback to answer through, and joins the answer with the object's own flag.
 * Interact raises its event without looking at either, so the check is left to the caller.
 */
#include "player/items/InteractableTemplate.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"

// The friend that can reach the private _canInteract for registration.
struct InteractableTemplateFields {
    static void Describe(engine::TypeRegistration<InteractableTemplate>& t) {
        t.Base<engine::MonoBehaviour>();
        t.Field("onFocus", &InteractableTemplate::onFocus)
            .Field("onLoseFocus", &InteractableTemplate::onLoseFocus)
            .Field("onInteract", &InteractableTemplate::onInteract)
            .Field("onCheckInteractable", &InteractableTemplate::onCheckInteractable)
            .Field("_canInteract", &InteractableTemplate::_canInteract);
    }
};

namespace {
const engine::TypeRegistration<InteractableTemplate> registration("InteractableTemplate",
                                                                  InteractableTemplateFields::Describe);
}  // namespace

void InteractableTemplate::Interact(InteractData& /*data*/) {
    onInteract.Invoke();
}

bool InteractableTemplate::CanInteract(InteractData& /*data*/) {
    // The answer outlives this call, so a listener that keeps the callback and calls it later writes
    // into a closed answer (and is told so) instead of into freed memory.
    struct Pending {
        // Starts as yes, so with no listener, or a silent one, the flag alone decides.
        bool answer = true;
        bool open = true;
    };
    auto pending = std::make_shared<Pending>();
    // A late answer may come after the object is destroyed. The handle then tests false and the
    // warning prints "?" in place of the name.
    engine::Handle<engine::GameObject> owner(gameObject());
    // The question is raised even when the flag is off, so listeners run on each check and should
    // expect to be asked often.
    onCheckInteractable.Invoke([pending, owner](bool answer) {
        if (!pending->open) {
            engine::Debug::LogWarning("InteractableTemplate on '" +
                                      (owner ? owner->name() : std::string("?")) +
                                      "': interactable answer came after the check and was ignored");
            return;
        }
        pending->answer = answer;
    });
    // Closes the answer for all copies of the callback at once, since they share the one Pending.
    pending->open = false;
    // The flag is read after the event, so a listener that calls SetCanInteract already affects
    // this check.
    return pending->answer && _canInteract;
}

void InteractableTemplate::Highlight(bool highlighted, engine::Outline*& outlineEffect) {
    // Clears the caller's pointer, since this object has no outline to offer and an old value
    // would point to some other one.
    outlineEffect = nullptr;
    if (highlighted)
        onFocus.Invoke();
    else
        onLoseFocus.Invoke();
}
