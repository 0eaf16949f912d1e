#pragma once

// The production printouts' menu actions.
void RegistrarPD();
