#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A drop-down list of options. A click opens (or closes) the list; choosing an option sets the value
// and closes it. Headless the open list is a state, not objects: SelectOption stands for a tap on a row.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name
    };

    std::vector<OptionData> options;
    Handle<Text> captionText;
    SceneEvent<int> onValueChanged;

    int value() const { return _value; }
    // Clamped to the options; tells the listeners only on a change. Shows the chosen option's text.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    bool isExpanded() const { return _expanded; }
    void Show();
    void Hide();
    void SelectOption(int index);

    void Awake() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend struct DropdownFields;
    int Clamp(int v) const;
    int _value = 0;
    bool _expanded = false;
};

}  // namespace engine
