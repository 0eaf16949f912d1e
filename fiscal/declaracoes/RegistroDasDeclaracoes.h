#pragma once

// The menu's rows of the declarations' aids and of the fiscal relations.
void RegistrarDeclaracoesFiscais();
