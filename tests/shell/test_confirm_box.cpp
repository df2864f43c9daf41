#include "shell/confirm_box.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

using Answer = ConfirmBox::Answer;

ConfirmBox::Presses press(char what) {
    ConfirmBox::Presses p;
    p.left = what == 'l';
    p.right = what == 'r';
    p.decide = what == 'z';
    p.cancel = what == 'x';
    return p;
}

ConfirmBox::Presses clickAt(int x, int y) {
    ConfirmBox::Presses p;
    p.click = std::pair{x, y};
    return p;
}

} // namespace

// Each row: the button chosen when it opens, the presses in order, and the
// answer after the last one (none before it).
TEST(ConfirmBox, LeftAndRightChooseDecideTakesCancelSaysNo) {
    struct Case {
        ConfirmBox::Button opensOn;
        const char* presses;
        Answer answer;
    };
    const Case cases[] = {
        {ConfirmBox::kNo, "z", Answer::No},    {ConfirmBox::kYes, "z", Answer::Yes},
        {ConfirmBox::kNo, "lz", Answer::Yes},  {ConfirmBox::kNo, "lrz", Answer::No},
        {ConfirmBox::kNo, "llz", Answer::Yes}, {ConfirmBox::kYes, "x", Answer::No},
        {ConfirmBox::kNo, "lx", Answer::No},   {ConfirmBox::kYes, "rrrl", Answer::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        ConfirmBox box("?", c.opensOn);
        std::string presses = c.presses;
        for (size_t i = 0; i + 1 < presses.size(); ++i) ASSERT_EQ(box.update(press(presses[i])), Answer::None);
        EXPECT_EQ(box.update(press(presses.back())), c.answer);
    }
}

// The box is 400 x 140 in the middle of the 640 x 480 screen; its two 120 x 36
// buttons sit 40 apart, 20 above its bottom: yes at x 180..299, no at 340..459, y 254..289.
TEST(ConfirmBox, AClickTakesTheButtonUnderIt) {
    struct Case {
        int x, y;
        Answer answer;
    };
    const Case cases[] = {{180, 254, Answer::Yes}, {299, 289, Answer::Yes},  {340, 270, Answer::No},
                          {459, 254, Answer::No},  {320, 270, Answer::None}, {240, 290, Answer::None},
                          {240, 200, Answer::None}};
    for (const Case& c : cases) {
        ConfirmBox box("?", ConfirmBox::kNo);
        EXPECT_EQ(box.update(clickAt(c.x, c.y)), c.answer) << c.x << "," << c.y;
    }
}
