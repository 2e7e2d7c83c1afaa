#pragma once

#include <functional>

namespace shell {
struct AppContext;
}

namespace setup {

class Form_Siai;
class Form_Player;
class form_HDCP;
class form_srs;
class Form_NewPlayer;

// Opens match setup through the screen host (an open one is brought
// forward). openParticipants runs once a match is confirmed; without it the
// main menu shows again.
Form_Siai *openSiai(shell::AppContext &ctx, std::function<void()> openParticipants = {});

// Opens the participants screen of a new night through the screen host; one
// left from an earlier night is closed first.
Form_Player *openPlayer(shell::AppContext &ctx);

// The master-data screens, opened through the screen host (an open one is
// brought forward): handicaps, seasons, players.
form_HDCP *openHdcp(shell::AppContext &ctx);
form_srs *openSrs(shell::AppContext &ctx);
Form_NewPlayer *openNewPlayer(shell::AppContext &ctx);

} // namespace setup
