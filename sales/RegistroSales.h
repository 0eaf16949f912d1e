#pragma once

// The sales' menu items and windows.
void RegistrarSales();
