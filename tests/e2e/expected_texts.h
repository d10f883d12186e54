// Texts the program shows, written out here independently of its sources, as a user reads them.
#pragma once

#include <string>

#include "build_settings.h"

namespace mavo::e2e {

inline constexpr wchar_t kRefusal[] = L"请先读取本地HOST配置!";
inline constexpr wchar_t kRestorePrompt[] =
    L"!!!!!本操作是将HOST恢复至系统初始状态!!!!!\r\n若之前HOST内容非系统默认请勿使用本功能";
inline constexpr wchar_t kUpdatePrompt[] =
    L"请到官方下载最新版本\r\n如果能正常满足你的需求,那就无须更新!";
inline constexpr wchar_t kUpdateCaption[] = L"禾木博客=提示";
inline constexpr wchar_t kSaved[] = L"文件保存成功";
inline constexpr wchar_t kUnchanged[] = L"内容未改变";

inline std::wstring Ascii(const char* text) {
    return std::wstring(text, text + std::char_traits<char>::length(text));
}

inline std::wstring WelcomeText() {
    return L"软件名称: Mavo - Host编辑管理\r\n\r\n"
           L"软件作用: 简单修改Hosts,达到所需要的功能!\r\n\r\n"
           L"软件好处: 轻量级,无须安装,无须时刻运行!\r\n\r\n"
           L"软件目的: 娱乐大众方便大众!\r\n\r\n"
           L"软件作者: Ot\r\n\r\n"
           L"作者提示: 由于某些广告联盟采样不足,所以并不是拦截掉了所有广告,如果有新的HOST出现,"
           L"而且你刚好知道,那么你可以告诉我.Email  To:" +
           Ascii(MAVO_CONTACT_EMAIL);
}

// The site root that the download address starts with.
inline std::wstring SiteRoot() {
    return L"http://" + Ascii(MAVO_SITE_HOST) + L"/";
}

}  // namespace mavo::e2e
