/*
 * Keeps a chosen index, the caption that shows it and the open state of the list in step. Clicks
 * go through Show and Hide, a choice goes through SelectOption to SetValue, and the paths that
 * change the value end by refreshing the caption. Only SetValue raises onValueChanged.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/TypeRegistration.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

int Dropdown::Clamp(int v) const {
    // Returns early because std::clamp needs an upper bound no lower than 0. With three options, 7
    // becomes 2 and -1 becomes 0.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int v) {
    const int clamped = Clamp(v);
    if (clamped == _value) {
        // The index is the same, but the option's text may have been edited.
        RefreshShownValue();
        return;
    }
    // Stored before the event so that listeners reading value() see the new choice.
    _value = clamped;
    RefreshShownValue();
    onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int v) {
    _value = Clamp(v);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        options.push_back({t, ""});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamps again because options is public and may have shrunk since _value was set; _value
    // itself is not changed.
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[static_cast<size_t>(Clamp(_value))].text;
}

void Dropdown::Show() {
    if (IsActive() && IsInteractable()) _expanded = true;
}

void Dropdown::Hide() {
    _expanded = false;
}

void Dropdown::SelectOption(int index) {
    if (!_expanded) return;
    // Closed first, so listeners already see the list collapsed. Choosing the current option
    // closes it without an event.
    Hide();
    SetValue(index);
}

void Dropdown::Awake() {
    _value = Clamp(_value);
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
    if (_expanded)
        Hide();
    else
        Show();
}

struct DropdownFields {
    static void Register(TypeRegistration<Dropdown>& t) {
        t.template Base<Selectable>();
        t.Field("options", &Dropdown::options)
            .Field("captionText", &Dropdown::captionText)
            .Field("value", &Dropdown::_value)
            .Field("onValueChanged", &Dropdown::onValueChanged)
            .Method("SetValue", &Dropdown::SetValue)
            .Method("Show", &Dropdown::Show)
            .Method("Hide", &Dropdown::Hide);
    }
};

namespace {
const TypeRegistration<Dropdown::OptionData> optionRegistration("DropdownOptionData", [](auto& t) {
    t.Field("text", &Dropdown::OptionData::text).Field("image", &Dropdown::OptionData::image);
});
const TypeRegistration<Dropdown> registration("Dropdown", [](auto& t) { DropdownFields::Register(t); });
}  // namespace

}  // namespace engine
