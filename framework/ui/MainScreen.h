#pragma once

#include "framework/core/QzMonoBehaviour.h"

// The park's main screen with its start button. Minimal for now: Show opens it (one per scene) in
// its intro or normal view and says so in the log; its panel and buttons come with the interface work.
class MainScreen : public QzMonoBehaviour {
public:
    bool isIntro = false;

    static MainScreen* Show(bool isIntro);
};
