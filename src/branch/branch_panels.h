#pragma once

#include "branch/branch_art.h"
#include "branch/branch_practice.h"

#include <span>
#include <vector>

// Where every number, answer box and sign of the five panels stands (twips, inside the panel)
// and which places feed which: the data the window builds its panels and diagrams from.
namespace kalvora::branch {

enum class PlaceKind {
    Number,     // a shown number in a box
    Answer,     // an answer box
    Ring,       // a shown number in a ring
    RingAnswer, // an answer box in a ring
    Goal,       // a triangle's required number
    Sign,       // an operator sign in a disc (fixed, or the mode's sign)
    Tail,       // text standing right after an answer box
};

struct Place {
    const char* name; // designer name, or a name of our own for signs the panel adds
    int left;
    int top;
    int width;
    int height;
    PlaceKind kind;
    const char* fixedText = nullptr; // the text of a fixed sign
};

struct Link {
    const char* from;
    const char* to;
};

struct PanelLayout {
    Panel panel;
    const char* name;  // designer name of the panel
    const char* title; // the panel's caption
    const char* rule;  // a line beside the caption, or ""
    int top;           // the panel's top in the window (twips)
    std::vector<Place> places;
    std::vector<Link> arrows;
    std::vector<std::array<const char*, 3>> triangles;
};

// The five panels in the order of their layout buttons.
std::span<const PanelLayout> panelLayouts();

// The diagram picture of a panel, at the panel's size in pixels.
art::BranchDiagram panelDiagram(const PanelLayout& layout);

} // namespace kalvora::branch
