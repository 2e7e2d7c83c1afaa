#pragma once

namespace shell {
struct AppContext;
}

namespace entry {

class form_main;

// Opens the score entry screen of the match night through the screen host:
// made once, loaded (input mode, INIT, the resumption question) and
// activated; an open one is shown again and brought forward. The screen
// shows the sheet of (cur_sen, cur_game) each time it becomes the active
// window. Its position keys are main_Left and main_Top.
form_main *openEntry(shell::AppContext &ctx);

} // namespace entry
