#include "app/resources.h"

namespace kurvelon {

const std::vector<MenuItem>& Menu2() {
    static const std::vector<MenuItem> menu = {
        {"&File",
         0,
         {
             {"&Open...", 24330, {}, "Ctrl+O"},
             {"Recent &files", 0, {{"(none)", 0, {}}}},
             {"&Save",
              0,
              {{"&Function...", 121, {}, "Ctrl+S"},
               {"&Derivative...", 122, {}},
               {"&Integral...", 123, {}},
               {"&Zero find sequence...", 124, {}}}},
             {"&Print", 0, {{"&Drawing...", 130, {}, "Ctrl+P"}}},
             {"&Export drawing...", 125, {}, "Ctrl+E"},
             {"&Quit", 126, {}, "Ctrl+Q"},
         }},
        {"&Help", 0, {{"&Contents", 1, {}, "F1"}, {"&Exercises...", 200, {}}}},
        {"&Setup",
         0,
         {
             {"&Function",
              0,
              {{"&General...", 101, {}}, {"&Square wave...", 140, {}}, {"&Triangular wave...", 141, {}}}},
             {"Sampling &Interval...", 111, {}},
             {"&Axes limits", 0, {{"&t-axis...", 109, {}}, {"&y-axis...", 102, {}}, {"&F-axis...", 103, {}}}},
             {"&Display...", 161, {}},
         }},
        {"&Mode",
         0,
         {{"&Display position", 170, {}}, {"&Zero find...", 171, {}}, {"&Tangents", 172, {}}, {"&Clear", 173, {}}}},
        {"&Edit", 0, {{"&Undo", 180, {}, "Ctrl+Z"}, {"&Redo", 181, {}, "Ctrl+Shift+Z"}}},
        {"&View", 0, {{"&Reset view", 182, {}, "Ctrl+0"}, {"&Sample this view", 183, {}}}},
    };
    return menu;
}

}  // namespace kurvelon
