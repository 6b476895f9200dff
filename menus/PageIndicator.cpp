// Shows the level selection's page as "page / pages" on a text.
#include "menus/PageIndicator.h"

#include <algorithm>
#include <string>

#include "data/GlobalGameData.h"
#include "data/SceneNames.h"
#include "data/Texts.h"
#include "menus/LevelSceneController.h"
#include "platform/Lookup.h"

// Polls the page and the page count every frame, and rewrites the label only when either differs
// from what it shows.
void PageIndicator::Update() {
  if (!levels_) levels_ = &engine::ComponentOn<LevelSceneController>(SceneNames::LevelSceneController);
  const int page = GlobalGameData::Page;
  // maxPageNumber is rounded down: 10 levels give 0, and page 1 then counts as 1 of 1.
  const int pages = std::max<int>(levels_->maxPageNumber, page);
  if (page == shownPage_ && pages == shownPages_) return;
  shownPage_ = page;
  shownPages_ = pages;
  label->text = Texts::Format(TextId::PageOf, {std::to_string(page), std::to_string(pages)});
}
