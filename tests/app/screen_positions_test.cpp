// Every screen's place is kept by the screen host: a screen moved, closed
// and opened again is where it was left, with its keys in twips.

#include "app/night_flow.h"
#include "program_fixture.h"

#include "entry/entry_install.h"
#include "entry/form_info.h"
#include "entry/form_main.h"
#include "config/settings_store.h"
#include "platform/scripted_desktop.h"
#include "results_ui/form_data.h"
#include "results_ui/form_klv.h"
#include "results_ui/form_normaldata.h"
#include "results_ui/results_install.h"
#include "scoring/ana.h"
#include "scoring/night.h"
#include "setup/form_player.h"
#include "setup/form_siai.h"
#include "setup/setup_install.h"
#include "shell/form_aisatsu.h"
#include "shell/form_version.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "shell/form_menu.h"
#include "shell/form_start.h"
#include "shell/screen_host.h"
#include "support/builders.h"
#include "support/start_options.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The helpers reach the context's screen host and read a key from the Form section of the settings
// store.
class ScreenPositions : public app_test::ProgramFixture
{
protected:
    shell::ScreenHost &host() { return *ctx().host; }
    QString stored(const QString &key) { return ctx().store.get(u"Form"_s, key); }

    // A calculated night of two bowlers for the results screen and its views.
    results_ui::Form_Data *openResults()
    {
        // Resets the shared night and fills two seats with ids 1 and 2 and the names 選手1 and 選手2,
        // each sheet with one mark and fl_score entries 0 and 10 set to 90 + s, so the results
        // screen has something to show.
        scoring::Night &night = *ctx().night;
        night.recreate(0);
        night.INIT();
        for (int s = 0; s < 2; ++s) {
            night.sen_id[s] = s + 1;
            night.sen_name[s] = u"選手%1"_s.arg(s + 1);
            scoring::Score_rec &sheet = night.score_tbl(s, 0);
            sheet.set_sen_name(night.sen_name[s]);
            sheet.mark_cd[0] = 9;
            sheet.mark_kind[0] = 0;
            sheet.fl_score[10] = 90 + s;
            sheet.fl_score[0] = 90 + s;
        }
        // The results screen is opened on an ANA built from that night.
        return results_ui::openData(ctx(), scoring::ANA(night));
    }
};

struct Screen_case
{
    const char *key; // the screen's name
    const char *prefix; // its position keys
};

TEST_F(ScreenPositions, MovedClosedAndOpenedAgainIsWhereItWasLeft)
{
    // How each screen is opened, as the program opens it.
    const std::vector<std::pair<Screen_case, std::function<QWidget *()>>> screens {
        { { "Form_Siai", "siai" }, [&] { return setup::openSiai(ctx()); } },
        { { "Form_Player", "player" }, [&] { return setup::openPlayer(ctx()); } },
        { { "form_main", "main" }, [&] { return entry::openEntry(ctx()); } },
        { { "Form_INFO", "info" },
          [&] {
              // The info window has no opener of its own here; it comes from the entry screen's
              // Cmd_INFO.
              entry::form_main *form = entry::openEntry(ctx());
              form->Cmd_INFO();
              return form->infoWindow();
          } },
        { { "Form_Data", "data" }, [&] { return openResults(); } },
        { { "Form_NormalDATA", "nml" },
          [&] {
              // data_1 is set before the results screen opens, and Cmd_Data then brings up the
              // view; the normal view and the klv view come through the same steps and are read
              // through separate accessors.
              ctx().settings.data_1 = 3;
              results_ui::Form_Data *form = openResults();
              form->findChild<QPushButton *>(u"Cmd_Data"_s)->click();
              return form->normalView();
          } },
        { { "Form_KLV", "klv" },
          [&] {
              ctx().settings.data_1 = 3;
              results_ui::Form_Data *form = openResults();
              form->findChild<QPushButton *>(u"Cmd_Data"_s)->click();
              return static_cast<QWidget *>(form->klvView());
          } },
        { { "Form_Aisatsu", "aisatu" }, [&] { return static_cast<QWidget *>(app->mainWindow()->showAisatsu()); } },
        { { "Form_version", "version" }, [&] { return static_cast<QWidget *>(app->mainWindow()->showVersion()); } },
        { { "Form_Seiseki", "sei" },
          [&] {
              app->mainMenu()->open(shell::Form_Start::Screen::Seiseki);
              return host().find(u"Form_Seiseki"_s);
          } },
        { { "Form_sokuho", "sokuho" },
          [&] {
              app->mainMenu()->open(shell::Form_Start::Screen::Sokuho);
              return host().find(u"Form_sokuho"_s);
          } },
        { { "Form_HTML_color", "htmlcolor" },
          [&] {
              app->mainMenu()->open(shell::Form_Start::Screen::Sokuho);
              host().find(u"Form_sokuho"_s)->findChild<QPushButton *>(u"Cmd_color"_s)->click();
              return host().find(u"Form_HTML_color"_s);
          } },
    };
    // step gives every screen a different moved place, so a value left over from an earlier screen
    // cannot pass.
    int step = 0;
    for (const auto &[c, open] : screens) {
        SCOPED_TRACE(c.key);
        ++step;
        QWidget *screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->objectName(), QString::fromLatin1(c.key));
        EXPECT_EQ(host().find(QString::fromLatin1(c.key)), screen);
        QMdiSubWindow *frame = shell::Form_menu::frameOf(screen);
        ASSERT_NE(frame, nullptr);
        // Nothing stored yet: 25 twips.
        EXPECT_EQ(frame->pos(), QPoint(2, 2));

        // Step 1 gives (120, 70), stored as 1800 and 1050 twips; step 12, the last screen, gives
        // (340, 180).
        const QPoint place(100 + 20 * step, 60 + 10 * step);
        frame->move(place);
        // Closed the way the program closes it: the whole night for the
        // night's screens, the host for the others.
        host().close(screen);
        // endNight runs after every close, not only after the night's screens, and flushDeletes
        // lets the deferred deletions happen so that find returns null.
        flow->endNight();
        flushDeletes();
        EXPECT_EQ(host().find(QString::fromLatin1(c.key)), nullptr);
        const QString prefix = QString::fromLatin1(c.prefix);
        // Twips are pixels times 15.
        EXPECT_EQ(stored(prefix + u"_Left"_s), QString::number(place.x() * 15));
        EXPECT_EQ(stored(prefix + u"_Top"_s), QString::number(place.y() * 15));

        // Reopening through the same lambda must build the screen again where its frame was left.
        QWidget *again = open();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(shell::Form_menu::frameOf(again)->pos(), place);
        // The close is repeated so that the next screen starts with nothing of this one alive.
        host().close(again);
        flow->endNight();
        flushDeletes();
    }
}

// A position below the smallest one is raised to 25 twips; a hidden screen
// writes its place too, so a crash after it was hidden keeps it.
TEST_F(ScreenPositions, SmallValuesAreRaisedAndHidingWritesThePlace)
{
    // Both stored values are below 25 twips, one of them negative, so each is raised to 25, which
    // shows as (2, 2), the same as when no place is stored.
    ctx().store.set(u"Form"_s, u"siai_Left"_s, u"3"_s);
    ctx().store.set(u"Form"_s, u"siai_Top"_s, u"-400"_s);
    QWidget *siai = setup::openSiai(ctx());
    QMdiSubWindow *frame = shell::Form_menu::frameOf(siai);
    EXPECT_EQ(frame->pos(), QPoint(2, 2));
    frame->move(45, 30);
    // Hiding alone writes the place: 45 × 15 = 675 and 30 × 15 = 450.
    host().hide(siai);
    EXPECT_FALSE(host().isShown(siai));
    EXPECT_EQ(stored(u"siai_Left"_s), u"675"_s);
    EXPECT_EQ(stored(u"siai_Top"_s), u"450"_s);
    // bringToFront shows the hidden screen again in its same frame and makes that frame the MDI
    // area's active subwindow.
    host().bringToFront(siai);
    EXPECT_TRUE(host().isShown(siai));
    EXPECT_EQ(app->mainWindow()->mdiArea()->activeSubWindow(), frame);
}

} // namespace
