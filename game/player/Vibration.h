#pragma once

// What the hand feels on a phone: a short pulse for a broken block, a struck creature and a hurt,
// unless the player turned vibration off in the options.
enum class Feel { Break, Hit, Hurt };
void Vibrate(Feel feel);
