#pragma once
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class SceneObject;

// The trigger overlaps of one world from one step to the next, and the enter, stay and exit
// reports they give. A collider that leaves the world has its overlaps ended at once; their exit
// reports go out with the next update, and until then the two colliders and their objects are
// kept alive for the report.
class TriggerTracker {
  public:
    using Overlap = std::pair<Collider*, Collider*>;

    // Takes the overlaps found after a step (in any order, repeats allowed) and reports the
    // changes to the behaviours of both objects of each pair.
    void Update(std::vector<Overlap>& overlaps);
    // Ends the overlaps of a collider leaving the world; with `report`, each gets its exit at the
    // next update.
    void Forget(Collider* c, bool report);
    // Ended overlaps are dropped unreported.
    void DropEnded() { ended_.clear(); }
    void Clear();
    size_t overlapCount() const { return pairs_.size(); }
    bool hasWork() const { return !pairs_.empty() || !ended_.empty(); }

  private:
    struct Ended {
        std::shared_ptr<Component> a, b;
        std::shared_ptr<SceneObject> ownerA, ownerB;
    };
    std::vector<Overlap> pairs_; // sorted, each with first < second
    std::vector<Ended> ended_;
};

} // namespace engine
