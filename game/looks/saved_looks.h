#pragma once
// SavedLooks: six slots for looks, kept in the save under "SavedLook1" to
// "SavedLook6" (with the same checksum and generations as every stored key), each
// with a thumbnail drawn from the character. Wearing a slot puts the saved look on
// in place of the current one in one counted change, in any level: items are found
// by their sprites, items locked here or missing here are left off and named. A slot
// whose text is damaged is dropped with a warning.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {
class Text;
class UiImage;
}  // namespace engine

namespace game {

class SavedLooks : public engine::Behaviour {
 public:
  static constexpr int kSlots = 6;

  engine::Ref<engine::SceneObject> LooksPanel;
  std::vector<engine::Ref<engine::UiImage>> SlotPictures;  // one per slot
  std::vector<engine::Ref<engine::Text>> SlotLabels;       // one per slot
  engine::Ref<engine::Text> Message;
  engine::Ref<engine::SceneObject> Character;  // drawn for the thumbnails

  static void describe(engine::TypeBuilder<SavedLooks>& t);

  void OpenLooks();
  void CloseLooks();
  void SaveLook(int slot);
  void WearLook(int slot);

  static std::string slotKey(int slot);  // "SavedLook1".."SavedLook6"

 private:
  void showSlot(int slot);
  void tell(const std::string& text);
  std::string thumbnailFile(int slot) const;
  void drawThumbnail(int slot);
};

}  // namespace game
