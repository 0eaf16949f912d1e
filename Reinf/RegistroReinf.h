#pragma once

// The EFD-Reinf module's menu items: "Geração..." opens the apuração window.
void RegistrarReinf();
