// The texts of the hint and of the notices that say a control cannot work here: Chinese, which
// the game shows, with English beside it.
#pragma once

struct ToolText {
  const char* zh;
  const char* en;
};

namespace ToolTexts {

inline constexpr ToolText HINT_LABEL{"提示", "Hint"};
inline constexpr ToolText HINT_NO_SKIPS{"没有跳过了：一次提示要用掉一次跳过", "No skips left: a hint costs one skip"};
inline constexpr ToolText HINT_NO_WIN{"前面的箭头里没有取胜之路，试试撤销", "No win in the arrows ahead: try undo"};
inline constexpr ToolText HINT_NOT_FOUND{"没能及时找到提示，没有用掉跳过", "No hint found in time; no skip was used"};
inline constexpr ToolText NO_RATING{"这里不能评分", "Rating is not available here"};
inline constexpr ToolText NO_ADVERTS{"这里没有广告视频", "Video adverts are not available here"};

}  // namespace ToolTexts
