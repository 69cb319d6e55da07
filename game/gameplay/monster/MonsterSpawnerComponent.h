#pragma once
// MonsterSpawnerComponent: one spawner entity: emits MaxSpawnCount creatures of one kind and level, one
// every SpawnRate seconds, the first on its first update.
namespace Vantor::Monster {

struct MonsterSpawnerComponent {
    int MonsterIndex = 0;
    int MonsterLevel = 0;
    float SpawnRate = 0.0f;  // seconds between two emissions
    int MaxSpawnCount = 0;
    int CurrentSpawnCount = 0;
    float Timer = 0.0f;  // seconds until the next emission
};

}  // namespace Vantor::Monster
