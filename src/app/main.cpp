#include "app/night_flow.h"
#include "shell/application.h"

// Starts the shell application and installs the night flow into it.
int main(int argc, char *argv[])
{
    return shell::run(argc, argv, { [](shell::Application &app) { app::NightFlow::install(app); } });
}
