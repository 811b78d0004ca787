#pragma once
// Bullet's sequential impulse solver with per-joint mass scales: a joint may see each of its two
// bodies with its inverse mass and inertia multiplied by a factor (a scale of 5 makes that body
// five times lighter to the joint, so the joint drags it along instead of the other body).
// Contacts and unscaled joints are solved exactly as by the base class.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

namespace Engine {

// What a joint's user pointer points at when it wants scaled masses.
struct JointMassScale {
    float a = 1.0f;  // scale of the joint's own body (rigid body A)
    float b = 1.0f;  // scale of the connected body (rigid body B)
};

class MassScaleConstraintSolver : public btSequentialImpulseConstraintSolver {
public:
    // Joints whose user constraint type is this value carry a JointMassScale.
    static constexpr int kMassScaleType = 0x4d53;

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& infoGlobal) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifoldPtr, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& infoGlobal,
                                  btIDebugDraw* debugDrawer) override;

private:
    struct ScaledRow {
        int row;
        int iterations;
        btScalar scaleA, scaleB;
    };
    std::vector<ScaledRow> scaledRows_;
};

}  // namespace Engine
