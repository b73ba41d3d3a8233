#pragma once
// Makes the engine's own component types nameable in content files.
namespace engine {

void RegisterEngineTypes();

} // namespace engine
