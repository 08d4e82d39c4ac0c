#pragma once
// How the scene's objects look on screen. The layout table (src/game/scene/Layout.cpp) gives each
// object name its place and its look; the window reads the look when it draws and when it decides
// which object a click reaches. Plain data: no drawing library is named here.
#include <string>

#include "platform/Widgets.h"

namespace platform {
class GameObject;
}

namespace look {

// The canvas every layout is made for: a 9:16 phone screen in layout units.
inline constexpr float kCanvasWidth = 405;
inline constexpr float kCanvasHeight = 720;

enum class Align { Centre, Left, Right };

struct Look {
    // Text: size in layout units (0: the default body size), weight, colour used where the widget
    // keeps its default white, the smallest size shrinking may reach, and whether it may wrap.
    float fontSize = 0;
    float minFontSize = 0;
    bool bold = false;
    platform::Color text{0.96f, 0.96f, 0.98f, 1};
    Align align = Align::Centre;
    bool wrap = false;
    float padding = 0;  // text keeps this far from the box's sides

    // Card or button face: alpha 0 draws none. A face takes the clicks that land on it.
    platform::Color fill{0, 0, 0, 0};
    platform::Color border{0, 0, 0, 0};
    float radius = 0;
    bool shadow = false;
    // A card behind a label: while the game shows the label in its red (a warning), the card's edge
    // is drawn this wide in the label's colour, so the warning reads in its shape and not in its
    // colour alone. 0: no edge.
    float warningEdge = 0;

    // A picture drawn in the box: `icon` names a sprite, drawn iconSize wide at (iconX, iconY) from
    // the box's centre; an image widget with no sprite of its own shows it too.
    const char* icon = nullptr;
    float iconSize = 0, iconX = 0, iconY = 0;

    // A bar (slider) takes its fill colour from this image object, which is not drawn on its own.
    const char* fillFrom = nullptr;
    platform::Color track{0, 0, 0, 0};

    bool hidden = false;       // part of another object's drawing (a bar's fill image)
    bool passThrough = false;  // a face drawn over the game that takes no press (a lit answer)
    bool modal = false;        // while shown, nothing drawn before it takes a click, anywhere
    bool clip = false;         // children show only inside its box
    bool backdrop = false;     // dims the whole canvas behind it
    int layer = 0;             // drawn above lower layers, whatever the scene order
};

// The look of an object by its name; an array element ("X.f[3]") falls back to "X.f[]". Null when
// the table has none.
const Look* lookFor(const std::string& name);
// The look of this object: its own, or, for a label with none, its parent's "X.caption" look.
const Look* lookFor(const platform::GameObject& o);

// The looks of the sound switch and the statistics card, which keep their own table beside
// their scene part (src/game/scene/SoundStatsScene.cpp); null for any other name.
const Look* soundStatsLook(const std::string& name);
// The looks of the notice that progress is at risk (src/game/scene/NoticeScene.cpp).
const Look* noticeLook(const std::string& name);
// The looks of the day's ten's button and card (src/game/scene/DailyScene.cpp).
const Look* dailyLook(const std::string& name);

// The colours of the game, in one place.
namespace palette {
inline constexpr platform::Color background{0.086f, 0.102f, 0.180f, 1};     // deep indigo
inline constexpr platform::Color backgroundLow{0.059f, 0.067f, 0.125f, 1};  // bottom of the backdrop
inline constexpr platform::Color card{0.149f, 0.173f, 0.298f, 1};
inline constexpr platform::Color cardRaised{0.192f, 0.224f, 0.380f, 1};
inline constexpr platform::Color line{0.290f, 0.325f, 0.510f, 1};
inline constexpr platform::Color accent{1.000f, 0.710f, 0.278f, 1};  // warm amber
inline constexpr platform::Color onAccent{0.086f, 0.102f, 0.180f, 1};
inline constexpr platform::Color text{0.960f, 0.965f, 0.980f, 1};
inline constexpr platform::Color muted{0.660f, 0.690f, 0.830f, 1};
inline constexpr platform::Color good{0.298f, 0.851f, 0.541f, 1};
inline constexpr platform::Color bad{1.000f, 0.420f, 0.420f, 1};
inline constexpr platform::Color ad{0.820f, 0.835f, 0.870f, 1};
}  // namespace palette

// The colour a widget is drawn in: the game's pure red and pure green become the palette's, and
// the default white takes the look's own colour.
inline platform::Color displayColor(const platform::Color& widget, const platform::Color& lookColour) {
    if (widget == platform::kWhite) return lookColour;
    if (widget == platform::kRed) return palette::bad;
    if (widget == platform::kGreen) return palette::good;
    return widget;
}

}  // namespace look
