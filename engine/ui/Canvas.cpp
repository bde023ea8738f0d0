/*
 * Fits root screen canvases to the screen and finds, along a chain of nested canvases, the root,
 * the one that sets the sort order and whether the chain is drawn. A canvas registers itself in
 * Awake and stays registered until OnDestroy, even while disabled, so SyncAll still reaches it.
 * Layout goes through Sync, which compares the scale and screen size with those last applied and
 * returns early when they match.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {
Canvas* ParentCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.transform()->parent();
    return parent ? parent->gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}
}  // namespace

void Canvas::Awake() {
    // Sync gives up without a rect transform, so one has to exist before the call below.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    UIRegistry::Current().Add(this);
    // Pointer events need the event system as soon as there is something to press.
    EventSystem::Current();
    Sync();
}

void Canvas::OnEnable() {
    Sync();
}

void Canvas::OnDestroy() {
    UIRegistry::Current().Remove(this);
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return scaler->ComputeScaleFactor(Screen::width(), Screen::height());
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // The negated test refuses NaN as well as zero and negatives; the old factor then stays.
    if (!(factor > 0.0f)) {
        Debug::LogWarning("Canvas " + gameObject()->name() + ": scale factor must be above 0");
        return;
    }
    _scaleFactor = factor;
    Sync();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* up = ParentCanvas(*root); up; up = ParentCanvas(*up))
        root = up;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // Ends at the nearest canvas that overrides sorting, or at the root. A plain canvas inside an
    // overriding one takes the overriding one's order, not the root's.
    while (!c->overrideSorting) {
        const Canvas* up = ParentCanvas(*c);
        if (!up) break;
        c = up;
    }
    return c;
}

bool Canvas::isDrawn() const {
    // One disabled canvas or inactive object up the chain is enough to hide this canvas.
    for (const Canvas* c = this; c; c = ParentCanvas(*c))
        if (!c->enabled() || !c->gameObject()->activeInHierarchy()) return false;
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Sync() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float factor = scaleFactor();
    if (!(factor > 0.0f)) factor = 1.0f;
    const int w = Screen::width();
    const int h = Screen::height();
    // The synced scale starts at 0 while factor is above 0 here, so the first call always goes on
    // to lay out.
    if (factor == _syncedScale && w == _syncedWidth && h == _syncedHeight) return;
    _syncedScale = factor;
    _syncedWidth = w;
    _syncedHeight = h;
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    // At 1920x1080 with factor 2 the size becomes 960x540 and the centred pivot sits at (960,
    // 540); the local scale of 2 stretches that back to 1920x1080 pixels.
    rt->SetAnchorMin(Vector2::zero());
    rt->SetAnchorMax(Vector2::zero());
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({width / factor, height / factor});
    rt->SetAnchoredPosition({width * 0.5f, height * 0.5f});
    transform()->SetLocalRotation(Quaternion::identity());
    transform()->SetLocalScale({factor, factor, factor});
}

void Canvas::SyncAll() {
    for (Canvas* canvas : UIRegistry::Current().canvases())
        canvas->Sync();
}

// A friend of Canvas, so it can register the private _scaleFactor. Values set through this field
// bypass the check in SetScaleFactor, which is why Sync checks the factor again.
struct CanvasFields {
    static void Register(TypeRegistration<Canvas>& t) {
        t.template Base<MonoBehaviour>();
        t.Field("renderMode", &Canvas::renderMode)
            .Field("sortingOrder", &Canvas::sortingOrder)
            .Field("overrideSorting", &Canvas::overrideSorting)
            .Field("worldCamera", &Canvas::worldCamera)
            .Field("scaleFactor", &Canvas::_scaleFactor);
    }
};

namespace {
const TypeRegistration<Canvas> registration("Canvas", [](auto& t) { CanvasFields::Register(t); });
const EnumRegistration<Canvas::RenderMode> renderModeNames({{"ScreenSpaceOverlay", 0},
                                                            {"ScreenSpaceCamera", 1},
                                                            {"WorldSpace", 2}});
}  // namespace

}  // namespace engine
