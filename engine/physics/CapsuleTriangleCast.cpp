/*
 * Times the first touch between a moving capsule and a triangle by measuring the gap between the
 * capsule's core segment and the triangle, then stepping forward by that gap over the closing
 * speed until the gap is within tolerance. Each step of the cast runs the segment query, which
 * looks for a crossing of the triangle first and otherwise takes the least of the end-to-triangle
 * and segment-to-edge distances from the two helpers. No state is kept between calls.
 */
#include "engine/physics/CapsuleTriangleCast.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// The point of triangle abc nearest to p, by the triangle's Voronoi regions.
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                            const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Beyond edge ab the nearest point is p's projection onto it: with a at x = 0, b at x = 4 and
    // p at x = 1, d1 is 4 and d3 is -12, so the fraction is 4 / 16 = 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Closest points of segments p1q1 and p2q2; returns the squared distance.
float ClosestSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                            const glm::vec3& q2, glm::vec3& c1, glm::vec3& c2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s, t;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0.0f;
    } else if (a <= 1e-12f) {
        s = 0.0f;
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            t = 0.0f;
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments give a zero denominator; s = 0 will do there, as t is then solved
            // to match it.
            s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // s was solved for the unclamped t, so once t is moved to an end of the second
            // segment, s has to be solved again for that end.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    const glm::vec3 d = c1 - c2;
    return glm::dot(d, d);
}

} // namespace

float SegmentTriangleClosest(const glm::vec3& p, const glm::vec3& q, const glm::vec3& a,
                             const glm::vec3& b, const glm::vec3& c, const glm::vec3& n,
                             glm::vec3& onSegment, glm::vec3& onTriangle) {
    // Through the triangle: distance zero.
    const float dp = glm::dot(n, p - a), dq = glm::dot(n, q - a);
    if ((dp <= 0.0f && dq >= 0.0f) || (dp >= 0.0f && dq <= 0.0f)) {
        // Equal distances here mean both are zero: the segment lies in the plane with no single
        // crossing, so the end and edge tests below decide.
        if (dp != dq) {
            const glm::vec3 x = p + (q - p) * (dp / (dp - dq));
            const glm::vec3 onPlane = ClosestOnTriangle(x, a, b, c);
            const glm::vec3 off = onPlane - x;
            // The crossing lies in the triangle when its nearest triangle point is itself, give or
            // take 1e-6.
            if (glm::dot(off, off) <= 1e-12f) {
                onSegment = onTriangle = x;
                return 0.0f;
            }
        }
    }
    // Otherwise an end of the segment against the triangle, or the segment against an edge.
    float best = 0.0f;
    bool first = true;
    auto consider = [&](const glm::vec3& s, const glm::vec3& t) {
        const glm::vec3 d = s - t;
        const float d2 = glm::dot(d, d);
        if (first || d2 < best) {
            best = d2;
            onSegment = s;
            onTriangle = t;
            first = false;
        }
    };
    consider(p, ClosestOnTriangle(p, a, b, c));
    if (q != p) consider(q, ClosestOnTriangle(q, a, b, c));
    const glm::vec3* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
    for (auto& e : edges) {
        glm::vec3 s, t;
        const float d2 = ClosestSegmentSegment(p, q, *e[0], *e[1], s, t);
        if (d2 < best) {
            best = d2;
            onSegment = s;
            onTriangle = t;
        }
    }
    return best;
}

bool CapsuleTriangleCast(const glm::vec3& p0, const glm::vec3& p1, float radius,
                         const glm::vec3& motion, const glm::vec3& a, const glm::vec3& b,
                         const glm::vec3& c, const glm::vec3& n, float maxFraction, float tolerance,
                         CapsuleCastHit& hit) {
    float lambda = 0.0f;
    for (int i = 0; i < 32; ++i) {
        const glm::vec3 step = motion * lambda;
        glm::vec3 onSeg, onTri;
        const float dist =
            std::sqrt(SegmentTriangleClosest(p0 + step, p1 + step, a, b, c, n, onSeg, onTri));
        glm::vec3 away;
        if (dist > 1e-6f) {
            away = (onSeg - onTri) / dist;
        } else {
            // The core touches the triangle: push out on the side the motion comes from.
            away = glm::dot(n, motion) > 0.0f ? -n : n;
        }
        const float approach = -glm::dot(motion, away);
        // The triangle lies wholly behind the plane through its closest point, so a capsule that
        // is not closing on that plane cannot reach it. This also keeps the divisor below
        // positive.
        if (approach <= 1e-7f) return false;
        const float gap = dist - radius;
        if (gap <= tolerance) {
            hit.fraction = lambda;
            hit.normal = away;
            hit.point = onTri;
            return true;
        }
        // With radius 0.5, distance 2.5 and a motion of 4 straight at the face, the gap is 2 and
        // lambda becomes 0.5; the next pass finds no gap and reports 0.5.
        lambda += gap / approach;
        if (lambda > maxFraction) return false;
    }
    return false;
}

} // namespace engine::physics_detail
