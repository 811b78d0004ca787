/*
 * Lets chosen joints see their bodies with scaled inverse masses while leaving the other rows to
 * Bullet. After the base class has built the joint rows, convertJoints recomputes the effective
 * mass of the scaled ones, notes them in scaledRows_ and hides them from the base loop.
 * solveSingleIteration then runs the base pass and solves the noted rows itself against the same
 * solver bodies, so both kinds of row see each other's velocity changes. The row indices hold only
 * for the constraint pool of the current solve.
 */
#include "engine/physics/MassScaleConstraintSolver.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace Engine {

void MassScaleConstraintSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                              const btContactSolverInfo& infoGlobal) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, infoGlobal);
    // Indices left from an earlier solve would point at unrelated rows of the new pool.
    scaledRows_.clear();
    // The base class lays the rows of each enabled joint out one after the other.
    int row = 0;
    for (int i = 0; i < numConstraints; ++i) {
        const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        btTypedConstraint* c = constraints[i];
        // The type tag must match before the cast, since a joint may use its user pointer for
        // something else.
        if (rows > 0 && c->getUserConstraintType() == kMassScaleType && c->getUserConstraintPtr()) {
            const auto* scale = static_cast<const JointMassScale*>(c->getUserConstraintPtr());
            if (scale->a != 1.0f || scale->b != 1.0f) {
                const btRigidBody& rbA = c->getRigidBodyA();
                const btRigidBody& rbB = c->getRigidBodyB();
                for (int r = row; r < row + rows; ++r) {
                    btSolverConstraint& s = m_tmpSolverNonContactConstraintPool[r];
                    const btScalar sA = scale->a, sB = scale->b;
                    // The inverse effective mass, with each body's share scaled. With a = 5, b =
                    // 1, unit inverse masses, unit normals and no angular part it is 5 + 1 = 6
                    // instead of 2, so a right-hand side built with 1/2 shrinks to a third.
                    btScalar sum =
                        sA * (rbA.getInvMass() * s.m_contactNormal1.dot(s.m_contactNormal1) +
                              (rbA.getInvInertiaTensorWorld() * s.m_relpos1CrossNormal)
                                  .dot(s.m_relpos1CrossNormal)) +
                        sB * (rbB.getInvMass() * s.m_contactNormal2.dot(s.m_contactNormal2) +
                              (rbB.getInvInertiaTensorWorld() * s.m_relpos2CrossNormal)
                                  .dot(s.m_relpos2CrossNormal));
                    // A row that neither body can respond to gets 0 here instead of a division by
                    // zero.
                    const btScalar jacInv = btFabs(sum) > SIMD_EPSILON ? 1.0f / sum : 0.0f;
                    // The right-hand side is a velocity error times the old effective mass.
                    if (s.m_jacDiagABInv != 0.0f) s.m_rhs *= jacInv / s.m_jacDiagABInv;
                    s.m_jacDiagABInv = jacInv;
                    // These already contain the inverse inertia, so scaling them once covers the
                    // angular response. The linear scale waits for the solve, because the inverse
                    // mass is read from the solver body, which other rows share.
                    s.m_angularComponentA *= sA;
                    s.m_angularComponentB *= sB;
                    scaledRows_.push_back({r, s.m_overrideNumSolverIterations, sA, sB});
                    s.m_overrideNumSolverIterations = 0;  // the base loop skips it; we solve it
                }
            }
        }
        // Unscaled joints must advance the index too. With sizes 3, 0 and 6, the third joint
        // starts at row 3.
        row += rows;
    }
}

btScalar MassScaleConstraintSolver::solveSingleIteration(
    int iteration, btCollisionObject** bodies, int numBodies, btPersistentManifold** manifoldPtr,
    int numManifolds, btTypedConstraint** constraints, int numConstraints,
    const btContactSolverInfo& infoGlobal, btIDebugDraw* debugDrawer) {
    btScalar residual = btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifoldPtr, numManifolds, constraints, numConstraints,
        infoGlobal, debugDrawer);
    btScalar own = 0.0f;
    for (const ScaledRow& sr : scaledRows_) {
        // Keeps the row's own iteration limit, saved before the override was zeroed.
        if (iteration >= sr.iterations) continue;
        btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[sr.row];
        btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
        btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
        // The impulse still missing: the target, less the softness term, less what the velocity
        // changes so far already achieve.
        btScalar delta = c.m_rhs - btScalar(c.m_appliedImpulse) * c.m_cfm;
        const btScalar dv1 = c.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
                             c.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity());
        const btScalar dv2 = c.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
                             c.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity());
        delta -= (dv1 + dv2) * c.m_jacDiagABInv;
        const btScalar sum = btScalar(c.m_appliedImpulse) + delta;
        if (sum < c.m_lowerLimit) {
            // Limits apply to the accumulated impulse, not to one step. With an upper limit of 10,
            // 8 applied and a delta of 5, only 2 more is applied.
            delta = c.m_lowerLimit - btScalar(c.m_appliedImpulse);
            c.m_appliedImpulse = c.m_lowerLimit;
        } else if (sum > c.m_upperLimit) {
            delta = c.m_upperLimit - btScalar(c.m_appliedImpulse);
            c.m_appliedImpulse = c.m_upperLimit;
        } else {
            c.m_appliedImpulse = sum;
        }
        // The scale must match the one used for the effective mass, or the impulse would miss the
        // velocity it was computed for.
        a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass() * sr.scaleA,
                               c.m_angularComponentA, delta);
        b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass() * sr.scaleB,
                               c.m_angularComponentB, delta);
        if (c.m_jacDiagABInv != 0.0f) {
            // Dividing by the effective mass turns the impulse back into a velocity error,
            // comparable with the base residual.
            const btScalar r = delta / c.m_jacDiagABInv;
            own = btMax(own, r * r);
        }
    }
    // Bullet may stop iterating once the residual is small, so the larger one is reported to keep
    // scaled rows from being cut short.
    return btMax(residual, own);
}

}  // namespace Engine
