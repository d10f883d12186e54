/*
 * Adds built-in blocks to the hosts text in the box. Each button passes its own block to
 * AppendPresetBlock, which first makes sure that there is text to extend, then reads the box,
 * joins the block on and writes the result back. The file is not touched here.
 */
#include "app/main_window.h"
#include "hosts/block_presets.h"
#include "hosts/hosts_handlers.h"
#include "runtime/core_commands.h"
#include "runtime/text_ops.h"

namespace mavo {

namespace {

using main_window::编辑框1;

// Every preset button runs these steps with its own block.
void AppendPresetBlock(const char* block) {
    // Extending an empty box or the welcome text would let a later save replace the hosts file
    // without its earlier entries.
    if (UnitTextEquals(编辑框1, Property::Content, kEmptyText) ||
        UnitTextEquals(编辑框1, Property::Content, kWelcomeText)) {
        ShowMessageBox("请先读取本地HOST配置!", 0);
        return;
    }
    Text copyThree = ReadUnitProperty(编辑框1, Property::Content);
    // The text is not searched for the block first, so a second click adds it a second time.
    Text joined = ConcatTexts({copyThree, block});
    FreeValue(copyThree);
    WriteUnitProperty(编辑框1, Property::Content, joined);
    FreeValue(joined);
    WriteUnitProperty(编辑框1, Property::SelectionStart, 9999);
}

}  // namespace

void OnYoukuPresetClicked() {
    AppendPresetBlock(kYoukuBlock);
}
void OnTudouPresetClicked() {
    AppendPresetBlock(kTudouBlock);
}
void OnQiyiPresetClicked() {
    AppendPresetBlock(kQiyiBlock);
}
void OnLetvPresetClicked() {
    AppendPresetBlock(kLetvBlock);
}
void OnSohuPresetClicked() {
    AppendPresetBlock(kSohuBlock);
}
void OnXunleiPresetClicked() {
    AppendPresetBlock(kXunleiBlock);
}
void OnBaiduAdsPresetClicked() {
    AppendPresetBlock(kBaiduAdsBlock);
}
void OnGoogleAdsPresetClicked() {
    AppendPresetBlock(kGoogleAdsBlock);
}
void OnAddAllPresetsClicked() {
    AppendPresetBlock(kAllPresetsBlock);
}

}  // namespace mavo
