/*
 * Keeps the lists of canvases and graphics that other UI code walks. Entries are handles, so an
 * object that dies without being removed leaves an empty handle, swept on the next removal or
 * read.
 */
#include "engine/ui/UIRegistry.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Adding an item twice keeps its first position in the order.
template <class T>
void AddOnce(std::vector<Handle<T>>& list, T* item) {
    for (const Handle<T>& h : list)
        if (h.get() == item) return;
    list.push_back(Handle<T>(item));
}
template <class T>
void RemoveItem(std::vector<Handle<T>>& list, T* item) {
    std::erase_if(list, [item](const Handle<T>& h) { return !h || h.get() == item; });
}
// Returns a separate vector, so callers can add or remove entries while walking it. The raw
// pointers in it last only as long as their objects.
template <class T>
std::vector<T*> Live(std::vector<Handle<T>>& list) {
    std::erase_if(list, [](const Handle<T>& h) { return !h; });
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Handle<T>& h : list)
        out.push_back(h.get());
    return out;
}
}  // namespace

// Canvases are synced again whenever the screen resolution changes.
UIRegistry::UIRegistry(Engine&) { Screen::AddResolutionListener([] { Canvas::SyncAll(); }); }

UIRegistry& UIRegistry::Current() {
    return Engine::Current().Service<UIRegistry>();
}

void UIRegistry::Add(Canvas* canvas) {
    AddOnce(_canvases, canvas);
}
void UIRegistry::Remove(Canvas* canvas) {
    RemoveItem(_canvases, canvas);
}
void UIRegistry::Add(Graphic* graphic) {
    AddOnce(_graphics, graphic);
}
void UIRegistry::Remove(Graphic* graphic) {
    RemoveItem(_graphics, graphic);
}
std::vector<Canvas*> UIRegistry::canvases() {
    return Live(_canvases);
}
std::vector<Graphic*> UIRegistry::graphics() {
    return Live(_graphics);
}

}  // namespace engine
