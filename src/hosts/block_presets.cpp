/*
 * Holds texts that the program puts into the hosts box: eight block lists, their combination and a
 * welcome text. A preset button appends one list to what the box contains, so the line breaks at
 * the edges of a list matter as much as its entries. The leading CR LF CR LF first ends the box's
 * last line and then leaves an empty one, which keeps the first entry from running into existing
 * text. The handlers do not parse the entries.
 */
#include "hosts/block_presets.h"

#include "build_settings.h"

namespace mavo {

// Each block is a macro as well, so that the all-in-one block is the eight joined by the compiler
// and cannot drift from them.
#define YOUKU_BLOCK                        \
    "\r\n\r\n"                             \
    "127.0.0.1 atm.youku.com\r\n"          \
    "127.0.0.1 Fvid.atm.youku.com\r\n"     \
    "127.0.0.1 html.atm.youku.com\r\n"     \
    "127.0.0.1 valb.atm.youku.com\r\n"     \
    "127.0.0.1 valf.atm.youku.com\r\n"     \
    "127.0.0.1 valo.atm.youku.com\r\n"     \
    "127.0.0.1 valp.atm.youku.com\r\n"     \
    "127.0.0.1 lstat.youku.com\r\n"        \
    "127.0.0.1 speed.lstat.youku.com\r\n"  \
    "127.0.0.1 urchin.lstat.youku.com\r\n" \
    "127.0.0.1 stat.youku.com\r\n"         \
    "127.0.0.1 static.lstat.youku.com\r\n" \
    "127.0.0.1 valc.atm.youku.com\r\n"     \
    "127.0.0.1 vid.atm.youku.com\r\n"      \
    "127.0.0.1 walp.atm.youku.com"

// A new last entry needs a CR LF and a backslash added to the line before it; without the
// backslash the macro would stop there.
#define TUDOU_BLOCK                              \
    "\r\n\r\n"                                   \
    "127.0.0.1 adcontrol.tudou.com\r\n"          \
    "127.0.0.1 adplay.tudou.com\r\n"             \
    "127.0.0.1 adextensioncontrol.tudou.com\r\n" \
    "127.0.0.1 stats.tudou.com\r\n"              \
    "127.0.0.1 *.p2v.tudou.com*\r\n"             \
    "127.0.0.1 at-img1.tdimg.com\r\n"            \
    "127.0.0.1 at-img2.tdimg.com\r\n"            \
    "127.0.0.1 at-img3.tdimg.com\r\n"            \
    "127.0.0.1 at-img4.tdimg.com\r\n"            \
    "127.0.0.1 iwstat.tudou.com\r\n"             \
    "127.0.0.1 nstat.tudou.com"

#define QIYI_BLOCK               \
    "\r\n\r\n"                   \
    "127.0.0.1 afp.qiyi.com\r\n" \
    "127.0.0.1 focusbaiduafp.allyes.com"

// With a single entry there is no inner CR LF; a block or manual entry appended next brings its
// own line break.
#define LETV_BLOCK \
    "\r\n\r\n"     \
    "127.0.0.1 pro.letv.com"

#define SOHU_BLOCK \
    "\r\n\r\n"     \
    "127.0.0.1 v.aty.sohu.com"

#define XUNLEI_BLOCK                         \
    "\r\n\r\n"                               \
    "127.0.0.1 biz5.kankan.com\r\n"          \
    "127.0.0.1 float.kankan.com\r\n"         \
    "127.0.0.1 mcfg.sandai.net\r\n"          \
    "127.0.0.1 advstat.xunlei.com\r\n"       \
    "127.0.0.1 kkpgv.xunlei.com\r\n"         \
    "127.0.0.1 20121024.biz5.sandai.net\r\n" \
    "127.0.0.1 20121116.biz5.sandai.net"

#define BAIDU_ADS_BLOCK                       \
    "\r\n\r\n"                                \
    "127.0.0.1 cpro.baidu.com\r\n"            \
    "127.0.0.1 pos.baidu.com\r\n"             \
    "127.0.0.1 cbjs.baidu.com\r\n"            \
    "127.0.0.1 drmcmm.baidu.com\r\n"          \
    "127.0.0.1 eclick.baidu.com\r\n"          \
    "127.0.0.1 cpro.baidu.com/cpro.php\r\n"   \
    "127.0.0.1 union.baidu.com/click.php\r\n" \
    "127.0.0.1 hm.baidu.com\r\n"              \
    "127.0.0.1 nsclick.baidu.com"

// Since this block ends its own last line, a preset appended after it follows two empty lines
// instead of one.
#define GOOGLE_ADS_BLOCK                          \
    "\r\n\r\n"                                    \
    "127.0.0.1 pagead2.googlesyndication.com\r\n" \
    "127.0.0.1 googleads.g.doubleclick.net\r\n"   \
    "127.0.0.1 partner.googleadservices.com\r\n"

const char kYoukuBlock[] = YOUKU_BLOCK;
const char kTudouBlock[] = TUDOU_BLOCK;
const char kQiyiBlock[] = QIYI_BLOCK;
const char kLetvBlock[] = LETV_BLOCK;
const char kSohuBlock[] = SOHU_BLOCK;
const char kXunleiBlock[] = XUNLEI_BLOCK;
const char kBaiduAdsBlock[] = BAIDU_ADS_BLOCK;
const char kGoogleAdsBlock[] = GOOGLE_ADS_BLOCK;
// Adjacent string literals merge, which the arrays above cannot do, so the macros are repeated
// here. The result holds 15 + 11 + 2 + 1 + 1 + 7 + 9 + 3 = 49 entries, and a new block has to be
// added to this list as well.
const char kAllPresetsBlock[] = YOUKU_BLOCK TUDOU_BLOCK QIYI_BLOCK LETV_BLOCK SOHU_BLOCK
    XUNLEI_BLOCK BAIDU_ADS_BLOCK GOOGLE_ADS_BLOCK;

// The version check and the preset handlers must share this one text: with two differing copies
// the buttons would append to the welcome text.
const char kWelcomeText[] =
    "软件名称: Mavo - Host编辑管理\r\n"
    "\r\n"
    "软件作用: 简单修改Hosts,达到所需要的功能!\r\n"
    "\r\n"
    "软件好处: 轻量级,无须安装,无须时刻运行!\r\n"
    "\r\n"
    "软件目的: 娱乐大众方便大众!\r\n"
    "\r\n"
    "软件作者: Ot\r\n"
    "\r\n"
    "作者提示: 由于某些广告联盟采样不足,所以并不是拦截掉了所有广告,如果有新的HOST出现,"
    "而且你刚好知道,那么你可以告诉我.Email  To:" MAVO_CONTACT_EMAIL;

}  // namespace mavo
