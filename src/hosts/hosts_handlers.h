// Handlers of MainWindow's events on the hosts text.
#pragma once

#include <cstdint>

namespace mavo {

void OnReadHostsClicked();       // 读取HOST
void OnRestoreDefaultClicked();  // 恢复默认
void OnSaveHostsClicked();       // 保存设置

void OnYoukuPresetClicked();      // 优酷
void OnTudouPresetClicked();      // 土豆
void OnQiyiPresetClicked();       // 奇艺
void OnLetvPresetClicked();       // 乐视
void OnSohuPresetClicked();       // 搜狐
void OnXunleiPresetClicked();     // 迅雷看看
void OnBaiduAdsPresetClicked();   // 百度
void OnGoogleAdsPresetClicked();  // CNTV2
void OnAddAllPresetsClicked();    // 一键添加

void OnAddEntryClicked();  // 添加

// Key down in 编辑框1: Ctrl+A selects the whole text. Returns no value, so every key goes on.
void OnHostsEditKeyDown(std::int32_t keyCode, std::int32_t modifiers);

}  // namespace mavo
