#include "game/Player.h"

void Player::onStart() {}
void Player::onFrame() {}

void Player::fields(platform::FieldVisitor&) const {}
