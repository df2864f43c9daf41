#include "shell/startup_question.h"

#include "platform/platform.h"
#include "shell/confirm_box.h"
#include "shell/confirm_keys.h"

namespace vesk {

std::optional<bool> askFullScreenAtStart(Platform& platform) {
    Graphics& gfx = platform.graphics();
    // The face and size of the game's ordinary text.
    Font font = gfx.createFont("HG丸ｺﾞｼｯｸM-PRO", 20, 6, 3);
    ConfirmBox box("フルスクリーンモードで起動しますか？", ConfirmBox::kYes);
    ConfirmKeys keys;
    keys.prime(platform);
    for (;;) {
        if (!platform.pumpMessages()) return std::nullopt;
        ConfirmBox::Answer answer = box.update(keys.read(platform));
        if (answer != ConfirmBox::Answer::None) {
            // The key that answered is let go before the game can take it for a button.
            while (keys.anyDown(platform)) {
                if (!platform.pumpMessages()) return std::nullopt;
                gfx.clear();
                platform.present();
            }
            return answer == ConfirmBox::Answer::Yes;
        }
        gfx.clear();
        box.draw(gfx, font);
        platform.present();
    }
}

} // namespace vesk
