// On a real X server with no window manager (Xvfb: a bare desktop): a mouse click on a button
// the player has seen presses it, a drag scrolls the ranks from wherever on the strip it starts;
// the window is never smaller than the smallest phone; a second copy started on the same save
// brings the open window on top of the desktop's other windows, and its notice shows whole over
// it. Read back from the server (the windows' stacking order, sizes and size hints, the pixels)
// and from the save.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/XDesktop.h"

namespace {

using namespace desktop;

TEST(WindowOnX, AMouseClickOnAButtonInSightPressesIt) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    TempDir save;
    // Where the first run's English button stands, from the driver's dump of the same scene.
    const auto places = placesAfter("frame 2\n");
    ASSERT_TRUE(places.contains("langEn"));
    const float wx = places["langEn"]["world_x"], wy = places["langEn"]["world_y"];

    useDesktop(x);
    std::string err;
    {
        DesktopGame game(save.path);
        ASSERT_TRUE(game.shown()) << read(game.err);
        const auto shown = x.stack();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_TRUE(clickInSight(shown[0], wx, wy));
        std::this_thread::sleep_for(500ms);
        game.child.kill();
        err = read(game.err);
    }
    leaveDesktop();
    auto after = runDriver("dump\n", save.path).dumps();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["store"]["dil"], 1) << "English chosen by the click\n" << err;
    EXPECT_EQ(after[0]["store"]["yeni1"], 1);
}

// The ranks strip dragged with the mouse as a player drags it: one badge along from the own
// badge, then back from the gap between two badges, which holds the strip as a badge does.
TEST(WindowOnX, ADragThatStartsBetweenTwoBadgesScrollsTheRanks) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    TempDir save;
    // Gold, the fourth badge, with a badge on each side.
    const std::string seed = "frame\nclick langEn\nframe 2\nstore Achievement 700.0\nrestart\nframe 2\n";
    ASSERT_EQ(runDriver(seed, save.path).status, 0);
    const auto rects = placesAfter(seed + "click ranksOpen\nframe 2\n");
    ASSERT_TRUE(rects.contains("RankScrool.center"));
    const float openX = rects["ranksOpen"]["world_x"], openY = rects["ranksOpen"]["world_y"];
    // The screen opens on the own badge, on the centre marker.
    const float own = rects["RankScrool.center"]["world_x"], y = rects["RankScrool.center"]["world_y"];
    const float spacing = rects["RankScrool.image[1]"]["world_x"].get<float>() -
                          rects["RankScrool.image[0]"]["world_x"].get<float>();
    ASSERT_GT(spacing, 0);

    useDesktop(x);
    DesktopGame game(save.path, {"--reduce-motion"});
    ASSERT_TRUE(game.shown()) << read(game.err);
    const auto shown = x.stack();
    ASSERT_EQ(shown.size(), 1u);
    const auto w = shown[0];
    // The band the badges slide along (each 132 units tall), across the ranks card; still(): once it
    // stands still.
    const auto [left, top] = windowPoint(w, -180, y - 66);
    const auto [right, bottom] = windowPoint(w, 180, y + 66);
    auto band = [&] { return x.picture(w.id, left, top, right - left, bottom - top); };
    auto still = [&] {
        auto last = band();
        int same = 0;
        waitFor([&] {
            auto now = band();
            same = now == last ? same + 1 : 0;
            last = std::move(now);
            return same == 12;
        });
        return last;
    };
    const auto before = band();
    ASSERT_TRUE(clickInSight(w, openX, openY));
    ASSERT_TRUE(waitFor([&] { return band() != before; })) << "the ranks screen never opened";
    const auto onOwn = still();

    // Pressed on the own badge and let go a badge to the left: the next badge glides to the centre.
    auto drag = [&](float from, float by) {
        return xdotool("mousemove " + at(w, from, y) + " sleep 0.1 mousedown 1 mousemove " +
                       at(w, from + by / 2, y) + " sleep 0.1 mousemove " + at(w, from + by, y) +
                       " sleep 0.1 mouseup 1");
    };
    ASSERT_TRUE(drag(own, -spacing));
    const auto onNext = still();
    ASSERT_TRUE(onNext != onOwn) << "a drag from a badge moved nothing";
    // Pressed midway between the own badge, now left of the centre, and the next, on it (badges are
    // narrower than their spacing), and let go a badge to the right: the own badge is back.
    ASSERT_TRUE(drag(own - spacing / 2, spacing));
    EXPECT_TRUE(waitFor([&] { return band() == onOwn; })) << "a drag from between two badges";
    leaveDesktop();
}

// The window tells the desktop the smallest phone of its shape as its minimum, and with no window
// manager to hold it there, holds itself: a smaller size the desktop sets anyway is set back to
// it, one side or both. A tall window turned wide and smaller than a phone on its side becomes
// that phone, not a square (the tall minimum still in force when it set its size back), and so on
// the way back.
TEST(WindowOnX, TheWindowIsNeverSmallerThanThePhoneOfItsShape) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    TempDir save;
    ASSERT_EQ(runDriver("frame\nclick langEn\nframe 2\n", save.path).status, 0);
    useDesktop(x);
    DesktopGame game(save.path);
    ASSERT_TRUE(game.shown()) << read(game.err);
    auto shown = x.stack();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(x.smallest(shown[0].id), std::pair(360, 640)) << "the minimum the first picture shows with";
    const struct {
        int w, h;  // what the desktop gives, one after the other
        int keptW, keptH;
        std::pair<int, int> smallest;
    } table[] = {
        {300, 500, 360, 640, {360, 640}}, {380, 600, 380, 640, {360, 640}}, {340, 700, 360, 700, {360, 640}},
        {300, 200, 640, 360, {640, 360}}, {200, 300, 360, 640, {360, 640}},
    };
    for (const auto& row : table) {
        XResizeWindow(x.display, shown[0].id, static_cast<unsigned>(row.w), static_cast<unsigned>(row.h));
        XSync(x.display, False);
        const bool kept = waitFor([&] {
            shown = x.stack();
            return shown.size() == 1 && shown[0].width == row.keptW && shown[0].height == row.keptH;
        });
        // Then settled, as a desktop's window manager lets a window settle before its next size:
        // no request of the game's own for an earlier size comes in after and undoes it.
        int steady = 0;
        std::pair<int, int> last{-1, -1};
        waitFor(
            [&] {
                shown = x.stack();
                const auto now =
                    shown.size() == 1 ? std::pair{shown[0].width, shown[0].height} : std::pair{-1, -1};
                steady = now == last ? steady + 1 : 0;
                last = now;
                return steady >= 10;
            },
            3s);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(kept && last == std::pair(row.keptW, row.keptH))
            << "given " << row.w << " x " << row.h << ", kept " << shown[0].width << " x " << shown[0].height
            << ", not " << row.keptW << " x " << row.keptH;
        EXPECT_EQ(x.smallest(shown[0].id), row.smallest) << "given " << row.w << " x " << row.h;
    }
    leaveDesktop();
}

TEST(WindowOnX, ASecondCopyBringsTheOpenWindowOnTopAndItsNoticeShowsWhole) {
    XServer x;
    if (!x.display) GTEST_SKIP() << "no Xvfb";
    TempDir mine, other, io;
    for (const auto* dir : {&mine, &other})
        ASSERT_EQ(runDriver("frame\nclick langTr\nframe 2\n", dir->path).status, 0);
    useDesktop(x);
    auto game = [](const TempDir& dir) {
        return std::vector<std::string>{QUIZ_BINARY, "--data-dir", dir.path.string()};
    };
    const auto firstErr = io.path / "first.err", otherErr = io.path / "other.err",
               secondErr = io.path / "second.err";

    stress::Child first(game(mine), firstErr);
    ASSERT_TRUE(waitFor([&] { return read(firstErr).find("first picture") != std::string::npos; }))
        << read(firstErr);
    stress::Child another(game(other), otherErr);  // another game, on another save, opens over it
    ASSERT_TRUE(waitFor([&] { return read(otherErr).find("first picture") != std::string::npos; }))
        << read(otherErr);
    auto top = x.stack();
    ASSERT_EQ(top.size(), 2u);
    ASSERT_EQ(top.back().pid, another.pid()) << "the game opened last is on top";

    stress::Child second(game(mine), secondErr);
    ASSERT_TRUE(waitFor([&] { return x.stack().size() == 3; })) << read(secondErr);
    EXPECT_NE(read(firstErr).find("brought forward"), std::string::npos) << read(firstErr);
    top = x.stack();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[2].pid, second.pid()) << "the notice on top";
    EXPECT_EQ(top[1].pid, first.pid()) << "the open game brought over the other one";
    EXPECT_EQ(top[0].pid, another.pid());

    // The notice whole, once painted: its card at the top, its button's amber face at the bottom.
    const auto& notice = top[2];
    std::array<int, 3> card{}, button{};
    const bool whole = waitFor([&] {
        card = x.pixel(notice.id, 6, 6);
        button = x.pixel(notice.id, notice.width / 2, notice.height - 30);
        return card[2] > 50 && button[0] > 230 && button[1] > 150 && button[2] < 110;
    });
    EXPECT_TRUE(whole) << "the card's top " << card[0] << "," << card[1] << "," << card[2]
                       << " (painted, not black); the button's face at the bottom " << button[0] << ","
                       << button[1] << "," << button[2] << " (amber)";
    leaveDesktop();
}

}  // namespace
