#pragma once

// The freight's menu rows of the module CTE.
void RegistrarFrete();
