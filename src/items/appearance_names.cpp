/*
 * Holds the fixed lists of names that unidentified herbs, grimoires and rods appear under, and
 * hands each one out as a span. The static_asserts fix the counts at 54, 48 and 39, so adding or
 * removing a name fails to compile until the count is updated. Callers index these spans by
 * position, so reordering a list changes which name each index shows.
 */
#include "items/appearance_names.h"

#include <iterator>

namespace vesk {

namespace {

const char* const kHerbs[] = {
    "藍色",   "青色",   "赤色",   "茜色",   "緋色",   "浅葱色", "亜麻色", "鶯色", "臙脂色", "柿色", "褐色",
    "黄色",   "黄緑色", "朽葉色", "紅色",   "黒色",   "月白色", "紺色",   "桜色", "紫苑色", "朱色", "猩々緋色",
    "白色",   "蘇芳色", "雀色",   "墨色",   "石竹色", "象牙色", "玉虫色", "茶色", "躑躅色", "鴇色", "木賊色",
    "鳶色",   "鈍色",   "濡烏色", "灰色",   "肌色",   "縹色",   "桧皮色", "藤色", "牡丹色", "緑色", "紫色",
    "萌葱色", "桃色",   "山吹色", "瑠璃色", "緑青色", "若菜色", "黄金色", "飴色", "土色",   "橙色",
};

const char* const kGrimoires[] = {
    "安", "以", "宇", "衣", "於", "加", "幾", "久", "計", "己", "左", "之", "寸", "世", "曽", "太",
    "知", "川", "天", "止", "奈", "仁", "奴", "祢", "乃", "波", "比", "不", "部", "保", "末", "美",
    "武", "女", "毛", "也", "由", "与", "良", "利", "留", "礼", "呂", "和", "為", "恵", "遠", "无",
};

const char* const kRods[] = {
    "椈",     "桐",           "欅",         "楓",     "桑",       "樺",           "楢",           "楡",
    "桂",     "栗",           "櫟",         "松",     "榧",       "杉",           "檜",           "樅",
    "チーク", "ターミナリア", "ぺルポック", "ラミン", "ラブラ",   "ウォルナット", "レッドウッド", "スカンジウム",
    "チタン", "バナジウム",   "クロム",     "鉄",     "コバルト", "ニッケル",     "銅",           "亜鉛",
    "スズ",   "銀",           "金",         "白金",   "鉛",       "ビスマス",     "ラドン",
};

static_assert(std::size(kHerbs) == 54);
static_assert(std::size(kGrimoires) == 48);
static_assert(std::size(kRods) == 39);

} // namespace

// The spans cover static arrays and stay valid for the whole program.
std::span<const char* const> herbAppearances() { return kHerbs; }
std::span<const char* const> grimoireAppearances() { return kGrimoires; }
std::span<const char* const> rodAppearances() { return kRods; }

} // namespace vesk
