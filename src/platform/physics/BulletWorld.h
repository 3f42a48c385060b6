#pragma once
// Bullet's dynamics world, taught that most of a city never moves. Bullet walks
// every object each step to update boxes and kinematic speeds; here those walks
// cover only the objects that can move (kinematic and dynamic ones), which it
// keeps in a list of its own.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace eng {

class BulletWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void updateAabbs() override;

protected:
    void saveKinematicState(btScalar timeStep) override;

private:
    std::vector<btRigidBody*> moving_;  // place in the list kept in each object's user index 2
};

}  // namespace eng
