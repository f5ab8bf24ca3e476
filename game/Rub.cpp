// One move of a rub.
#include "Rub.h"

Rub::Move Rub::move(engine::Node* target) const {
    // The opacity the finishing move starts from; any opacity past it
    // finishes too.
    const int last = from + (done - 1) * step;
    const int now = target->opacity();
    if (step < 0 ? now <= last : now >= last) {
        target->setOpacity(to);
        return Move::Done;
    }
    target->setOpacity(now + step);
    return target->opacity() == from + nearly * step ? Move::Nearly : Move::Less;
}

int Rub::movesLeft(const engine::Node* target) const {
    const int made = (target->opacity() - from) / step;
    return done - made < 1 ? 1 : done - made;
}
