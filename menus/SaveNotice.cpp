// The failed-save notice: follows ProgressStore::SaveProblem every frame.
#include "menus/SaveNotice.h"

#include "data/ProgressStore.h"
#include "data/Texts.h"

// Polls the save store's problem text and shows the panel while that text is not empty.
void SaveNotice::Update() {
  const std::string problem = ProgressStore::SaveProblem();
  // The panel's state is compared too, because an empty problem equals the initial shown_ even if
  // the scene starts with the panel active.
  if (problem == shown_ && panel->activeSelf() == !problem.empty()) return;
  shown_ = problem;
  if (!problem.empty()) text->text = Texts::Get(TextId::SaveFailed) + problem;
  panel->SetActive(!problem.empty());
}
