#pragma once

// The fiscal books' items of the menu's fiscal rows.
void RegistrarFiscal();
