// The string table: every text the player reads, in Chinese and in English.
#include "data/Texts.h"

#include <array>
#include <atomic>
#include <cctype>
#include <stdexcept>

namespace {

// Holds the game's texts as rows of a key with its Chinese and English wording, and picks the
// wording by one process-wide current language. The table is built and checked at the first
// lookup, after which a key is simply an index into it. Changing the language alters no text
// already handed out; it raises a version number, by which holders can tell that they must fetch
// again. The code functions serve stored settings, while ForLocale interprets the looser names
// that a system or browser gives.
struct Entry {
  TextId id;
  std::string zh, en;
};

// One row a key, in the order of TextId (checked when the table is built).
const std::array<Entry, std::size_t(TextId::Count)>& Table() {
  using T = TextId;
  // The array's size comes from TextId::Count, so a surplus row does not compile. A missing one
  // leaves an empty entry at the end with id 0, which the order check below rejects.
  static const std::array<Entry, std::size_t(TextId::Count)> table{{
      {T::NormalMode, "普通模式", "Classic"},
      {T::NormalModeGoal, "让所有方块回到 0", "Bring every column to 0"},
      {T::FreestyleMode, "自由模式", "Freestyle"},
      {T::FreestyleModeGoal, "按目标地图摆放方块", "Match the target map"},
      {T::RateUs, "喜欢《柱子》吗？给我们评个分吧！", "Enjoying Pillars? Please rate us!"},
      {T::SoundLabel, "音效", "Sound"},
      {T::MusicLabel, "音乐", "Music"},
      {T::VibrationLabel, "振动", "Vibration"},
      {T::CreditsLabel, "制作名单", "Credits"},
      {T::LanguageLabel, "中文 / EN", "中文 / EN"},
      {T::CreatedBy, "设计与程序：Pillars 开发组", "Design and code: the Pillars team"},
      {T::MadeBy, "关卡、美术与音乐：程序生成", "Levels, art and music: generated"},
      {T::ChooseLevel, "选择关卡", "Levels"},
      {T::LevelLabel, "关卡", "Level"},
      {T::PageOf, "第 {} / {} 页", "Page {} / {}"},
      {T::MoreLevels, "更多关卡\n敬请期待", "More levels\ncoming soon"},
      {T::MovesLabel, "步数", "Moves"},
      {T::SkipsLeftLabel, "剩余跳过", "Skips left"},
      {T::Skip, "跳过", "Skip"},
      {T::Advert, "广告", "Ad"},
      {T::GameLost, "游戏失败", "Game over"},
      {T::GameWon, "完成！", "Complete!"},
      {T::SkipEarned, "获得一次跳过", "You earned a skip"},
      {T::NextLevel, "下一关", "Next"},
      {T::MapLabel, "地图", "Map"},
      {T::LostMoves, "步数用尽", "Out of moves"},
      {T::LostGround, "你已经触及地面", "A column hit the ground"},
      {T::LostTooHigh, "你的方块太高了", "A column grew too high"},
      {T::TutorialLabel, "教程", "Tutorial"},
      {T::Ok, "确定", "OK"},
      {T::Excellent, "优秀", "Excellent!"},
      {T::LessonGrid, "这里有一个3x3的方块布局", "Here is a 3x3 grid of columns"},
      {T::LessonHeights, "每一个方块数字代表着它的高度", "Each number is its column's height"},
      {T::LessonTapLowers, "当你点击一个方块，它的高度会减少1", "Tap a column and it goes down by 1"},
      {T::LessonOtherRises, "相对地，其它某个方块数字会加1", "In turn, another column goes up by 1"},
      {T::LessonArrowPicks, "数字变换的方块基于序列中最后的箭头", "The last arrow of the row picks which one"},
      {T::LessonArrowOrder, "有4个箭头按顺序指向", "The 4 arrows are used in turn"},
      {T::LessonGoal, "你要将所有的方块的高度变为0", "Bring every column to 0"},
      {T::LessonTapOne, "请根据提示，点击高度为1的方块", "Follow the hint: tap the column at 1"},
      {T::LessonNextLevel, "点击开始下一关", "Tap to start the next level"},
      {T::LessonSumZero, "在经典关卡中，高度数字的总和总是0", "In classic levels the heights add up to 0"},
      {T::LessonAvoidNegative, "一种游戏策略就是别碰那些负数格子", "A tip: leave the negative columns alone"},
      {T::LessonAnyCell, "每一个方块都能被其他所有格子影响", "Any column can raise any other"},
      {T::LessonEdges, "一些移动可能会超出3x3的布局边界", "Some moves point past the grid's edge"},
      {T::LessonWrap, "这些移动将会影响在另一侧的相反方块", "They raise the column on the far side"},
      {T::LessonTryZero, "现在来试试让所有方块高度变成0", "Now bring every column to 0"},
      {T::LessonSkipForStars, "你或许需要跳过来获取3星", "You may need a skip to earn 3 stars"},
      {T::LessonSkipCount, "在右上角你可以看到你剩下多少跳过机会", "Your skips left are shown top right"},
      {T::LessonSkipPerStars, "每获取30个星星，多一次跳过次数", "Every 30 stars earn one more skip"},
      {T::LessonTapSkip, "点击跳过按钮，跳过下一步", "Tap the skip button to pass an arrow"},
      {T::LessonNoSkip, "不使用跳过，来完成关卡", "Now finish the level without a skip"},
      {T::LessonDone, "教程结束, 点击开始下一关", "Tutorial done! Tap for the next level"},
      {T::LessonFreestyle, "自由模式相较于经典模式更加灵活", "Freestyle is freer than classic"},
      {T::LessonMatchMap, "使方块数字与左上角地图一致", "Match the map in the top left corner"},
      {T::LessonSameRules, "其他的规则保持不变", "All the other rules stay the same"},
      {T::LessonTapNegative, "你可能需要点击负数的方块", "You may need to tap negative columns"},
      {T::SaveFailed, "进度未能保存：", "Progress not saved: "},
      {T::SaveDiskFull, "存储空间已满", "the storage is full"},
      {T::SaveReadOnly, "存档文件夹只读", "the save folder is read-only"},
      {T::SaveNoPermission, "没有写入存档文件夹的权限", "no permission to write the save folder"},
      {T::SaveNoFolder, "无法打开存档文件夹", "the save folder cannot be opened"},
      {T::SaveUnsafeFolder, "存档文件夹不安全", "the save folder is not safe"},
      {T::SaveError, "写入存档时出错", "an error occurred while saving"},
      {T::HintLabel, "提示", "Hint"},
      {T::HintNoSkips, "没有跳过了：一次提示要用掉一次跳过", "No skips left: a hint costs one skip"},
      {T::HintNoWin, "前面的箭头里没有取胜之路，试试撤销", "No win in the arrows ahead: try undo"},
      {T::HintNotFound, "没能及时找到提示，没有用掉跳过", "No hint found in time; no skip was used"},
      {T::NoRating, "这里不能评分", "Rating is not available here"},
      {T::NoAdverts, "这里没有广告视频", "Video adverts are not available here"},
      {T::LessonNearLimit, "方块高度到达20或-20就会失败，第一步要小心", "At 20 or -20 a column loses: tap with care"},
      {T::LessonKeepArrow, "看似无用的箭头，有时也不该跳过", "Don't skip every arrow that looks useless"},
  }};
  // Runs once, when the table is first used. Swapping the rows of SoundLabel and MusicLabel, for
  // instance, puts id 6 at index 5 and throws, where the lookup would otherwise quietly return the
  // wrong text.
  static const bool ordered = [] {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (std::size_t(table[i].id) != i) throw std::logic_error("the string table is out of order");
    return true;
  }();
  (void)ordered;
  return table;
}

std::atomic<Language> current{Language::Chinese};
// Compare it for equality with a remembered value; the number itself has no meaning.
std::atomic<unsigned> version{0};

}  // namespace

// The reference points into the static table, so it stays valid, but it keeps the wording of the
// language that was current at the call.
const std::string& Texts::Get(TextId id) { return Get(id, Current()); }

const std::string& Texts::Get(TextId id, Language language) {
  // The bounds check makes TextId::Count, which has no row, throw instead of reading past the
  // table.
  const Entry& e = Table().at(std::size_t(id));
  return language == Language::English ? e.en : e.zh;
}

// Fills the places from left to right: PageOf in English with "2" and "5" becomes "Page 2 / 5".
// Surplus values are dropped, and places without a value keep their "{}".
std::string Texts::Format(TextId id, std::initializer_list<std::string> values) {
  std::string out = Get(id);
  std::size_t at = 0;
  for (const std::string& v : values) {
    at = out.find("{}", at);
    if (at == std::string::npos) break;
    out.replace(at, 2, v);
    // Continues after the inserted value, so a "{}" inside it is not taken for the next place.
    at += v.size();
  }
  return out;
}

// Returns copies, so a list made before a language change keeps the old wording until it is made
// again.
std::vector<std::string> Texts::List(std::initializer_list<TextId> ids) {
  std::vector<std::string> out;
  for (TextId id : ids) out.push_back(Get(id));
  return out;
}

Language Texts::Current() { return current.load(); }

void Texts::SetLanguage(Language language) {
  // The exchange yields the previous language in the same atomic step, so choosing the current
  // language again leaves the version alone and causes no needless refresh.
  if (current.exchange(language) != language) ++version;
}

unsigned Texts::Version() { return version.load(); }

const char* Texts::Code(Language language) { return language == Language::English ? "en" : "zh"; }

// Matches exactly, as the counterpart of Code: "ZH" and "zh_CN" both give nullopt. A change to a
// code has to be made in both functions.
std::optional<Language> Texts::FromCode(std::string_view code) {
  if (code == "zh") return Language::Chinese;
  if (code == "en") return Language::English;
  return std::nullopt;
}

Language Texts::ForLocale(std::string_view locale) {
  if (locale.empty() || locale == "C" || locale.rfind("C.", 0) == 0 || locale == "POSIX") return Language::Chinese;
  // Past the end it gives '\0', so short names need no length checks below. The cast matters
  // because std::tolower is undefined for negative char values.
  const auto lower = [&](std::size_t i) { return i < locale.size() ? char(std::tolower((unsigned char)locale[i])) : '\0'; };
  const char third = lower(2);
  // The third character has to end the language part: "zh", "zh-CN" and "ZH_tw.UTF-8" count as
  // Chinese, "zha" does not.
  const bool chinese = lower(0) == 'z' && lower(1) == 'h' && (third == '\0' || third == '_' || third == '-' || third == '.' || third == '@');
  return chinese ? Language::Chinese : Language::English;
}
