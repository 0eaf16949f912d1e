#pragma once

// The service-order editor's menu items.
void RegistrarExecucaoDaFrota();
