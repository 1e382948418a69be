// The keyboard's way into the letter grid. Arrow keys move a cursor from square to square (to
// the nearest square that way on screen); Space or Enter on a word's first letter and then on its
// last makes the selection a drag along that line makes: the squares get the same press, enters,
// exits and release, in the same order and one square a frame as a steady drag would, so every
// rule of the word checker holds. A last letter
// off the eight directions is entered alone, and the checker refuses it as it would a crooked
// drag; the same square twice is a tap.
//
// It sits on the grid's object (tag "WordsGrid", next to WordsGrid) and claims the arrow keys
// while enabled. The cursor shows from the first arrow, Space or Enter a player presses (that
// press only shows it), and hides while the pointer is used or while something covers the grid
// (a popup), since a press would not reach the squares then; keys do nothing while it is hidden.
// Space and Enter go to a focused button first (KeyboardFocus), an arrow takes the focus back.
// Between the first letter and the last, the squares a drag from the first letter to the cursor
// would enter show their selected look, as they would under a drag; a cursor off the eight
// directions previews nothing but the first letter. The preview is drawn over the squares and
// changes nothing of theirs or the checker's.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"

class GridCursor : public Component {
  WH_COMPONENT(GridCursor)
 public:
  // The cursor's picture, drawn over the square at the square's size (tile-sized art).
  std::shared_ptr<Sprite> cursorSprite;
  // Draw order among world sprites (the squares use 10).
  int sortingOrder = 20;

  // The square under the cursor, and the first letter of a selection under way (null if none).
  GameObject* current() const { return _current.Get(); }
  GameObject* anchor() const { return _anchor.Get(); }
  bool shown() const { return _shown; }
  // The cursor's own object (a root of the scene, made the first time it shows), or null.
  GameObject* picture() const { return _cursor.Get(); }
  // The squares the preview shows selected now, first letter excluded, in drag order.
  const std::vector<Handle<GameObject>>& previewed() const { return _previewed; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  bool Reachable(GameObject* square) const;
  GameObject* FirstSquare() const;
  GameObject* Neighbour(GameObject* from, Vector2 direction) const;
  GameObject* Nearest(Vector2 world) const;
  void Choose(GameObject* square);
  // The squares a straight drag from first to last enters after first, in order; empty when last
  // is first or off the eight directions.
  std::vector<Handle<GameObject>> StraightPath(GameObject* first, GameObject* last) const;
  void DrawPreview();
  // Delivers the next step of a finished selection; false when none is under way.
  bool StepSelection();

  Handle<GameObject> _current;
  Handle<GameObject> _anchor;
  Handle<GameObject> _cursor;
  std::vector<Handle<GameObject>> _previewed;
  std::vector<Handle<GameObject>> _previewPictures;  // one root object per previewed square, reused
  bool _shown = false;
  // A selection being delivered: the squares still to enter, then the release.
  std::vector<Handle<GameObject>> _path;
  Handle<GameObject> _pressed, _entered;
  bool _releaseDue = false;
};
