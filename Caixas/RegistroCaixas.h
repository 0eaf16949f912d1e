#pragma once

// The cash desks' menu actions.
void RegistrarCaixas();
